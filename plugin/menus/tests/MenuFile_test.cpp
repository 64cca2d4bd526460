// The menu files of both groups (golden files, every language and machine type) and their
// installation into the host.
#include <algorithm>

#include "platform/cad/ed/EdInput.h"
#include "platform/win/file_failures.h"
#include "platform/win/tests/FullDisk.h"
#include "plugin/menus/MenuFile.h"
#include "plugin/menus/tests/MenusTestEnv.h"

namespace {

using menus_test::MenusTest;

// The environment variable wins over the compiled-in source folder, so the tests can run from
// another checkout. Binary mode keeps the CR LF and GBK bytes as stored. A missing golden file is
// reported here by name and yields an empty string, so the caller's comparison still runs.
std::string Golden(const char* name) {
  const char* src = std::getenv("KES_SOURCE_DIR");
  std::string root = src ? src : KES_SOURCE_DIR;
  std::ifstream f(root + "/plugin/menus/tests/golden/" + name, std::ios::binary);
  EXPECT_TRUE(f.good()) << name;
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Shared helpers for the menu file tests: a writer gets the Windows path on drive D:, the test
// reads the same file back through OnD, and the helpers cut the decoded lines into items and
// buttons.
class MenuFileTest : public MenusTest {
 protected:
  // Relative to drive D:, because OnD puts the temporary folder in front. It names the same file
  // as the "D:/MACHINE/PLUGIN/Brennic.mnu" given to the writers.
  const std::string kMnu = "MACHINE/PLUGIN/Brennic.mnu";

  // Writes Brennic.mnu for a language and machine type and returns its lines.
  std::vector<std::string> MainMenu(int language, DWORD machineType, bool selvar = false) {
    // The language has to go through Quorlan.INI: WriteMenuFile_Brennic reloads m_dwLanguageID, so
    // a value set only in the global would be overwritten. Machine type and selvar are set
    // directly in the global.
    SetQuorlanLanguage(language);
    g_pGlobalParam->m_dwOemSkin = machineType;
    g_pGlobalParam->m_bSelvar = selvar;
    WriteMenuFile_Brennic("D:/MACHINE/PLUGIN/Brennic.mnu");
    // CrLfLines decodes GBK to UTF-8, so the lines can be compared with the literals of this
    // source file. It also fails the test on a line that ends without CR.
    return CrLfLines(ReadFile(OnD(kMnu)));
  }

  static std::vector<std::string> Between(const std::vector<std::string>& lines, size_t from, size_t to) {
    return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(from),
                                    lines.begin() + static_cast<std::ptrdiff_t>(to));
  }
  // The item lines of the pop-up (after the four header lines, up to the toolbar part).
  static std::vector<std::string> Items(const std::vector<std::string>& lines) {
    // A line holding exactly one blank ends the pop-up. In the Chinese menu of type 0 it is at
    // index 36, which gives 36 - 4 = 32 items; the blank line itself counts towards the toolbar
    // part. The file must have its four header lines before that blank line.
    auto it = std::find(lines.begin(), lines.end(), " ");
    return std::vector<std::string>(lines.begin() + 4, it);
  }
  // The tags (text before the first blank or tab) of the button lines.
  static std::vector<std::string> ButtonTags(const std::vector<std::string>& lines) {
    // The tags stay in file order, so comparing the result with a list checks the order of the
    // buttons as well as their presence.
    std::vector<std::string> out;
    for (const std::string& l : lines)
      if (l.find("[_Button(") != std::string::npos) out.push_back(l.substr(0, l.find_first_of(" \t")));
    return out;
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  // The tag must be followed by a blank or a tab, so "ID_VoskNTimesPath" does not match the line
  // of "ID_VoskNTimesPath3Bit". Without a match the result is empty, and a search for a label in
  // it then fails the caller's EXPECT_NE.
  static std::string LineWithTag(const std::vector<std::string>& lines, const std::string& tag) {
    for (const std::string& l : lines)
      if (l.compare(0, tag.size(), tag) == 0 && l.size() > tag.size() && (l[tag.size()] == ' ' || l[tag.size()] == '\t'))
        return l;
    return std::string();
  }
};

TEST_F(MenuFileTest, ChineseMenuOfMachineTypeZeroMatchesTheGoldenFile) {
  SetQuorlanLanguage(1);
  EXPECT_TRUE(WriteMenuFile_Chinese("D:/MACHINE/PLUGIN/Brennic.mnu"));
  std::string bytes = ReadFile(OnD(kMnu));
  // Compared as raw bytes before any decoding, so encoding, padding and line ends all count.
  EXPECT_EQ(bytes, Golden("Brennic_zh_type0.mnu"));
  std::vector<std::string> lines = CrLfLines(bytes);
  // The counts locate a difference that the byte comparison only reports as a whole: 4 header
  // lines + 32 items + 11 toolbar lines = 47.
  ASSERT_EQ(lines.size(), 47u);
  EXPECT_EQ(Items(lines).size(), 32u);
  EXPECT_EQ(lines.size() - 4 - Items(lines).size(), 11u);  // toolbar part
  // The Chinese texts are GBK on disk, not UTF-8.
  EXPECT_FALSE(kes::IsValidUtf8(bytes));
  EXPECT_NE(bytes.find(kes::Utf8ToGbk("[锥度计算器]")), std::string::npos);
}

TEST_F(MenuFileTest, SecondMenuMatchesTheGoldenFileForEveryLanguage) {
  for (int language : {1, 2, 3, 4}) {
    SCOPED_TRACE(language);
    SetQuorlanLanguage(language);
    EXPECT_TRUE(WriteMenuFile_BrennicNew("D:/MACHINE/PLUGIN/BrennicNew.mnu"));
    std::string bytes = ReadFile(OnD("MACHINE/PLUGIN/BrennicNew.mnu"));
    // One golden file serves all four languages: the second menu does not depend on the language
    // id.
    EXPECT_EQ(bytes, Golden("BrennicNew.mnu"));
    EXPECT_EQ(CrLfLines(bytes).size(), 57u);
  }
}

TEST_F(MenuFileTest, LanguageIdChoosesTheWriterAndIsStoredUnchanged) {
  struct Case {
    int id;
    const char* firstItem;  // label of the first pop-up item
    const char* alias;      // alias line of the toolbar part
  };
  // Ids 2 and 4 share the English writer and 3 takes the Russian one. Id 1 gives the Chinese menu,
  // and so do ids outside the range 1 to 4, such as 0, 5 and 77.
  const Case cases[] = {
      {1, "[生成加工轨迹]", "**线切割"},      {2, "[Create Path1]", "**Vosk"},
      {3, "[Создание однопроходной траекторий]", "**проволочная резка"},
      {4, "[Create Path1]", "**Vosk"},        {0, "[生成加工轨迹]", "**线切割"},
      {5, "[生成加工轨迹]", "**线切割"},      {77, "[生成加工轨迹]", "**线切割"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::vector<std::string> lines = MainMenu(c.id, 0);
    // Stops here on a short file, since lines[4], the first item after the four header lines, is
    // read next.
    ASSERT_GT(lines.size(), 5u);
    EXPECT_NE(lines[4].find(c.firstItem), std::string::npos) << lines[4];
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), c.alias) != lines.end());
    // The fallback concerns only the choice of the writer: id 77 produces the Chinese menu but
    // stays 77 in the settings.
    EXPECT_EQ(g_pGlobalParam->m_dwLanguageID, static_cast<DWORD>(c.id));
  }
}

