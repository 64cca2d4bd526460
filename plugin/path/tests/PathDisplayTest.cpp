/*
 * Checks what a path shows and how it behaves as an entity in a drawing. The listing tests capture
 * the text that list prints and compare it with a fixed layout; the drawing tests record the
 * primitives from worldDraw and look at their order, colours and points. The editing tests start
 * from the path that MakeFullPath builds and compare its known coordinates before and after a
 * transform, copy, grip move, explode, extents or snap request.
 */
#include <cmath>
#include <cstring>

#include "plugin/path/tests/PathTestUtil.h"

namespace {

class PathDisplay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterPathClasses(); }
};

// ---- list ----

TEST_F(PathDisplay, ListPrintsTheSettingsCutsSyncPointsAndTracks) {
  CAcDbPath p;
  p.m_bTrackOK = true;
  p.SetPtStart(AcGePoint3d(1, 2, 0));
  p.SetPtCutIn(AcGePoint3d(3.5, 4, 0));
  p.m_ptEnd.set(-1, 0.25, 0);
  p.m_GY_nOffsetType = 1;
  // The sign does not appear in the listing: -2.0 is printed as a tab of 2.000000mm.
  p.m_GY_doTaiJie = -2.0;
  p.m_GY_bPauseBeforeTaiJie = true;
  p.m_GY_bPauseAfterTaiJie = false;
  // This is the index of the last cut, not a count, so 1 makes the listing print two blocks, from
  // records 0 and 1.
  p.m_GY_nTimes = 1;
  // The listing cuts the fraction off and does not round: 123.9 is printed as 123.
  p.m_GY_oTrackParam1.m_doLimitSpeed = 123.9;
  // The channel code is printed as eight binary digits, lowest bit first, so 5 appears as
  // 10100000.
  p.m_GY_oTrackParam1.m_dwHFChannelCode = 5;
  p.m_GY_oTrackParam1.m_dwSilkForward = 4;
  p.m_GY_oTrackParam1.m_dwSilkBack = 6;
  tagAcDbPathSynPoint sp;
  sp.m_nIndex = 3;
  sp.m_pt.set(1, 2, 0);
  // The two values stand on either side of the point in the listing: 1.5 before the coordinates
  // and 2.5 after them, with the index 3 in front.
  sp.m_doValue40 = 1.5;
  sp.m_doValue48 = 2.5;
  p.m_arSynPoint.Add(sp);
  p.m_listTrack.AddTail(MakeTrack(2, 0.0, 10000));
  PrintCapture cap;
  p.list();
  const std::string expected =
      "版本:0-0019\n"
      "生成轨迹:正常\n"
      "起  点:x=1.000000,y=2.000000\n"
      "切入点:x=3.500000,y=4.000000\n"
      "终  点:x=-1.000000,y=0.250000\n"
      "补偿类型:左补偿\n"
      "支撑凸台:2.000000mm\n"
      "开始加工凸台前:暂停\n"
      "第1次加工:\n"
      "    偏 移 量 = 0.040000mm\n"
      "    脉    宽 = 119微秒\n"
      "    脉 间 距 = 7\n"
      "    组脉冲数 = 1\n"
      "    组 间 距 = 0\n"
      "    丝    速 = 1\n"
      "    前进时间 = 0秒\n"
      "    后退时间 = 0秒\n"
      "    加工限速 = 0Hz\n"
      "    跟踪调节 = 0\n"
      "    高频通道 = 11100000\n"
      "    高频电压 = 0\n"
      "    放 电 码 = 1\n\n"
      "\n"
      "第2次加工:\n"
      "    偏 移 量 = 0.020000mm\n"
      "    脉    宽 = 47微秒\n"
      "    脉 间 距 = 7\n"
      "    组脉冲数 = 1\n"
      "    组 间 距 = 0\n"
      "    丝    速 = 2\n"
      "    前进时间 = 4秒\n"
      "    后退时间 = 6秒\n"
      "    加工限速 = 123Hz\n"
      "    跟踪调节 = 0\n"
      "    高频通道 = 10100000\n"
      "    高频电压 = 0\n"
      "    放 电 码 = 2\n\n"
      "\n"
      "同步点1: (3)--- [1.5](1.000, 2.000)[2.5]\n"
      "\n---------------------CAcDbTrack-----------------------------"
      "\nLine 000000: 10000"
      "\nLine 000001: 10100";
  // The text common to entities comes first, so the path's own lines are expected directly after
  // it.
  EXPECT_EQ(cap.text, CommonListing(p) + expected);
}

