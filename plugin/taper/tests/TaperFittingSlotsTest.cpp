// A slot exactly as wide as the wire's path, closed at its mouth by a face's offset, put back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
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
#include "plugin/taper/tests/TaperWrittenPasses.h"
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

// A one-contour taper of a counter-clockwise plate holding one slot in its top edge, cut outside
// at 0.1 (and `extra` beyond) with one angle all round (3 degrees, 1.5 high), the part growing
// into the slot towards one face: a negative taper drawn at the lower face narrows the slot
// upwards, a positive one drawn at the upper face narrows it downwards.
struct SlotTaper {
  std::vector<kes::reach::Vertex> plate;
  INT kind;
  int baseLevel;  // the face the contour is drawn at: 0 lower, 1 upper
  double extra;   // the cut's own offset beyond the compensation
  bool entered;   // the wire goes down the slot at both faces, else across it, named
  double width;   // the slot's width at its narrow face, named when gone across
  // The middle of the slot's floor at the drawn face and the floor's normal into the slot: the
  // wire that goes down the slot passes at the cut's offset from that point moved by the lean
  // (within a tenth of a micrometre: a bent floor's ends are not square to its walls' middle).
  kes::reach::Pt bottom, inward;
  AcGePoint2d threading;
  kes::reach::Pt entry;  // the point of the contour the lead comes to
};

constexpr double kPi = 3.14159265358979323846;
constexpr double kSlotCompensation = 0.1, kSlotHeight = 1.5;
const double kSlotLean = kSlotHeight * std::tan(3 * kPi / 180);

// The nearest approach of a face's wire to p.
double Approach(const kes::reach::TaperPath& passes, int face, const kes::reach::Pt& p) {
  double best = 1e300;
  for (const auto& run : passes)
    for (size_t i = 0; i < run.size(); ++i) {
      const size_t next = std::min(i + 1, run.size() - 1);
      const kes::reach::Pt& a = face ? run[i].upper : run[i].lower;
      const kes::reach::Pt& b = face ? run[next].upper : run[next].lower;
      const double dx = b.x - a.x, dy = b.y - a.y, q = dx * dx + dy * dy;
      const double t = q > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / q, 0.0, 1.0) : 0.0;
      best = std::min(best, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
    }
  return best;
}