TEST_F(MenuFileTest, MissingQuorlanIniGivesTheChineseMenu) {
  // No Quorlan.INI exists in the fresh folder. Starting from 3 shows that the missing file
  // replaces the old value with 1 instead of leaving the Russian menu in force.
  g_pGlobalParam->m_dwLanguageID = 3;
  WriteMenuFile_Brennic("D:/MACHINE/PLUGIN/Brennic.mnu");
  EXPECT_EQ(g_pGlobalParam->m_dwLanguageID, 1u);
  EXPECT_EQ(ReadFile(OnD(kMnu)), Golden("Brennic_zh_type0.mnu"));
}

TEST_F(MenuFileTest, ChineseMenuOfMachineTypeTwo) {
  std::vector<std::string> lines = MainMenu(1, 2);
  std::vector<std::string> items = Items(lines);
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items[0].substr(0, items[0].find_first_of(" \t")), "ID_VoskNTimesPath3Bit");
  EXPECT_NE(items[0].find("[生成加工轨迹]_WNP3Bit"), std::string::npos);
  // The blank after the tag matters: without it the search would also hit
  // "ID_VoskCreatePathCountersink", which this menu does contain.
  EXPECT_FALSE(Has(items, "ID_VoskCreatePath "));
  EXPECT_FALSE(Has(items, "[多次加工轨迹]"));
  EXPECT_NE(LineWithTag(items, "ID_VoskPathExClosed").find("[新加工轨迹]_VoskPathExClosed"), std::string::npos);
  EXPECT_NE(LineWithTag(items, "ID_VoskCreatePathCountersink").find("[生成-落料孔-轨迹]_WCPCountersink"),
            std::string::npos);
  // The new-path item follows a separator of its own, right after the controller item.
  auto quorlan = std::find_if(items.begin(), items.end(), [](auto& l) { return l.rfind("ID_VoskQuorlan", 0) == 0; });
  // The two lines after the controller item are read by index below, so they must exist.
  ASSERT_TRUE(quorlan + 2 < items.end());
  EXPECT_EQ(quorlan[1], "[--]");
  EXPECT_EQ(quorlan[2].rfind("ID_VoskPathExClosed", 0), 0u);
  // For this machine type three buttons remain. The Chinese toolbar puts the controller button
  // before the send button; the English one has them the other way round.
  EXPECT_EQ(ButtonTags(lines), (std::vector<std::string>{"ID_VoskQuorlan_0", "ID_VoskSendTask_0", "ID_VoskNTimesPath3Bit_0"}));
}

