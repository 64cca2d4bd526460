// The text table, the language choice and the program folder rule.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcProgramFolder.h"
#include "standalone/model/NcTextTable.h"

namespace {

// Checks the text table, the program folder rule and the choice of language when strings are
// loaded from a folder. The language tests share one global string object, so each loads or fills
// it first, and the fixture puts English back afterwards. The fixture also points drive C: at a
// temporary directory, so a path such as C:\CAM\BIN reaches cam/bin below it.
TEST(LangStringsTest, RowsAreInIdentifierOrderAndNoneIsEmpty) {
  for (int i = 0; i < kNcTextCount; ++i) {
    EXPECT_EQ(i, static_cast<int>(kNcTextTable[i].id)) << "row " << i;
    EXPECT_NE('\0', kNcTextTable[i].english[0]) << "row " << i;
    EXPECT_NE('\0', kNcTextTable[i].chinese[0]) << "row " << i;
  }
}

TEST(LangStringsTest, ProgramFolderRule) {
  // The folder comes back in upper case without its trailing separators, for both kinds of slash.
  // A bare name without a separator comes back whole, as "horvik" gives "HORVIK".
  struct { const char* exe; const char* folder; } cases[] = {
      {"C:\\Tools\\cad.exe", "C:\\TOOLS"},
      {"C:\\cam\\bin\\Horvik.exe", "C:\\CAM\\BIN"},
      {"C:\\cam\\bin\\\\Horvik.exe", "C:\\CAM\\BIN"},   // doubled separator
      {"D:\\Brennic\\horvik", "D:\\BRENNIC"},            // no "EXE": the file name goes all the same
      {"/home/user/build/apps/horvik/horvik", "/HOME/USER/BUILD/APPS/HORVIK"},
      {"horvik", "HORVIK"},
  };
  for (const auto& c : cases) EXPECT_STREQ(c.folder, NcProgramFolderOf(c.exe)) << c.exe;
  EXPECT_FALSE(GetProgramFolder().IsEmpty());
}

class LanguageTest : public ::testing::Test {
 protected:
  // The process id in the directory name keeps test processes that run at the same time out of
  // each other's files.
  void SetUp() override {
    root_ = std::filesystem::path(::testing::TempDir()) / ("lang_" + std::to_string(getpid()));
    std::filesystem::create_directories(root_ / "cam" / "bin");
    setenv("KESTROVA_DRIVE_C", root_.c_str(), 1);
  }
  void TearDown() override {
    g_pNcLangStrings->FillEnglish();
    std::filesystem::remove_all(root_);
  }
  std::filesystem::path root_;
};

TEST_F(LanguageTest, NoControllerIniGivesChinese) {
  // SetUp leaves cam/bin empty, so this load finds no language setting and ends with id 1.
  g_pNcLangStrings->LoadFrom(NcProgramFolderOf("C:\\cam\\bin\\Horvik.exe"));
  EXPECT_EQ(1u, g_pNcLangStrings->m_dwLanguageID);
  EXPECT_STREQ("C:\\CAM\\BIN\\HFParam.dat", g_pNcLangStrings->m_strHFParamFile);
  EXPECT_STREQ("C:\\CAM\\BIN\\HFParam.dat.001", g_pNcLangStrings->m_strHFParamNewFile);
  EXPECT_STREQ("命令:", g_pNcLangStrings->Text(NcText::CommandPrompt));
  EXPECT_STREQ("第1刀", g_pNcLangStrings->m_strPassName[0]);
  EXPECT_STREQ("第8刀(台阶)", g_pNcLangStrings->m_strStepPassName[7]);
  EXPECT_STREQ("整圆", g_pNcLangStrings->GetCurveKindName(NcCurveKind::Circle));
  EXPECT_STREQ("Horvik V1.0 20170605", g_pNcLangStrings->m_strVersion);
}

TEST_F(LanguageTest, AnyOtherIdGivesEnglishAndKeepsTheId) {
  // The stream is a temporary that closes at the end of this statement, so the file is complete on
  // disk before LoadFrom reads it.
  std::ofstream(root_ / "cam" / "bin" / "Quorlan.INI") << "[CN_Language]\r\nm_dwLanguageID=3\r\n";
  g_pNcLangStrings->LoadFrom("C:\\CAM\\BIN");
  EXPECT_EQ(3u, g_pNcLangStrings->m_dwLanguageID);
  EXPECT_STREQ("Command:", g_pNcLangStrings->Text(NcText::CommandPrompt));
  EXPECT_STREQ("*Cancel*", g_pNcLangStrings->Text(NcText::CancelMark));
  const char* passes[] = {"First", "Second", "Third", "Fourth", "Fifth", "Sixth", "Seventh", "Eighth"};
  for (int i = 0; i < kNcPassNameCount; ++i) {
    EXPECT_STREQ(passes[i], g_pNcLangStrings->m_strPassName[i]);
    // Each step name is the plain pass name with "(T)" added, so "First" gives "First(T)".
    EXPECT_EQ(CString(passes[i]) + "(T)", g_pNcLangStrings->m_strStepPassName[i]);
  }
  for (int i = 0; i < kNcPassRowNameCount; ++i) EXPECT_STREQ(passes[i], g_pNcLangStrings->m_strPassRowName[i]);
  EXPECT_STREQ("Horvik V1.0 20170605", g_pNcLangStrings->m_strVersion);
  // The separator of the scale prompt is the ideographic comma in English too.
  EXPECT_STREQ("<Graphic ZoomIn、ZoomOut>", g_pNcLangStrings->Text(NcText::ScalePrompt));
  EXPECT_STREQ("The dedendum guide circle's radius:         ", g_pNcLangStrings->Text(NcText::RackDedendumGuide));
}

TEST_F(LanguageTest, FixedTextsCarryNoPlaceholders) {
  for (bool chinese : {true, false}) {
    if (chinese) g_pNcLangStrings->FillChinese();
    else g_pNcLangStrings->FillEnglish();
    EXPECT_EQ(-1, g_pNcLangStrings->Text(NcText::LinesPerpendicular).Find('%'));
    CString angles = g_pNcLangStrings->Text(NcText::LinesAngles);
    // Replacing the placeholder with itself changes nothing but returns the number of matches,
    // which makes Replace a counter: this text must take exactly two numbers.
    EXPECT_EQ(2, angles.Replace("%.3f", "%.3f"));
  }
}

}  // namespace
