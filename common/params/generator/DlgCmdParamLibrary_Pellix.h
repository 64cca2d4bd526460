// The library dialog of the Pellix generator (OEM skin 12): the generator word of a cut (its
// m_dwBM0, Pellix layout) edited through seven lists and kept in a library record's pulse-width
// field. Records and cut carry an empty remark.
#pragma once
#include "common/params/generator/DlgParamLibraryBase.h"

class CDlgCmdParamLibrary_Pellix : public CDlgHFParamLibrary {
 public:
  CDlgCmdParamLibrary_Pellix(UINT templateId, const CDialogSettings& settings, const CTextProvider& texts,
                             CWnd* pParent = nullptr);
  static UINT GetTemplateId();  // 577, every language

  double m_doOffset = 0.02;
  INT m_nPulseWidth = 0;    // 0..63
  INT m_nInterval = 0;      // 0..15
  INT m_nCurrent = 0;       // tubes 0..8 (the tube mask once the lists are read)
  INT m_nVoltageLevel = 1;  // 1..3 (the voltage code once the lists are read)
  INT m_bLowLoss = 0;
  INT m_bGroup = 0;
  DWORD m_dwVFSpeed = 0;
  double m_doLimitSpeed = 0.0;
  INT m_nWireSpeed = 0;
  CComboBox m_cbPulseWidth, m_cbInterval, m_cbCurrent, m_cbVoltage, m_cbLowLoss, m_cbGroup, m_cbWireSpeed;
  CString m_strRemark;
  BYTE m_bOffsetEditable = 1;  // when clear, edit 243 is disabled at opening

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  void FillListRow(int row) override;
  BOOL CheckInput() override;
  void ReadSelections() override;
  void AppendRecord() override;
  void StoreRecord(int index) override;
  void ShowRecord(int index) override;
  void WriteCut() override;

  // The six generator members from a word, and the lists from the members.
  void UnpackWord(DWORD word);
  void SelectPellixCombos();
  DWORD PackedWord() const;

 private:
  DWORD m_dwWord = 0;  // packed from the lists by ReadSelections
};
