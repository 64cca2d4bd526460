// The commands that rebuild a taper path's passes hold them to the drawn contour as a new path's
// are: on the 40 x 30 plate whose top edge holds a slot 8 deep (left wall x 20), cut outside at
// 0.1 with a negative taper of 3 degrees 1.5 high (the slot narrows by 0.157 towards the upper
// face), an edit that closes the slot to the wire at some height is refused with the place and
// the path keeps what it had; an edit that leaves room is kept, its passes clear of the part. The
// batch edit's compensation, larger or smaller, leaves the engine room to go across the slot or
// into it: kept.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "plugin/commands/edit/CmdEditPathWhole.h"
#include "plugin/commands/edit/CmdEditTaperPath.h"
#include "plugin/commands/edit/tests/TaperEditFixture.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/path/AcDbTrack4Axis.h"
#include "plugin/taper/tests/TaperPathFixture.h"
#include "plugin/trackgen/TaperPassClearance.h"

namespace {
// The slot plate counter-clockwise with a slot of width w, a negative taper of 3 degrees 1.5 high
// drawn at the lower face, compensation 0.1 outside, threaded at (10, -1.6) below the plate.
CAcDbPath4AxisNew* SlotPlatePath(double w) {
  CAcDbPath4AxisNew* p = taperfix::NewPath(kTaperNegative);
  p->m_GY_nOffsetType = 2;
  p->m_GY_doOffset = 0.1;
  p->m_zd_doh = 1.5;
  p->m_zd_doAngle = 3;
  const AcGePoint2d v[] = {{0, 0}, {40, 0}, {40, 30}, {20 + w, 30}, {20 + w, 22}, {20, 22}, {20, 30}, {0, 30}};
  const size_t n = sizeof v / sizeof v[0];
  taperfix::Curves c;
  for (size_t i = 0; i < n; ++i) c.Line(v[i], v[(i + 1) % n]);
  CCurveHelper::MoveList_Curve(c.curves, p->m_listCurve);
  CCurveHelper::MoveList_Bool(c.flags, p->m_listCurveDir);
  p->m_ptStartLower = p->m_ptStartUpper = p->m_ptEndLower = p->m_ptEndUpper = AcGePoint2d(10, -1.6);
  return p;
}

struct Faces {
  double angle, height, offset;
  std::vector<AcGePoint3d> lower, upper;
};

Faces FacesOf(const CAcDbPath4AxisNew& p) {
  Faces f{p.m_zd_doAngle, p.m_zd_doh, p.m_GY_doOffset, {}, {}};
  for (POSITION t = p.m_listTrack.GetHeadPosition(); t;) {
    const CAcDbTrack4Axis* track = p.m_listTrack.GetNext(t);
    for (POSITION q = track->m_listTrackPoint.GetHeadPosition(); q;) {
      const CAcDbTrack4AxisNode* n = track->m_listTrackPoint.GetNext(q);
      f.lower.push_back(n->m_ptLower);
      f.upper.push_back(n->m_ptUpper);
    }
  }
  return f;
}

// The same parameters and passes, node for node.
bool Same(const Faces& a, const Faces& b) {
  if (a.angle != b.angle || a.height != b.height || a.offset != b.offset || a.lower.size() != b.lower.size())
    return false;
  for (size_t k = 0; k < a.lower.size(); ++k)
    if (a.lower[k].distanceTo(b.lower[k]) > 1e-12 || a.upper[k].distanceTo(b.upper[k]) > 1e-12) return false;
  return true;
}

class TaperEditClearance : public TaperEditFixture {
 protected:
  void SetUp() override {
    TaperEditFixture::SetUp();
    savedMid = g_pGlobalParam->m_bTaperVersion_Mid;
    g_pGlobalParam->m_bTaperVersion_Mid = false;
  }
  void TearDown() override {
    g_pGlobalParam->m_bTaperVersion_Mid = savedMid;
    TaperEditFixture::TearDown();
  }
  bool savedMid = false;
};

TEST_F(TaperEditClearance, AnEditThatClosesTheSlotIsRefusedAndThePathKept) {
  enum Command { kTaperParams, kWholeBatch };
  struct Row {
    const char* name;
    Command command;
    double w;      // the slot's width
    int field;     // the dialog's field edited: 223 the angle, 219 the height, 216 the compensation
    const char* value;
    bool refused;
  };
  const Row rows[] = {
      {"angle 3 to 6, slot 0.25", kTaperParams, 0.25, 223, "6", true},
      {"angle 3 to 5, slot 0.45", kTaperParams, 0.45, 223, "5", false},
      {"height 1.5 to 3, slot 0.25", kTaperParams, 0.25, 219, "3", true},
      {"height 1.5 to 2, slot 0.45", kTaperParams, 0.45, 219, "2", false},
      {"compensation 0.1 to 0.05, slot 0.25", kWholeBatch, 0.25, 216, "0.05", false},
      {"compensation 0.1 to 0.03, slot 0.25", kWholeBatch, 0.25, 216, "0.03", false},
      {"compensation 0.1 to 0.15, slot 0.45", kWholeBatch, 0.45, 216, "0.15", false},
      {"compensation 0.1 to 0.08, slot 0.45", kWholeBatch, 0.45, 216, "0.08", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TearDown();
    SetUp();
    CAcDbPath4AxisNew* made = SlotPlatePath(r.w);
    ASSERT_TRUE(made->Calc_Track());
    ASSERT_TRUE(Accept_TaperPath(*made)) << Output();  // a new path of it is made
    const Faces before = FacesOf(*made);
    const AcDbObjectId id = Add(made);
    const size_t shown = Output().size();
    if (r.command == kTaperParams) {
      Script({"10,0"});
    } else {
      std::ofstream(dir / "VoskArx.INI")
          << "[EditPath_General]\r\nm_bEnableEditTimes=0\r\nm_bEnableEditOffset=1\r\nm_bEnableEditCutDir=0\r\n"
             "m_bEnableEditTaiJie=0\r\n";
      Script({"10,0", ""});
    }
    driver->OnDialog([&r](kes::ui::DialogAccess& d) {
      ASSERT_TRUE(d.SetText(r.field, r.value, nullptr));
      ASSERT_TRUE(d.Click(IDOK, nullptr));
    });
    if (r.command == kTaperParams)
      CCmdEditTaperPath().RunCommand();
    else
      CCmdEditPath_General().RunCommand();
    const std::string said = Output().substr(shown);
    CAcDbPath4AxisNew* p = OpenNew(id);
    ASSERT_NE(p, nullptr);
    const Faces after = FacesOf(*p);
    if (r.refused) {
      EXPECT_NE(said.find("处宽度只有"), std::string::npos) << said;
      EXPECT_NE(said.find("会切入工件!"), std::string::npos) << said;
      EXPECT_TRUE(Same(after, before));
    } else {
      EXPECT_EQ(said.find("会切入工件!"), std::string::npos) << said;
      EXPECT_FALSE(after.lower.empty());
      EXPECT_TRUE(after.angle != before.angle || after.height != before.height || after.offset != before.offset);
      LeadInContour drawn;
      std::vector<passclear::BridgedFeature> bridged;
      ASSERT_TRUE(TaperPathDrawnContour(*p, drawn));
      EXPECT_TRUE(Check_TaperPassClearance(drawn, *p, bridged));
    }
    p->close();
  }
}
}  // namespace
