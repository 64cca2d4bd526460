// The offset settings dialog: the check boxes and enabled edits by the flags handed in, the clicks
// setting each pair, what comes back on OK and Cancel, and its INI pair; the base-level dialog's
// height in and out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/mfc/ui/TestDriver.h"
#include "plugin/core/LangStrings.h"
#include "plugin/params/dialogs/DlgCmdBaseLevelEdit.h"
#include "plugin/params/dialogs/DlgOffset.h"

namespace {
using kes::ui::DialogAccess;

kes::ui::ControlInfo Control(DialogAccess& d, int id) {
  for (const auto& c : d.Controls())
    if (c.id == id) return c;
  return {};
}

struct Flags {
  bool sameAngle, sameRadius, radiusAll, radiusPart;
};

// Checked 100, 101, 103, 104 and enabled 103, 104, 111, 112 as one text, e.g. "10 01 / 1100".
std::string State(DialogAccess& d) {
  std::string s;
  for (int id : {100, 101, 103, 104}) {
    s += Control(d, id).value == "checked" ? '1' : '0';
    if (id == 101) s += ' ';
  }
  s += " / ";
  for (int id : {103, 104, 111, 112}) s += Control(d, id).enabled ? '1' : '0';
  return s;
}

class DlgOffsetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("kes_offsetdlg_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    savedArx = g_pLangStrings->m_strArxPath;
    g_pLangStrings->m_strArxPath = dir.string().c_str();
  }
  void TearDown() override {
    g_pLangStrings->m_strArxPath = savedArx;
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
  CString savedArx;
  kes::ui::TestDriver driver;
};

TEST_F(DlgOffsetTest, ControlsFollowTheFlags) {
  const struct {
    Flags in;
    const char* state;
  } cases[] = {
      {{true, false, false, true}, "10 01 / 0010"},
      {{false, true, false, true}, "01 01 / 1101"},
      {{false, true, true, false}, "01 10 / 1100"},
      {{true, false, true, false}, "10 10 / 0010"},
      // Equal pairs are left as the template has them.
      {{true, true, false, true}, "00 01 / 1111"},
      {{false, false, true, true}, "00 00 / 1111"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    CDlgOffset dlg;
    dlg.m_bArcOffset_SameAngle = c.in.sameAngle;
    dlg.m_bArcOffset_SameRadius = c.in.sameRadius;
    dlg.m_bArcOffset_Radius_All = c.in.radiusAll;
    dlg.m_bArcOffset_Radius_Part = c.in.radiusPart;
    std::string state, caption;
    driver.OnDialog([&](DialogAccess& d) {
      state = State(d);
      caption = d.Caption();
      d.Click(IDOK, nullptr);
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(c.state, state);
    EXPECT_EQ("偏移设置", caption);
    // OK without a click hands the flags back as they came.
    EXPECT_EQ(c.in.sameAngle, dlg.m_bArcOffset_SameAngle);
    EXPECT_EQ(c.in.sameRadius, dlg.m_bArcOffset_SameRadius);
    EXPECT_EQ(c.in.radiusAll, dlg.m_bArcOffset_Radius_All);
    EXPECT_EQ(c.in.radiusPart, dlg.m_bArcOffset_Radius_Part);
  }
}

// Clicks set the pair (a checked box stays checked); the cross-check values come back as given;
// the thresholds as typed, without a range.
TEST_F(DlgOffsetTest, ClicksAndOk) {
  CDlgOffset dlg;
  dlg.m_bCrossCheck = false;
  dlg.m_bCrossCheck_All = false;
  dlg.m_bCrossCheck_BreakByFirstIntersection = true;
  dlg.m_bCrossCheck_Deal_Delete = true;
  dlg.m_bCrossCheck_Deal_ToPoint = false;
  dlg.m_bCrossCheck_Deal_ByNum = false;
  dlg.m_bCrossCheck_Deal_ByLength = true;
  dlg.m_nCrossCheck_Num = 17;
  std::vector<std::string> states;
  driver.OnDialog([&](DialogAccess& d) {
    d.Click(100, nullptr);
    states.push_back(State(d));
    d.Click(101, nullptr);
    states.push_back(State(d));
    d.Click(101, nullptr);
    states.push_back(State(d));
    d.Click(103, nullptr);
    states.push_back(State(d));
    d.SetText(111, "-0.5", nullptr);
    d.Click(104, nullptr);
    d.SetText(112, "0", nullptr);
    d.Click(IDOK, nullptr);
  });
  ASSERT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ((std::vector<std::string>{"10 01 / 0010", "01 01 / 1101", "01 01 / 1101", "01 10 / 1100"}), states);
  EXPECT_FALSE(dlg.m_bArcOffset_SameAngle);
  EXPECT_TRUE(dlg.m_bArcOffset_SameRadius);
  EXPECT_FALSE(dlg.m_bArcOffset_Radius_All);
  EXPECT_TRUE(dlg.m_bArcOffset_Radius_Part);
  EXPECT_DOUBLE_EQ(0.0, dlg.m_doThreshold_SameRadius);
  EXPECT_FALSE(dlg.m_bCrossCheck);
  EXPECT_FALSE(dlg.m_bCrossCheck_All);
  EXPECT_TRUE(dlg.m_bCrossCheck_BreakByFirstIntersection);
  EXPECT_TRUE(dlg.m_bCrossCheck_Deal_Delete);
  EXPECT_FALSE(dlg.m_bCrossCheck_Deal_ToPoint);
  EXPECT_FALSE(dlg.m_bCrossCheck_Deal_ByNum);
  EXPECT_TRUE(dlg.m_bCrossCheck_Deal_ByLength);
  EXPECT_EQ(17, dlg.m_nCrossCheck_Num);

  // Text that is no number keeps the dialog open.
  CDlgOffset again;
  driver.OnDialog([](DialogAccess& d) {
    d.SetText(111, "abc", nullptr);
    d.Click(IDOK, nullptr);
    EXPECT_TRUE(d.IsOpen());
    d.Click(IDCANCEL, nullptr);
  });
  EXPECT_EQ(IDCANCEL, again.DoModal());
}

// Nothing calls the INI pair; it keeps all fourteen values, with its own defaults when missing.
TEST_F(DlgOffsetTest, IniPair) {
  CDlgOffset fresh;
  fresh.LoadDefaultParam();
  EXPECT_TRUE(fresh.m_bArcOffset_Radius_All);
  EXPECT_FALSE(fresh.m_bArcOffset_Radius_Part);
  EXPECT_TRUE(fresh.m_bCrossCheck_Deal_Delete);
  EXPECT_FALSE(fresh.m_bCrossCheck_Deal_ToPoint);
  EXPECT_DOUBLE_EQ(0.01, fresh.m_doThreshold_Delete);
  EXPECT_EQ(5, fresh.m_nCrossCheck_Num);

  CDlgOffset saved;
  saved.m_bArcOffset_SameAngle = false;
  saved.m_bArcOffset_SameRadius = true;
  saved.m_bCrossCheck_Deal_ByLength = true;
  saved.m_doThreshold_Delete = 0.125;
  saved.m_doThreshold_SameRadius = 2.5;
  saved.m_nCrossCheck_Num = 8;
  saved.SaveDefaultParam();
  std::ifstream in(dir / "VoskArx.INI");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("[DefaultOffsetParam]"), std::string::npos);
  EXPECT_NE(text.str().find("m_doThreshold_Delete=0.125000"), std::string::npos) << text.str();
  CDlgOffset loaded;
  loaded.LoadDefaultParam();
  EXPECT_FALSE(loaded.m_bArcOffset_SameAngle);
  EXPECT_TRUE(loaded.m_bArcOffset_SameRadius);
  EXPECT_FALSE(loaded.m_bArcOffset_Radius_All);
  EXPECT_TRUE(loaded.m_bArcOffset_Radius_Part);
  EXPECT_TRUE(loaded.m_bCrossCheck_Deal_ByLength);
  EXPECT_DOUBLE_EQ(0.125, loaded.m_doThreshold_Delete);
  EXPECT_DOUBLE_EQ(2.5, loaded.m_doThreshold_SameRadius);
  EXPECT_EQ(8, loaded.m_nCrossCheck_Num);
}

// The height handed in is shown and comes back unedited; typed values come back as typed (no
// range); Cancel hands back nothing; text that is no number keeps it open.
TEST_F(DlgOffsetTest, BaseLevelHeight) {
  const struct {
    const char* typed;  // nullptr: not edited
    int button;
    double out;
  } cases[] = {{nullptr, IDOK, 7.5}, {"-3", IDOK, -3.0}, {"2000", IDOK, 2000.0}, {"12.5", IDCANCEL, 7.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "unedited");
    CDlgCmdBaseLevelEdit dlg(337);
    dlg.m_doBaseLevel = 7.5;
    std::string shown;
    driver.OnDialog([&](DialogAccess& d) {
      shown = Control(d, 118).value;
      if (c.typed) d.SetText(118, c.typed, nullptr);
      d.Click(c.button, nullptr);
    });
    EXPECT_EQ(c.button, dlg.DoModal());
    EXPECT_DOUBLE_EQ(7.5, std::atof(shown.c_str()));
    EXPECT_DOUBLE_EQ(c.out, dlg.m_doBaseLevel);
  }
  CDlgCmdBaseLevelEdit bad(337);
  driver.OnDialog([](DialogAccess& d) {
    d.SetText(118, "x", nullptr);
    d.Click(IDOK, nullptr);
    EXPECT_TRUE(d.IsOpen());
    d.Click(IDCANCEL, nullptr);
  });
  EXPECT_EQ(IDCANCEL, bad.DoModal());
  EXPECT_DOUBLE_EQ(20.0, bad.m_doBaseLevel);
}

}  // namespace
