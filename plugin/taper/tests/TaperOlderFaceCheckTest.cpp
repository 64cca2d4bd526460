// What the taper path command's taper-angle kind goes through before its path is kept, fed faces
// altered on purpose: the circular segment of R5 whose chord lies at y = -3, 20 high at 3 degrees
// either way, cut outside at 0.1 and inside as a hole, drawn from the middle of its chord, its
// passes as the command builds them. Those are kept. The same passes with one face moved 5 micrometres into the
// part at that face, or with the upper face of a part narrowing upwards fallen to the one point
// where the narrowed chord's and arc's offsets meet (the lower face as built), are refused, naming
// a point of the drawn segment: each face is held to the part at its height, whatever lean the
// passes show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "common/path/testing/SegmentFaces.h"
#include "platform/cad/AcDbArcCircle.h"
#include "platform/cad/AcDbLine.h"
#include "platform/cad/ed/testing/HostSessionTest.h"
#include "plugin/core/CutTimeParam.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/taper/CmdCreatePath4Axis.h"

namespace {

using segfaces::Fault;
using segfaces::kDepth;
using segfaces::kR;
using segfaces::Pt;
constexpr double kComp = 0.1, kHigh = 20, kAngle = segfaces::kRowAngle;

using segfaces::Drawn;
using segfaces::FaceRow;

// The segment as a wire path drawn counter-clockwise from the middle of its chord, threaded 2
// below it (a hole 2 above).
void SegmentPath(Drawn drawn, CAcDbPath& path, Pt& thread) {
  const double cx = segfaces::CornerX(0), a0 = std::atan2(-kDepth, cx), a1 = segfaces::kPi - a0;
  const AcGePoint3d centre(0, 0, 0), left(-cx, -kDepth, 0), right(cx, -kDepth, 0), middle(0, -kDepth, 0);
  path.AddCurve(new AcDbLine(middle, right), true);
  path.AddCurve(new AcDbArc(centre, kR, a0, a1), true);
  path.AddCurve(new AcDbLine(left, middle), true);
  thread = Pt{middle.x, middle.y + (drawn == Drawn::HoleFromChordMiddle ? 2 : -2)};
  path.m_ptStart = path.m_ptEnd = AcGePoint3d(thread.x, thread.y, 0);
}

class TaperOlderFaceCheck : public HostSessionTest {
 protected:
  void SetUp() override {
    HostSessionTest::SetUp();
    skin = g_pGlobalParam->m_dwOemSkin;
    cone = g_pVFParam->m_bTaperRunFlag;
    g_pGlobalParam->m_dwOemSkin = 0;
    g_pVFParam->m_bTaperRunFlag = 0;
  }
  void TearDown() override {
    g_pGlobalParam->m_dwOemSkin = skin;
    g_pVFParam->m_bTaperRunFlag = cone;
    HostSessionTest::TearDown();
  }
  DWORD skin = 0;
  int cone = 0;
};

TEST_F(TaperOlderFaceCheck, EachFaceIsHeldToThePartMovedToIt) {
  const double lean = kHigh * std::tan(kAngle * segfaces::kPi / 180);
  // The angle whose part narrows upwards, for the fallen face: the one the command moves inwards.
  double narrowing = 0;
  for (const FaceRow& row : segfaces::kFaceRows) {
    SCOPED_TRACE(row.name);
    const bool hole = row.drawn == Drawn::HoleFromChordMiddle;
    CAcDbPath path;
    Pt thread;
    SegmentPath(row.drawn, path, thread);
    for (const double angle : {kAngle, -kAngle}) {
      if (row.angle != 0 ? angle != row.angle : (narrowing != 0 && angle != narrowing)) continue;
      CCmdCreatePath4Axis cmd;
      cmd.m_pPath = new CAcDbPath4AxisEx;
      CAcDbPath4AxisEx* p = cmd.m_pPath;
      p->m_GY_nTimes = 0;
      p->m_GY_oTrackParam[0].m_doOffset = 0.0;
      p->m_GY_nOffsetType = hole ? 1 : 2;  // left of the counter-clockwise segment inside, right outside
      p->m_GY_doOffset = kComp;
      p->m_GY_doTaiJie = 0.0;
      p->m_GY_bPauseBeforeTaiJie = p->m_GY_bPauseAfterTaiJie = p->m_GY_bTaiJieOneTime = false;
      p->m_GY_bIsNeiKong = hole;
      p->m_zd_doh = kHigh;
      p->m_zd_n4AxisType = 1;
      p->m_zd_doAngle = angle;
      ASSERT_TRUE(cmd.GetParamFromPath());
      cmd.m_ptNewStart = AcGePoint2d(thread.x, thread.y);
      cmd.m_pPathBtm = &path;
      cmd.Keep_LeadInContour();
      cmd.m_pPathBtm = nullptr;
      ASSERT_TRUE(cmd.Calc_ByTaperAngleContours(&path) && cmd.BuildTracks());
      segfaces::UpperWalls upperWalls;
      for (POSITION pos = p->m_listNode.GetHeadPosition(); pos;) {
        const CAcDbPath4AxisNode* n = p->m_listNode.GetNext(pos);
        upperWalls.Add(Pt{n->m_ptUpper.x, n->m_ptUpper.y}, lean);
      }
      ASSERT_GT(upperWalls.walls, 0);
      ASSERT_GE(std::max(upperWalls.on[0], upperWalls.on[1]), 0.9 * upperWalls.walls);
      const double upperMove = upperWalls.Move(lean);
      if (!hole && upperMove < 0) narrowing = angle;
      if (row.fault == Fault::UpperFallen && upperMove > 0) continue;
      SCOPED_TRACE(angle);
      for (POSITION t = cmd.m_pPath->m_listTrack.GetHeadPosition(); t;) {
        CAcDbTrack4Axis* track = cmd.m_pPath->m_listTrack.GetNext(t);
        for (POSITION q = track->m_listTrackPoint.GetHeadPosition(); q;) {
          CAcDbTrack4AxisNode* n = track->m_listTrackPoint.GetNext(q);
          const Pt lower{n->m_ptLower.x, n->m_ptLower.y}, upper{n->m_ptUpper.x, n->m_ptUpper.y};
          if (segfaces::Dist(lower, thread) < 1e-6) continue;  // the leads' ends stay where they are
          const Pt movedLower = segfaces::Altered(row.fault, false, lower, 0, kComp);
          const Pt movedUpper = segfaces::Altered(row.fault, true, upper, upperMove, kComp);
          n->m_ptLower.x = movedLower.x, n->m_ptLower.y = movedLower.y;
          n->m_ptUpper.x = movedUpper.x, n->m_ptUpper.y = movedUpper.y;
        }
      }
      const bool kept = row.fault == Fault::None;
      const size_t shown = Output().size();
      std::vector<passclear::BridgedFeature> bridged;
      EXPECT_EQ(cmd.CheckNewClearance(cmd.BuiltSide(), bridged), kept) << Output().substr(shown);
      // A refusal names a point of the drawn segment.
      const std::string said = Output().substr(shown);
      std::smatch m;
      const bool named = std::regex_search(said, m, std::regex("\\((-?[0-9.]+), (-?[0-9.]+)\\)处"));
      EXPECT_EQ(named, !kept) << said;
      if (named) {
        const Pt at{std::stod(m[1]), std::stod(m[2])};
        EXPECT_LT(segfaces::Dist(at, segfaces::NearestOnMoved(0, at)), 0.001) << said;
      }
    }
  }
  // The fallen face was fed to the angle that narrows the part.
  EXPECT_NE(narrowing, 0);
}

}  // namespace
