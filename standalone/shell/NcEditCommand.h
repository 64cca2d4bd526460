// The command-line edit: the prompt, the text typed after it, and Enter, Space and Esc. Enter or
// Space hands the typed line to the application; Esc cancels the running command.
#pragma once
#include <vector>

#include "platform/mfc/ui/ui.h"

class CNcEditCommand : public CEdit {
public:
  void SetPrompt(const CString& text);
  void AppendToPrompt(const CString& text);
  const CString& GetPrompt() const { return m_strPrompt; }
  void PushPrompt() { m_stack.push_back(m_strPrompt); }
  // FALSE when nothing was pushed.
  BOOL PopPrompt(CString& text);

  BOOL PreTranslateMessage(MSG* pMsg) override;

private:
  CString m_strPrompt;
  std::vector<CString> m_stack;
};
