/*
 * Edits the single process record m_GY_oTrackParam0 of a path, together with the path's
 * compensation side and offset, in two dialogs. CDlgHSParam translates pulse times and the number
 * of power tubes to and from the record's codes, while CDlgHSParam_Hobrek shows the words as
 * stored. In both, m_pPath must be set before opening: OnInitDialog loads the members from it and
 * DoDataExchange checks the entries. OnOK then writes the path's frame, the fixed record values
 * and the entered ones, so the path stays unchanged until the input has passed.
 */
#include "plugin/params/dialogs/DlgHSParam.h"

#include <climits>
#include <cstring>
#include <utility>

#include "common/core/NumberNarrowing.h"
#include "common/procdb/HFCodec.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/params/dialogs/HSParamTemplates.h"

namespace {
// Compensation controls shared by both dialogs.
void ExchangeOffset(CDataExchange* pDX, int& side, double& value) {
  // 203 is the first button of the radio group; side is the index of the checked button, counted
  // from 0, or -1 when none is checked.
  DDX_Radio(pDX, 203, side);
  DDX_Text(pDX, 216, value);
  // A range check must directly follow the exchange of its own control, because on failure it
  // returns the focus to the control exchanged last.
  DDV_MinMaxDouble(pDX, value, 0.0, 10.0);
}

// The number of times and the tab value are offered by neither dialog; they are reset so that
// nothing from earlier settings of the path survives OK.
void WritePathFrame(CAcDbPath* path, int side, double offset) {
  path->m_GY_nTimes = 0;
  path->m_GY_nOffsetType = side;
  path->m_GY_doOffset = offset;
  path->m_GY_doTaiJie = 0.0;
}
}  // namespace

// Sets fields that neither dialog offers, so it cannot undo an entered value. The record's own
// offset is 0 because the entered one is kept in the path's m_GY_doOffset.
void HSParam_SetFixedRecordValues(CTrackParam& p) {
  p.m_byHFOn = 1;
  p.m_byPauseAtEnd = 0;
  p.m_doOffset = 0.0;
  p.m_dwPulse_GroupWidth = 0;
  p.m_dwPulse_GroupInterval = 0;
  p.m_dwSilkForward = 0;
  p.m_dwSilkBack = 0;
  // The whole buffer is cleared first, which both ends the two copied letters with a zero and
  // removes the rest of a longer earlier name.
  std::memset(p.m_szName, 0, sizeof p.m_szName);
  std::memcpy(p.m_szName, "HS", 2);
  std::memset(p.m_szRemark, 0, sizeof p.m_szRemark);
  p.m_dwWaveMode = 0;
  p.m_dwVersion = 1;
}

// ---------------------------------------------------------------- CDlgHSParam

CDlgHSParam::CDlgHSParam(const CDialogSettings& settings, const CTextProvider& texts, CWnd* pParent)
    : CDialog(TemplateForLanguage(settings.m_dwLanguageID), pParent), m_texts(texts) {
  RegisterHSParamTemplates();
}

// Runs while the base class is being constructed, so it must work from its argument alone.
// Languages 2 and 4 share one template, and an unlisted id falls back to the Chinese one.
UINT CDlgHSParam::TemplateForLanguage(DWORD languageId) {
  if (languageId == 2 || languageId == 4) return IDD_HSPARAM_EN;
  if (languageId == 3) return IDD_HSPARAM_RU;
  return IDD_HSPARAM_CN;
}

void CDlgHSParam::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, 286, m_comboPowerTubes);
  ExchangeOffset(pDX, m_nOffsetType, m_doOffset);
  // The pulse width goes into the record as its code, a quarter microsecond counted from 0 at
  // 0.25 us; a width of 0 is the code -1, which reads back as 0. A negative width is refused: its
  // code would read back as a huge width. The interval codec holds any int to
  // the codes 0 to 31; the tracking goes into an unsigned word; the speed limit is any finite
  // number.
  DDX_Text(pDX, 282, m_doPulseWidthUs);
  DDV_MinMaxDouble(pDX, m_doPulseWidthUs, kHFPulseWidthMinUs, kHFPulseWidthMaxUs);
  DDX_Text(pDX, 283, m_nPulseInterval);
  // The list index is itself the number of tubes; OnOK turns it into the channel mask.
  DDX_CBIndex(pDX, 286, m_nPowerTubes);
  DDX_CBIndex(pDX, 288, m_nVoltage);
  DDX_Text(pDX, 289, m_nVFSpeed);
  // Negative values are refused because the record stores an unsigned word, where -1 would become
  // 4294967295.
  DDV_MinMaxInt(pDX, m_nVFSpeed, 0, INT_MAX);
  DDX_Text(pDX, 1064, m_doLimitSpeed);
  DDX_CBIndex(pDX, 290, m_nSilkSpeed);
}

