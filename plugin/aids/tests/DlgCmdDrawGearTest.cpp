// The gear and spline gear dialogs as a user meets them: the INI defaults and the live span,
// the checks, the second mode, the span correction, Enter, the corrections of the spline dialog,
// and what lands in model space.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/cad/ed/testing/HostSessionTest.h"
#include "plugin/aids/DlgCmdDrawGear.h"
#include "plugin/aids/DlgCmdDrawGearSpline.h"
#include "plugin/aids/tests/GearTestUtil.h"
#include "plugin/core/LangStrings.h"

using namespace geartest;

namespace {

std::string ValueOf(kes::ui::DialogAccess& d, int id) {
  for (const auto& c : d.Controls())
    if (c.id == id) return c.value;
  return "<none>";
}

class GearDialogTest : public HostSessionTest {
 protected:
  void SetUp() override {
    HostSessionTest::SetUp();
    g_pLangStrings->FillChinese();
    dir = std::filesystem::temp_directory_path() / ("kes_gear_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    savedArx = g_pLangStrings->m_strArxPath;
    g_pLangStrings->m_strArxPath = dir.string().c_str();
  }
  void TearDown() override {
    g_pLangStrings->m_strArxPath = savedArx;
    std::filesystem::remove_all(dir);
    HostSessionTest::TearDown();
  }
  std::string Ini() const { return (dir / "VoskArx.INI").string(); }
  std::string IniValue(const char* section, const char* key) {
    char buf[128];
    GetPrivateProfileString(section, key, "<missing>", buf, sizeof buf, Ini().c_str());
    return buf;
  }

  // Runs the gear dialog with these actions on it.
  INT_PTR RunGear(std::function<void(kes::ui::DialogAccess&)> act) {
    driver->OnDialog(std::move(act));
    CDlgCmdDrawGear dlg;
    return dlg.DoModal();
  }
  INT_PTR RunSpline(std::function<void(kes::ui::DialogAccess&)> act) {
    driver->OnDialog(std::move(act));
    CDlgCmdDrawGearSpline dlg;
    return dlg.DoModal();
  }

  // The polylines in model space, copied.
  std::vector<std::unique_ptr<AcDbPolyline>> Outlines() {
    std::vector<std::unique_ptr<AcDbPolyline>> out;
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return out;
    AcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    for (; !it->done(); it->step()) {
      AcDbEntity* ent = nullptr;
      if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk) continue;
      if (AcDbPolyline* pl = AcDbPolyline::cast(ent)) {
        auto copy = std::make_unique<AcDbPolyline>();
        for (unsigned int i = 0; i < pl->numVerts(); ++i) copy->addVertexAt(i, Vertex(*pl, i), Bulge(*pl, i));
        out.push_back(std::move(copy));
      }
      ent->close();
    }
    delete it;
    ms->close();
    return out;
  }

  std::vector<std::string> Messages() const { return driver->MessageBoxTexts(); }