TEST_F(PathDisplay, ListOfAFailedPathWithoutTab) {
  struct Case {
    int offsetType;
    double tab;
    const char* sideLine;
  };
  // Both tab sizes, -0.05 and 0.0999, are listed as no tab at all, so very small sizes of either
  // sign count as none.
  for (const Case& c : {Case{0, -0.05, "补偿类型:没有补偿\n"}, Case{2, 0.0999, "补偿类型:右补偿\n"}}) {
    CAcDbPath p;
    p.m_GY_nOffsetType = c.offsetType;
    p.m_GY_doTaiJie = c.tab;
    PrintCapture cap;
    p.list();
    const std::string head = CommonListing(p) +
                             "版本:0-0019\n"
                             "生成轨迹:错误,请重新设置轨迹参数\n"
                             "起  点:x=0.000000,y=0.000000\n"
                             "切入点:x=0.000000,y=0.000000\n"
                             "终  点:x=0.000000,y=0.000000\n" +
                             c.sideLine + "支撑凸台:无\n第1次加工:\n";
    // Only the beginning is compared, up to the heading of the first cut; the layout of a whole
    // block is covered by the test above.
    EXPECT_EQ(cap.text.substr(0, head.size()), head);
    // The cut index is left at its initial value here, so one cut block is expected and no second
    // heading.
    EXPECT_EQ(cap.text.find("第2次加工"), std::string::npos);
  }
}

// A record of an old or damaged drawing (a speed limit of 1e20 typed into an unchecked field, words
// beyond a whole number) lists each value held to the range of a whole number, never wrapped round.
TEST_F(PathDisplay, ListHoldsARecordsValuesToWholeNumbersWithoutWrapping) {
  struct Case {
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*set)(CTrackParam&);
    const char* listed;
  };
  // The largest 32-bit whole number is 2147483647. 4294967296 is 2 to the power 32, which would
  // wrap to 0, and 0x80000000 is one above the limit, which would wrap to -2147483648. Both must
  // stop at the maximum. A value in range, such as -1, is kept, and a NaN is listed as 0.
  const Case cases[] = {
      {[](CTrackParam& r) { r.m_doLimitSpeed = 1e20; }, "    加工限速 = 2147483647Hz\n"},
      {[](CTrackParam& r) { r.m_doLimitSpeed = 4294967296.0; }, "    加工限速 = 2147483647Hz\n"},
      {[](CTrackParam& r) { r.m_doLimitSpeed = -1.0; }, "    加工限速 = -1Hz\n"},
      {[](CTrackParam& r) { r.m_doLimitSpeed = std::nan(""); }, "    加工限速 = 0Hz\n"},
      {[](CTrackParam& r) { r.m_dwPulseWidth = 0xFFFFFFFFu; }, "    脉    宽 = 2147483647微秒\n"},
      {[](CTrackParam& r) { r.m_dwPulseInterval = 0xFFFFFFFFu; }, "    脉 间 距 = 2147483647\n"},
      {[](CTrackParam& r) { r.m_dwPulse_GroupWidth = 0x7FFFFFFFu; }, "    组脉冲数 = 2147483647\n"},
      {[](CTrackParam& r) { r.m_dwVFSpeed = 0x80000000u; }, "    跟踪调节 = 2147483647\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listed);
    CAcDbPath p;
    c.set(p.m_GY_oTrackParam0);
    PrintCapture cap;
    p.list();
    EXPECT_NE(cap.text.find(c.listed), std::string::npos) << cap.text;
    // Looks for the wrapped value anywhere in the listing, not just on the line of the field that
    // was set.
    EXPECT_EQ(cap.text.find("= -2147483648"), std::string::npos) << cap.text;
  }
}

// ---- world draw ----

std::vector<KesGiPrimitive> Draw(CAcDbPath& p) {
  // A new recorder for each call, so the returned list holds one drawing and nothing from an
  // earlier call.
  KesGiRecorder rec;
  EXPECT_TRUE(p.worldDraw(&rec));
  return rec.primitives();
}

TEST_F(PathDisplay, DrawsContourInGreenAndNoArrowWithoutTracks) {
  CAcDbPath p;
  p.AddCurve(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)), true);
  p.SetPtStart(AcGePoint3d(-5, 0, 0));
  p.SetPtCutIn(AcGePoint3d(0, 0, 0));
  std::vector<KesGiPrimitive> prims = Draw(p);
  // The start and cut-in points are set, but outside the preview they add nothing: the contour
  // line is the single primitive.
  ASSERT_EQ(prims.size(), 1u);
  EXPECT_EQ(prims[0].color, 3);
  // While the points are placed: the magenta lead line from the entry point to the start, last.
  p.m_bPreview = true;
  p.m_listPause.AddTail(new CNode_Pause);  // would be drawn after the lead line: must not be
  prims = Draw(p);
  ASSERT_EQ(prims.size(), 2u);
  EXPECT_EQ(prims[1].color, 6);
  ASSERT_EQ(prims[1].points.size(), 2u);
  EXPECT_TRUE(prims[1].points[0] == AcGePoint3d(0, 0, 0));
  EXPECT_TRUE(prims[1].points[1] == AcGePoint3d(-5, 0, 0));
}