// Builds and keeps the path, and holds it to what the row says: named once with the slot's width
// at its narrow face when gone across, else not at all; the wire down the slot to the floor's
// offset at each face, or not into it; and the taper oracle: clear of the part at every height,
// nothing left at a face that the wire could reach there.
void CheckSlotTaper(HostSessionTest& session, const SlotTaper& r) {
  static const std::regex gone("宽度只有([0-9.]+), 电极丝轨迹需要([0-9.]+), 已跨过");
  const double d = kSlotCompensation, cut = d + r.extra, lean = kSlotLean;
  std::unique_ptr<CAcDbPath4AxisNew> p(taperfix::NewPath(r.kind));
  p->m_GY_nOffsetType = 2;  // right of the counter-clockwise plate: outside
  p->m_GY_bIsNeiKong = false;
  p->m_GY_doOffset = d;
  p->m_GY_nTimes = 0;
  p->m_GY_oTrackParam[0].m_doOffset = r.extra;
  p->m_zd_doh = kSlotHeight;
  p->m_zd_doAngle = 3;
  p->m_nBaseLevelType = r.baseLevel;
  p->m_doBaseLevel_ToBottom = r.baseLevel * kSlotHeight;  // as the dialog keeps it
  taperfix::Curves c;
  const size_t n = r.plate.size();
  for (size_t i = 0; i < n; ++i)
    c.Bulged({r.plate[i].x, r.plate[i].y}, {r.plate[(i + 1) % n].x, r.plate[(i + 1) % n].y}, r.plate[i].bulge);
  CCurveHelper::MoveList_Curve(c.curves, p->m_listCurve);
  CCurveHelper::MoveList_Bool(c.flags, p->m_listCurveDir);
  p->m_ptStartLower = p->m_ptStartUpper = p->m_ptEndLower = p->m_ptEndUpper = r.threading;
  const size_t shown = session.Output().size();
  ASSERT_TRUE(p->Calc_Track());
  EXPECT_TRUE(Accept_TaperPath(*p)) << session.Output().substr(shown);
  const std::string said = session.Output().substr(shown);
  std::vector<std::smatch> named;
  for (std::sregex_iterator m(said.begin(), said.end(), gone), end; m != end; ++m) named.push_back(*m);
  if (r.entered) {
    EXPECT_TRUE(named.empty()) << said;
  } else if (named.size() != 1) {
    ADD_FAILURE() << named.size() << " features named: " << said;
  } else {
    EXPECT_NEAR(std::stod(named[0][1]), r.width, 0.0006) << said;
    EXPECT_NEAR(std::stod(named[0][2]), 2 * cut, 0.0006) << said;
  }
  // The path's own nodes, finer than the task's whole micrometres, for how near the floor it goes;
  // the passes as the taper writer writes them for the oracle.
  const kes::reach::TaperPath nodes = taperfix::OraclePasses(*p, r.threading);
  const kes::reach::TaperPath passes = taperfix::WrittenPasses(*p);
  ASSERT_FALSE(nodes.empty());
  ASSERT_FALSE(passes.empty());
  for (const int face : {0, 1}) {
    SCOPED_TRACE(face ? "upper face" : "lower face");
    const double g = face == r.baseLevel ? 0.0 : lean;
    const double near = Approach(nodes, face, {r.bottom.x + g * r.inward.x, r.bottom.y + g * r.inward.y});
    if (r.entered)
      EXPECT_NEAR(near, cut, 1e-4);
    else
      EXPECT_GT(near, 1.0);
  }
  kes::reach::Taper t;
  t.contour.v = r.plate;
  t.side = kes::reach::Side::Right;
  t.comp = cut;
  t.drawn = r.baseLevel;
  t.growth = r.kind == kTaperNegative ? lean : -lean;
  EXPECT_EQ(kes::reach::JudgeTaper(t, r.entry, false, passes), "");
}

// The slot plate's vertices.
std::vector<kes::reach::Vertex> Vertices(const std::vector<kes::reach::Pt>& pts) {
  std::vector<kes::reach::Vertex> v;
  for (const kes::reach::Pt& q : pts) v.push_back({q.x, q.y, 0});
  return v;
}

// The one-contour taper: the 40 x 30 plate with a slot 8 deep at x 20 in its top edge. The slot
// is as wide as the wire's path at the face where it is narrowest (twice the compensation there:
// 0.1 and the lean 1.5 tan 3 degrees, each side), a micrometre wider, a micrometre narrower or 20
// micrometres narrower. The wire fits a slot not narrower than its path and goes down it at both
// faces, to the floor's offset at each; a narrower slot is gone across at both faces and named
// with its width at that face.
TEST_F(TaperFittingSlots, AOneContourTaperGoesDownASlotAsWideAsTheWirePathAtAFace) {
  struct Row {
    const char* name;
    INT kind;
    int baseLevel;
    double wider;   // than the wire's path at the narrow face
    bool entered;
    double extra;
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
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const double cut = kSlotCompensation + r.extra, w = 2 * (cut + kSlotLean) + r.wider;
    CheckSlotTaper(*this, {Vertices(kes::reach::SlotPlate({{20, w, 8}})), r.kind, r.baseLevel, r.extra, r.entered,
                           2 * cut + r.wider, {20 + w / 2, 22}, {0, 1}, {10, -1.6}, {10, 0}});
  }
}

