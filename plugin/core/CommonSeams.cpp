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
  return settings;
}
