// The library dialogs of the coded HF generators: the HF generator of OEM skin 14 (pulse width,
// interval ratio, wave mode and peak as four coded lists in the record's pulse fields) and the
// KTRV generator of OEM skin 11, which shows only a group number in the pulse-width field and
// passes the other coded fields through as loaded. Tube mask and voltage are stored as 0.
#pragma once
#include "common/params/generator/DlgParamLibraryBase.h"

class CDlgCmdParamLibrary_HF : public CDlgHFParamLibrary {
 public:
  CDlgCmdParamLibrary_HF(UINT templateId, const CDialogSettings& settings, const CTextProvider& texts,
                         CWnd* pParent = nullptr);
  static UINT GetTemplateId();  // 326, every language

  double m_doOffset = 0.02;
  double m_doPulseWidth = 50.0;      // the pulse-width code
  DWORD m_dwPulseInterval = 7;       // ratio code
  DWORD m_dwPulse_GroupWidth = 0;    // wave-mode code
  DWORD m_dwPulse_GroupInterval = 0; // peak flag
  CComboBox m_cbPulseWidth, m_cbRatio, m_cbMode, m_cbPeak, m_cbWireSpeed;
  CString m_strRemark;
  INT m_nWireSpeed = 0;
  DWORD m_dwVFSpeed = 0;
  double m_doLimitSpeed = 0.0;

 protected:
  DECLARE_MESSAGE_MAP()
  afx_msg void OnSelPulseWidth();
  afx_msg void OnSelRatio();
  afx_msg void OnSelMode();
  afx_msg void OnSelPeak();
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  // The variant's pulse-width list: the selected position of the member (normalising it), the
  // code of a position, the list columns, what a selection refreshes, what the form hides.
  virtual int PulseWidthPosition();
  virtual DWORD PulseWidthCode(int position) const;
  virtual void InitListColumns();
  virtual void AfterSelection() {}
  virtual void HideUnusedFields() {}

  void FillListRow(int row) override;
  BOOL CheckInput() override;
  void ReadSelections() override;
  void AppendRecord() override;
  void StoreRecord(int index) override;
  void ShowRecord(int index) override;
  void WriteCut() override;

  template <class TRecord>
  void DecodeFrom(const TRecord& record);
  template <class TRecord>
  void EncodeInto(TRecord& record) const;
  // The coded lists set from their members, which are normalised to a listed code.
  void SelectCodedLists();
};

class CDlgCmdParamLibrary_KTRV : public CDlgCmdParamLibrary_HF {
 public:
  CDlgCmdParamLibrary_KTRV(UINT templateId, const CDialogSettings& settings, const CTextProvider& texts,
                           CWnd* pParent = nullptr);
  static UINT GetTemplateId();  // 515, every language

 protected:
  int PulseWidthPosition() override;
  DWORD PulseWidthCode(int position) const override;
  void InitListColumns() override;
  // Every selection puts the members back into the edits, dropping what was typed there.
  void AfterSelection() override { ShowFields(); }
  void HideUnusedFields() override;
  void FillListRow(int row) override;
};