  std::filesystem::path dir;
  CString savedArx;
};

TEST_F(GearDialogTest, DefaultsShowTheSpanAndDrawTheInternalGear) {
  std::string span, teeth, module;
  const INT_PTR r = RunGear([&](kes::ui::DialogAccess& d) {
    span = ValueOf(d, 362);
    teeth = ValueOf(d, 232);
    module = ValueOf(d, 228);
    d.Click(3, nullptr);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(span, "15.152812");
  EXPECT_EQ(teeth, "14");
  EXPECT_EQ(module, "2.0");
  EXPECT_TRUE(Messages().empty());
  const auto outlines = Outlines();
  ASSERT_EQ(outlines.size(), 1u);
  const AcDbPolyline& pl = *outlines[0];
  const unsigned int n = pl.numVerts();
  EXPECT_LT((Vertex(pl, n - 1) - Vertex(pl, 0)).length(), 1e-9);
  // Internal gear of module 2, 14 teeth: between the tip circle 12 and the root circle 16.5.
  for (unsigned int i = 0; i < n; ++i) {
    EXPECT_GE(RadiusOf(Vertex(pl, i)), 12.0 - 1e-6);
    EXPECT_LE(RadiusOf(Vertex(pl, i)), 16.5 + 1e-6);
  }
  // The settings as entered.
  EXPECT_EQ(IniValue("CDlgCmdDrawGear", "m_strGear_m"), "2.0");
  EXPECT_EQ(IniValue("CDlgCmdDrawGear", "m_nGear_z"), "14");
  EXPECT_EQ(IniValue("CDlgCmdDrawGear", "m_doGear_x"), "0.000000");
  EXPECT_EQ(IniValue("CDlgCmdDrawGear", "m_nWK_k"), "3");
}

TEST_F(GearDialogTest, SpanFollowsTheEntriesAndShowsDashesForABadOne) {
  std::string span, bad;
  RunGear([&](kes::ui::DialogAccess& d) {
    d.SetText(233, "0.5", nullptr);
    span = ValueOf(d, 362);
    d.SetText(232, "x", nullptr);
    bad = ValueOf(d, 362);
    d.Click(2, nullptr);
  });
  // A shift x adds 2·x·m·sin α to the span.
  EXPECT_NEAR(std::stod(span) - 15.152812, 2.0 * 0.5 * 2.0 * std::sin(20.0 * kPi / 180.0), 2e-6) << span;
  EXPECT_EQ(bad, "-------");
  EXPECT_TRUE(Outlines().empty());
}

// Each check in turn; a failure keeps the dialog open with its message, a pass goes on.
TEST_F(GearDialogTest, ChecksRefuseOutOfRangeEntries) {
  const CString& teethExt = g_pLangStrings->m_strRangeExtGearTeeth;
  const CString& teethInt = g_pLangStrings->m_strErrGearTeethInternal;
  const CString notANumber("Please enter a number.");
  struct Row {
    int control;
    const char* text;
    bool external;
    const CString* refusal;  // null: passes the checks
  } const rows[] = {
      {232, "5", true, nullptr},
      {232, "4", true, &teethExt},
      {232, "7", false, nullptr},
      {232, "6", false, &teethInt},
      {232, "2000", true, nullptr},
      {232, "2001", true, &teethExt},
      {232, "2001", false, &teethInt},
      {228, "0.04", true, &g_pLangStrings->m_strRangeGearModule},
      // Module and pressure angle are kept as typed: what is no number ("5x" read as 5 before)
      // is refused by the exchange.
      {228, "5x", true, &notANumber},
      {228, "", true, &notANumber},
      {228, "nan", true, &notANumber},
      {228, "inf", true, &notANumber},
      {229, "nan", true, &notANumber},
      {229, "20x", true, &notANumber},
      {229, "45", true, nullptr},
      {229, "9.99", true, &g_pLangStrings->m_strRangePressureAngle},
      {1035, "-0.1", true, &g_pLangStrings->m_strErrTipRoundSmall},
      {235, "-0.1", true, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.control) + " = " + row.text);
    driver->Push("%answer no");  // the mismatch question of a large gear, when it comes
    const size_t before = Messages().size();
    const INT_PTR r = RunGear([&](kes::ui::DialogAccess& d) {
      d.SetCheck(row.external ? 227 : 226, true, nullptr);
      d.SetText(234, "1", nullptr);
      d.SetText(row.control, row.text, nullptr);
      d.Click(3, nullptr);
      if (d.IsOpen()) d.Click(2, nullptr);
    });
    const std::vector<std::string> all = Messages();
    const std::vector<std::string> msgs(all.begin() + before, all.end());
    if (row.refusal != nullptr) {
      EXPECT_EQ(r, IDCANCEL);
      ASSERT_FALSE(msgs.empty());
      EXPECT_EQ(msgs.back(), std::string(*row.refusal));
      EXPECT_EQ(IniValue("CDlgCmdDrawGear", "m_nGear_z"), "<missing>");
    } else {
      for (const std::string& m : msgs) {
        EXPECT_NE(m, std::string(teethExt));
        EXPECT_NE(m, std::string(teethInt));
        EXPECT_NE(m, std::string(g_pLangStrings->m_strRangePressureAngle));
        EXPECT_NE(m, std::string(g_pLangStrings->m_strErrTipRoundSmall));
      }
      EXPECT_NE(IniValue("CDlgCmdDrawGear", "m_nGear_z"), "<missing>");
    }
    std::filesystem::remove(Ini());
  }
}

// Second mode: the coefficients come from the diameters (da 32 and df 23 at m 2, z 14 give
// 1.000 and 0.250), so the outline reaches exactly the tip and root circles.
TEST_F(GearDialogTest, SecondModeDerivesTheCoefficientsFromTheDiameters) {
  const INT_PTR r = RunGear([&](kes::ui::DialogAccess& d) {
    d.SetCheck(227, true, nullptr);
    d.SetCheck(239, true, nullptr);
    d.SetText(230, "0.8", nullptr);
    d.SetText(231, "0.3", nullptr);
    d.SetText(236, "32", nullptr);
    d.SetText(237, "23", nullptr);
    d.Click(3, nullptr);
  });
  EXPECT_EQ(r, IDOK);
  // The coefficients were stored as entered, before the derivation.
  EXPECT_EQ(IniValue("CDlgCmdDrawGear", "m_strGear_hax"), "0.8");
  EXPECT_EQ(IniValue("CDlgCmdDrawGear", "m_nGear_Param2"), "1");
  const auto outlines = Outlines();
  ASSERT_EQ(outlines.size(), 1u);
  double lo = 1e9, hi = 0;
  for (unsigned int i = 0; i < outlines[0]->numVerts(); ++i) {
    lo = std::min(lo, RadiusOf(Vertex(*outlines[0], i)));
    hi = std::max(hi, RadiusOf(Vertex(*outlines[0], i)));
  }
  EXPECT_NEAR(hi, 16.0, 1e-9);
  EXPECT_NEAR(lo, 11.5, 1e-9);
}

// The span left at its computed value reproduces the shift: the same outline with and without.
TEST_F(GearDialogTest, SpanCorrectionWithTheComputedSpanKeepsTheShift) {
  for (bool use : {false, true}) {
    RunGear([&](kes::ui::DialogAccess& d) {
      d.SetCheck(227, true, nullptr);
      d.SetText(233, "0.3", nullptr);
      if (use) d.SetCheck(363, true, nullptr);
      d.Click(3, nullptr);
    });
  }
  const auto outlines = Outlines();
  ASSERT_EQ(outlines.size(), 2u);
  ASSERT_EQ(outlines[0]->numVerts(), outlines[1]->numVerts());
  for (unsigned int i = 0; i < outlines[0]->numVerts(); ++i)
    EXPECT_LT((Vertex(*outlines[0], i) - Vertex(*outlines[1], i)).length(), 1e-5);
  // And a measured span changes it.
  RunGear([&](kes::ui::DialogAccess& d) {
    d.SetCheck(227, true, nullptr);
    d.SetText(233, "0.3", nullptr);
    d.SetCheck(363, true, nullptr);
    d.SetText(362, "16.5", nullptr);
    d.Click(3, nullptr);
  });
  const auto three = Outlines();
  ASSERT_EQ(three.size(), 3u);
  EXPECT_GT((Vertex(*three[2], 1) - Vertex(*three[0], 1)).length(), 1e-3);
}

TEST_F(GearDialogTest, EnterClosesWithoutDrawingOrSaving) {
  const INT_PTR r = RunGear([&](kes::ui::DialogAccess& d) { d.Click(d.DefaultButton(), nullptr); });
  EXPECT_EQ(r, IDOK);
  EXPECT_TRUE(Outlines().empty());
  EXPECT_EQ(IniValue("CDlgCmdDrawGear", "m_nGear_z"), "<missing>");
}

// The effective tooth count outside 1..z is corrected in the dialog, which stays open.
TEST_F(GearDialogTest, EffectiveToothCountIsBroughtIntoRange) {
  for (const auto& [typed, shown] : {std::pair<const char*, const char*>{"20", "14"}, {"0", "1"}, {"-2", "1"}}) {
    std::string after;
    bool open = false;
    RunGear([&](kes::ui::DialogAccess& d) {
      d.SetText(234, typed, nullptr);
      d.Click(3, nullptr);
      open = d.IsOpen();
      after = ValueOf(d, 234);
      d.Click(2, nullptr);
    });
    EXPECT_TRUE(open) << typed;
    EXPECT_EQ(after, shown) << typed;
  }
  EXPECT_TRUE(Outlines().empty());
}

// Spline gear: the major circle against the base circle, the corrections, the silent refusals.
TEST_F(GearDialogTest, SplineGearRefusesASmallMajorDiameterAndDrawsAboveIt) {
  auto fill = [](kes::ui::DialogAccess& d, const char* da) {
    d.SetText(236, da, nullptr);
    d.SetText(237, "22", nullptr);
  };
  const INT_PTR r = RunSpline([&](kes::ui::DialogAccess& d) {
    fill(d, "26.41");
    d.Click(1, nullptr);
    EXPECT_TRUE(d.IsOpen());
    fill(d, "26.42");
    d.Click(1, nullptr);
  });
  EXPECT_EQ(r, IDOK);
  const std::vector<std::string> msgs = Messages();
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0], std::string(g_pLangStrings->m_strErrTipVsBaseCircle));
  const auto outlines = Outlines();
  ASSERT_EQ(outlines.size(), 1u);
  const unsigned int n = outlines[0]->numVerts();
  EXPECT_LT((Vertex(*outlines[0], n - 1) - Vertex(*outlines[0], 0)).length(), 1e-9);
  EXPECT_EQ(IniValue("CDlgCmdDrawGearSpline", "m_doGear_ChiDing_Diameter"), "26.420000");
}

