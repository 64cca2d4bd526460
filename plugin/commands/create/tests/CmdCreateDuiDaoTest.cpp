// The wire alignment point: the position and radius dialog with its radius list and INI section,
// the add-radius dialog, the marker moved outwards by the radius, Esc and Cancel, the usage log,
// and a marker that model space refuses.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "plugin/commands/create/CmdCreateDuiDao.h"
#include "plugin/commands/create/DlgCmdEditDuiDao.h"
#include "plugin/curvetools/tests/PickJigFixture.h"
#include "plugin/core/LangStrings.h"

namespace {

// Drives the command and its dialogs from scripted input, then checks three results: the markers
// in model space, the keys of the INI file and the counters of the log. Each test queues its
// dialog handlers and point input before it starts the command or dialog, because both run to
// their end inside that call. SetUp points the global path strings at a scratch directory, which
// the helpers read back, and TearDown restores them. Within one test the drawing, the INI file and
// the log last until the test resets them, so the counters add up over its cases.
class CmdCreateDuiDaoTest : public PickJigFixture {
 public:
  void SetUp() override {
    // The flag is static because SetUp runs before each test while the class registration lasts
    // for the whole process.
    static bool registered = false;
    if (!registered) {
      CAcDbDuiDao::rxInit();
      registered = true;
    }
    PickJigFixture::SetUp();
    // The tests compare Chinese texts, such as the last entry of the radius list and the log keys.
    g_pLangStrings->FillChinese();
    // The process id keeps test processes running side by side out of each other's INI and log
    // files; the removal below clears what an earlier process with the same id may have left.
    dir = std::filesystem::temp_directory_path() / ("duidao_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Saved before they are overwritten, in the order program path, data path, log file; TearDown
    // relies on the same indices.
    saved[0] = g_pLangStrings->m_strArxPath;
    saved[1] = g_pLangStrings->m_strDataPath;
    saved[2] = g_pLangStrings->m_strLogFile;
    g_pLangStrings->m_strArxPath = dir.string().c_str();
    g_pLangStrings->m_strDataPath = dir.string().c_str();
    g_pLangStrings->m_strLogFile = (dir / "BrennicLog.txt").string().c_str();
  }
  void TearDown() override {
    g_pLangStrings->m_strArxPath = saved[0];
    g_pLangStrings->m_strDataPath = saved[1];
    g_pLangStrings->m_strLogFile = saved[2];
    std::filesystem::remove_all(dir);
    PickJigFixture::TearDown();
  }

  std::string Ini() const { return (dir / "VoskArx.INI").string(); }
  std::string IniText() const {
    std::ifstream in(Ini());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string Key(const char* key) const {
    char buf[128] = {};
    GetPrivateProfileString("CDlgCmdEditDuiDao", key, "<none>", buf, sizeof buf, Ini().c_str());
    return buf;
  }
  // A missing counter gives -1, so a test that expects 0 also requires that the key was written.
  int LogCount(const char* key) const {
    return static_cast<int>(GetPrivateProfileInt("Log", key, -1, (dir / "BrennicLog.txt").string().c_str()));
  }

  // The markers in model space.
  std::vector<AcGePoint3d> Markers() {
    std::vector<AcGePoint3d> out;
    AcDbBlockTableRecord* ms = nullptr;
    // An empty list also results when model space cannot be opened, so a caller that holds it open
    // for writing must close it first.
    if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return out;
    for (const auto& id : ms->kesEntities()) {
      AcDbEntity* ent = nullptr;
      if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
      // Compares the exact class, which is what makes the cast below valid; other entities are
      // passed over.
      if (ent->isA() == CAcDbDuiDao::desc()) {
        const CAcDbDuiDao* m = static_cast<const CAcDbDuiDao*>(ent);
        out.push_back(m->m_pt);
        EXPECT_EQ(ent->layerName(), "Brennic-Helper");
      }
      ent->close();
    }
    ms->close();
    return out;
  }

  static kes::ui::ControlInfo Control(kes::ui::DialogAccess& d, int id) {
    for (const kes::ui::ControlInfo& c : d.Controls())
      if (c.id == id) return c;
    // Records a failure but returns a blank entry instead of stopping, so the dialog handler still
    // reaches its closing click and the modal loop ends.
    ADD_FAILURE() << "no control " << id;
    return {};
  }
  static int CheckedPosition(kes::ui::DialogAccess& d) {
    // Ordered by position index, not by control id: 239 stands at index 3, between 351 and 352.
    // The result is -1 when no button is checked.
    const int ids[8] = {349, 350, 351, 239, 352, 353, 354, 355};
    int found = -1;
    for (int i = 0; i < 8; ++i)
      if (Control(d, ids[i]).value == "checked") found = i;
    return found;
  }

  std::filesystem::path dir;
  CString saved[3];
};

TEST_F(CmdCreateDuiDaoTest, MarkerStandsOffThePickByTheRadius) {
  // Position index, radio to click, the picked point and where the marker must stand.
  struct Case {
    int position;
    int radio;
    AcGePoint3d expect;
  } cases[] = {
      {0, 349, {9.9, 19.9, 0}}, {1, 350, {10, 19.9, 0}}, {2, 351, {10.1, 19.9, 0}}, {3, 239, {10.1, 20, 0}},
      {4, 352, {10.1, 20.1, 0}}, {5, 353, {10, 20.1, 0}}, {6, 354, {9.9, 20.1, 0}}, {7, 355, {9.9, 20, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    // A fresh drawing for each case, so exactly one marker is expected each time; the log is not
    // reset.
    Close();
    Open();
    // Without the file the radius falls back to 0.1, on which the expected points rest: position 0
    // moves (10,20) by -0.1 in x and y to (9.9,19.9).
    std::filesystem::remove(Ini());
    driver->OnDialog([&](kes::ui::DialogAccess& d) {
      EXPECT_EQ(d.TemplateId(), 156u);
      d.SetCheck(c.radio, true, nullptr);
      d.Click(IDOK, nullptr);
    });
    Script({"10,20,0"});
    CCmdCreateDuiDao cmd;
    cmd.Run();
    const auto markers = Markers();
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_LT(markers[0].distanceTo(c.expect), 1e-12);
    // The wire circle touches the picked corner or edge: corners lie r * sqrt(2) away, edges r.
    const double d = markers[0].distanceTo(AcGePoint3d(10, 20, 0));
    // Even positions are corners, 0.1 * sqrt(2) = 0.1414 from the pick; odd ones are edges, 0.1
    // away along one axis.
    EXPECT_NEAR(d, c.position % 2 == 0 ? 0.1 * std::sqrt(2.0) : 0.1, 1e-12);
    EXPECT_EQ(Key("m_nType_DuiDao"), std::to_string(c.position));
  }
  // One log serves all eight cases, so both counters reach 8.
  EXPECT_EQ(LogCount("对刀点:"), 8);
  EXPECT_EQ(LogCount("成功次数:"), 8);
}

TEST_F(CmdCreateDuiDaoTest, FirstOpeningListsTheClosedPathCompensation) {
  struct Case {
    const char* closedOffset;  // [DefaultHFParam_Closed] m_GY_doOffset; null: missing
    const char* shown;
  } cases[] = {{nullptr, "0.1000"}, {"0.125", "0.1250"}};
  for (const Case& c : cases) {
    // Also removes the m_bFirstIni that the previous case filed as 0; otherwise the stored list
    // would be shown instead of the closed-path value.
    std::filesystem::remove(Ini());
    if (c.closedOffset) WritePrivateProfileString("DefaultHFParam_Closed", "m_GY_doOffset", c.closedOffset, Ini().c_str());
    driver->OnDialog([&](kes::ui::DialogAccess& d) {
      const kes::ui::ControlInfo combo = Control(d, 256);
      EXPECT_EQ(combo.items, (std::vector<std::string>{c.shown, "增加钼丝种类:"}));
      EXPECT_EQ(combo.value, c.shown);
      EXPECT_EQ(CheckedPosition(d), 0);
      d.Click(IDOK, nullptr);
    });
    CDlgCmdEditDuiDao dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_doMuSi_Curt, std::atof(c.shown));
    // OK files the list as "%.4f" with the first opening done.
    EXPECT_EQ(Key("m_bFirstIni"), "0");
    EXPECT_EQ(Key("m_nNum_MuSi"), "1");
    EXPECT_EQ(Key("m_doMuSi_0"), c.shown);
    EXPECT_EQ(Key("m_doMuSi_Curt"), c.shown);
  }
}

// A stored radius count below 0 (a damaged file) is no list: the first opening's list is made
// and filed; a chosen entry beyond the list shows the first radius.
TEST_F(CmdCreateDuiDaoTest, StoredCountsBeyondTheListAreHeldToIt) {
  // With count -3 the stored 0.2 and 0.3 are ignored and the list is 0.1 alone. With count 2 the
  // list is kept, but selection 7 is past its end and is filed as 0.
  const struct {
    const char* count;
    const char* selected;
    std::vector<std::string> items;
    const char* shown;
    const char* filedCount;
  } cases[] = {{"-3", "0", {"0.1000", "增加钼丝种类:"}, "0.1000", "1"},
               {"2", "7", {"0.2000", "0.3000", "增加钼丝种类:"}, "0.2000", "2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    std::filesystem::remove(Ini());
    const char* const keys[][2] = {{"m_bFirstIni", "0"},     {"m_nNum_MuSi", c.count}, {"m_doMuSi_0", "0.2"},
                                   {"m_doMuSi_1", "0.3"},    {"m_nSel_Curt", c.selected}, {"m_nSel_Prev", c.selected}};
    for (const auto& k : keys) WritePrivateProfileString("CDlgCmdEditDuiDao", k[0], k[1], Ini().c_str());
    driver->OnDialog([&](kes::ui::DialogAccess& d) {
      const kes::ui::ControlInfo combo = Control(d, 256);
      EXPECT_EQ(combo.items, c.items);
      EXPECT_EQ(combo.value, c.shown);
      d.Click(IDOK, nullptr);
    });
    CDlgCmdEditDuiDao dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(Key("m_nNum_MuSi"), c.filedCount);
    EXPECT_EQ(Key("m_nSel_Curt"), "0");
  }
}

// Measured from the listed 0.1: 0.1001 differs by 0.0001 and 0.09995 by 0.00005, so neither is
// added; 0.10011 differs by 0.00011 and is.
TEST_F(CmdCreateDuiDaoTest, AddedRadiusJoinsTheListUnlessWithinATenThousandth) {
  struct Case {
    const char* typed;
    bool added;
  } cases[] = {{"0.1001", false}, {"0.09995", false}, {"0.10011", true}, {"0.2", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::filesystem::remove(Ini());
    driver->OnDialog([&](kes::ui::DialogAccess& d) {
      // The add dialog runs inside this call and takes the second queued handler, so the checks
      // below already see its outcome.
      d.Select(256, 1, nullptr);  // the add entry opens the add dialog
      const kes::ui::ControlInfo combo = Control(d, 256);
      if (c.added) {
        EXPECT_EQ(combo.items.size(), 3u);
        // The new radius goes in before the add entry, which stays last; with one radius listed
        // before, it lands at index 1.
        EXPECT_EQ(combo.items.back(), "增加钼丝种类:");
        EXPECT_EQ(combo.value, combo.items[1]);
      } else {
        EXPECT_EQ(combo.items, (std::vector<std::string>{"0.1000", "增加钼丝种类:"}));
        EXPECT_EQ(combo.value, "0.1000");
      }
      d.Click(IDOK, nullptr);
    });
    driver->OnDialog([&](kes::ui::DialogAccess& d) {
      EXPECT_EQ(d.TemplateId(), 366u);
      d.SetText(347, c.typed, nullptr);
      d.Click(IDOK, nullptr);
    });
    CDlgCmdEditDuiDao dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nNum_MuSi, c.added ? 2 : 1);
    EXPECT_EQ(dlg.m_doMuSi_Curt, c.added ? std::atof(c.typed) : 0.1);
    EXPECT_EQ(Key("m_nNum_MuSi"), c.added ? "2" : "1");
    EXPECT_EQ(Key("m_nSel_Curt"), c.added ? "1" : "0");
  }
  // The next opening shows the stored list with the stored entry selected.
  driver->OnDialog([&](kes::ui::DialogAccess& d) {
    // The list is the one filed by the last case above, 0.2, since the INI file is not removed
    // after the loop.
    EXPECT_EQ(Control(d, 256).items, (std::vector<std::string>{"0.1000", "0.2000", "增加钼丝种类:"}));
    EXPECT_EQ(Control(d, 256).value, "0.2000");
    d.Select(256, 0, nullptr);
    d.Click(IDOK, nullptr);
  });
  CDlgCmdEditDuiDao again;
  ASSERT_EQ(again.DoModal(), IDOK);
  EXPECT_EQ(again.m_doMuSi_Curt, 0.1);
  // Choosing another entry changes only the selection; the added radius stays filed.
  EXPECT_EQ(Key("m_doMuSi_1"), "0.2000");
}

TEST_F(CmdCreateDuiDaoTest, CancelsKeepTheSectionAndThePreviousRadius) {
  std::filesystem::remove(Ini());
  // Cancel in the add dialog brings back the radius and the entry before it.
  driver->OnDialog([&](kes::ui::DialogAccess& d) {
    d.Select(256, 1, nullptr);
    EXPECT_EQ(Control(d, 256).value, "0.1000");
    d.Click(IDOK, nullptr);
  });
  driver->OnDialog([](kes::ui::DialogAccess& d) { d.Click(IDCANCEL, nullptr); });
  {
    CDlgCmdEditDuiDao dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_doMuSi_Curt, 0.1);
    EXPECT_EQ(dlg.m_nSel_Curt, 0);
  }
  // Taken after the first OK has filed the section, so the comparison below covers the whole
  // stored text.
  const std::string before = IniText();
  // A radius added, then Cancel: the section stays as it was.
  driver->OnDialog([&](kes::ui::DialogAccess& d) {
    // A position is changed as well as the list, so Cancel has to discard both.
    d.SetCheck(352, true, nullptr);
    d.Select(256, 1, nullptr);
    d.Click(IDCANCEL, nullptr);
  });
  driver->OnDialog([](kes::ui::DialogAccess& d) {
    d.SetText(347, "0.3", nullptr);
    d.Click(IDOK, nullptr);
  });
  CCmdCreateDuiDao cmd;
  cmd.Run();
  EXPECT_EQ(IniText(), before);
  EXPECT_TRUE(Markers().empty());
  // Only the command counts in the log: the dialog opened directly above leaves no entry, hence 1
  // and not 2.
  EXPECT_EQ(LogCount("对刀点:"), 1);
  EXPECT_EQ(LogCount("失败或退出次数:"), 1);
}

// Text that is no point is refused and the prompt waits on, so "abc" followed by "3,4" still
// places a marker.
TEST_F(CmdCreateDuiDaoTest, PointPromptWaitsForAPointAndEndsOnEscOrEnter) {
  struct Case {
    std::vector<const char*> lines;
    bool placed;
  } cases[] = {
      {{"abc", "3,4"}, true},
      {{"<esc>"}, false},
      {{""}, false},
  };
  int failures = 0;
  for (const Case& c : cases) {
    Close();
    Open();
    driver->OnDialog([](kes::ui::DialogAccess& d) { d.Click(IDOK, nullptr); });
    for (const char* l : c.lines) driver->Push(l);
    CCmdCreateDuiDao cmd;
    cmd.Run();
    EXPECT_EQ(Markers().size(), c.placed ? 1u : 0u);
    // Kept as a running total because the log carries over from case to case; it ends at 2.
    if (!c.placed) ++failures;
    EXPECT_NE(Output().find("请输入对刀点坐标:"), std::string::npos);
  }
  EXPECT_EQ(LogCount("失败或退出次数:"), failures);
}

// A stored position outside 0 to 7 checks no button; OK without a click keeps the point as picked
// and stores -1 again.
TEST_F(CmdCreateDuiDaoTest, StoredPositionOutOfRangeLeavesThePointAsPicked) {
  WritePrivateProfileString("CDlgCmdEditDuiDao", "m_nType_DuiDao", "9", Ini().c_str());
  driver->OnDialog([&](kes::ui::DialogAccess& d) {
    EXPECT_EQ(CheckedPosition(d), -1);
    d.Click(IDOK, nullptr);
  });
  Script({"10,20"});
  CCmdCreateDuiDao cmd;
  cmd.Run();
  const auto markers = Markers();
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_LT(markers[0].distanceTo(AcGePoint3d(10, 20, 0)), 1e-12);
  // The stored 9 is not written back; -1 stands for no position.
  EXPECT_EQ(Key("m_nType_DuiDao"), "-1");
}

// A marker that model space refuses is deleted and the run counts as failed.
TEST_F(CmdCreateDuiDaoTest, RefusedMarkerIsDeletedAndCountsAsFailure) {
  // Holding model space open for writing makes the command's own attempt to open it fail.
  AcDbBlockTableRecord* held = nullptr;
  ASSERT_EQ(acdbOpenObject(held, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  driver->OnDialog([](kes::ui::DialogAccess& d) { d.Click(IDOK, nullptr); });
  Script({"10,20"});
  {
    CCmdCreateDuiDao cmd;
    cmd.Run();
    // Checked while the command still exists: the pointer must be cleared once the refused marker
    // is deleted, so that nothing uses it afterwards.
    EXPECT_EQ(cmd.m_pDuiDao, nullptr);
  }
  // Must come before Markers(), which could not open model space otherwise and would return an
  // empty list whatever it held.
  held->close();
  EXPECT_TRUE(Markers().empty());
  ASSERT_FALSE(driver->MessageBoxTexts().empty());
  EXPECT_EQ(driver->MessageBoxTexts().back(), "\n获得块表记录失败!");
  EXPECT_EQ(LogCount("失败或退出次数:"), 1);
  // The success counter is present with value 0, as a missing key would read -1.
  EXPECT_EQ(LogCount("成功次数:"), 0);
}

}  // namespace
