// What a newer taper path of one angle goes through before it is kept, fed faces altered on
// purpose: the circular segment of R5 whose chord lies at y = -3, cut outside at 0.1 on a plate 20
// high, drawn from a corner of its chord (chord first or arc first) with the part widening upwards
// at 3 degrees (the negative kind), and drawn from the middle of its chord with the part narrowing
// (the positive kind), and cut inside as a hole drawn from the middle of its chord (the hole
// narrowing or widening upwards), its passes as the path builds them. Those are kept. The same passes with one
// face moved 5 micrometres into the part at that face, or with the upper face fallen to the one
// point where the narrowed chord's and arc's offsets meet (as an offset that collapsed left it,
// the lower face as built), are refused, naming a point of the drawn segment: each face is held to
// the drawn contour moved to that face, not to the part the passes' own lean would make.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "common/path/testing/SegmentFaces.h"
#include "platform/cad/ed/testing/HostSessionTest.h"
#include "plugin/path/AcDbPath4AxisNew.h"
#include "plugin/taper/tests/TaperPathFixture.h"
#include "plugin/trackgen/TaperPassClearance.h"

namespace {

using segfaces::kDepth;
using segfaces::kR;
constexpr double kComp = 0.1, kHigh = 20, kAngle = 3;

segfaces::Pt P(const AcGePoint2d& q) { return {q.x, q.y}; }
AcGePoint2d G(const segfaces::Pt& q) { return AcGePoint2d(q.x, q.y); }
double CornerX(double m) { return segfaces::CornerX(m); }
AcGePoint2d NearestOnMoved(double m, const AcGePoint2d& q) { return G(segfaces::NearestOnMoved(m, P(q))); }

enum class Drawn { FromChordCorner, FromArcCorner, FromChordMiddle, HoleFromChordMiddle, ArcAlone };

// The segment as a newer taper path of 3 degrees, cut outside at 0.1 (inside a hole), drawn as
// given, its passes built; threaded 2 below where it is drawn from (a hole 2 above). Its arc alone
// is an open contour, drawn from its right end, the wire outside it. Of the open kind the upper face
// lies on the side `picked` of the contour drawn on the lower face (1 right, -1 left).
CAcDbPath4AxisNew* SegmentPath(Drawn drawn, INT kind, AcGePoint2d& thread, int picked = 1) {
  CAcDbPath4AxisNew* p = taperfix::NewPath(kind);
  p->m_bSelect_BaseToTop = true;
  p->m_nRight_BaseToAnother = picked;
  const bool hole = drawn == Drawn::HoleFromChordMiddle;
  p->m_GY_nOffsetType = hole ? 1 : 2;  // left of the counter-clockwise segment inside, right outside
  p->m_GY_bIsNeiKong = hole;
  p->m_GY_doOffset = kComp;
  p->m_zd_doh = kHigh;
  p->m_zd_doAngle = kAngle;
  taperfix::Curves c;
  const double a0 = std::atan2(-kDepth, CornerX(0)), a1 = M_PI - a0;
  const AcGePoint2d left(-CornerX(0), -kDepth), right(CornerX(0), -kDepth), middle(0, -kDepth);
  if (drawn == Drawn::ArcAlone) c.Arc({0, 0}, kR, a0, a1);
  else if (drawn == Drawn::FromArcCorner) c.Arc({0, 0}, kR, a0, a1).Line(left, right);
  else if (drawn == Drawn::FromChordCorner) c.Line(left, right).Arc({0, 0}, kR, a0, a1);
  else c.Line(middle, right).Arc({0, 0}, kR, a0, a1).Line(left, middle);
  CCurveHelper::MoveList_Curve(c.curves, p->m_listCurve);
  CCurveHelper::MoveList_Bool(c.flags, p->m_listCurveDir);
  p->m_bClosed = drawn != Drawn::ArcAlone;
  const AcGePoint2d start = drawn == Drawn::FromArcCorner || drawn == Drawn::ArcAlone ? right
                            : drawn == Drawn::FromChordCorner                        ? left
                                                                                     : middle;
  thread = AcGePoint2d(start.x, start.y + (hole ? 2 : -2));
  p->m_ptStartLower = p->m_ptStartUpper = p->m_ptEndLower = p->m_ptEndUpper = thread;
  return p;
}

using segfaces::Fault;

struct FaceRow {
  const char* name;
  Drawn drawn;
  INT kind;  // kTaperNegative: the part widens upwards; kTaperPositive: it narrows
  Fault fault;
};

class TaperNewFaceCheck : public HostSessionTest {
 protected:
  // The path's passes with the fault put into them (the part moved outwards by upperMove at the
  // upper face), then judged: kept as built, else refused naming a point of the drawn segment.
  void AlterAndJudge(CAcDbPath4AxisNew& p, const AcGePoint2d& thread, Fault fault, double upperMove) {
    for (POSITION t = p.m_listTrack.GetHeadPosition(); t;) {
      CAcDbTrack4Axis* track = p.m_listTrack.GetNext(t);
      for (POSITION q = track->m_listTrackPoint.GetHeadPosition(); q;) {
        CAcDbTrack4AxisNode* n = track->m_listTrackPoint.GetNext(q);
        const AcGePoint2d lower(n->m_ptLower.x, n->m_ptLower.y), upper(n->m_ptUpper.x, n->m_ptUpper.y);
        if (lower.distanceTo(thread) < 1e-6) continue;  // the leads' ends stay where they are
        const AcGePoint2d movedLower = G(segfaces::Altered(fault, false, P(lower), 0, kComp));
        const AcGePoint2d movedUpper = G(segfaces::Altered(fault, true, P(upper), upperMove, kComp));
        n->m_ptLower.x = movedLower.x, n->m_ptLower.y = movedLower.y;
        n->m_ptUpper.x = movedUpper.x, n->m_ptUpper.y = movedUpper.y;
      }
    }
    const bool kept = fault == Fault::None;
    const size_t shown = Output().size();
    EXPECT_EQ(Accept_TaperPath(p), kept) << Output().substr(shown);
    // A refusal names a point of the drawn segment.
    const std::string said = Output().substr(shown);
    std::smatch m;
    const bool named = std::regex_search(said, m, std::regex("\\((-?[0-9.]+), (-?[0-9.]+)\\)处"));
    EXPECT_EQ(named, !kept) << said;
    if (named) {
      const AcGePoint2d at(std::stod(m[1]), std::stod(m[2]));
      EXPECT_LT(at.distanceTo(NearestOnMoved(0, at)), 0.001) << said;
    }
  }
};

// How far the path's part moves outwards from the lower face to the upper, by the lean one way or
// the other: where its walls at the upper face lie on the segment moved so (but for a few beside
// its corners); 0 where they lie on neither.
double WallMove(const CAcDbPath4AxisNew& p, double lean) {
  int on[2] = {0, 0}, walls = 0;
  for (POSITION pos = p.m_listNode.GetHeadPosition(); pos;) {
    const CAcDbPath4AxisNode* n = p.m_listNode.GetNext(pos);
    ++walls;
    for (int k = 0; k < 2; ++k) on[k] += NearestOnMoved(k ? -lean : lean, n->m_ptUpper).distanceTo(n->m_ptUpper) < 0.001;
  }
  if (walls == 0 || std::max(on[0], on[1]) < 0.9 * walls) return 0;
  return on[0] > on[1] ? lean : -lean;
}

TEST_F(TaperNewFaceCheck, EachFaceIsHeldToTheDrawnContourMovedToIt) {
  // The hole's part lies round it: a hole narrowing upwards is of the positive kind (the contour
  // wider at the lower face), one widening of the negative kind.
  const FaceRow rows[] = {
      {"from the chord's corner, widening, as built", Drawn::FromChordCorner, kTaperNegative, Fault::None},
      {"from the arc's corner, widening, as built", Drawn::FromArcCorner, kTaperNegative, Fault::None},
      {"from the chord's middle, narrowing, as built", Drawn::FromChordMiddle, kTaperPositive, Fault::None},
      {"from the chord's corner, widening, upper face 5 um in", Drawn::FromChordCorner, kTaperNegative, Fault::UpperInto},
      {"from the arc's corner, widening, lower face 5 um in", Drawn::FromArcCorner, kTaperNegative, Fault::LowerInto},
      {"from the chord's middle, narrowing, upper face 5 um in", Drawn::FromChordMiddle, kTaperPositive, Fault::UpperInto},
      {"from the chord's middle, narrowing, lower face 5 um in", Drawn::FromChordMiddle, kTaperPositive, Fault::LowerInto},
      {"from the chord's middle, narrowing, upper face fallen", Drawn::FromChordMiddle, kTaperPositive, Fault::UpperFallen},
      {"a hole narrowing upwards, as built", Drawn::HoleFromChordMiddle, kTaperPositive, Fault::None},
      {"a hole widening upwards, as built", Drawn::HoleFromChordMiddle, kTaperNegative, Fault::None},
      {"a hole narrowing upwards, upper face 5 um in", Drawn::HoleFromChordMiddle, kTaperPositive, Fault::UpperInto},
      {"a hole widening upwards, upper face 5 um in", Drawn::HoleFromChordMiddle, kTaperNegative, Fault::UpperInto},
      {"a hole widening upwards, lower face 5 um in", Drawn::HoleFromChordMiddle, kTaperNegative, Fault::LowerInto},
  };
  const double lean = kHigh * std::tan(kAngle * M_PI / 180);
  for (const FaceRow& r : rows) {
    SCOPED_TRACE(r.name);
    AcGePoint2d thread;
    std::unique_ptr<CAcDbPath4AxisNew> p(SegmentPath(r.drawn, r.kind, thread));
    ASSERT_TRUE(p->Calc_Track());
    // How far the part moves outwards from the lower face to the upper.
    const double upperMove = (r.kind == kTaperPositive ? -1 : 1) * lean;
    EXPECT_EQ(WallMove(*p, lean), upperMove);
    AlterAndJudge(*p, thread, r.fault, upperMove);
  }
}

struct OpenRow {
  const char* name;
  INT kind;
  int picked;  // of the open kind, the side the upper face lies on
  Fault fault;
};

// The segment's arc alone, an open contour cut outside: its part narrowing upwards (the positive
// kind) or widening (the negative), or of the open kind its upper face on the side picked. The
// part at each face is where the taper's kind and sides put it, and each face is held to it.
TEST_F(TaperNewFaceCheck, AnOpenContoursFacesAreHeldToThePartItsKindMakes) {
  const OpenRow rows[] = {
      {"narrowing, as built", kTaperPositive, 1, Fault::None},
      {"widening, as built", kTaperNegative, 1, Fault::None},
      {"narrowing, upper face 5 um in", kTaperPositive, 1, Fault::UpperInto},
      {"widening, upper face 5 um in", kTaperNegative, 1, Fault::UpperInto},
      {"narrowing, lower face 5 um in", kTaperPositive, 1, Fault::LowerInto},
      {"widening, lower face 5 um in", kTaperNegative, 1, Fault::LowerInto},
      {"open kind, upper face outside, as built", kTaperOpen, 1, Fault::None},
      {"open kind, upper face inside, as built", kTaperOpen, -1, Fault::None},
      {"open kind, upper face outside, upper face 5 um in", kTaperOpen, 1, Fault::UpperInto},
      {"open kind, upper face inside, upper face 5 um in", kTaperOpen, -1, Fault::UpperInto},
      {"open kind, upper face inside, lower face 5 um in", kTaperOpen, -1, Fault::LowerInto},
  };
  const double lean = kHigh * std::tan(kAngle * M_PI / 180);
  for (const OpenRow& r : rows) {
    SCOPED_TRACE(r.name);
    AcGePoint2d thread;
    std::unique_ptr<CAcDbPath4AxisNew> p(SegmentPath(Drawn::ArcAlone, r.kind, thread, r.picked));
    ASSERT_TRUE(p->Calc_Track());
    // How far the part moves outwards from the lower face to the upper: the radius its walls' upper
    // points stand at beyond the arc's, the lean one way or the other.
    ASSERT_FALSE(p->m_listNode.IsEmpty());
    const double upperMove = p->m_listNode.GetHead()->m_ptUpper.distanceTo(AcGePoint2d(0, 0)) - kR;
    for (POSITION pos = p->m_listNode.GetHeadPosition(); pos;)
      ASSERT_NEAR(p->m_listNode.GetNext(pos)->m_ptUpper.distanceTo(AcGePoint2d(0, 0)) - kR, upperMove, 1e-6);
    ASSERT_NEAR(std::fabs(upperMove), lean, 1e-6);
    AlterAndJudge(*p, thread, r.fault, upperMove);
  }
}

struct OutlineRow {
  const char* name;
  Drawn drawn;
  INT kind;
  Fault fault;
};

// A path whose upper face's outline makes no contour (gone from it after its passes were built):
// the upper face is still held to the part the taper's kind makes there, not let through unlooked
// at.
TEST_F(TaperNewFaceCheck, AFaceWhoseOutlineMakesNoContourIsStillHeldToThePart) {
  const OutlineRow rows[] = {
      {"closed, narrowing, as built", Drawn::FromChordMiddle, kTaperPositive, Fault::None},
      {"closed, narrowing, upper face 5 um in", Drawn::FromChordMiddle, kTaperPositive, Fault::UpperInto},
      {"closed, narrowing, upper face fallen", Drawn::FromChordMiddle, kTaperPositive, Fault::UpperFallen},
      {"a hole widening upwards, upper face 5 um in", Drawn::HoleFromChordMiddle, kTaperNegative, Fault::UpperInto},
      {"the arc alone, widening, as built", Drawn::ArcAlone, kTaperNegative, Fault::None},
      {"the arc alone, widening, upper face 5 um in", Drawn::ArcAlone, kTaperNegative, Fault::UpperInto},
      {"the arc alone, narrowing, upper face 5 um in", Drawn::ArcAlone, kTaperPositive, Fault::UpperInto},
  };
  const double lean = kHigh * std::tan(kAngle * M_PI / 180);
  for (const OutlineRow& r : rows) {
    SCOPED_TRACE(r.name);
    AcGePoint2d thread;
    std::unique_ptr<CAcDbPath4AxisNew> p(SegmentPath(r.drawn, r.kind, thread));
    ASSERT_TRUE(p->Calc_Track());
    CCurveHelper::DeleteCurveList(p->m_listCurveUpper);
    DeleteList_Bool(p->m_listCurveUpperDir);
    AlterAndJudge(*p, thread, r.fault, (r.kind == kTaperPositive ? -1 : 1) * lean);
  }
}

}  // namespace
