// CDlgSelectCardEx: the send-target dialog of the ordered send (template 359): cards 1 to 6 or
// the virtual card, or a task or 3B file, the two send options and the cutting-order box; it keeps
// its taper parameter records in VoskArx.INI [CDlgSelectCardEx].
// CDlgSelectCardEx_SetParam: the guide-wheel mechanism and dimensions for taper paths (template
// 358), kept in [CDlgSelectCardEx_SetParam].
#pragma once
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ui.h"
#include "plugin/path/NodeRecords.h"
#include "plugin/send/DlgSelectCard.h"

enum : UINT { IDD_SELECT_CARD_EX = 359, IDD_SELECT_CARD_EX_SETPARAM = 358 };
enum : int {
  IDC_SET_ORDER = 157,
  IDC_TAPER_EDIT = 213,
  IDC_TAPER_MACHINE = 1014,
  IDC_TAPER_H1 = 366,
  IDC_TAPER_H2 = 367,
  IDC_TAPER_R1 = 1002,
};

// Registers both templates once.
void RegisterSelectCardExTemplates();

using TaperParamList = CList<CNode_TaperParam*, CNode_TaperParam*>;

// The taper records of a section: "Num_TaperNum" records under "CNode_TaperParam_%d" as profile
// structs; a record that cannot be read is dropped. Saving writes the count and every record in
// list order (keys of a longer earlier list stay).
void LoadTaperParams(LPCTSTR section, TaperParamList& list);
void SaveTaperParams(LPCTSTR section, const TaperParamList& list);
void FreeTaperParams(TaperParamList& list);

class CDlgSelectCardEx : public CDialog {
 public:
  explicit CDlgSelectCardEx(UINT nIDTemplate = IDD_SELECT_CARD_EX, CWnd* pParent = nullptr);
  ~CDlgSelectCardEx() override;

  INT m_nCard;  // -2 3B file, -1 task file, 0 virtual card, 1..6 card
  CString m_strFile;
  CString m_strFolder;
  CButton m_btnCard[7];
  INT m_bMode;
  INT m_bNoPauseAtTiaoBu;
  CButton m_chkSetOrder;
  BYTE m_bSetOrder;
  TaperParamList m_listTaperParam;
  CNode_TaperParam* m_pTaperParam;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnCard(UINT nID) { ChooseCard(static_cast<int>(nID) - IDC_CARD1 + 1); }
  afx_msg void OnCardDemo() { ChooseCard(0); }
  afx_msg void OnEditCardName();
  afx_msg void OnSaveTsk() { ChooseFile(-1, "Brennic Task File (*.tsk)|*.tsk|All Files (*.*)|*.*||", ".tsk"); }
  afx_msg void OnSave3B() { ChooseFile(-2, "Brennic Task File (*.3B)|*.3B|All Files (*.*)|*.*||", ".3B"); }
  afx_msg void OnSetOrder();
  DECLARE_MESSAGE_MAP()

 private:
  void ChooseCard(int n);
  void ChooseFile(int n, LPCTSTR filter, LPCTSTR ext);
  void ReadOptions();
};

class CDlgSelectCardEx_SetParam : public CDialog {
 public:
  explicit CDlgSelectCardEx_SetParam(UINT nIDTemplate = IDD_SELECT_CARD_EX_SETPARAM, CWnd* pParent = nullptr);
  ~CDlgSelectCardEx_SetParam() override;

  TaperParamList m_listTaperParam;
  CNode_TaperParam* m_pTaperParam;
  BYTE m_bEdit;
  CButton m_chkEdit;
  INT m_nMachineType;
  CComboBox m_cbMachineType;
  double m_doH1;
  double m_doH2;
  double m_doR1;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnEdit();
  afx_msg void OnSelChangeMachineType();
  DECLARE_MESSAGE_MAP()

 private:
  void EnableValues();
};
