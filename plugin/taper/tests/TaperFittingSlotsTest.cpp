// A slot exactly as wide as the wire's path, closed at its mouth by a face's offset, put back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "common/path/testing/EdgeCheck.h"
#include "platform/cad/ed/testing/HostSessionTest.h"
#include "plugin/geometry/tests/ContourCheck.h"
#include "plugin/path/PathLists.h"
#include "plugin/taper/AcDbPath4AxisHelper.h"
#include "plugin/taper/TaperFittingSlots.h"
#include "common/path/testing/SlotPlate.h"
#include "plugin/taper/tests/TaperOraclePasses.h"
#include "plugin/taper/tests/TaperPathFixture.h"
#include "plugin/trackgen/TaperPassClearance.h"

namespace {

class TaperFittingSlots : public HostSessionTest {};

struct Chain {
  CGeEnt2dList list{10};
  ~Chain() { DeleteList_Ent(list); }
};

// The 40 x 30 plate drawn counter-clockwise with a slot 8 deep in its top edge: its left wall
// upright at x 20, its mouth `mouth` wide and its floor `floor` wide (the right wall slants when
// they differ), offset by the taper engine at 0.1 on its right (outside the plate), then the slot
// put back where it fits: whether it was, and the offset against the drawn plate (the reach
// oracle: no point of it nearer the plate than the compensation, to a hundredth of a micrometre),
// and how deep it goes into the slot.
TEST_F(TaperFittingSlots, ASlotTheWireFitsIsPutBackAndNoOther) {
  const struct {
    const char* name;
    double mouth, floor;
    bool restored;  // put back, down to the floor's offset at 22.1
    bool entered;   // the offset goes down the slot
  } rows[] = {
      {"exactly as wide as the wire's path", 0.2, 0.2, true, true},
      {"narrower by two thousandths of a micrometre", 0.2 - 2e-6, 0.2 - 2e-6, true, true},
      {"narrower by two hundredths of a micrometre", 0.2 - 2e-5, 0.2 - 2e-5, false, false},
      {"too narrow", 0.15, 0.15, false, false},
      {"as wide at its mouth, narrowing to 0.15 at its floor", 0.2, 0.15, false, false},
      {"wide enough: never cut", 0.45, 0.45, false, true},
  };
  const double d = 0.1;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const std::vector<offtest::Vtx> plate = {{0, 0, 0},           {40, 0, 0},  {40, 30, 0}, {20 + r.mouth, 30, 0},
                                             {20 + r.floor, 22, 0}, {20, 22, 0}, {20, 30, 0}, {0, 30, 0}};
    Chain drawn, offset;
    offtest::BuildList(drawn.list, plate, true);
    offtest::BuildList(offset.list, plate, true);
    std::unique_ptr<CAcDbPath4AxisNew> path(taperfix::NewPath(kTaperDifferentContour));
    CAcDbPath4AxisHelper helper(path.get());
    helper.Offset_Cut(offset.list, d, 1);
    EXPECT_EQ(RestoreFittingSlots(drawn.list, offset.list, d, 1, true, helper.m_doThreshold_Delete), r.restored);
    kes::reach::Contour contour;
    for (const offtest::Vtx& v : plate) contour.v.push_back({v.x, v.y, 0});
    kes::reach::Path way(1);
    double deepest = 1e300;
    for (POSITION pos = offset.list.GetHeadPosition(); pos != nullptr;) {
      CGeEnt2d* e = offset.list.GetNext(pos);
      double x, y;
      e->GetStartPoint(x, y);
      way[0].push_back({x, y, 0});
      if (x > 19.9 && x < 20.6) deepest = std::min(deepest, y);
    }
    ASSERT_FALSE(way[0].empty());
    way[0].push_back(way[0].front());
    EXPECT_EQ(kes::reach::CheckClearance(contour, d, way, 1e-5), "");
    if (r.entered)
      EXPECT_NEAR(deepest, 22.1, 1e-6);
    else
      EXPECT_GT(deepest, 29.9);
  }
}