TEST_F(PathDisplay, DrawsDryRunsGreyArrowMarksAndLabel) {
  CAcDbPath p;
  p.m_listTrack.AddTail(MakeTrack(2, 0.0, 10000));
  CAcDbTrack* dry = MakeTrack(2, 1.0, 10000);
  // The dry run sits between two ordinary passes, so the colours must change to grey and back
  // again, which a colour set once and kept would not do.
  dry->m_oParam.m_dwDryRun = 1;
  p.m_listTrack.AddTail(dry);
  p.m_listTrack.AddTail(MakeTrack(2, 2.0, 10000));
  // The time waits are parallel arrays: entry i of the X, Y and value arrays together describe one
  // mark, so the three must grow together.
  p.m_arTimeWaitX.Add(3.0);
  p.m_arTimeWaitY.Add(4.0);
  p.m_arTimeWaitValue.Add(100);
  p.m_ptArrow.set(5, 5, 0);
  p.m_vecArrow.set(0, 3, 0);  // normalised while drawing
  CNode_Pause* pause = new CNode_Pause;
  pause->m_ptNode.set(7, 8, 0);
  p.m_listPause.AddTail(pause);
  p.m_GY_doOffset = 0.125;
  p.SetPtStart(AcGePoint3d(-5, -6, 0));
  // Called after the offset and the start point are set, because the label is expected to show the
  // one, 0.125, at the position of the other.
  p.BuildTipLabel();
  std::vector<KesGiPrimitive> prims = Draw(p);

  // The time-wait square: closed, five points, side 0.1 around (3, 4).
  ASSERT_GE(prims.size(), 1u);
  ASSERT_EQ(prims[0].points.size(), 5u);
  EXPECT_EQ(prims[0].color, 0);
  EXPECT_TRUE(prims[0].points[0] == prims[0].points[4]);
  for (const AcGePoint3d& q : prims[0].points) {
    // A square of side 0.1 has its corners 0.05 from the centre in x and in y, on either side,
    // hence the absolute values.
    EXPECT_NEAR(std::fabs(q.x - 3.0), 0.05, 1e-12);
    EXPECT_NEAR(std::fabs(q.y - 4.0), 0.05, 1e-12);
  }
  // Passes: 6, 250 for the dry run, 6 again.
  std::vector<int> passColours;
  for (const KesGiPrimitive& pr : prims)
    if (pr.color == 6 || pr.color == 250) passColours.push_back(pr.color);
  EXPECT_EQ(passColours, (std::vector<int>{6, 250, 6}));
  // The arrow: a unit shaft and two barbs ending at the tip, in red.
  std::vector<KesGiPrimitive> arrow;
  for (const KesGiPrimitive& pr : prims)
    if (pr.color == 10) arrow.push_back(pr);
  ASSERT_EQ(arrow.size(), 3u);
  // The base (5, 5) plus the direction reduced to length 1. The stored vector is 3 long, so
  // without that step the tip would lie at (5, 8).
  const AcGePoint3d tip(5, 6, 0);
  EXPECT_TRUE(arrow[0].points[0] == AcGePoint3d(5, 5, 0));
  for (const KesGiPrimitive& a : arrow) EXPECT_TRUE(a.points[1].isEqualTo(tip));
  // Each barb starts 0.4 back from the tip and 0.2 to one side, about 0.447 away from it. The two
  // barb starts are therefore 2 * 0.2 = 0.4 apart.
  EXPECT_NEAR(arrow[1].points[0].distanceTo(tip), std::sqrt(0.4 * 0.4 + 0.2 * 0.2), 1e-12);
  EXPECT_NEAR(arrow[1].points[0].distanceTo(arrow[2].points[0]), 0.4, 1e-12);
  // Drawing writes the shortened vector back into the path, so worldDraw changes the object it
  // draws.
  EXPECT_NEAR(p.m_vecArrow.length(), 1.0, 1e-12);
  // The pause circle and the compensation label.
  bool circle = false, label = false;
  for (const KesGiPrimitive& pr : prims) {
    if (pr.kind == KesGiPrimitive::kCircle) {
      circle = true;
      EXPECT_EQ(pr.color, 2);
      EXPECT_EQ(pr.radius, 0.05);
      EXPECT_TRUE(pr.center == AcGePoint3d(7, 8, 0));
    }
    if (pr.kind == KesGiPrimitive::kText) {
      label = true;
      EXPECT_EQ(pr.text, "0.125");
      EXPECT_TRUE(pr.center == AcGePoint3d(-5, -6, 0));
    }
  }
  EXPECT_TRUE(circle);
  EXPECT_TRUE(label);
  // Switching the flag off must remove the label even though it has already been built.
  p.m_bDisTipInPath = false;
  for (const KesGiPrimitive& pr : Draw(p)) EXPECT_NE(pr.kind, KesGiPrimitive::kText);
}

