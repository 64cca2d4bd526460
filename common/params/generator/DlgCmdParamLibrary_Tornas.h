// The library dialog of the Tornas generator (OEM skin 10): eight plain values packed into the
// three timer words of a record's pulse-width, interval and group-width fields. OK gives the cut
// the words of the record last shown, added or updated (the chosen record), else the words
// packed from the edits. Stores write tube mask 0 and an empty remark.
#pragma once
#include "common/params/generator/DlgParamLibraryBase.h"
#include "common/procdb/TornasWords.h"

class CDlgCmdParamLibrary_Tornas : public CDlgHFParamLibrary {
 public:
  CDlgCmdParamLibrary_Tornas(UINT templateId, const CDialogSettings& settings, const CTextProvider& texts,
                             CWnd* pParent = nullptr);
  static UINT GetTemplateId();  // 333, every language

  double m_doOffset = 0.02;
  double m_doPulseWidth = 20;       // edit 211, us
  double m_doInterval = 120;        // edit 1036, us
  DWORD m_dwGroupCount = 16;        // edit 516
  double m_doGroupInterval = 120;   // edit 515, us
  double m_doNegPulseWidth = 0;     // edit 517, us
  INT m_nPower = 1;                 // list 240
  INT m_nHighVoltage = 0;           // list 249
  DWORD m_dwSV = 0;                 // edit 518
  CComboBox m_cbPower, m_cbHighVoltage, m_cbWireSpeed, m_cbVoltage;
  CString m_strRemark;
  INT m_nWireSpeed = 0;
  INT m_nVoltage = 0;
  DWORD m_dwVFSpeed = 0;
  double m_doLimitSpeed = 0.0;

  // The eight values from a record's words; the power and high-voltage lists follow, and the
  // controls show the values.
  void UnpackTornasWords(const CHFParam& record);
  void UnpackTornasWords(DWORD control, DWORD pulse, DWORD interval);
  // Controls into the values (times held at 900, the group count at 16), then the words, wire
  // speed, tracking and a new time stamp into the record.
  void PackTornasWords(CHFParam& record);
  // The same words from the values as they stand, into the three variables only.
  void PackTornasWordsTo(DWORD* pControl, DWORD* pPulse, DWORD* pInterval) const;

 protected:
  DECLARE_MESSAGE_MAP()
  afx_msg void OnChangePulseEdit();
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  void FillListRow(int row) override;
  BOOL CheckInput() override;
  void ReadSelections() override;
  void AppendRecord() override;
  void StoreRecord(int index) override;
  void DeleteRecord(int index) override;
  void ShowRecord(int index) override;
  void WriteCut() override;

  TornasValues Values() const;

 private:
  CHFParam* m_pChosen = nullptr;       // a record of m_library, or none
  DWORD m_dwCutGroupInterval = 0;      // the cut's own, for OK without a chosen record
};
