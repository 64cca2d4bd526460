// The plug-in's side of the shared seams: every shared text comes from its string set member, in
// the language the set was filled in, and the dialog settings from the settings object.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "plugin/core/CommonSeams.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"

namespace {

// Fills the shared string set with known paths and Chinese texts, then compares what the provider
// returns for each id with the literal expected.
TEST(CommonSeams, SharedTextsAreTheStringSetsMembers) {
  CLangStrings& L = *g_pLangStrings;
  // The set is shared by the whole process, so its two paths are copied here and put back at the
  // end.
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
      {SharedText::RangePulseOn, "脉宽的有效范围:0-2047(必须为0.25的整数倍), 单位:us"},
      {SharedText::RangeTracking, "跟踪的有效范围:0-50"},
      {SharedText::LibraryReadOnly, "当前工艺库为只读! 请关闭其他使用工艺库的程序,然后再修改工艺库!"},
      {SharedText::ErrParamFile, "参数文件错误:  %s!"},
      {SharedText::LibColNo, "序号"},
      {SharedText::LibColGroupOff, "分组脉间距"},
      {SharedText::LibColTimestamp, "时间戳"},
      {SharedText::ColStep, "工步"},
  };
  // The number streamed after the check tells which id failed, since all cases share this line.
  for (const Case& c : cases) EXPECT_STREQ(PluginTexts().Text(c.id).GetString(), c.text) << static_cast<int>(c.id);
  // Asked again after a refill, the provider gives the set's new texts.
  L.FillRussian();
  EXPECT_STREQ(PluginTexts().Text(SharedText::HighVoltage).GetString(), "Высокое");
  // Leaves the set in Chinese for whatever runs next.
  L.FillChinese();
  L.m_strDataPath = savedData;
  L.m_strExePath = savedExe;
}

// Four different values in turn show that the language is taken from the settings object at the
// time of the call and not kept from an earlier one.
TEST(CommonSeams, DialogSettingsComeFromTheSettingsObject) {
  const DWORD saved = g_pGlobalParam->m_dwLanguageID;
  for (DWORD language : {1u, 2u, 3u, 4u}) {
    g_pGlobalParam->m_dwLanguageID = language;
    EXPECT_EQ(PluginDialogSettings().m_dwLanguageID, language);
  }
  g_pGlobalParam->m_dwLanguageID = saved;
}

TEST(CommonSeams, DialogSettingsReadTheControllerSwitchesAtEveryCall) {
  CLangStrings& L = *g_pLangStrings;
  const CString savedData = L.m_strDataPath, savedLib = L.m_strHFParamFile;
  const DWORD savedSkin = g_pGlobalParam->m_dwOemSkin;
  // The process id in the folder name keeps test processes that run at the same time apart.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kes_seams_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  L.m_strDataPath = dir.string().c_str();
  L.m_strHFParamFile = "D:\\Data\\HFParam.dat";
  g_pGlobalParam->m_dwOemSkin = 13;

  // The INI file does not exist yet, so the switches read 0, while the skin and the library path
  // already come from the two global objects.
  CDialogSettings s = PluginDialogSettings();
  EXPECT_EQ(13u, s.m_dwOemSkin);
  EXPECT_EQ(0u, s.m_dwIsMurselHf);
  EXPECT_EQ(0u, s.m_dwConfigHfType8421);
  EXPECT_STREQ("D:\\Data\\HFParam.dat", s.m_strHFParamFile.GetString());
  // Written between two calls: the switches can only change from 0 to 1 if the second call reads
  // the file again.
  std::ofstream(dir / "Quorlan.INI") << "[General]\r\nIsMurselHf=1\r\nm_dwConfigHfType8421=1\r\n"
                                        "m_dwDorum_DB15_Txd_Enable=1\r\n";
  s = PluginDialogSettings();
  EXPECT_EQ(1u, s.m_dwIsMurselHf);
  EXPECT_EQ(1u, s.m_dwConfigHfType8421);
  EXPECT_EQ(1u, s.m_dwDorum_DB15_Txd_Enable);

  // EXPECT lets the test run on after a failed check, so this restore is still reached; a failed
  // ASSERT would return early and leave the shared objects changed.
  g_pGlobalParam->m_dwOemSkin = savedSkin;
  L.m_strDataPath = savedData;
  L.m_strHFParamFile = savedLib;
  std::filesystem::remove_all(dir);
}

}  // namespace
