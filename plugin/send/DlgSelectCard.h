// CDlgSelectCard: where a send goes (one of six cards, the virtual card, a task file or a 3B
// file), the jump options and the jump speed; the card buttons show each card's name and are
// enabled while the card can take a task, refreshed every 100 ms.
#pragma once
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ui.h"

// Template ids by language: Chinese, English (also Turkish), Russian.
enum : UINT { IDD_SELECT_CARD_CN = 5, IDD_SELECT_CARD_EN = 260, IDD_SELECT_CARD_RU = 292 };
enum : UINT { IDD_CARD_NAME_CN = 201, IDD_CARD_NAME_EN = 234 };
enum : int {
  IDC_CARD1 = 200,  // 200 ... 205: cards 1 ... 6
  IDC_EDIT_CARD_NAME = 209,
  IDC_CARD_DEMO = 210,
  IDC_SAVE_TSK = 211,
  IDC_SAVE_3B = 212,
  IDC_JUMP_SPEED = 213,
  IDC_MERGE = 379,
  IDC_NO_PAUSE = 380,
};

// Registers the card dialog templates (and those of the card-name dialog) once.
void RegisterSelectCardTemplates();

class CDlgSelectCard : public CDialog {
 public:
  explicit CDlgSelectCard(UINT nIDTemplate, CWnd* pParent = nullptr);

  INT m_nCard;
  CString m_strFile;
  CString m_strFolder;
  CButton m_btnCard[7];  // [0] the virtual card (210), [1..6] cards 1..6 (200..205)
  INT m_bMode;
  INT m_bNoPauseAtTiaoBu;
  double m_doLimitSpeed;

  // The control of card i (0 the virtual card).
  static int ButtonIdOf(int i) { return i == 0 ? IDC_CARD_DEMO : IDC_CARD1 + i - 1; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnCard1() { ChooseCard(1); }
  afx_msg void OnCard2() { ChooseCard(2); }
  afx_msg void OnCard3() { ChooseCard(3); }
  afx_msg void OnCard4() { ChooseCard(4); }
  afx_msg void OnCard5() { ChooseCard(5); }
  afx_msg void OnCard6() { ChooseCard(6); }
  afx_msg void OnCardDemo() { ChooseCard(0); }
  afx_msg void OnEditCardName();
  afx_msg void OnSaveTsk() { ChooseFile(-1, "Brennic Task File (*.tsk)|*.tsk|All Files (*.*)|*.*||", ".tsk"); }
  afx_msg void OnSave3B() { ChooseFile(-2, "Brennic Task File (*.3B)|*.3B|All Files (*.*)|*.*||", ".3B"); }
  DECLARE_MESSAGE_MAP()

 private:
  void RefreshCards();
  void ChooseCard(int n);
  void ChooseFile(int n, LPCTSTR filter, LPCTSTR ext);
  // Reads the controls and checks the jump speed; false leaves the dialog open.
  bool ReadAndCheck();
  void SaveSettings() const;
};

// The card-name dialog behind the hidden button 209: six edits, OK only closes it.
class CDlgCardName : public CDialog {
 public:
  explicit CDlgCardName(UINT nIDTemplate, CWnd* pParent = nullptr) : CDialog(nIDTemplate, pParent) {}
};

// The name the controller program keeps for card i (1..6): Quorlan.INI [CardName] under the
// card's identity key, else the string set's card-name format; empty when the card cannot be
// opened (its caption then stays).
CString CardDisplayName(int i);

// The card buttons of a send-target dialog (control of card i: CDlgSelectCard::ButtonIdOf):
// cards 1..6 show their names, and every button, the virtual card's too, is enabled while its
// card's status is 2, 3 or 4.
void RefreshCardButtons(CWnd* dlg);

// The save-file choice of a send-target dialog: false when it was cancelled; otherwise the path
// (the extension appended when the name has none) and its folder (up to its last backslash).
bool ChooseOutputFile(CWnd* parent, LPCTSTR filter, LPCTSTR ext, CString& file, CString& folder);
