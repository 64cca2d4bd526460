// The batch of 2-axis paths run as a user would: the dialog, the selection, one path per closed
// shape on layer "Brennic" with the batch's parameters and its tracks; start holes; the
// settings section written before the selection; the compensation side of every inner/outer and
// direction choice; cancel; a shape whose tracks fail is named.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/win32.h"
#include "plugin/autoprog/CmdCreateAutoPath.h"
#include "plugin/autoprog/tests/BatchTestEnv.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/curvetools/tests/CurveTestUtil.h"

namespace {
using kes::ui::DialogAccess;

// Dialog controls of the automatic mode.
enum : int { kPasses = 208, kOuter = 207, kInner = 210, kCcw = 222, kCw = 223, kLeadRight = 161, kLeadLeft = 158 };

class AutoPathTest : public BatchCommandTest {
 protected:
  // Queues the dialog with the choices (then OK) and the window selection of everything.
  void Answer(bool inner, bool clockwise, int leadRadio, const char* passes = "1") {
    driver->OnDialog([=](DialogAccess& d) {
      ASSERT_EQ(d.TemplateId(), 499u);
      EXPECT_EQ(d.Caption(), "批量轨迹加工参数设置");
      d.SetText(kPasses, passes, nullptr);
      d.Click(inner ? kInner : kOuter, nullptr);
      d.Click(clockwise ? kCw : kCcw, nullptr);
      d.Click(leadRadio, nullptr);
      d.Click(IDOK, nullptr);
    });
  }
  void Run() {
    CCmdCreateAutoPath cmd;
    cmd.RunCommand();
    EXPECT_TRUE(driver->AtEnd());
  }
  std::vector<AcDbObjectId> PathIds() {
    std::vector<AcDbObjectId> out;
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return out;
    for (const auto& id : ms->kesEntities()) {
      if (CAcDbPath* p = OpenPath(id, AcDb::kForRead)) {
        out.push_back(id);
        p->close();
      }
    }
    ms->close();
    return out;
  }
  int Ini(const char* key) { return IniInt("AutoPath", key); }
  void Square(double cx, double cy, double h) {
    AddLine(cx - h, cy - h, cx + h, cy - h);
    AddLine(cx + h, cy - h, cx + h, cy + h);
    AddLine(cx + h, cy + h, cx - h, cy + h);
    AddLine(cx - h, cy + h, cx - h, cy - h);
  }

  // The path's contour as elements (deleted by the owner).
  static void Contour(const CAcDbPath& p, curvetest::ChainOwner& chain) {
    CCurveHelper::Trans_CurveListToEnt_Array(chain.list, p.m_listCurve, p.m_arDirection);
  }

};

// Five circles of radius 0.3 inside two squares: the circles are start holes; each square is
// threaded at the hole nearest its centre and entered to the right from there.
TEST_F(AutoPathTest, SquaresWithStartHolesBecomeTwoPaths) {
  Square(0, 0, 20);
  Square(100, 0, 10);
  for (const AcGePoint2d& c : {AcGePoint2d(5, 5), AcGePoint2d(-8, 3), AcGePoint2d(1, -2), AcGePoint2d(104, 1),
                               AcGePoint2d(95, -5)})
    AddCircle(c.x, c.y, 0.3);
  Answer(true, true, kLeadRight);
  SelectAll();
  Run();
  const auto ids = PathIds();
  ASSERT_EQ(ids.size(), 2u);
  const AcGePoint2d starts[] = {{1, -2}, {104, 1}};
  const AcGePoint2d entries[] = {{20, -2}, {110, 1}};
  for (size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(i);
    CAcDbPath* p = OpenPath(ids[i], AcDb::kForRead);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->layerName(), "Brennic");
    EXPECT_EQ(p->m_nNewPathType, 1);
    EXPECT_TRUE(p->m_bClockWise);
    EXPECT_TRUE(p->m_GY_bIsNeiKong);
    EXPECT_EQ(p->m_GY_nOffsetType, 2);
    EXPECT_LE(AcGePoint2d(p->m_ptStart.x, p->m_ptStart.y).distanceTo(starts[i]), 1e-9);
    EXPECT_EQ(p->m_ptEnd.x, p->m_ptStart.x);
    EXPECT_EQ(p->m_ptEnd.y, p->m_ptStart.y);
    EXPECT_LE(AcGePoint2d(p->m_ptCutIn.x, p->m_ptCutIn.y).distanceTo(entries[i]), 1e-9);
    curvetest::ChainOwner chain;
    Contour(*p, chain);
    EXPECT_LE(curvetest::DistToChain(chain.list, p->m_ptCutIn.x, p->m_ptCutIn.y), 0.0001);
    EXPECT_LE(curvetest::StartOf(chain.list.GetHead()).distanceTo(AcGePoint2d(p->m_ptCutIn.x, p->m_ptCutIn.y)), 1e-9);
    EXPECT_LE(curvetest::MaxJunctionGap(chain.list), 1e-9);
    EXPECT_FALSE(p->m_listTrack.IsEmpty());
    p->close();
  }
  EXPECT_EQ(Usage("批量轨迹:"), 1);
  EXPECT_EQ(Usage("成功次数:"), 1);
}