BOOL CDlgHSParam::OnInitDialog() {
  CDialog::OnInitDialog();
  CString quorlan;
  quorlan.Format("%s\\Quorlan.INI", (LPCTSTR)m_texts.Text(SharedText::DataFolder));
  // A missing file or key reads as 0, which leaves the template's own list in place.
  const int hfType8421 = GetPrivateProfileInt("General", "m_dwConfigHfType8421", 0, quorlan);
  if (hfType8421 != 0) {
    CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(286));
    if (combo != nullptr) {
      // The new list runs from 0 to 15 with each number at its own index. It must be complete
      // before UpdateData below, which selects by index.
      combo->ResetContent();
      CString item;
      for (int i = 0; i <= 15; ++i) {
        item.Format("%d", i);
        combo->InsertString(i, item);
      }
    }
  }
  // Returning FALSE only tells Windows not to set the default focus; the dialog still opens,
  // showing the members' initial values.
  if (m_pPath == nullptr) return FALSE;
  const CTrackParam& p = m_pPath->m_GY_oTrackParam0;
  m_doOffset = m_pPath->m_GY_doOffset;
  m_nOffsetType = m_pPath->m_GY_nOffsetType;
  // Codes become display values here and are turned back in OnOK; code 3, for example, is shown as
  // 1 microsecond.
  m_doPulseWidthUs = HF_PulseWidthCodeToUs(static_cast<INT>(p.m_dwPulseWidth));
  m_nPulseInterval = HF_CodeToInterval(static_cast<INT>(p.m_dwPulseInterval));
  m_nPowerTubes = HF_CountPowerTubes(p.m_dwHFChannelCode);
  m_nVoltage = static_cast<int>(p.m_dwHFVoltage);
  m_nVFSpeed = NarrowToInteger<int>(DWORD{p.m_dwVFSpeed});  // held to an int, not wrapped round
  m_doLimitSpeed = p.m_doLimitSpeed;
  m_nSilkSpeed = static_cast<int>(p.m_dwSilkSpeed);
  UpdateData(FALSE);
  return TRUE;
}

void CDlgHSParam::OnOK() {
  // A refused entry keeps the dialog open with nothing written to the path.
  if (!UpdateData(TRUE)) return;
  if (m_pPath != nullptr) {
    WritePathFrame(m_pPath, m_nOffsetType, m_doOffset);
    CTrackParam& p = m_pPath->m_GY_oTrackParam0;
    HSParam_SetFixedRecordValues(p);
    p.m_dwPulseWidth = static_cast<DWORD>(HF_PulseWidthUsToCode(m_doPulseWidthUs));
    p.m_dwPulseInterval = static_cast<DWORD>(HF_IntervalToCode(m_nPulseInterval));
    p.m_dwSilkSpeed = static_cast<DWORD>(m_nSilkSpeed);
    p.m_doLimitSpeed = m_doLimitSpeed;
    p.m_dwVFSpeed = static_cast<DWORD>(m_nVFSpeed);
    p.m_dwHFChannelCode = HF_PowerTubesToMask(m_nPowerTubes);
    p.m_dwHFVoltage = static_cast<DWORD>(m_nVoltage);
    // This dialog has no control for the switch code, so an earlier one is cleared.
    p.m_dwSwitchCode = 0;
  }
  CDialog::OnOK();
}

// ---------------------------------------------------------------- CDlgHSParam_Hobrek

