// Folders, file paths, version text and choice of language of the string set.
#include <gtest/gtest.h>

#include <memory>

#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/core/tests/CoreTestEnv.h"

namespace {

using core_test::DrivesTest;

// These are the values before any load. The mixed Chinese and English offset prompt matters beyond
// this test: the Russian and Turkish fillers leave that member alone, so those languages show this
// constructed text.
TEST(LangStringsConstruction, HoldsOnlyFileNameAndMixedOffsetPrompt) {
  auto s = std::make_unique<CLangStrings>();
  EXPECT_FALSE(s->m_b3Bit);
  EXPECT_STREQ(s->m_strArxFileName, "Kestrova.arx");
  EXPECT_STREQ(s->m_strPromptOffsetType, "\nPlease input offset type[N无补偿/L左补偿/R右补偿]");
  EXPECT_TRUE(s->m_strVersion.IsEmpty());
  EXPECT_TRUE(s->m_strDataPath.IsEmpty());
  EXPECT_TRUE(s->m_strMenuCreatePath.IsEmpty());
  EXPECT_TRUE(s->m_strStdColStep.IsEmpty());
}

// One module path and the two folders expected from it. The controller folder is worked out from
// the module folder, not from the file path.
struct ModuleFolderCase {
  const char* moduleFile;
  const char* moduleFolder;
  const char* controllerFolder;
};

// The module folder is the upper-case folder of the module file; the controller folder drops a
// last component named PLUGIN, and nothing else.
const ModuleFolderCase kModuleFolders[] = {
    {"c:\\cam\\plugin\\Kestrova.arx", "C:\\CAM\\PLUGIN", "C:\\CAM"},
    {"d:\\Machine\\Plugin\\Kestrova.arx", "D:\\MACHINE\\PLUGIN", "D:\\MACHINE"},
    {"c:\\cam\\tooling\\Kestrova.arx", "C:\\CAM\\TOOLING", "C:\\CAM\\TOOLING"},
    {"c:\\cam\\myplugin\\Kestrova.arx", "C:\\CAM\\MYPLUGIN", "C:\\CAM\\MYPLUGIN"},
    {"c:\\cam\\noplugin\\Kestrova.arx", "C:\\CAM\\NOPLUGIN", "C:\\CAM\\NOPLUGIN"},
    {"c:\\plugin\\Kestrova.arx", "C:\\PLUGIN", "C:"},
    {"/opt/cam/plugin/libkestrova.so", "/OPT/CAM/PLUGIN", "/OPT/CAM"},
    {"/opt/cam/pluginx/libkestrova.so", "/OPT/CAM/PLUGINX", "/OPT/CAM/PLUGINX"},
    {"/opt/cam/plugin/kestrova_tests", "/OPT/CAM/PLUGIN", "/OPT/CAM"},
};

TEST(LangStringsFolders, ModuleAndControllerFolders) {
  for (const auto& c : kModuleFolders) {
    SCOPED_TRACE(c.moduleFile);
    // The two functions are chained: the upper-case result goes into ControllerFolderOf, so
    // d:\Machine\Plugin\Kestrova.arx becomes D:\MACHINE\PLUGIN and then D:\MACHINE. For a module
    // folder directly under the root, the result is the bare "C:" with no backslash.
    CString strModule = CLangStrings::ModuleFolderOf(c.moduleFile);
    EXPECT_STREQ(strModule, c.moduleFolder);
    EXPECT_STREQ(CLangStrings::ControllerFolderOf(strModule), c.controllerFolder);
  }
}

// Trailing blanks and backslashes must go before the last component is compared, or PLUGIN would
// not be recognised. The second input is in mixed case and comes back in upper case, so the
// function doesn't depend on ModuleFolderOf having run first.
TEST(LangStringsFolders, ControllerFolderTrimsBlanksAndBackslashes) {
  EXPECT_STREQ(CLangStrings::ControllerFolderOf("C:\\CAM\\PLUGIN\\\\  "), "C:\\CAM");
  EXPECT_STREQ(CLangStrings::ControllerFolderOf("c:\\cam\\Plugin\\"), "C:\\CAM");
}

// Linked into a program (as here), the module is the program: its folder, in upper case.
TEST(LangStringsFolders, LoadFindsFolderOfRunningModule) {
  auto s = std::make_unique<CLangStrings>();
  s->Load();
  // /proc/self/exe is a symbolic link to the running program; canonical resolves it to the real
  // file, whose parent is the expected folder.
  CString strExpected(std::filesystem::canonical("/proc/self/exe").parent_path().c_str());
  strExpected.MakeUpper();
  EXPECT_STREQ(s->m_strArxPath, strExpected);
  EXPECT_STREQ(s->GetModuleFolder(), strExpected);
  // A load writes the language id into the settings object shared by all tests, so it is put back
  // to 1 (Chinese) for whichever test runs next.
  g_pGlobalParam->m_dwLanguageID = 1;
}

class LangStringsLoad : public DrivesTest {
protected:
  // Loads a fresh string set for a module at c:\cam\plugin\Kestrova.arx.
  std::unique_ptr<CLangStrings> LoadCam() {
    auto s = std::make_unique<CLangStrings>();
    s->LoadForModule("c:\\cam\\plugin\\Kestrova.arx");
    return s;
  }
};

// Without Path.ini the chain is C:\CAM\PLUGIN, then C:\CAM, which also serves as data folder. The
// log and parameter files hang off the data folder, the bitmaps off the module folder.
TEST_F(LangStringsLoad, NoPathIniGivesControllerFolderAsDataFolder) {
  auto s = LoadCam();
  EXPECT_STREQ(s->m_strArxPath, "C:\\CAM\\PLUGIN");
  EXPECT_STREQ(s->m_strExePath, "C:\\CAM");
  EXPECT_STREQ(s->m_strDataPath, "C:\\CAM");
  EXPECT_STREQ(s->m_strLogFile, "C:\\CAM\\BrennicLog.txt");
  EXPECT_STREQ(s->m_strHFParamFile, "C:\\CAM\\HFParam.dat");
  EXPECT_STREQ(s->m_strHFParamUpdateFile, "C:\\CAM\\HFParam.dat.001");
  EXPECT_STREQ(s->m_strHFParamMurselFile, "C:\\CAM\\HFParamMursel.dat");
  EXPECT_STREQ(s->m_strHFParamMurselUpdateFile, "C:\\CAM\\HFParamMursel.dat.001");
  EXPECT_STREQ(s->m_strSendTaskBmp, "C:\\CAM\\PLUGIN\\SendTask.bmp");
  EXPECT_STREQ(s->m_strCreatePathBmp, "C:\\CAM\\PLUGIN\\CreatePath.bmp");
  EXPECT_STREQ(s->m_strArxFileName, "Kestrova.arx");
}

// The flag is false after construction and true only once loaded. The closing blank is part of the
// version text.
TEST_F(LangStringsLoad, VersionTextEndsWithThreeBitAndBlank) {
  auto s = LoadCam();
  EXPECT_TRUE(s->m_b3Bit);
  EXPECT_STREQ(s->m_strVersion, "Brennic Ver1.0.20201221-3Bit ");
}

struct DataFolderCase {
  const char* pathIniValueLine;  // the line of Path.ini [General], or nullptr for no file
  const char* dataFolder;
};

// Blanks and semicolons at the end of the value are cut, while its case and a closing backslash
// stay. An empty value or a missing key falls back to the controller folder, just as a missing
// file does.
const DataFolderCase kDataFolders[] = {
    {nullptr, "C:\\CAM"},
    {"Brennic_Data=E:\\Data ;  ", "E:\\Data"},
    {"Brennic_Data=E:\\Data;;", "E:\\Data"},
    {"Brennic_Data=e:\\data\\", "e:\\data\\"},
    {"Brennic_Data=", "C:\\CAM"},
    {"Other=E:\\Data", "C:\\CAM"},
};

TEST_F(LangStringsLoad, PathIniGivesDataFolder) {
  for (const auto& c : kDataFolders) {
    SCOPED_TRACE(c.pathIniValueLine ? c.pathIniValueLine : "(no Path.ini)");
    // Each row starts without the file of the row before; remove does nothing if there is none.
    std::filesystem::remove(OnC("cam/Path.ini"));
    std::filesystem::create_directories(OnC("cam/plugin"));
    if (c.pathIniValueLine) WriteFile(OnC("cam/Path.ini"), std::string("[General]\r\n") + c.pathIniValueLine + "\r\n");
    auto s = LoadCam();
    EXPECT_STREQ(s->m_strDataPath, c.dataFolder);
    EXPECT_STREQ(s->m_strHFParamFile, CString(c.dataFolder) + "\\HFParam.dat");
    EXPECT_STREQ(s->m_strLogFile, CString(c.dataFolder) + "\\BrennicLog.txt");
  }
}

TEST_F(LangStringsLoad, TrailingBackslashOfDataFolderIsKept) {
  WriteFile(OnC("cam/Path.ini"), "[General]\r\nBrennic_Data=e:\\data\\\r\n");
  auto s = LoadCam();
  // The file name is joined with a backslash of its own, so a data folder that already ends in one
  // yields two.
  EXPECT_STREQ(s->m_strHFParamFile, "e:\\data\\\\HFParam.dat");
}

struct LanguageCase {
  const char* quorlanIni;  // contents of Quorlan.INI in the data folder, or nullptr for none
  DWORD languageId;
  const char* menuCreatePath;
};

// Ids 0 and 7 have no texts of their own and get the Chinese ones, yet the id is kept as read. In
// the last row the key stands in the wrong section, so it counts as missing and the id is 1, as
// with no file.
const LanguageCase kLanguages[] = {
    {nullptr, 1, "生成加工轨迹"},
    {"[CN_Language]\r\nm_dwLanguageID=1\r\n", 1, "生成加工轨迹"},
    {"[CN_Language]\r\nm_dwLanguageID=2\r\n", 2, "Create Path1"},
    {"[CN_Language]\r\nm_dwLanguageID=3\r\n", 3, "Формировать траекторию обработки"},
    {"[CN_Language]\r\nm_dwLanguageID=4\r\n", 4, "yol yarat"},
    {"[CN_Language]\r\nm_dwLanguageID=0\r\n", 0, "生成加工轨迹"},
    {"[CN_Language]\r\nm_dwLanguageID=7\r\n", 7, "生成加工轨迹"},
    {"[General]\r\nm_dwLanguageID=2\r\n", 1, "生成加工轨迹"},
};

// The language id is read from Quorlan.INI in the data folder (here E:\Data, from Path.ini) and
// stored unchanged in the settings object.
TEST_F(LangStringsLoad, QuorlanIniLanguagePicksTexts) {
  // Written once, since every row uses the same data folder; only Quorlan.INI changes between
  // rows.
  WriteFile(OnC("cam/Path.ini"), "[General]\r\nBrennic_Data=E:\\Data\r\n");
  for (const auto& c : kLanguages) {
    SCOPED_TRACE(c.quorlanIni ? c.quorlanIni : "(no Quorlan.INI)");
    std::filesystem::remove(OnE("Data/Quorlan.INI"));
    if (c.quorlanIni) WriteFile(OnE("Data/Quorlan.INI"), c.quorlanIni);
    // A controller-folder Quorlan.INI must not be the one read.
    WriteFile(OnC("cam/Quorlan.INI"), "[CN_Language]\r\nm_dwLanguageID=3\r\n");
    // The other file holds 3, so reading the wrong folder would show at once: the first row would
    // yield 3 instead of 1.
    auto s = LoadCam();
    EXPECT_EQ(g_pGlobalParam->m_dwLanguageID, c.languageId);
    EXPECT_STREQ(s->m_strMenuCreatePath, c.menuCreatePath);
    // The texts that are Chinese in every language follow whatever the language.
    EXPECT_STREQ(s->m_strStdColStep, "工步");
    EXPECT_STREQ(s->m_strThisCut, "本次加工");
  }
  g_pGlobalParam->m_dwLanguageID = 1;
}

TEST_F(LangStringsLoad, EnglishTextsComeFromTheModuleStringTable) {
  // With no Path.ini the data folder is the controller folder, so here this Quorlan.INI is the one
  // that counts.
  WriteFile(OnC("cam/Quorlan.INI"), "[CN_Language]\r\nm_dwLanguageID=2\r\n");
  auto s = LoadCam();
  CString strText;
  // The load above must come first, because it registers the string table that LoadString
  // searches. The ids 11001 and 11176 are the two ends of the range the table rows may use.
  ASSERT_TRUE(strText.LoadString(11001));
  EXPECT_STREQ(strText, "Create Path1");
  ASSERT_TRUE(strText.LoadString(11176));
  EXPECT_STREQ(strText, "Calculate Elevation");
  EXPECT_STREQ(s->m_strErrStartController, "Failure to start quorlan!");
  g_pGlobalParam->m_dwLanguageID = 1;
}

}  // namespace