TEST_F(AutoPathTest, SettingsWrittenBeforeTheSelection) {
  AddCircle(0, 0, 10);
  Answer(false, false, kLeadLeft, "3");
  SelectAll("<esc>");
  Run();
  EXPECT_TRUE(PathIds().empty());
  EXPECT_EQ(Ini("m_Au_nTimes"), 2);
  EXPECT_EQ(Ini("m_Au_nLeadType"), 4);
  EXPECT_EQ(Ini("m_Au_bIsNeiKong"), 0);
  // Nothing made, nothing counted.
  EXPECT_EQ(Usage("批量轨迹:"), 0);
  // The next run offers the stored values.
  CAcDbPath tpl;
  double r = 0, lead = 0;
  int code = -1;
  CCmdCreateAutoPath::ReadAutoPathParam(&tpl, r, code, lead);
  EXPECT_EQ(tpl.m_GY_nTimes, 2);
  EXPECT_EQ(code, 4);
  EXPECT_EQ(r, 0.5);
  EXPECT_EQ(lead, 10.0);
}

TEST_F(AutoPathTest, CancelledDialogCountsAnExitAndAsksNothing) {
  AddCircle(0, 0, 10);
  driver->OnDialog([](DialogAccess& d) { d.Click(IDCANCEL, nullptr); });
  Run();
  EXPECT_TRUE(PathIds().empty());
  EXPECT_EQ(Ini("m_Au_nTimes"), -1);
  EXPECT_EQ(Usage("失败或退出次数:"), 1);
  EXPECT_EQ(Output().find("请选择需要自动编程的图形"), std::string::npos);
}

// Every shape of a run alike, compensated away from the part by the batch's choice; the
// outline around the holes is cut as an inner hole too when the batch says so.
TEST_F(AutoPathTest, CompensationSideOfEveryChoice) {
  const struct {
    bool inner, clockwise;
    int side;
  } cases[] = {{true, true, 2}, {true, false, 1}, {false, true, 1}, {false, false, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.inner) + " " + std::to_string(c.clockwise));
    Close();
    Open();
    AddLayer("Brennic");
    Square(0, 0, 30);
    Square(-10, 0, 5);
    AddCircle(12, 0, 6);
    Answer(c.inner, c.clockwise, kLeadRight);
    SelectAll();
    Run();
    const auto ids = PathIds();
    ASSERT_EQ(ids.size(), 3u);
    for (const AcDbObjectId& id : ids) {
      CAcDbPath* p = OpenPath(id, AcDb::kForRead);
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->m_GY_nOffsetType, c.side);
      EXPECT_EQ(p->m_GY_bIsNeiKong, c.inner);
      EXPECT_EQ(p->m_bClockWise, c.clockwise);
      curvetest::ChainOwner chain;
      Contour(*p, chain);
      EXPECT_EQ(CCurveHelper::EntListIsClockwise(chain.list), c.clockwise);
      EXPECT_LE(curvetest::DistToChain(chain.list, p->m_ptCutIn.x, p->m_ptCutIn.y), 0.0001);
      p->close();
    }
  }
}

// A hole shorter than the tab has no tracks: its path is still added, and the command line says
// which shape failed.
TEST_F(AutoPathTest, ShapeWhoseTracksFailIsAddedAndNamed) {
  Square(0, 0, 20);
  AddCircle(50, 0, 0.6);
  driver->OnDialog([](DialogAccess& d) {
    d.Click(kInner, nullptr);
    d.SetText(209, "5", nullptr);  // tab length
    d.Click(IDOK, nullptr);
  });
  SelectAll();
  Run();
  EXPECT_EQ(PathIds().size(), 2u);
  EXPECT_NE(Output().find("第2个图形"), std::string::npos) << Output();
  EXPECT_EQ(Output().find("第1个图形"), std::string::npos) << Output();
}

}  // namespace
