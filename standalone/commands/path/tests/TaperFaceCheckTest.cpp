// What SENDPATH4AXIS holds a taper path of one angle to before its task is written, fed faces
// altered on purpose: the circular segment of R5 whose chord lies at y = -3, 20 high at 3 degrees
// either way, cut outside at 0.1 and inside as a hole, drawn from the middle of its chord, its
// passes as PATH4AXIS builds them. Those are let through. The same passes with one face moved 5 micrometres
// into the part at that face, or with the upper face of a part narrowing upwards fallen to the one
// point where the narrowed chord's and arc's offsets meet (the lower face as built), are refused
// by the look at the faces or at the wire between them, naming a point of the drawn segment: each
// face is held to the part at its height, whatever lean the passes show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "common/path/testing/SegmentFaces.h"
#include "standalone/commands/path/NcCmdPath4Axis.h"
#include "standalone/commands/path/tests/PathFixture.h"
#include "standalone/path/AcDbPath4AxisEx.h"
#include "standalone/path/NcPathClearance.h"
#include "standalone/path/NcTaperWireCheck.h"
#include "standalone/path/tests/PathTestUtil.h"
#include "standalone/path/tests/TaperTestUtil.h"

namespace {

using segfaces::Fault;
using segfaces::kDepth;
using segfaces::Pt;
constexpr double kComp = 0.1, kHigh = 20, kAngle = segfaces::kRowAngle;

using segfaces::Drawn;
using segfaces::FaceRow;

// The segment as a wire path drawn counter-clockwise from the middle of its chord, threaded 2
// below it (a hole 2 above), closed.
std::unique_ptr<CAcDbPath> SegmentPath(Drawn drawn, Pt& thread) {
  const double cx = segfaces::CornerX(0);
  const PathStep middle{0, -kDepth};
  const std::vector<PathStep> steps = {middle, {cx, -kDepth}, {-cx, -kDepth, true, 0, 0, 0}, middle};
  thread = Pt{middle.x, middle.y + (drawn == Drawn::HoleFromChordMiddle ? 2 : -2)};
  return MakePath(thread.x, thread.y, steps, true);
}

class TaperFaceCheck : public path_test::PathFixture {};

TEST_F(TaperFaceCheck, EachFaceIsHeldToThePartMovedToIt) {
  const double lean = kHigh * std::tan(kAngle * segfaces::kPi / 180);
  double narrowing = 0;  // the angle that moves the outer segment's walls inwards upwards
  for (const FaceRow& row : segfaces::kFaceRows) {
    SCOPED_TRACE(row.name);
    const bool hole = row.drawn == Drawn::HoleFromChordMiddle;
    Pt thread;
    std::unique_ptr<CAcDbPath> lower = SegmentPath(row.drawn, thread);
    for (const double angle : {kAngle, -kAngle}) {
      if (row.angle != 0 ? angle != row.angle : (narrowing != 0 && angle != narrowing)) continue;
      CNcCmdPath4Axis cmd(nullptr, &view);
      cmd.m_pPath = NewConstantTaperPath(kComp, kHigh, angle);
      cmd.m_pPath->m_GY_nOffsetType = hole ? 1 : 2;  // left of the counter-clockwise segment inside, right outside
      cmd.m_pPath->m_GY_bIsNeiKong = hole;
      cmd.m_pLower = lower.get();
      ASSERT_EQ(cmd.Build(CAcGePoint2d(thread.x, thread.y)), NcTaperBuildError::kNone);
      CAcDbPath4AxisEx& path = *cmd.m_pPath;
      segfaces::UpperWalls upperWalls;
      for (POSITION pos = path.GetNodes().GetHeadPosition(); pos;) {
        const tagNcTaperPointPair* n = path.GetNodes().GetNext(pos);
        upperWalls.Add(Pt{n->m_doUpperX, n->m_doUpperY}, lean);
      }
      ASSERT_GT(upperWalls.walls, 0);
      ASSERT_GE(std::max(upperWalls.on[0], upperWalls.on[1]), 0.9 * upperWalls.walls);
      const double upperMove = upperWalls.Move(lean);
      if (!hole && upperMove < 0) narrowing = angle;
      if (row.fault == Fault::UpperFallen && upperMove > 0) continue;
      SCOPED_TRACE(angle);
      for (int i = 0; i < path.GetPassCount(); ++i)
        for (POSITION pos = path.GetPass(i)->m_nodes.GetHeadPosition(); pos;) {
          CNcTrack4AxisNode* n = path.GetPass(i)->m_nodes.GetNext(pos);
          const Pt lo{n->m_doLowerX, n->m_doLowerY}, up{n->m_doUpperX, n->m_doUpperY};
          if (segfaces::Dist(lo, thread) < 1e-6) continue;  // the leads' ends stay where they are
          const Pt movedLower = segfaces::Altered(row.fault, false, lo, 0, kComp);
          const Pt movedUpper = segfaces::Altered(row.fault, true, up, upperMove, kComp);
          n->m_doLowerX = movedLower.x, n->m_doLowerY = movedLower.y;
          n->m_doUpperX = movedUpper.x, n->m_doUpperY = movedUpper.y;
        }
      // As the send judges the path: the nodes it writes, the faces first, then the wire between.
      CAcDbPath4AxisEx written(path);
      for (int i = 0; i < written.GetPassCount(); ++i) written.GetPass(i)->KeepRecordNodes();
      double d = 0;
      passclear::Finding f = NcCheckTaperClearance(written, d);
      if (f.fault == passclear::Fault::None) f = NcCheckTaperWire(written, d);
      const bool kept = row.fault == Fault::None;
      EXPECT_EQ(f.fault == passclear::Fault::None, kept) << f.x << ", " << f.y;
      // A refusal names a point of the drawn segment.
      if (!kept) {
        EXPECT_LT(segfaces::Dist({f.x, f.y}, segfaces::NearestOnMoved(0, {f.x, f.y})), 0.001) << f.x << ", " << f.y;
      }
    }
  }
  // The fallen face was fed to the angle that narrows the part.
  EXPECT_NE(narrowing, 0);
}

}  // namespace