// The one-contour taper: the 40 x 30 plate with a slot 8 deep at x 20 in its top edge, cut outside
// at 0.1 with one angle all round (3 degrees, 1.5 high), the part growing into the slot towards one
// face: a negative taper drawn at the lower face narrows the slot upwards, a positive one drawn at
// the upper face narrows it downwards. The slot is as wide as the wire's path at the face where it
// is narrowest (twice the compensation there: 0.1 and the lean 1.5 tan 3 degrees, each side), a
// micrometre wider, a micrometre narrower or 20 micrometres narrower. The wire fits a slot not
// narrower than its path and goes down it at both faces, to the floor's offset at each; a narrower
// slot is gone across at both faces and named with its width at that face. Every path is kept and
// held to the taper oracle: clear of the part at every height, nothing left at a face that the wire
// could reach there.
TEST_F(TaperFittingSlots, AOneContourTaperGoesDownASlotAsWideAsTheWirePathAtAFace) {
  constexpr double kPi = 3.14159265358979323846;
  const double d = 0.1, h = 1.5, lean = h * std::tan(3 * kPi / 180);
  const AcGePoint2d threading(10, -1.6);
  struct Row {
    const char* name;
    INT kind;
    int baseLevel;  // the face the contour is drawn at: 0 lower, 1 upper
    double wider;   // than the wire's path at the narrow face
    bool entered;
    double extra;   // the cut's own offset beyond the compensation
  };
  const Row rows[] = {
      {"narrow at the upper face, exactly the wire's path", kTaperNegative, 0, 0, true, 0},
      {"narrow at the upper face, a micrometre wider", kTaperNegative, 0, 1e-3, true, 0},
      {"narrow at the upper face, a micrometre narrower", kTaperNegative, 0, -1e-3, false, 0},
      {"narrow at the upper face, 20 micrometres narrower", kTaperNegative, 0, -2e-2, false, 0},
      {"narrow at the lower face, exactly the wire's path", kTaperPositive, 1, 0, true, 0},
      {"narrow at the lower face, a micrometre wider", kTaperPositive, 1, 1e-3, true, 0},
      {"narrow at the lower face, a micrometre narrower", kTaperPositive, 1, -1e-3, false, 0},
      {"narrow at the lower face, 20 micrometres narrower", kTaperPositive, 1, -2e-2, false, 0},
      // A cut standing 0.03 beyond the compensation: its own path is what the slot must hold.
      {"a cut 0.03 beyond, narrow at the upper face, its path 50 micrometres wider", kTaperNegative, 0, 5e-2, true, 0.03},
      {"a cut 0.03 beyond, narrow at the upper face, 20 micrometres narrower", kTaperNegative, 0, -2e-2, false, 0.03},
      {"a cut 0.03 beyond, narrow at the lower face, its path 50 micrometres wider", kTaperPositive, 1, 5e-2, true, 0.03},
  };
  static const std::regex gone("宽度只有([0-9.]+), 电极丝轨迹需要([0-9.]+), 已跨过");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const double cut = d + r.extra;
    const double w = 2 * (cut + lean) + r.wider;
    const std::vector<kes::reach::Pt> plate = kes::reach::SlotPlate({{20, w, 8}});
    std::unique_ptr<CAcDbPath4AxisNew> p(taperfix::NewPath(r.kind));
    p->m_GY_nOffsetType = 2;  // right of the counter-clockwise plate: outside
    p->m_GY_bIsNeiKong = false;
    p->m_GY_doOffset = d;
    p->m_GY_nTimes = 0;
    p->m_GY_oTrackParam[0].m_doOffset = r.extra;
    p->m_zd_doh = h;
    p->m_zd_doAngle = 3;
    p->m_nBaseLevelType = r.baseLevel;
    p->m_doBaseLevel_ToBottom = r.baseLevel * h;  // as the dialog keeps it
    taperfix::Curves c;
    for (size_t i = 0; i < plate.size(); ++i)
      c.Line({plate[i].x, plate[i].y}, {plate[(i + 1) % plate.size()].x, plate[(i + 1) % plate.size()].y});
    CCurveHelper::MoveList_Curve(c.curves, p->m_listCurve);
    CCurveHelper::MoveList_Bool(c.flags, p->m_listCurveDir);
    p->m_ptStartLower = p->m_ptStartUpper = p->m_ptEndLower = p->m_ptEndUpper = threading;
    const size_t shown = Output().size();
    ASSERT_TRUE(p->Calc_Track());
    EXPECT_TRUE(Accept_TaperPath(*p)) << Output().substr(shown);
    const std::string said = Output().substr(shown);
    // Named once with the slot's width at its narrow face when gone across; else not at all.
    std::vector<std::smatch> named;
    for (std::sregex_iterator m(said.begin(), said.end(), gone), end; m != end; ++m) named.push_back(*m);
    if (r.entered) {
      EXPECT_TRUE(named.empty()) << said;
    } else if (named.size() != 1) {
      ADD_FAILURE() << named.size() << " features named: " << said;
    } else {
      EXPECT_NEAR(std::stod(named[0][1]), 2 * cut + r.wider, 0.0006) << said;
      EXPECT_NEAR(std::stod(named[0][2]), 2 * cut, 0.0006) << said;
    }
    const kes::reach::TaperPath passes = taperfix::OraclePasses(*p, threading);
    ASSERT_FALSE(passes.empty());
    // At each face the wire's deepest point between the slot's walls: the floor's offset there
    // (the floor moved by the part's lean at that face), or above the mouth.
    for (const int face : {0, 1}) {
      SCOPED_TRACE(face ? "upper face" : "lower face");
      double deepest = 1e300;
      for (const auto& run : passes)
        for (const kes::reach::WirePair& n : run) {
          const kes::reach::Pt& q = face ? n.upper : n.lower;
          if (q.x > 20 - 1e-3 && q.x < 20 + w + 1e-3) deepest = std::min(deepest, q.y);
        }
      const double floor = 22 + cut + (face == r.baseLevel ? 0.0 : lean);
      if (r.entered)
        EXPECT_NEAR(deepest, floor, 1e-6);
      else
        EXPECT_GT(deepest, 30 - 1e-6);
    }
    kes::reach::Taper t;
    for (const kes::reach::Pt& q : plate) t.contour.v.push_back({q.x, q.y, 0});
    t.side = kes::reach::Side::Right;
    t.comp = cut;
    t.drawn = r.baseLevel;
    t.growth = r.kind == kTaperNegative ? lean : -lean;
    EXPECT_EQ(kes::reach::JudgeTaper(t, {10, 0}, false, passes), "");
  }
}

}  // namespace
