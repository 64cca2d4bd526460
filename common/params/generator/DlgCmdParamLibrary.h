// The parameter library dialog of the ordinary generators (records of HFParam.dat), and its
// group-number variant for the generator of OEM skin 13, which shares file, records and rules.
#pragma once
#include "common/params/generator/DlgParamLibraryBase.h"

class CDlgCmdParamLibrary : public CDlgHFParamLibrary {
 public:
  CDlgCmdParamLibrary(UINT templateId, const CDialogSettings& settings, const CTextProvider& texts,
                      CWnd* pParent = nullptr);
  // 334 Chinese (and unknown ids), 262 English and Turkish, 280 Russian.
  static UINT TemplateForLanguage(DWORD languageId);

  double m_doOffset = 0.02;
  double m_doPulseWidth = 50.0;
  DWORD m_dwPulseInterval = 7;
  DWORD m_dwPulse_GroupWidth = 0;
  DWORD m_dwPulse_GroupInterval = 0;
  CComboBox m_cbPowerTube, m_cbWireSpeed, m_cbVoltage;
  CString m_strRemark;
  INT m_nPowerTube = 1;
  INT m_nWireSpeed = 0;
  INT m_nVoltage = 0;
  DWORD m_dwVFSpeed = 0;
  double m_doLimitSpeed = 0.0;
  // Cleared by an opener whose path keeps its offsets: edit 243 disabled, records' offsets unused.
  BYTE m_bOffsetEditable = 1;

 protected:
  DECLARE_MESSAGE_MAP()
  afx_msg void OnChangePulseEdit();
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  // Items of combo 240 and the list columns of this form.
  virtual void InitPowerTubeChoices();
  virtual void InitListColumns();
  virtual BOOL OffsetEditable() const { return m_bOffsetEditable != 0; }
  void ShowPulseInfo();

  void FillListRow(int row) override;
  BOOL CheckInput() override;
  void ReadSelections() override;
  void AppendRecord() override;
  void StoreRecord(int index) override;
  void ShowRecord(int index) override;
  void WriteCut() override;

  // The field rules, the same for a library record and the cut record.
  template <class TRecord>
  void DecodeFrom(const TRecord& record, bool withOffset);
  template <class TRecord>
  void EncodeInto(TRecord& record) const;
  void SelectCombos();
};

class CDlgCmdParamLibrary_Kimbel : public CDlgCmdParamLibrary {
 public:
  CDlgCmdParamLibrary_Kimbel(UINT templateId, const CDialogSettings& settings, const CTextProvider& texts,
                             CWnd* pParent = nullptr);
  // 519 Chinese (and unknown ids), 618 English and Turkish, 517 Russian.
  static UINT TemplateForLanguage(DWORD languageId);

 protected:
  void InitPowerTubeChoices() override;
  void InitListColumns() override;
  BOOL OffsetEditable() const override { return TRUE; }
  void FillListRow(int row) override;
  BOOL CheckInput() override;
};
