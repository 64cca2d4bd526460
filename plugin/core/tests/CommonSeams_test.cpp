// The plug-in's side of the shared seams: every shared text comes from its string set member, in
// the language the set was filled in, and the dialog settings from the settings object.
#include <gtest/gtest.h>

#include "plugin/core/CommonSeams.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"

namespace {

TEST(CommonSeams, SharedTextsAreTheStringSetsMembers) {
  CLangStrings& L = *g_pLangStrings;
  const CString savedData = L.m_strDataPath, savedExe = L.m_strExePath;
  L.FillChinese();
  L.m_strDataPath = "C:\\Data";
  L.m_strExePath = "C:\\Brennic Soft";
  struct Case {
    SharedText id;
    const char* text;
  };
  const Case cases[] = {
      {SharedText::DataFolder, "C:\\Data"},
      {SharedText::ExeFolder, "C:\\Brennic Soft"},
      {SharedText::StartControllerFailed, "启动Brennic控制程序失败!"},
      {SharedText::HighVoltage, "高压"},
      {SharedText::LowVoltage, "低压"},
      {SharedText::WaveRect, "矩形波"},
      {SharedText::WaveTrapezoid, "梯形波"},
      {SharedText::WaveUnknown, "未知波"},
  };
  for (const Case& c : cases) EXPECT_STREQ(PluginTexts().Text(c.id).GetString(), c.text) << static_cast<int>(c.id);
  // Asked again after a refill, the provider gives the set's new texts.
  L.FillRussian();
  EXPECT_STREQ(PluginTexts().Text(SharedText::HighVoltage).GetString(), "Высокое");
  L.FillChinese();
  L.m_strDataPath = savedData;
  L.m_strExePath = savedExe;
}

TEST(CommonSeams, DialogSettingsComeFromTheSettingsObject) {
  const DWORD saved = g_pGlobalParam->m_dwLanguageID;
  for (DWORD language : {1u, 2u, 3u, 4u}) {
    g_pGlobalParam->m_dwLanguageID = language;
    EXPECT_EQ(PluginDialogSettings().m_dwLanguageID, language);
  }
  g_pGlobalParam->m_dwLanguageID = saved;
}

}  // namespace