TEST_F(MenuFileTest, MachineTypesAndSelvarAddTheirItemsAtTheEndOfTheChineseMenu) {
  struct Case {
    DWORD type;
    bool selvar;
    std::vector<std::string> tail;  // tags or separators after the clear-angle settings item
  };
  // The additions of the machine type come before those of selvar, and the two do not exclude each
  // other: type 3 with selvar gives ID_Test4 first, then the separator and the two selvar items.
  const Case cases[] = {
      {0, false, {}},
      {7, false, {"ID_VoskTechnicPoint"}},
      {8, false, {"[--]", "ID_CreateLatheTsk", "ID_CreateSpiralKeyTsk"}},
      {3, false, {"ID_Test4"}},
      {0, true, {"[--]", "ID_Selvar_SetLeadLine", "ID_SelvarTskLoop"}},
      {3, true, {"ID_Test4", "[--]", "ID_Selvar_SetLeadLine", "ID_SelvarTskLoop"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " selvar " << c.selvar);
    std::vector<std::string> items = Items(MainMenu(1, c.type, c.selvar));
    // rfind with start position 0 can match only at the beginning of the line, so this is a prefix
    // test. The item found is the last one of the plain type 0 menu, which is why everything after
    // it is an addition.
    auto it = std::find_if(items.begin(), items.end(), [](auto& l) { return l.rfind("ID_VoskConfigClearAngle", 0) == 0; });
    ASSERT_NE(it, items.end());
    std::vector<std::string> tail;
    // A separator has no blank or tab, so find_first_of returns npos and substr keeps "[--]"
    // whole.
    for (++it; it != items.end(); ++it) tail.push_back(it->substr(0, it->find_first_of(" \t")));
    EXPECT_EQ(tail, c.tail);
    // Checks that nothing was added or dropped before the tail: type 3 with selvar must give 32 +
    // 4 = 36 items.
    EXPECT_EQ(items.size(), 32u + c.tail.size());
  }
  // The macros that name no command of the module stay as they are.
  std::vector<std::string> items = Items(MainMenu(1, 7));
  EXPECT_NE(LineWithTag(items, "ID_VoskTechnicPoint").find("[清角延时点设置]_WTP"), std::string::npos);
  items = Items(MainMenu(1, 3));
  EXPECT_NE(LineWithTag(items, "ID_Test4").find("[变锥]               _Test4"), std::string::npos);
}

TEST_F(MenuFileTest, EnglishMenu) {
  std::vector<std::string> lines = MainMenu(2, 0);
  std::vector<std::string> items = Items(lines);
  // The English menu has its own set of items, one fewer than the 32 of the Chinese menu for the
  // same machine type; the two absence checks below name items it does not carry.
  EXPECT_EQ(items.size(), 31u);
  EXPECT_NE(LineWithTag(items, "ID_VoskSendTask").find("[Send Path to Quorlan]_WST "), std::string::npos);
  EXPECT_NE(LineWithTag(items, "ID_VoskNTimesPath3Bit").find("[Create Path - 3B]_WNP3Bit"), std::string::npos);
  EXPECT_NE(LineWithTag(items, "ID_VoskDatabase").find("[Mahining Database]"), std::string::npos);
  EXPECT_TRUE(std::find(items.begin(), items.end(), "[->Draw Vosk Curve]") != items.end());
  EXPECT_TRUE(std::find(items.begin(), items.end(), "[->Import]") != items.end());
  EXPECT_FALSE(Has(items, "ID_VoskDrawTiaoBu"));
  EXPECT_FALSE(Has(items, "ID_VoskPathExClosed"));
  EXPECT_TRUE(std::find(lines.begin(), lines.end(),
                        "ID_Brennic_0   \t\t\t\t\t[_Toolbar(\"Vosk\", _Floating, _Show, 96, 428, 1)]") != lines.end());
  // Type 0 shows seven buttons in this order, while type 2 further down keeps only three of them.
  EXPECT_EQ(ButtonTags(lines),
            (std::vector<std::string>{"ID_VoskCreatePath_0", "ID_VoskNTimesPath_0", "ID_VoskSettingPath_0",
                                      "ID_VoskSendTask_0", "ID_VoskQuorlan_0", "ID_VoskNTimesPath3Bit_0",
                                      "ID_VoskCreatePath4Axis3Bit_0"}));
  // The folder keeps its backslashes as the string set holds them, and the bitmap name is joined
  // with a forward slash. The same bitmap is given for both button sizes, and the padding between
  // the arguments is part of the text compared.
  EXPECT_TRUE(Has(lines, "[_Button(\"Create Path of Taper-3B-SwtichCode\",        "
                         "\"D:\\MACHINE\\PLUGIN/CreatePath4Axis3Bit.bmp\",      "
                         "\"D:\\MACHINE\\PLUGIN/CreatePath4Axis3Bit.bmp\")]_WCP4Axis3Bit"));

  // MainMenu writes the same file again with another machine type, so the lines taken above must
  // already be in memory; they are copies and stay valid.
  std::vector<std::string> type2 = MainMenu(2, 2);
  EXPECT_NE(Items(type2)[0].find("[Create Path]_WNP3Bit"), std::string::npos);
  EXPECT_EQ(Items(type2).size(), 29u);
  EXPECT_EQ(ButtonTags(type2), (std::vector<std::string>{"ID_VoskSendTask_0", "ID_VoskQuorlan_0", "ID_VoskNTimesPath3Bit_0"}));
}

TEST_F(MenuFileTest, RussianMenuKeepsItsLabelsAsGiven) {
  std::vector<std::string> lines = MainMenu(3, 0);
  std::vector<std::string> items = Items(lines);
  // Fewer items than in the English menu of the same machine type: the 3Bit path and the fee items
  // checked below are among those absent.
  EXPECT_EQ(items.size(), 29u);
  // The curve items carry the labels of the Russian menu as they stand.
  EXPECT_NE(LineWithTag(items, "ID_VoskDrawCycloid").find("[Парабола]_VoskDrawCycloid"), std::string::npos);
  EXPECT_NE(LineWithTag(items, "ID_VoskDrawHyperbola").find("[Эвольвента]_VoskDrawHyperbola"), std::string::npos);
  EXPECT_NE(LineWithTag(items, "ID_VoskDrawInvolute").find("[Гипербола]_VoskDrawInvolute"), std::string::npos);
  EXPECT_NE(LineWithTag(items, "ID_VoskDrawParabola").find("[Циклоид]_VoskDrawParabola"), std::string::npos);
  EXPECT_FALSE(Has(items, "ID_VoskNTimesPath3Bit"));
  EXPECT_FALSE(Has(items, "ID_VoskCalcFee"));
  EXPECT_NE(LineWithTag(items, "ID_VoskSendTask").find("_WST "), std::string::npos);
  EXPECT_TRUE(std::find(lines.begin(), lines.end(), "**проволочная резка") != lines.end());
  EXPECT_TRUE(Has(lines, "[_Toolbar(\"Vosk\""));
  EXPECT_TRUE(Has(lines, "[_Button(\"отправлять задачу обработки\","));
  // Cyrillic is written as GBK: the bytes of "Парабола" in code page 936.
  std::string bytes = ReadFile(OnD(kMnu));
  // The two searches belong together: the label is found as GBK bytes, and its UTF-8 bytes are not
  // in the file.
  EXPECT_NE(bytes.find(kes::Utf8ToGbk("[Парабола]")), std::string::npos);
  EXPECT_EQ(bytes.find("Парабола"), std::string::npos);

  // Type 2 puts the 3Bit path item first here too, although the Russian menu of type 0 has no such
  // item.
  std::vector<std::string> type2 = Items(MainMenu(3, 2));
  EXPECT_NE(type2[0].find("[Создать путь]_WNP3Bit"), std::string::npos);
  EXPECT_NE(LineWithTag(type2, "ID_VoskCreatePathCountersink").find("[зенке р]_WCPCountersink"), std::string::npos);
}

TEST_F(MenuFileTest, WriterKeepsThePreviousFileAsBackup) {
  WriteFile(OnD(kMnu), "old menu\r\n");
  // An older backup is already in place, so this also covers the case where the backup name is
  // taken: "old menu" moves into it and "older menu" is lost.
  WriteFile(OnD(kMnu + ".bak"), "older menu\r\n");
  EXPECT_TRUE(WriteMenuFile_Chinese("D:/MACHINE/PLUGIN/Brennic.mnu"));
  EXPECT_EQ(ReadFile(OnD(kMnu + ".bak")), "old menu\r\n");
  EXPECT_EQ(ReadFile(OnD(kMnu)), Golden("Brennic_zh_type0.mnu"));
}

// On a full disk the menu file is not left empty or short: the previous one stays, and the
// failure is told and counted.
TEST_F(MenuFileTest, WriterOnAFullDiskKeepsThePreviousFileAndSaysSo) {
  WriteFile(OnD(kMnu), "old menu\r\n");
  const std::string file = OnD(kMnu);
  // The lambda reports through its return value: 0 only if the writer returned false and the
  // failure count rose by exactly one, otherwise 1. The count is read before the call, so earlier
  // failures do not matter.
  const kes::test::ChildResult r = kes::test::RunOnFullDisk(100, [] {
    const int failures = kes::FileFailureCount();
    return !WriteMenuFile_Chinese("D:/MACHINE/PLUGIN/Brennic.mnu") && kes::FileFailureCount() == failures + 1 ? 0 : 1;
  });
  EXPECT_EQ(r.status, 0) << "the write did not fail, or was not counted";
  EXPECT_NE(r.err.find("Brennic.mnu: File too large"), std::string::npos) << r.err;
  // A failed write must leave the old menu under its own name, not merely in the backup.
  EXPECT_EQ(ReadFile(file), "old menu\r\n");
}

TEST_F(MenuFileTest, WriterThatCannotCreateTheFileReturnsFalse) {
  // The fixture does not create this folder, and the writers do not create missing folders
  // themselves. Each of the four writers is called directly because the failure has to come back
  // from every one of them.
  EXPECT_FALSE(WriteMenuFile_Chinese("D:/NO/SUCH/FOLDER/Brennic.mnu"));
  EXPECT_FALSE(WriteMenuFile_English("D:/NO/SUCH/FOLDER/Brennic.mnu"));
  EXPECT_FALSE(WriteMenuFile_Russian("D:/NO/SUCH/FOLDER/Brennic.mnu"));
  EXPECT_FALSE(WriteMenuFile_BrennicNew("D:/NO/SUCH/FOLDER/BrennicNew.mnu"));
}

// ---- Installation ----

class InstallMenuTest : public MenuFileTest {
 protected:
  // The derived files of a group, all present before the installation.
  void PutOldFiles(const std::string& group) {
    // The content "x" is a marker. Afterwards a test can tell a file left alone (still "x") from
    // one that was deleted or rewritten.
    for (const char* ext : {".mnc", ".mnu", ".mns", ".mnr", ".mnu.bak"}) WriteFile(OnD("MACHINE/PLUGIN/" + group + ext), "x");
  }
  // Asks the host itself through automation, from the dispatch pointer to the application to its
  // menu groups. Each reference is released as soon as the next one is held, so the helper does
  // not disturb the tests' count of outstanding references.
  bool GroupLoaded(const std::string& name) {
    IDispatch* disp = nullptr;
    EXPECT_TRUE(GetAcadDispatch(disp));
    IAcadApplication* app = nullptr;
    disp->QueryInterface(IID_IAcadApplication, reinterpret_cast<void**>(&app));
    disp->Release();
    IAcadMenuGroups* groups = nullptr;
    app->get_MenuGroups(&groups);
    app->Release();
    LONG n = 0;
    groups->get_Count(&n);
    bool found = false;
    // Finding the group ends the loop through its condition instead of a break, so the item of the
    // last round is still released.
    for (LONG i = 0; i < n && !found; i++) {
      IAcadMenuGroup* g = nullptr;
      groups->Item(menus_test::IntIndex(i), &g);
      BSTR b = nullptr;
      g->get_Name(&b);
      // The whole name is compared without regard to case: "BRENNIC" equals "Brennic", but
      // "BrennicNew" does not. TakeText also frees the string.
      found = _stricmp(menus_test::TakeText(b).c_str(), name.c_str()) == 0;
      g->Release();
    }
    groups->Release();
    return found;
  }
  // Takes the input out of the queue. A test that wants the host to run the posted load must call
  // RunPostedCommands first or queue the expression again.
  std::vector<std::string> Posted() { return kes::ed::TakeQueuedHostInput(); }
  // Returns only the menu bar commands from the host's log, since other commands may be logged
  // there as well.
  std::vector<std::string> MenuCommands() {
    std::vector<std::string> out;
    for (const std::string& l : kes::ed::HostCommandLog())
      if (l.rfind("MENUCMD ", 0) == 0) out.push_back(l);
    return out;
  }
};

TEST_F(InstallMenuTest, FirstLoadWritesTheFileAndPostsTheLoad) {
  PutOldFiles("Brennic");
  SetQuorlanLanguage(1);
  InstallMenu_Brennic();
  EXPECT_EQ(ReadFile(OnD(kMnu)), Golden("Brennic_zh_type0.mnu"));
  // The derived files of the old menu must go, otherwise the host could load a stale compiled menu
  // instead of the new source.
  for (const char* ext : {".mnc", ".mns", ".mnr"}) EXPECT_FALSE(Exists(OnD(std::string("MACHINE/PLUGIN/Brennic") + ext))) << ext;
  // The source file is replaced whole by its writer, the previous one kept as the backup.
  EXPECT_EQ(ReadFile(OnD(kMnu + ".bak")), "x");
  // Echo is turned off before the load. The module folder is set with backslashes but posted with
  // forward slashes, because a backslash starts an escape sequence in a LISP string.
  EXPECT_EQ(Posted(), (std::vector<std::string>{"(setq CMDECHO 0)", "(COMMAND \"_MENULOAD\" \"D:/MACHINE/PLUGIN/Brennic.mnu\")"}));
  // The command inserts the pop-up with the alias Brennic of the group Brennic at place 20 of the
  // menu bar. It shows up in the command log, not among the posted input.
  EXPECT_EQ(MenuCommands(), (std::vector<std::string>{"MENUCMD P20=+Brennic.Brennic"}));
  EXPECT_EQ(kes::ed::OutstandingAutomationRefs(), 0);
}

TEST_F(InstallMenuTest, PostedLoadMakesTheHostLoadTheGroupAndTheNextLoadTouchesNothing) {
  InstallMenu_Brennic();
  // Lets the host carry out the queued load. Until then the group is not loaded, and a second
  // installation would start from the beginning.
  kes::ed::RunPostedCommands();
  EXPECT_TRUE(GroupLoaded("Brennic"));
  std::string before = ReadFile(OnD(kMnu));
  WriteFile(OnD(kMnu), "edited by hand\r\n");
  // The first installation left its own menu command in the log. Clearing it makes the later check
  // speak only of the second call.
  kes::ed::ClearHostCommandLog();
  g_pGlobalParam->m_dwOemSkin = 2;  // a changed machine type does not rewrite the file
  InstallMenu_Brennic();
  EXPECT_EQ(ReadFile(OnD(kMnu)), "edited by hand\r\n");
  EXPECT_TRUE(Posted().empty());
  EXPECT_TRUE(MenuCommands().empty());
  EXPECT_FALSE(before.empty());
}

TEST_F(InstallMenuTest, GroupLoadedInAnyCaseOfLettersLeavesEverythingAsItIs) {
  // The group comes from a file with another name and in capitals, so only the group name reported
  // by the host can reveal that it is loaded.
  WriteFile(OnD("MACHINE/other.mnu"), "***MENUGROUP=BRENNIC\r\n***POP13\r\n**B\r\nID_X [Brennic]\r\n");
  ASSERT_TRUE(kes::ed::LoadMenuFile("D:\\MACHINE\\other.mnu", nullptr));
  PutOldFiles("Brennic");
  InstallMenu_Brennic();
  for (const char* ext : {".mnc", ".mnu", ".mns", ".mnr", ".mnu.bak"})
    EXPECT_EQ(ReadFile(OnD(std::string("MACHINE/PLUGIN/Brennic") + ext)), "x") << ext;
  EXPECT_TRUE(Posted().empty());
  EXPECT_TRUE(MenuCommands().empty());
  EXPECT_EQ(kes::ed::OutstandingAutomationRefs(), 0);
}

TEST_F(InstallMenuTest, FailingAutomationCallsInstallNothing) {
  // The calls stand in the order in which the search for a loaded group makes them, so each round
  // breaks the chain one step later.
  for (const char* method : {"CCmdTarget::GetIDispatch", "IUnknown::QueryInterface", "IAcadApplication::get_MenuGroups",
                             "IAcadMenuGroups::get_Count", "IAcadMenuGroups::Item"}) {
    SCOPED_TRACE(method);
    kes::ed::FailAutomationCall(method);
    InstallMenu_Brennic();
    kes::ed::ClearAutomationFailures();
    // A failed call is not taken for "group not loaded": neither the file nor the load may follow
    // from it.
    EXPECT_FALSE(Exists(OnD(kMnu)));
    EXPECT_TRUE(Posted().empty());
    EXPECT_TRUE(MenuCommands().empty());
    // References obtained before the failing call must still be released. If Item fails, the
    // application and the collection of groups have already been handed out.
    EXPECT_EQ(kes::ed::OutstandingAutomationRefs(), 0);
  }
}

TEST_F(InstallMenuTest, WithoutADocumentTheFileIsWrittenButNothingPosted) {
  // Writing the file needs no document, but posting the load and changing the menu bar do. The
  // group therefore stays unloaded until a later installation finds a document.
  kes::ed::SetDocumentOpen(false);
  InstallMenu_Brennic();
  EXPECT_EQ(ReadFile(OnD(kMnu)), Golden("Brennic_zh_type0.mnu"));
  EXPECT_TRUE(Posted().empty());
  EXPECT_TRUE(MenuCommands().empty());
  EXPECT_FALSE(GroupLoaded("Brennic"));
}

TEST_F(InstallMenuTest, UnwritableFileIsPostedAllTheSame) {
  SetModuleFolder("D:\\NO\\SUCH", "D:\\MACHINE");
  InstallMenu_Brennic();
  // The result of the writer does not stop the installation: the load is posted with the path of a
  // file that was never written.
  EXPECT_EQ(Posted(), (std::vector<std::string>{"(setq CMDECHO 0)", "(COMMAND \"_MENULOAD\" \"D:/NO/SUCH/Brennic.mnu\")"}));
  EXPECT_EQ(MenuCommands().size(), 1u);
}

TEST_F(InstallMenuTest, ModuleFolderWithBlanksKeepsThemInTheLoadExpression) {
  // The new module folder must exist beforehand, because a writer fails when the folder is
  // missing.
  std::filesystem::create_directories(OnD("PROGRAM FILES/CAM/PLUGIN"));
  SetModuleFolder("D:\\PROGRAM FILES\\CAM\\PLUGIN", "D:\\MACHINE");
  InstallMenu_Brennic();
  EXPECT_TRUE(Exists(OnD("PROGRAM FILES/CAM/PLUGIN/Brennic.mnu")));
  // The path stands in quotes inside the expression, so the blank in "PROGRAM FILES" does not
  // split it into two arguments.
  EXPECT_EQ(Posted(),
            (std::vector<std::string>{"(setq CMDECHO 0)", "(COMMAND \"_MENULOAD\" \"D:/PROGRAM FILES/CAM/PLUGIN/Brennic.mnu\")"}));
  // The button lines name the bitmaps in the module folder as the string set holds it.
  EXPECT_NE(ReadFile(OnD("PROGRAM FILES/CAM/PLUGIN/Brennic.mnu")).find("\"D:\\PROGRAM FILES\\CAM\\PLUGIN/Quorlan.bmp\""),
            std::string::npos);
}

TEST_F(InstallMenuTest, SecondGroupInstallsLikeTheFirstAndOnlyOnce) {
  PutOldFiles("BrennicNew");
  InstallMenu_BrennicNew();
  EXPECT_EQ(ReadFile(OnD("MACHINE/PLUGIN/BrennicNew.mnu")), Golden("BrennicNew.mnu"));
  for (const char* ext : {".mnc", ".mns", ".mnr"})
    EXPECT_FALSE(Exists(OnD(std::string("MACHINE/PLUGIN/BrennicNew") + ext))) << ext;
  EXPECT_EQ(ReadFile(OnD("MACHINE/PLUGIN/BrennicNew.mnu.bak")), "x");
  EXPECT_EQ(Posted(),
            (std::vector<std::string>{"(setq CMDECHO 0)", "(COMMAND \"_MENULOAD\" \"D:/MACHINE/PLUGIN/BrennicNew.mnu\")"}));
  EXPECT_EQ(MenuCommands(), (std::vector<std::string>{"MENUCMD P20=+BrennicNew.BrennicNew"}));
  // The main group's files are not touched.
  EXPECT_FALSE(Exists(OnD(kMnu)));

  // Posted() above has already taken the load out of the queue, so it is queued again before the
  // host runs it.
  kes::ed::QueueHostInput({"(COMMAND \"_MENULOAD\" \"D:/MACHINE/PLUGIN/BrennicNew.mnu\")"});
  kes::ed::RunPostedCommands();
  ASSERT_TRUE(GroupLoaded("BrennicNew"));
  // Guards against a comparison by prefix: with "BrennicNew" loaded, the main group must still
  // count as missing, or its installation below would be skipped.
  EXPECT_FALSE(GroupLoaded("Brennic"));
  kes::ed::ClearHostCommandLog();
  InstallMenu_BrennicNew();
  EXPECT_TRUE(Posted().empty());
  EXPECT_TRUE(MenuCommands().empty());
  // With the second group loaded, the main group is still installed.
  InstallMenu_Brennic();
  EXPECT_EQ(MenuCommands(), (std::vector<std::string>{"MENUCMD P20=+Brennic.Brennic"}));
}

}  // namespace
