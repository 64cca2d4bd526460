// The parameter library dialog of the 3-bit generator (records of HFParamMursel.dat): the byte and
// word settings of the generator, without time stamp, remark, pulse information or offset lock.
#pragma once
#include "common/params/generator/DlgParamLibraryBase.h"
#include "common/params/generator/ParamLibrary.h"

class CDlgCmdParamLibrary3BitMursel : public CDlgParamLibraryBase {
 public:
  CDlgCmdParamLibrary3BitMursel(const CDialogSettings& settings, const CTextProvider& texts,
                                CWnd* pParent = nullptr);
  static UINT GetTemplateId();  // 302, every language

  // The settings as shown; a 16-bit field keeps the low 16 bits, a byte field the low 8.
  DWORD m_dwPOn = 0, m_dwPOff = 0, m_dwMosfet = 0, m_dwICurrent = 0, m_dwWireSpeed = 0;
  DWORD m_dwGroupPOn = 0, m_dwGroupPOff = 0, m_dwGroupCount = 0, m_dwWaveType = 0, m_dwGroupStatus = 0;
  DWORD m_dwVoltage = 0, m_dwVFSpeed = 0;
  double m_doLimitSpeed = 0.0;
  double m_doOffset = 0.0;

  CParamLibrary<CHFParam3BitMursel> m_library;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  int RecordCount() const override { return m_library.GetCount(); }
  void FillListRow(int row) override;
  BOOL CheckInput() override;
  void AppendRecord() override;
  void StoreRecord(int index) override;
  void DeleteRecord(int index) override { m_library.DeleteAt(index); }
  void ShowRecord(int index) override;
  void WriteCut() override;
  void SaveLibraryFile() override;

  template <class TRecord>
  void DecodeFrom(const TRecord& record);
  template <class TRecord>
  void EncodeInto(TRecord& record) const;
};