TEST_F(GearDialogTest, SplineGearCorrectsOneEntryPerClick) {
  struct Row {
    int control;
    const char* typed;
    const char* corrected;
  } const rows[] = {
      {228, "0.05", "0.1"}, {228, "120", "100"}, {229, "50", "45"}, {234, "20", "14"},
      // The corrected text selects the first list item it begins, as the combo box does.
      {229, "10", "14.5"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.typed);
    const size_t before = Messages().size();
    std::string shown;
    bool openAfterFirst = false;
    const INT_PTR r = RunSpline([&](kes::ui::DialogAccess& d) {
      d.SetText(236, "30", nullptr);
      d.SetText(237, "24", nullptr);
      d.SetText(row.control, row.typed, nullptr);
      d.Click(1, nullptr);
      openAfterFirst = d.IsOpen();
      shown = ValueOf(d, row.control);
      d.Click(1, nullptr);
      if (d.IsOpen()) d.Click(2, nullptr);
    });
    EXPECT_TRUE(openAfterFirst);
    EXPECT_EQ(shown, row.corrected);
    // The module of 100 puts the base circle outside the major circle: refused with its
    // message; the others draw.
    const bool big = std::string(row.corrected) == "100";
    EXPECT_EQ(r, big ? IDCANCEL : IDOK);
    EXPECT_EQ(Messages().size() - before, big ? 1u : 0u);
    std::filesystem::remove(Ini());
  }
}

TEST_F(GearDialogTest, SplineGearNegativeFilletOrSmallDiameterMakesOkDoNothing) {
  for (const auto& [id, text] : {std::pair<int, const char*>{235, "-0.1"}, {1035, "-1"}}) {
    const INT_PTR r = RunSpline([&](kes::ui::DialogAccess& d) {
      d.SetText(236, "30", nullptr);
      d.SetText(237, "24", nullptr);
      d.SetText(id, text, nullptr);
      d.Click(1, nullptr);
      EXPECT_TRUE(d.IsOpen());
      d.Click(2, nullptr);
    });
    EXPECT_EQ(r, IDCANCEL);
  }
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(Outlines().empty());
  EXPECT_EQ(IniValue("CDlgCmdDrawGearSpline", "m_nGear_z"), "<missing>");
  // With the INI defaults the major diameter of 0 meets the range prompt first.
  RunSpline([&](kes::ui::DialogAccess& d) {
    d.Click(1, nullptr);
    d.Click(2, nullptr);
  });
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "Please enter a number between 1 and 3000.");
}

}  // namespace