CDlgHSParam_Hobrek::CDlgHSParam_Hobrek(CWnd* pParent) : CDialog(GetTemplateId(), pParent) {
  RegisterHSParamTemplates();
}

// Runs before the base class exists and reads the global settings, which must therefore be loaded
// before the dialog is constructed. Any language other than 1 gets the English template.
UINT CDlgHSParam_Hobrek::GetTemplateId() {
  return g_pGlobalParam->m_dwLanguageID == 1 ? IDD_HSPARAM_HOBREK_CN : IDD_HSPARAM_HOBREK_EN;
}

void CDlgHSParam_Hobrek::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, 569, m_comboSwitchCode);
  ExchangeOffset(pDX, m_nOffsetType, m_doOffset);
  // The index in the list is the switch code itself, 0 to 6.
  DDX_CBIndex(pDX, 569, m_nSwitchCode);
  // Each value goes into the record as an unsigned word: no negative values, which would wrap
  // round there.
  for (auto [id, value] : {std::pair{564, &m_nPulseWidth}, std::pair{565, &m_nPulseInterval},
                           std::pair{566, &m_nChannelCode}, std::pair{567, &m_nSilkSpeed}, std::pair{568, &m_nVFSpeed}}) {
    DDX_Text(pDX, id, *value);
    DDV_MinMaxInt(pDX, *value, 0, INT_MAX);
  }
  DDX_Text(pDX, 465, m_doLimitSpeed);
}

BOOL CDlgHSParam_Hobrek::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_pPath == nullptr) return FALSE;
  const CTrackParam& p = m_pPath->m_GY_oTrackParam0;
  m_doOffset = m_pPath->m_GY_doOffset;
  m_nOffsetType = m_pPath->m_GY_nOffsetType;
  // A word too large for an int turns negative here, and the range check below then leaves the
  // list without a selection.
  m_nSwitchCode = static_cast<int>(p.m_dwSwitchCode);
  // The words held to an int, not wrapped round (one beyond the field's range is refused on OK).
  m_nPulseWidth = NarrowToInteger<int>(DWORD{p.m_dwPulseWidth});
  m_nPulseInterval = NarrowToInteger<int>(DWORD{p.m_dwPulseInterval});
  m_nChannelCode = NarrowToInteger<int>(DWORD{p.m_dwHFChannelCode});
  m_nSilkSpeed = NarrowToInteger<int>(DWORD{p.m_dwSilkSpeed});
  m_nVFSpeed = NarrowToInteger<int>(DWORD{p.m_dwVFSpeed});
  m_doLimitSpeed = p.m_doLimitSpeed;
  CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(569));
  if (combo != nullptr) {
    combo->ResetContent();
    CString item;
    for (int i = 0; i <= 6; ++i) {
      item.Format("%d", i);
      combo->InsertString(i, item);
    }
  }
  // A switch code outside the list opens with no item selected.
  if (m_nSwitchCode < 0 || m_nSwitchCode > 6) m_nSwitchCode = -1;
  // Must follow the filling of the list, as an index can be selected only once its item exists.
  UpdateData(FALSE);
  return TRUE;
}

void CDlgHSParam_Hobrek::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_pPath != nullptr) {
    WritePathFrame(m_pPath, m_nOffsetType, m_doOffset);
    CTrackParam& p = m_pPath->m_GY_oTrackParam0;
    HSParam_SetFixedRecordValues(p);
    p.m_dwSwitchCode = static_cast<DWORD>(m_nSwitchCode);
    p.m_dwPulseWidth = static_cast<DWORD>(m_nPulseWidth);
    p.m_dwPulseInterval = static_cast<DWORD>(m_nPulseInterval);
    p.m_dwHFChannelCode = static_cast<DWORD>(m_nChannelCode);
    p.m_dwSilkSpeed = static_cast<DWORD>(m_nSilkSpeed);
    p.m_dwVFSpeed = static_cast<DWORD>(m_nVFSpeed);
    p.m_doLimitSpeed = m_doLimitSpeed;
    // The voltage has no control in this dialog, so a value left from earlier settings is cleared.
    p.m_dwHFVoltage = 0;
  }
  CDialog::OnOK();
}