// The same plate with its slot exactly as wide as the wire's path at its narrow face, the upper or
// the lower (or 20 micrometres narrower), its contour starting on the slot: at the mouth's corners,
// on the floor, half way down a wall (the wall drawn as two lines). The slot's elements then hold
// the chain's first one, or its last, or both: the wire goes down the slot it fits all the same,
// and across the narrower one, named once.
TEST_F(TaperFittingSlots, ASlotOverTheChainsStartIsGoneDownAsAnyOther) {
  struct Row {
    const char* name;
    bool right;  // the chain's first point on the slot's right wall (else its left), at height y
    double y;
  };
  const Row rows[] = {
      {"at the mouth's right corner", true, 30}, {"at the floor's right end", true, 22},
      {"at the floor's left end", false, 22},    {"at the mouth's left corner", false, 30},
      {"half way down the right wall", true, 26}, {"half way down the left wall", false, 26},
  };
  const double w0 = 2 * (kSlotCompensation + kSlotLean);
  for (const Row& r : rows)
    for (const double wider : {0.0, -2e-2}) {
      SCOPED_TRACE(r.name);
      SCOPED_TRACE(wider == 0 ? "exactly the wire's path" : "20 micrometres narrower");
      const double w = w0 + wider;
      const kes::reach::Pt first{r.right ? 20 + w : 20, r.y};
      std::vector<kes::reach::Pt> pts = kes::reach::SlotPlate({{20, w, 8}});
      // A point half way down a wall splits it.
      for (size_t i = 0; i < pts.size(); ++i) {
        const kes::reach::Pt a = pts[i], b = pts[(i + 1) % pts.size()];
        if (a.x == first.x && b.x == first.x && std::min(a.y, b.y) < first.y && first.y < std::max(a.y, b.y)) {
          pts.insert(pts.begin() + static_cast<std::ptrdiff_t>(i) + 1, first);
          break;
        }
      }
      const auto at = std::find_if(pts.begin(), pts.end(),
                                   [&](const kes::reach::Pt& q) { return q.x == first.x && q.y == first.y; });
      ASSERT_NE(at, pts.end());
      std::rotate(pts.begin(), at, pts.end());
      for (const INT kind : {kTaperNegative, kTaperPositive}) {
        SCOPED_TRACE(kind == kTaperNegative ? "narrow at the upper face" : "narrow at the lower face");
        CheckSlotTaper(*this, {Vertices(pts), kind, kind == kTaperNegative ? 0 : 1, 0, wider == 0,
                               2 * kSlotCompensation + wider, {20 + w / 2, 22}, {0, 1}, {20 + w / 2, 31.6},
                               {20 + w, 30}});
      }
    }
}

// Slots with arcs, exactly as wide as the wire's path at their narrow face (the upper or the
// lower), a micrometre wider, or a micrometre or 20 micrometres narrower: the usual round-ended
// slot (its walls from the top edge down to a half circle, 8 deep), and a slot bent round a quarter
// of a circle about (28, 30) (its walls concentric arcs of radius 8 and 8 less its width, its floor
// a line across at x 28). The wire goes down the slot it fits to the floor's offset, and across the
// narrower one, named once.
TEST_F(TaperFittingSlots, ASlotWithArcWallsOrFloorIsGoneDownAsOneOfLines) {
  struct Row {
    const char* name;
    bool bent;
    double wider;
    bool entered;
  };
  const Row rows[] = {
      {"round-ended, exactly the wire's path", false, 0, true},
      {"round-ended, a micrometre wider", false, 1e-3, true},
      {"round-ended, a micrometre narrower", false, -1e-3, false},
      {"round-ended, 20 micrometres narrower", false, -2e-2, false},
      {"bent, exactly the wire's path", true, 0, true},
      {"bent, a micrometre wider", true, 1e-3, true},
      {"bent, a micrometre narrower", true, -1e-3, false},
      {"bent, 20 micrometres narrower", true, -2e-2, false},
  };
  const double quarter = std::tan(kPi / 8);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const double w = 2 * (kSlotCompensation + kSlotLean) + r.wider;
    std::vector<kes::reach::Vertex> plate = {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}};
    kes::reach::Pt bottom, inward;
    if (r.bent) {
      plate.insert(plate.end(), {{20 + w, 30, quarter}, {28, 22 + w, 0}, {28, 22, -quarter}, {20, 30, 0}});
      bottom = {28, 22 + w / 2};
      inward = {-1, 0};
    } else {
      plate.insert(plate.end(), {{20 + w, 30, 0}, {20 + w, 22 + w / 2, -1}, {20, 22 + w / 2, 0}, {20, 30, 0}});
      bottom = {20 + w / 2, 22};
      inward = {0, 1};
    }
    plate.push_back({0, 30, 0});
    for (const INT kind : {kTaperNegative, kTaperPositive}) {
      SCOPED_TRACE(kind == kTaperNegative ? "narrow at the upper face" : "narrow at the lower face");
      CheckSlotTaper(*this, {plate, kind, kind == kTaperNegative ? 0 : 1, 0, r.entered, 2 * kSlotCompensation + r.wider,
                             bottom, inward, {10, -1.6}, {10, 0}});
    }
  }
}

