// The machining-fee calculator: the user picks 2-axis paths; a dialog shows their total contour
// length, the cut area (length x thickness) and the fee (area x price per mm²). Thickness and
// price are settings of the settings object.
#pragma once
#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"

class CAcDbPath;

class CDlgCmdCalcFee : public CDialog {
  DECLARE_DYNAMIC(CDlgCmdCalcFee)
 public:
  explicit CDlgCmdCalcFee(UINT nIDTemplate, CWnd* pParent = nullptr);

  CList<CAcDbPath*, CAcDbPath*>* m_pPathList = nullptr;
  double m_doHeight;
  double m_doMoneyPerMM2;
  double m_doLength = 0;
  double m_doArea = 0;
  double m_doFee = 0;
  CEdit m_editHeight;
  CEdit m_editMoneyPerMM2;
  CEdit m_editLength;
  CEdit m_editArea;
  CEdit m_editFee;

  void UpdateResult();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnSelect();
  afx_msg void OnReselect();
  afx_msg void OnExit();
  DECLARE_MESSAGE_MAP()

 private:
  void StoreSettingsAndEnd(int nResult);
};

class CCmdCalcFee {
 public:
  CCmdCalcFee();
  ~CCmdCalcFee();

  void RunCommand();
  // Adds picked paths until the user cancels or picks nothing; always false.
  bool PickPaths();
  // True when the entity is a 2-axis path not yet in the list (it stays open and highlighted).
  bool AddPath(AcDbObjectId id);
  void ReleasePaths();

  CList<CAcDbPath*, CAcDbPath*> m_listPaths;
};

void RegisterDlgTemplates_CalcFee();