// ---- host editing ----

TEST_F(PathDisplay, TransformMovesEverythingTheGeneratorLeft) {
  std::unique_ptr<CAcDbPath> p(MakeFullPath());
  p->BuildTipLabel();
  AcGeMatrix3d rot;
  rot.setToRotation(3.14159265358979323846 / 2, AcGeVector3d::kZAxis, AcGePoint3d(0, 0, 0));
  AcGeMatrix3d move;
  move.setToTranslation(AcGeVector3d(10, 5, 0));
  // The right-hand matrix acts first: a quarter turn about the origin, then the shift. A point (x,
  // y) ends at (10 - y, 5 + x), so the start (-5, -6) moves to (16, 0). The arrow is a direction,
  // so it turns but takes no part in the shift.
  const AcGeMatrix3d m = move * rot;
  auto moved = [&](double x, double y) {
    AcGePoint3d q(x, y, 0);
    return q.transformBy(m);
  };
  ASSERT_EQ(p->transformBy(m), Acad::eOk);
  EXPECT_TRUE(p->m_ptStart.isEqualTo(moved(-5, -6)));
  EXPECT_TRUE(p->m_ptArrow.isEqualTo(moved(1, 1)));
  EXPECT_TRUE(p->m_arSynPoint[0].m_pt.isEqualTo(moved(1, 2)));
  // The arrow keeps pointing along the path and the time-wait marks stay on it.
  EXPECT_TRUE(p->m_vecArrow.isEqualTo(AcGeVector3d(-2, 0, 0)));
  // Time waits are stored twice, as bare coordinate arrays and as list nodes, and a transform has
  // to move both or the two would disagree.
  EXPECT_TRUE(AcGePoint3d(p->m_arTimeWaitX[0], p->m_arTimeWaitY[0], 0).isEqualTo(moved(3, 4)));
  const CNode_TimeWait* tw = p->m_listTimeWait.GetHead();
  EXPECT_TRUE(tw->m_ptNode.isEqualTo(moved(3, 4)));
  const CNode_ClearAngle* ca = p->m_listClearAngle.GetHead();
  EXPECT_TRUE(ca->m_ptNode.isEqualTo(moved(10, 0)));
  const COffsetNode_Angle* an = p->m_listOffsetNodeAngle.GetHead();
  // This node keeps x and y as separate numbers and not as a point, so they have to be transformed
  // together: after a turn, the new x depends on the old y.
  EXPECT_TRUE(AcGePoint3d(an->m_dPosX, an->m_dPosY, 0).isEqualTo(moved(7, 8)));
  AcGePoint3d v;
  p->m_listTrack.GetHead()->m_oPolyline.getPointAt(2, v);
  EXPECT_TRUE(v.isEqualTo(moved(20, 0)));
  AcGePoint3d s;
  p->m_listGraftCurve[0].GetHead()->getStartPoint(s);
  EXPECT_TRUE(s.isEqualTo(moved(0, 9)));
}

TEST_F(PathDisplay, TransformedCopyIsARealCopy) {
  std::unique_ptr<CAcDbPath> p(MakeFullPath());
  AcGeMatrix3d move;
  move.setToTranslation(AcGeVector3d(1, 2, 0));
  AcDbEntity* ent = nullptr;
  const Acad::ErrorStatus es = p->getTransformedCopy(move, ent);
  EXPECT_EQ(es, Acad::eOk);  // the host stand-in copies custom entities through their filers
  if (es == Acad::eOk) {
    ASSERT_NE(ent, nullptr);
    CAcDbPath* copy = static_cast<CAcDbPath*>(ent);
    // Confirms the exact class after the cast above, before members that belong to a path are read
    // through the pointer.
    ASSERT_EQ(copy->isA(), CAcDbPath::desc());
    EXPECT_TRUE(copy->m_ptStart.isEqualTo(AcGePoint3d(-4, -4, 0)));
    EXPECT_TRUE(p->m_ptStart.isEqualTo(AcGePoint3d(-5, -6, 0)));  // the source stays
    EXPECT_EQ(copy->m_listTrack.GetCount(), 2);
    // The copy belongs to the caller, so the test has to delete it.
    delete ent;
  } else {
    EXPECT_EQ(ent, nullptr);  // refused: never success without a copy
  }
}

