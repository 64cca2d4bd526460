// CDlgSelectCard: where a task goes: one of the cards 1 to 6, the virtual card 0, or a task file
// of the user's own (-1). The card buttons follow the cards' states and names, polled every
// 100 ms while the dialog is open.
#pragma once
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ui.h"

// Templates: the first for language id 1, the second otherwise.
constexpr UINT kNcSelectCardChinese = 102;
constexpr UINT kNcSelectCardEnglish = 251;
constexpr UINT kNcCardNameChinese = 105;
constexpr UINT kNcCardNameEnglish = 217;

enum : int {
  kNcCardDemo = 1016,      // the virtual card
  kNcCardSaveFile = 1017,  // "Save TSK File"
  kNcCardFirst = 1032,     // 1032 ... 1037: cards 1 ... 6
  kNcCardEditName = 1046,
};

// Registers the card dialogs' templates (again on every call: ids are shared with other dialogs).
void NcRegisterCardDialogs();

class CDlgSelectCard : public CDialog {
public:
  // The template of the text table's language unless one is given.
  explicit CDlgSelectCard(UINT nIDTemplate = 0, CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;

  // The captions of cards 1 to 6 from their names, then every card button enabled exactly while
  // its card's status is 2, 3 or 4.
  void UpdateCards();
  // The caption of card n's button from the name filed for its identity (cards 1 to 6; nothing
  // when the card cannot be opened).
  void ReadCardName(int n);

  // The control of card n (0 the virtual card).
  static int ButtonIdOf(int n) { return n == 0 ? kNcCardDemo : kNcCardFirst + n - 1; }

  INT m_nCard;          // 0 to 6, or -1 for the chosen file
  CString m_strFile;    // the chosen file and its folder (card -1)
  CString m_strFolder;

protected:
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnCard1() { ChooseCard(1); }
  afx_msg void OnCard2() { ChooseCard(2); }
  afx_msg void OnCard3() { ChooseCard(3); }
  afx_msg void OnCard4() { ChooseCard(4); }
  afx_msg void OnCard5() { ChooseCard(5); }
  afx_msg void OnCard6() { ChooseCard(6); }
  afx_msg void OnCardDemo() { ChooseCard(0); }
  afx_msg void OnSaveFile();
  afx_msg void OnEditName();
  DECLARE_MESSAGE_MAP()

private:
  void ChooseCard(int n);
};

// The name of a chosen task file: ".tsk" appended when the name part has no extension.
CString NcTaskFileWithExtension(const CString& path);
// The folder of a path: everything before its last backslash (empty without one).
CString NcFolderOf(const CString& path);