// The one-contour taper of an open chain: the slot plate's top edge alone, from (40, 30) along to
// (0, 30) down and up a slot 8 deep at x 20, cut on the slot's outside (right of the chain) at 0.1
// with one angle (3 degrees, 1.5 high) from (42, 32) to (-2, 32), the part growing into the slot
// towards the upper face (a negative taper drawn at the lower face) or the lower one (a positive
// taper drawn at the upper face). The slot is as wide as the wire's path at its narrow face, a
// micrometre wider, a micrometre or 20 micrometres narrower. The wire goes down a slot not
// narrower than its path at both faces, to the floor's offset there, unnamed; a narrower slot is
// gone across at both faces and named once. Every path is kept and held to the taper oracle at
// every sixteenth of the height: the part there is the chain with its walls moved by the lean,
// and a slot the wire cannot enter is filled in at every height.
TEST_F(TaperFittingSlots, AnOpenContourTaperGoesDownASlotAsWideAsTheWirePathAtAFace) {
  const double d = kSlotCompensation, h = kSlotHeight, lean = kSlotLean;
  const AcGePoint2d start(42, 32), end(-2, 32);
  struct Row {
    const char* name;
    INT kind;
    int baseLevel;  // the face the contour is drawn at: 0 lower, 1 upper
    double wider;   // than the wire's path at the narrow face
    bool entered;
  };
  const Row rows[] = {
      {"narrow at the upper face, exactly the wire's path", kTaperNegative, 0, 0, true},
      {"narrow at the upper face, a micrometre wider", kTaperNegative, 0, 1e-3, true},
      {"narrow at the upper face, a micrometre narrower", kTaperNegative, 0, -1e-3, false},
      {"narrow at the upper face, 20 micrometres narrower", kTaperNegative, 0, -2e-2, false},
      {"narrow at the lower face, exactly the wire's path", kTaperPositive, 1, 0, true},
      {"narrow at the lower face, a micrometre wider", kTaperPositive, 1, 1e-3, true},
      {"narrow at the lower face, a micrometre narrower", kTaperPositive, 1, -1e-3, false},
      {"narrow at the lower face, 20 micrometres narrower", kTaperPositive, 1, -2e-2, false},
  };
  static const std::regex gone("宽度只有([0-9.]+), 电极丝轨迹需要([0-9.]+), 已跨过");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const double w = 2 * (d + lean) + r.wider;
    const std::vector<AcGePoint2d> chain = {{40, 30}, {20 + w, 30}, {20 + w, 22}, {20, 22}, {20, 30}, {0, 30}};
    std::unique_ptr<CAcDbPath4AxisNew> p(taperfix::NewPath(r.kind));
    p->m_bClosed = false;
    p->m_GY_nOffsetType = 2;  // right of the chain: above the plate, into the slot
    p->m_GY_bIsNeiKong = false;
    p->m_GY_doOffset = d;
    p->m_GY_nTimes = 0;
    p->m_zd_doh = h;
    p->m_zd_doAngle = 3;
    p->m_nBaseLevelType = r.baseLevel;
    p->m_doBaseLevel_ToBottom = r.baseLevel * h;
    taperfix::Curves c;
    for (size_t i = 0; i + 1 < chain.size(); ++i) c.Line(chain[i], chain[i + 1]);
    CCurveHelper::MoveList_Curve(c.curves, p->m_listCurve);
    CCurveHelper::MoveList_Bool(c.flags, p->m_listCurveDir);
    p->m_ptStartLower = p->m_ptStartUpper = start;
    p->m_ptEndLower = p->m_ptEndUpper = end;
    const size_t shown = Output().size();
    ASSERT_TRUE(p->Calc_Track());
    EXPECT_TRUE(Accept_TaperPath(*p)) << Output().substr(shown);
    const std::string said = Output().substr(shown);
    std::vector<std::smatch> named;
    for (std::sregex_iterator m(said.begin(), said.end(), gone), e; m != e; ++m) named.push_back(*m);
    if (r.entered) {
      EXPECT_TRUE(named.empty()) << said;
    } else if (named.size() != 1) {
      ADD_FAILURE() << named.size() << " features named: " << said;
    } else {
      EXPECT_NEAR(std::stod(named[0][1]), 2 * d + r.wider, 0.0006) << said;
      EXPECT_NEAR(std::stod(named[0][2]), 2 * d, 0.0006) << said;
    }
    // The passes without the leads from the start and to the end: the path's own nodes, finer than
    // the task's whole micrometres, for how deep each face goes; as the taper writer writes them
    // for the oracle.
    kes::reach::TaperPath nodes = taperfix::OraclePasses(*p, start), passes = taperfix::WrittenPasses(*p);
    for (kes::reach::TaperPath* runs : {&nodes, &passes})
      for (auto& run : *runs)
        run.erase(std::remove_if(run.begin(), run.end(),
                                 [&](const kes::reach::WirePair& n) {
                                   return AcGePoint2d(n.lower.x, n.lower.y).distanceTo(end) < 0.001;
                                 }),
                  run.end());
    ASSERT_FALSE(nodes.empty());
    ASSERT_FALSE(passes.empty());
    for (const int face : {0, 1}) {
      SCOPED_TRACE(face ? "upper face" : "lower face");
      double deepest = 1e300;
      for (const auto& run : nodes)
        for (const kes::reach::WirePair& n : run) {
          const kes::reach::Pt& q = face ? n.upper : n.lower;
          if (q.x > 20 - 1e-3 && q.x < 20 + w + 1e-3) deepest = std::min(deepest, q.y);
        }
      const double floor = 22 + d + (face == r.baseLevel ? 0.0 : lean);
      if (r.entered)
        EXPECT_NEAR(deepest, floor, 1e-6);
      else
        EXPECT_GT(deepest, 30 - 1e-6);
    }
    // The part at the height share s: every wall moved towards the wire by the lean there.
    const double growth = r.kind == kTaperNegative ? lean : -lean;
    const auto at = [&](double s) {
      const double g = (s - r.baseLevel) * growth;
      kes::reach::Contour part;
      part.closed = false;
      for (const kes::reach::Pt q : std::initializer_list<kes::reach::Pt>{{40, 30 + g},
                                                                          {20 + w - g, 30 + g},
                                                                          {20 + w - g, 22 + g},
                                                                          {20 + g, 22 + g},
                                                                          {20 + g, 30 + g},
                                                                          {0, 30 + g}})
        part.v.push_back({q.x, q.y, 0});
      kes::reach::Contour reachable = part;
      if (!r.entered) reachable.v = {part.v.front(), part.v.back()};
      return kes::reach::TaperSection{part, reachable, {40, 30 + g}};
    };
    EXPECT_EQ(kes::reach::JudgeSections(passes, at, kes::reach::Side::Right, d, kes::reach::Shares(16)), "");
  }
}

}  // namespace