TEST_F(PathDisplay, GripsAreThePathPointsAndDraggingThemLeavesTheTracks) {
  std::unique_ptr<CAcDbPath> p(MakeFullPath());
  AcGePoint3dArray grips;
  AcDbIntArray modes, ids;
  ASSERT_EQ(p->getGripPoints(grips, modes, ids), Acad::eOk);
  ASSERT_EQ(grips.length(), 4);
  EXPECT_TRUE(grips[0] == p->m_ptStart);
  EXPECT_TRUE(grips[1] == p->m_ptCutIn);
  EXPECT_TRUE(grips[2] == p->m_ptEnd);
  // The fourth grip is the synchronisation point, which MakeFullPath places at (1, 2).
  EXPECT_TRUE(grips[3] == AcGePoint3d(1, 2, 0));
  AcDbIntArray indices;
  indices.append(0);
  indices.append(1);
  // The filed bytes stand for the stored state of the path, so comparing them before and after
  // catches a change in values the test does not name.
  std::vector<uint8_t> before = FileOut(*p);
  // Moving a grip alone would part the path points from the tracks made from them, so the request
  // is declined and nothing moves.
  EXPECT_EQ(p->moveGripPointsAt(indices, AcGeVector3d(3, 3, 0)), Acad::eNotApplicable);
  EXPECT_EQ(FileOut(*p), before);  // no track vertex, no path point moved
}

TEST_F(PathDisplay, ExplodeEndPointAndExtents) {
  std::unique_ptr<CAcDbPath> p(MakeFullPath());
  AcDbVoidPtrArray parts;
  ASSERT_EQ(p->explode(parts), Acad::eOk);
  // The two tracks come first, as polylines, and the start point follows them as a point entity.
  ASSERT_EQ(parts.length(), 4);
  EXPECT_NE(AcDbPolyline::cast(static_cast<AcRxObject*>(parts[0])), nullptr);
  EXPECT_NE(AcDbPolyline::cast(static_cast<AcRxObject*>(parts[1])), nullptr);
  AcDbPoint* start = AcDbPoint::cast(static_cast<AcRxObject*>(parts[2]));
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(start->position() == p->m_ptStart);
  // The exploded parts belong to the caller, and the array holds bare pointers, so each is deleted
  // through its base class.
  for (int i = 0; i < parts.length(); ++i) delete static_cast<AcRxObject*>(parts[i]);

  // The last contour curve runs backwards: the contour ends at its start point.
  AcGePoint3d end;
  ASSERT_EQ(p->getEndPoint(end), Acad::eOk);
  EXPECT_TRUE(end == AcGePoint3d(0, 20, 0));
  CAcDbPath empty;
  EXPECT_EQ(empty.getEndPoint(end), Acad::eInvalidInput);

  AcDbExtents ext;
  ASSERT_EQ(p->getGeomExtents(ext), Acad::eOk);
  EXPECT_TRUE(ext.minPoint().isEqualTo(AcGePoint3d(0, 0, 0)));
  // The start point at (-5, -6) and the contour end at (0, 20) lie outside this box, which shows
  // that neither widens it.
  EXPECT_TRUE(ext.maxPoint().isEqualTo(AcGePoint3d(30, 1, 0)));  // the tracks only
}

TEST_F(PathDisplay, SnapsFollowTheSnapFlags) {
  std::unique_ptr<CAcDbPath> p(MakeFullPath());
  // Counts the end-point snaps of the path as it stands, so clearing one flag between calls shows
  // that flag's share as the difference.
  auto count = [&]() {
    AcGePoint3dArray snaps;
    AcDbIntArray ids;
    p->getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, ids, AcGeMatrix3d());
    return snaps.length();
  };
  const int all = count();
  p->m_bOsnapTrack = false;
  const int noTracks = count();
  p->m_bOsnapContour = false;
  const int subPathsOnly = count();
  EXPECT_GT(all, noTracks);
  EXPECT_GT(noTracks, subPathsOnly);
  // Sub-path curves always snap: 4 lines (2 corner-clearing slots with 1 + 2, 1 graft), 2 ends each.
  EXPECT_EQ(subPathsOnly, 8);
}

}  // namespace
