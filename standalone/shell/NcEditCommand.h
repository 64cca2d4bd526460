// CNcEditCommand: the command line's input field. The current prompt stands in the field's left
// margin and the typed text follows it; Enter or Space hands the typed line to the application,
// Esc cancels the running command. Prompts can be kept on a stack and shown again later.
#pragma once
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ui.h"

class CNcEditCommand : public CEdit {
public:
  // Becomes the program's command line and takes "Command:" as its prompt.
  CNcEditCommand();
  ~CNcEditCommand() override;

  // Clears the typed text and shows the prompt in front of it; the field takes the focus.
  void SetPrompt(const CString& text);
  // The same prompt again (the typed text cleared).
  void RefreshPrompt() { SetPrompt(prompt); }
  void AppendToPrompt(const CString& text);
  // Keeps the current prompt (and echoes it into the history).
  void SavePrompt();
  // Shows the most recently kept prompt again; nothing when none is kept.
  void RestorePrompt();
  const CString& GetPrompt() const { return prompt; }

  CString prompt;
  CStringList promptStack;  // newest at the head
  INT promptShown = 0;

protected:
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnPaint();
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnChange();
  afx_msg void OnReflected();
  DECLARE_MESSAGE_MAP()
};

// The history pane of the command line while it exists (null otherwise).
extern CRichEditCtrl* g_pNcHistoryCtrl;
// Appends text at the end of the history pane and scrolls it to the bottom.
void NcAppendHistory(const CString& text);
