#include "plugin/core/CommonSeams.h"

#include <iterator>

#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"

namespace {

// Which member of the string set answers each shared text.
struct SharedTextSource {
  SharedText id;
  CString CLangStrings::*member;
};

const SharedTextSource kSources[] = {
    {SharedText::DataFolder, &CLangStrings::m_strDataPath},
    {SharedText::ExeFolder, &CLangStrings::m_strExePath},
    {SharedText::StartControllerFailed, &CLangStrings::m_strErrStartController},
    {SharedText::HighVoltage, &CLangStrings::m_strHighVoltage},
    {SharedText::LowVoltage, &CLangStrings::m_strLowVoltage},
    {SharedText::WaveRect, &CLangStrings::m_strWaveRect},
    {SharedText::WaveTrapezoid, &CLangStrings::m_strWaveTrapezoid},
    {SharedText::WaveUnknown, &CLangStrings::m_strWaveUnknown},
    {SharedText::RangeOffset, &CLangStrings::m_strRangeOffset},
    {SharedText::RangePulseOn, &CLangStrings::m_strRangePulseOn},
    {SharedText::RangePulseOff, &CLangStrings::m_strRangePulseOff},
    {SharedText::RangeGroupPulseOn, &CLangStrings::m_strRangeGroupPulseOn},
    {SharedText::RangeGroupPulseOff, &CLangStrings::m_strRangeGroupPulseOff},
    {SharedText::RangeTracking, &CLangStrings::m_strRangeTracking},
    {SharedText::RangeSpeedLimit, &CLangStrings::m_strRangeSpeedLimit},
    {SharedText::LibraryReadOnly, &CLangStrings::m_strLibraryReadOnly},
    {SharedText::ErrParamFile, &CLangStrings::m_strErrHFParamFile},
    {SharedText::LibColNo, &CLangStrings::m_strLibColNo},
    {SharedText::LibColOffset, &CLangStrings::m_strLibColOffset},
    {SharedText::LibColPulseOn, &CLangStrings::m_strLibColPulseOn},
    {SharedText::LibColPulseOff, &CLangStrings::m_strLibColPulseOff},
    {SharedText::LibColGroupOn, &CLangStrings::m_strLibColGroupOn},
    {SharedText::LibColGroupOff, &CLangStrings::m_strLibColGroupOff},
    {SharedText::LibColIP, &CLangStrings::m_strLibColIP},
    {SharedText::LibColWireSpeed, &CLangStrings::m_strLibColWireSpeed},
    {SharedText::LibColVoltage, &CLangStrings::m_strLibColVoltage},
    {SharedText::LibColTracking, &CLangStrings::m_strLibColTracking},
    {SharedText::LibColSpeedLimit, &CLangStrings::m_strLibColSpeedLimit},
    {SharedText::LibColRemark, &CLangStrings::m_strLibColRemark},
    {SharedText::LibColTimestamp, &CLangStrings::m_strLibColTimestamp},
    {SharedText::ColStep, &CLangStrings::m_strColStep},
    {SharedText::ColOffset, &CLangStrings::m_strColOffset},
};

}  // namespace

CString CLangTextProvider::Text(SharedText id) const {
  for (const SharedTextSource& s : kSources)
    if (s.id == id) return g_pLangStrings->*s.member;
  return CString();
}

const CTextProvider& PluginTexts() {
  static const CLangTextProvider s_texts;
  return s_texts;
}

CDialogSettings PluginDialogSettings() {
  CDialogSettings settings;
  settings.m_dwLanguageID = g_pGlobalParam->m_dwLanguageID;
  settings.m_dwOemSkin = g_pGlobalParam->m_dwOemSkin;
  // The controller's switches are read afresh each time an opener asks, never kept.
  const CString quorlan = g_pLangStrings->m_strDataPath + "\\Quorlan.INI";
  settings.m_dwIsMurselHf = static_cast<DWORD>(GetPrivateProfileInt("General", "IsMurselHf", 0, quorlan));
  settings.m_dwConfigHfType8421 =
      static_cast<DWORD>(GetPrivateProfileInt("General", "m_dwConfigHfType8421", 0, quorlan));
  settings.m_dwDorum_DB15_Txd_Enable =
      static_cast<DWORD>(GetPrivateProfileInt("General", "m_dwDorum_DB15_Txd_Enable", 0, quorlan));
  settings.m_strHFParamFile = g_pLangStrings->m_strHFParamFile;
  settings.m_strHFParamUpdateFile = g_pLangStrings->m_strHFParamUpdateFile;
  settings.m_strHFParamMurselFile = g_pLangStrings->m_strHFParamMurselFile;
  settings.m_strHFParamMurselUpdateFile = g_pLangStrings->m_strHFParamMurselUpdateFile;
  return settings;
}
