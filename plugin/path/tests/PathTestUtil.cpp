/*
 * Builds fully populated path objects of three classes and compares two such objects with
 * GoogleTest checks. Each Make function returns a raw pointer to a new object that the caller has
 * to own, and each has a matching Expect function that walks the same fields, lists and tracks.
 * MakeNewTaperPath starts from the object that MakeTaperPath builds, so a change to the older
 * sample also changes the newer one. A value set in a builder is noticed only if the matching
 * comparer looks at it, so the two are extended together. In ExpectSameFiledContent the argument
 * order matters, because the tracks of b are held to a fixed record version.
 */
#include "plugin/path/tests/PathTestUtil.h"

#include <cstring>
#include <memory>

namespace {
// Appends one line and one flag, so the two lists stay parallel: flag i belongs to curve i. The
// line rises by 1 over a run of 5, so y = 2 gives (0, 2) to (5, 3). A different y for each call
// makes a curve that lands in the wrong slot or order visible. The lists receive the only pointers
// to the new objects.
CCurvePtrList& AddSlotLine(CCurvePtrList& curves, CBoolPtrList& flags, double y, bool forward) {
  curves.AddTail(new AcDbLine(AcGePoint3d(0, y, 0), AcGePoint3d(5, y + 1, 0)));
  flags.AddTail(new bool(forward));
  return curves;
}
}  // namespace

// Fills the fields with mostly nondefault-looking, differing values, so that a field which is
// dropped or swapped when the path is copied or stored shows up in ExpectSameFiledContent. The
// caller owns the result.
CAcDbPath* MakeFullPath() {
  CAcDbPath* p = new CAcDbPath;
  p->m_bHeadFlag = true;
  p->m_ptStart.set(-5, -6, 0);
  p->m_ptCutIn.set(0, -1, 0);
  p->m_ptEnd.set(-5, -6.5, 0);
  p->m_bTrackOK = true;
  p->m_GY_nTimes = 2;
  p->m_GY_bPauseBeforeTaiJie = false;
  p->m_GY_doTaiJie = 2.5;
  p->m_GY_nOffsetType = 2;
  p->m_GY_oTrackParam1.m_dwSilkBack = 42;
  std::strcpy(p->m_GY_oTrackParam6.m_szRemark, "remark");
  p->m_GY_bIsNeiKong = true;
  p->m_GY_doOverCut = 0.3;
  p->m_GY_doExtra = -0.004;
  p->m_GY_bTaiJieOneTime = 0;
  p->m_GY_doOffsetOfTaiJie = 0.07;
  tagAcDbPathSynPoint sp;
  sp.m_nIndex = 3;
  sp.m_pt.set(1, 2, 0);
  sp.m_doValue40 = 1.5;
  sp.m_doValue48 = 2.5;
  // A nonzero byte at index 79 lets the whole-struct memcmp in ExpectSameFiledContent notice a
  // record whose later bytes were lost.
  sp.m_byRest[79] = 9;
  p->m_arSynPoint.Add(sp);
  p->m_doSynAngleStart = 0.1;
  p->m_doSynAngleEnd = 0.2;
  p->m_GY_nClearAngle = 3;
  p->m_GY_doTaiJiePause = 0.4;
  // The three arrays are parallel: entry i of each describes one wait, here 1500 at (3, 4). The
  // same wait is entered again as a node in m_listTimeWait below.
  p->m_arTimeWaitX.Add(3.0);
  p->m_arTimeWaitY.Add(4.0);
  p->m_arTimeWaitValue.Add(1500);
  p->m_GY_doOffset = 0.125;
  p->m_GY_doZoomOffset = 0.01;
  p->m_bIsOpenShape = 1;
  COffsetNode_Angle* an = new COffsetNode_Angle;
  an->m_nID = 10100;
  an->m_dPosX = 7;
  an->m_dPosY = 8;
  p->m_listOffsetNodeAngle.AddTail(an);
  p->m_ptArrow.set(1, 1, 0);
  p->m_vecArrow.set(0, 2, 0);
  p->m_nTechnicType = 1;
  p->m_nLeadPathType = 2;
  p->m_nLeadPath_Right = 0;
  p->m_doLeadPath_Length = 6;
  p->m_doLeadPath_Angle = 0.5;
  p->m_doLeadPath_Radius = 7;
  // The special nodes sit on the first contour line, which runs from (0, 0) to (40, 0): this one
  // at x = 10, the pause and wire change together at 20, the graft at 30.
  CNode_ClearAngle* ca = new CNode_ClearAngle;
  ca->m_ptNode.set(10, 0, 0);
  ca->m_nType = 4;
  // A plain integer, not the address of an entity created here, so nothing may follow it as a
  // pointer.
  ca->m_pEntIn = 0x1234;
  p->m_listClearAngle.AddTail(ca);
  // Counts the curve slots in use, not the nodes: m_listClearAngle holds one node, while slots 0
  // and 1 are filled below. The comparer loops up to this count, so a slot beyond it would go
  // unchecked.
  p->m_nClearAngleCount = 2;
  AddSlotLine(p->m_listClearAngleCurve[0], p->m_listClearAngleDir[0], 1, true);
  // Slot 1 gets two lines with opposite flags, so both the order inside a slot and the split
  // between slots can be checked.
  AddSlotLine(p->m_listClearAngleCurve[1], p->m_listClearAngleDir[1], 2, false);
  AddSlotLine(p->m_listClearAngleCurve[1], p->m_listClearAngleDir[1], 3, true);
  CNode_Pause* pa = new CNode_Pause;
  pa->m_ptNode.set(20, 0, 0);
  pa->m_bForWireChange = 1;
  p->m_listPause.AddTail(pa);
  CNode_WireChange* wc = new CNode_WireChange;
  wc->m_ptNode.set(20, 0, 0);
  wc->m_oTrackParam.m_dwBM0 = 77;
  p->m_listWireChange.AddTail(wc);
  p->m_nWireChangeCount = 1;
  CNode_TimeWait* tw = new CNode_TimeWait;
  tw->m_ptNode.set(3, 4, 0);
  tw->m_nWaitValue = 1500;
  p->m_listTimeWait.AddTail(tw);
  p->m_nTimeWaitCount = 1;
  p->m_nNewPathType = 1;
  p->m_bClockWise = true;
  p->m_bAddPath_ChangeTimes = true;
  p->m_doLength_AddPath_ChangeTimes = 0.2;
  CNode_Graft* gr = new CNode_Graft;
  gr->m_ptNode.set(30, 0, 0);
  p->m_listGraft.AddTail(gr);
  p->m_nGraftCount = 1;
  AddSlotLine(p->m_listGraftCurve[0], p->m_listGraftDir[0], 9, true);
  p->m_nType_DXDB = 2;
  p->m_bIs3Bit = true;
  p->m_bDisTipInPath = false;
  // The contour is a chain with its left side open. The first line ends at (40, 0). The arc has
  // centre (40, 10) and radius 10, so it runs from (40, 0) at -90 degrees to (40, 20) at +90
  // degrees.
  p->AddCurve(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(40, 0, 0)), true);
  p->AddCurve(new AcDbArc(AcGePoint3d(40, 10, 0), 10.0, -3.14159265358979323846 / 2, 3.14159265358979323846 / 2), true);
  // This line is stored from (0, 20) to (40, 20), against the run of the chain, which arrives at
  // (40, 20) from the arc. That is why its flag is false while the other two are true.
  p->AddCurve(new AcDbLine(AcGePoint3d(0, 20, 0), AcGePoint3d(40, 20, 0)), false);
  CAcDbTrack* t1 = MakeTrack(3, 0.0, 10000);
  t1->m_oParam.m_dwVersion = 1;  // element ids are filed only for version-1 records
  p->m_listTrack.AddTail(t1);
  // The second track is built from other arguments and carries its own number and marks, so tracks
  // that come back in the wrong order do not match.
  CAcDbTrack* t2 = MakeTrack(4, 1.0, 10000);
  t2->m_oParam.m_dwDryRun = 1;
  t2->m_nTrackNo = 1;
  t2->m_bWireChangeTrack = 1;
  t2->m_byMark10 = 4;
  p->m_listTrack.AddTail(t2);
  return p;
}

namespace {
// Compares two lists node by node over the first N bytes of each node. N cannot be deduced and has
// to be given by the caller, and it must not exceed the size of the node type. The bytes are
// compared raw, so a pointer inside that range would be compared as an address.
template <typename ListT, size_t N>
void ExpectSameNodes(const ListT& a, const ListT& b, const char* what) {
  // The counts must agree first, because the loop tests only pa and would step b past its end if b
  // were shorter. A fatal check returns from this helper only; the calling comparer carries on
  // with its next field.
  ASSERT_EQ(a.GetCount(), b.GetCount()) << what;
  POSITION pa = a.GetHeadPosition(), pb = b.GetHeadPosition();
  while (pa) EXPECT_EQ(std::memcmp(a.GetNext(pa), b.GetNext(pb), N), 0) << what;
}

// Treats two curves as the same when their class, start point and end point agree. The stored
// direction flags are separate and are checked by ExpectSameFlags.
void ExpectSameCurves(const CCurvePtrList& a, const CCurvePtrList& b) {
  ASSERT_EQ(a.GetCount(), b.GetCount());
  POSITION pa = a.GetHeadPosition(), pb = b.GetHeadPosition();
  while (pa) {
    const AcDbCurve* ca = a.GetNext(pa);
    const AcDbCurve* cb = b.GetNext(pb);
    // Compares class descriptors by address, which works because isA returns the one descriptor
    // registered for the class.
    EXPECT_EQ(ca->isA(), cb->isA());
    AcGePoint3d sa, sb, ea, eb;
    ca->getStartPoint(sa);
    cb->getStartPoint(sb);
    ca->getEndPoint(ea);
    cb->getEndPoint(eb);
    EXPECT_TRUE(sa.isEqualTo(sb)) << ca->isA()->name();
    EXPECT_TRUE(ea.isEqualTo(eb)) << ca->isA()->name();
  }
}

// Compares the pointed-to values, since the two lists hold separately allocated bools whose
// addresses differ even when the contents agree.
void ExpectSameFlags(const CBoolPtrList& a, const CBoolPtrList& b) {
  ASSERT_EQ(a.GetCount(), b.GetCount());
  POSITION pa = a.GetHeadPosition(), pb = b.GetHeadPosition();
  while (pa) EXPECT_EQ(*a.GetNext(pa), *b.GetNext(pb));
}
}  // namespace

// Checks b, the path that has been stored and read back, against the original a. Most mismatches
// are reported and the walk goes on, but a fatal size check in this body ends it, since the loops
// index b with sizes taken from a.
void ExpectSameFiledContent(const CAcDbPath& a, const CAcDbPath& b) {
  EXPECT_EQ(a.m_bHeadFlag, b.m_bHeadFlag);
  EXPECT_TRUE(a.m_ptStart == b.m_ptStart);
  EXPECT_TRUE(a.m_ptCutIn == b.m_ptCutIn);
  EXPECT_TRUE(a.m_ptEnd == b.m_ptEnd);
  EXPECT_EQ(a.m_bTrackOK, b.m_bTrackOK);
  EXPECT_EQ(a.m_GY_nTimes, b.m_GY_nTimes);
  EXPECT_EQ(a.m_GY_bPauseBeforeTaiJie, b.m_GY_bPauseBeforeTaiJie);
  EXPECT_EQ(a.m_GY_bPauseAfterTaiJie, b.m_GY_bPauseAfterTaiJie);
  EXPECT_EQ(a.m_GY_doTaiJie, b.m_GY_doTaiJie);
  EXPECT_EQ(a.m_GY_nOffsetType, b.m_GY_nOffsetType);
  // Compares each cut's parameter record as raw bytes, so the values set in single records by
  // MakeFullPath are covered without naming them. The cut index k is printed on a mismatch.
  for (int k = 0; k < CAcDbPath::kMaxCuts; ++k)
    EXPECT_EQ(std::memcmp(a.TrackParam(k).Bytes(), b.TrackParam(k).Bytes(), sizeof(CTrackParam)), 0) << k;
  EXPECT_EQ(a.m_GY_bIsNeiKong, b.m_GY_bIsNeiKong);
  EXPECT_EQ(a.m_GY_doOverCut, b.m_GY_doOverCut);
  EXPECT_EQ(a.m_GY_doExtra, b.m_GY_doExtra);
  EXPECT_EQ(a.m_GY_bTaiJieOneTime, b.m_GY_bTaiJieOneTime);
  EXPECT_EQ(a.m_GY_doOffsetOfTaiJie, b.m_GY_doOffsetOfTaiJie);
  ASSERT_EQ(a.m_arSynPoint.GetSize(), b.m_arSynPoint.GetSize());
  for (int i = 0; i < a.m_arSynPoint.GetSize(); ++i)
    EXPECT_EQ(std::memcmp(&a.m_arSynPoint[i], &b.m_arSynPoint[i], sizeof(tagAcDbPathSynPoint)), 0);
  EXPECT_EQ(a.m_doSynAngleStart, b.m_doSynAngleStart);
  EXPECT_EQ(a.m_doSynAngleEnd, b.m_doSynAngleEnd);
  EXPECT_EQ(a.m_GY_nClearAngle, b.m_GY_nClearAngle);
  EXPECT_EQ(a.m_GY_doTaiJiePause, b.m_GY_doTaiJiePause);
  // Only the X array's size is checked. The Y and value arrays are indexed with it, so they must
  // be at least as long as X in both paths.
  ASSERT_EQ(a.m_arTimeWaitX.GetSize(), b.m_arTimeWaitX.GetSize());
  for (int i = 0; i < a.m_arTimeWaitX.GetSize(); ++i) {
    EXPECT_EQ(a.m_arTimeWaitX[i], b.m_arTimeWaitX[i]);
    EXPECT_EQ(a.m_arTimeWaitY[i], b.m_arTimeWaitY[i]);
    EXPECT_EQ(a.m_arTimeWaitValue[i], b.m_arTimeWaitValue[i]);
  }
  EXPECT_EQ(a.m_GY_doOffset, b.m_GY_doOffset);
  EXPECT_EQ(a.m_GY_doZoomOffset, b.m_GY_doZoomOffset);
  EXPECT_EQ(a.m_bIsOpenShape, b.m_bIsOpenShape);
  // The byte count is written out for each node type instead of being taken from sizeof, so if the
  // part of a node that should match changes, the number here has to be changed by hand.
  ExpectSameNodes<COffsetNodeAnglePtrList, 56>(a.m_listOffsetNodeAngle, b.m_listOffsetNodeAngle, "angle nodes");
  EXPECT_TRUE(a.m_ptArrow == b.m_ptArrow);
  EXPECT_TRUE(a.m_vecArrow == b.m_vecArrow);
  EXPECT_EQ(a.m_nTechnicType, b.m_nTechnicType);
  EXPECT_EQ(a.m_nLeadPathType, b.m_nLeadPathType);
  EXPECT_EQ(a.m_nLeadPath_Right, b.m_nLeadPath_Right);
  EXPECT_EQ(a.m_doLeadPath_Length, b.m_doLeadPath_Length);
  EXPECT_EQ(a.m_doLeadPath_Angle, b.m_doLeadPath_Angle);
  EXPECT_EQ(a.m_doLeadPath_Radius, b.m_doLeadPath_Radius);
  EXPECT_EQ(a.m_nClearAngleCount, b.m_nClearAngleCount);
  ExpectSameNodes<CClearAngleNodeList, 640>(a.m_listClearAngle, b.m_listClearAngle, "clear angle");
  // The bound comes from a, so its count must stay within the number of slots the arrays have.
  // With the sample path, slot 0 compares one line and slot 1 compares two.
  for (int i = 0; i < a.m_nClearAngleCount; ++i) {
    ExpectSameCurves(a.m_listClearAngleCurve[i], b.m_listClearAngleCurve[i]);
    ExpectSameFlags(a.m_listClearAngleDir[i], b.m_listClearAngleDir[i]);
  }
  ExpectSameNodes<CPauseNodeList, 80>(a.m_listPause, b.m_listPause, "pause");
  ExpectSameNodes<CWireChangeNodeList, 664>(a.m_listWireChange, b.m_listWireChange, "wire change");
  EXPECT_EQ(a.m_nWireChangeCount, b.m_nWireChangeCount);
  ExpectSameNodes<CTimeWaitNodeList, 80>(a.m_listTimeWait, b.m_listTimeWait, "time wait");
  EXPECT_EQ(a.m_nTimeWaitCount, b.m_nTimeWaitCount);
  EXPECT_EQ(a.m_nNewPathType, b.m_nNewPathType);
  EXPECT_EQ(a.m_bClockWise, b.m_bClockWise);
  EXPECT_EQ(a.m_bAddPath_ChangeTimes, b.m_bAddPath_ChangeTimes);
  EXPECT_EQ(a.m_doLength_AddPath_ChangeTimes, b.m_doLength_AddPath_ChangeTimes);
  EXPECT_EQ(a.m_nGraftCount, b.m_nGraftCount);
  ExpectSameNodes<CGraftNodeList, 592>(a.m_listGraft, b.m_listGraft, "graft");
  for (int i = 0; i < a.m_nGraftCount; ++i) {
    ExpectSameCurves(a.m_listGraftCurve[i], b.m_listGraftCurve[i]);
    ExpectSameFlags(a.m_listGraftDir[i], b.m_listGraftDir[i]);
  }
  EXPECT_EQ(a.m_nType_DXDB, b.m_nType_DXDB);
  EXPECT_EQ(a.m_bIs3Bit, b.m_bIs3Bit);
  EXPECT_EQ(a.m_bDisTipInPath, b.m_bDisTipInPath);
  ExpectSameCurves(a.m_listCurve, b.m_listCurve);
  // Directions are parallel to m_listCurve, so this completes the contour check above: the sample
  // gives true, true, false.
  ASSERT_EQ(a.m_arDirection.GetSize(), b.m_arDirection.GetSize());
  for (int i = 0; i < a.m_arDirection.GetSize(); ++i) EXPECT_EQ(a.m_arDirection[i], b.m_arDirection[i]);
  ASSERT_EQ(a.m_listTrack.GetCount(), b.m_listTrack.GetCount());
  POSITION pa = a.m_listTrack.GetHeadPosition(), pb = b.m_listTrack.GetHeadPosition();
  while (pa) {
    const CAcDbTrack* ta = a.m_listTrack.GetNext(pa);
    const CAcDbTrack* tb = b.m_listTrack.GetNext(pb);
    // A filed track's record version is 3 in memory; everything else is as stored.
    EXPECT_EQ(DWORD{tb->m_oParam.m_dwVersion_KV}, 3u);
    // Works on a copy because a is const and must stay as it was. Only the version is set to 3
    // before the byte compare, so every other byte of the original record still has to match.
    CTrackParam expect = ta->m_oParam;
    expect.m_dwVersion_KV = 3;
    EXPECT_EQ(std::memcmp(expect.Bytes(), tb->m_oParam.Bytes(), sizeof(CTrackParam)), 0);
    // Guards getPointAt on tb, which is called with the vertex numbers of ta. A mismatch leaves
    // the whole function, so later tracks are not examined.
    ASSERT_EQ(ta->m_oPolyline.numVerts(), tb->m_oPolyline.numVerts());
    for (unsigned i = 0; i < ta->m_oPolyline.numVerts(); ++i) {
      AcGePoint3d va, vb;
      ta->m_oPolyline.getPointAt(i, va);
      tb->m_oPolyline.getPointAt(i, vb);
      EXPECT_TRUE(va == vb);
    }
    // Decides by the version of the original. For version 1 the ids must match one by one; for
    // other versions b must have none, even if a holds some. MakeFullPath sets version 1 on its
    // first track to reach the first branch.
    if (ta->m_oParam.m_dwVersion == 1) {
      ASSERT_EQ(ta->m_arrEntId.GetSize(), tb->m_arrEntId.GetSize());
      for (int i = 0; i < ta->m_arrEntId.GetSize(); ++i) EXPECT_EQ(ta->m_arrEntId[i], tb->m_arrEntId[i]);
    } else {
      EXPECT_EQ(tb->m_arrEntId.GetSize(), 0);
    }
    EXPECT_EQ(ta->m_nTrackNo, tb->m_nTrackNo);
    EXPECT_EQ(ta->m_bWireChangeTrack, tb->m_bWireChangeTrack);
    EXPECT_EQ(ta->m_byMark10, tb->m_byMark10);
  }
}

// Builds a path with separate lower and upper outlines, two tracks and a full set of parameters.
// The caller owns it; MakeNewTaperPath also calls it and takes over its nodes and tracks.
CAcDbPath4AxisEx* MakeTaperPath() {
  auto* p = new CAcDbPath4AxisEx;
  // Gives 0.5, 1.0, 1.5 and so on, a different value in each slot, so shifted or swapped slots are
  // caught.
  for (int i = 0; i < CAcDbPath4AxisEx::kReservedCount; ++i) p->m_doReserved[i] = 0.5 * (i + 1);
  p->m_ptStartLower.set(-5.0, 10.0);
  p->m_ptStartUpper.set(-4.0, 10.0);
  p->m_ptEndLower.set(0.0, 10.0);
  p->m_ptEndUpper.set(1.0, 10.0);
  // The lower outline is a square of side 20. The upper one is inset by 1 on every side, giving
  // side 18 from (1, 1) to (19, 19). Index i pairs a lower corner with its upper corner.
  const double lower[4][2] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
  const double upper[4][2] = {{1, 1}, {19, 1}, {19, 19}, {1, 19}};
  for (int i = 0; i < 4; ++i) {
    auto* n = new CAcDbPath4AxisNode;
    n->m_ptLower.set(lower[i][0], lower[i][1]);
    n->m_ptUpper.set(upper[i][0], upper[i][1]);
    p->m_listNode.AddTail(n);
  }
  // Two tracks that differ in machine type (0 and 1), pulse width (20 and 21) and offset. Their
  // heights and radii also differ from the m_zd_ values of the path below, so one set cannot pass
  // for the other.
  for (int k = 0; k < 2; ++k) {
    auto* t = new CAcDbTrack4Axis;
    t->m_doH1 = 300.0;
    t->m_doH2 = 70.0;
    t->m_doh = 25.0;
    t->m_doR1 = 15.5;
    t->m_doR2 = 15.5;
    t->m_nMachineType = k;
    t->m_oParam.m_dwPulseWidth = 20 + k;
    t->m_oParam.m_byPauseAtEnd = 1;
    // Uses the first three corners only and shifts them in x by -0.1 for track 0 and -0.2 for
    // track 1. The first lower point is thus (-0.1, 0, 0) or (-0.2, 0, 0). Upper points lie at z =
    // 25, equal to m_doh.
    for (int i = 0; i < 3; ++i) {
      auto* n = new CAcDbTrack4AxisNode;
      n->m_ptLower.set(lower[i][0] - 0.1 * (k + 1), lower[i][1], 0.0);
      n->m_ptUpper.set(upper[i][0] - 0.1 * (k + 1), upper[i][1], 25.0);
      t->m_listTrackPoint.AddTail(n);
    }
    p->m_listTrack.AddTail(t);
  }
  p->m_GY_nTimes = 1;
  // Pulse widths start at 10 here and at 20 in the tracks, and the offset grows by 0.01 per cut,
  // so each record can be told from its neighbours.
  for (int k = 0; k < CAcDbPath4AxisEx::kMaxCuts; ++k) {
    p->m_GY_oTrackParam[k].m_dwPulseWidth = 10 + k;
    p->m_GY_oTrackParam[k].m_doOffset = 0.01 * k;
  }
  p->m_GY_bPauseBeforeTaiJie = true;
  p->m_GY_bPauseAfterTaiJie = true;
  p->m_GY_doTaiJie = 2.5;
  p->m_GY_nOffsetType = 2;
  p->m_GY_doOffset = 0.13;
  p->m_GY_bIsNeiKong = true;
  p->m_zd_doH1 = 310.0;
  p->m_zd_doH2 = 65.0;
  p->m_zd_doh = 25.0;
  p->m_zd_doR1 = 14.0;
  p->m_zd_doR2 = 16.0;
  p->m_zd_doAngle = -1.5;
  p->m_zd_n4AxisType = 2;
  p->m_zd_nMachineType = 1;
  p->m_zd_nAngleOrRadius = 1;
  p->m_zd_nTopIsBaseLevel = 1;
  return p;
}

// Compares two older taper paths, scalars first and lists last. The fatal count checks sit in
// front of the list walks, so a difference in list length does not hide the scalar results.
void ExpectSameTaperContent(const CAcDbPath4AxisEx& a, const CAcDbPath4AxisEx& b) {
  for (int i = 0; i < CAcDbPath4AxisEx::kReservedCount; ++i) EXPECT_EQ(a.m_doReserved[i], b.m_doReserved[i]);
  EXPECT_TRUE(a.m_ptStartLower == b.m_ptStartLower);
  EXPECT_TRUE(a.m_ptStartUpper == b.m_ptStartUpper);
  EXPECT_TRUE(a.m_ptEndLower == b.m_ptEndLower);
  EXPECT_TRUE(a.m_ptEndUpper == b.m_ptEndUpper);
  EXPECT_EQ(a.m_GY_nTimes, b.m_GY_nTimes);
  for (int k = 0; k < CAcDbPath4AxisEx::kMaxCuts; ++k)
    EXPECT_EQ(std::memcmp(a.m_GY_oTrackParam[k].Bytes(), b.m_GY_oTrackParam[k].Bytes(), sizeof(CTrackParam)), 0) << k;
  EXPECT_EQ(a.m_GY_bPauseBeforeTaiJie, b.m_GY_bPauseBeforeTaiJie);
  EXPECT_EQ(a.m_GY_bPauseAfterTaiJie, b.m_GY_bPauseAfterTaiJie);
  EXPECT_EQ(a.m_GY_doTaiJie, b.m_GY_doTaiJie);
  EXPECT_EQ(a.m_GY_nOffsetType, b.m_GY_nOffsetType);
  EXPECT_EQ(a.m_GY_doOffset, b.m_GY_doOffset);
  EXPECT_EQ(a.m_GY_bIsNeiKong, b.m_GY_bIsNeiKong);
  EXPECT_EQ(a.m_zd_doH1, b.m_zd_doH1);
  EXPECT_EQ(a.m_zd_doH2, b.m_zd_doH2);
  EXPECT_EQ(a.m_zd_doh, b.m_zd_doh);
  EXPECT_EQ(a.m_zd_doR1, b.m_zd_doR1);
  EXPECT_EQ(a.m_zd_doR2, b.m_zd_doR2);
  EXPECT_EQ(a.m_zd_doAngle, b.m_zd_doAngle);
  EXPECT_EQ(a.m_zd_n4AxisType, b.m_zd_n4AxisType);
  EXPECT_EQ(a.m_zd_nMachineType, b.m_zd_nMachineType);
  EXPECT_EQ(a.m_zd_nAngleOrRadius, b.m_zd_nAngleOrRadius);
  EXPECT_EQ(a.m_zd_nTopIsBaseLevel, b.m_zd_nTopIsBaseLevel);
  ASSERT_EQ(a.m_listNode.GetCount(), b.m_listNode.GetCount());
  // The loop header has no step, because GetNext returns the current item and moves the position
  // on. Both positions must be advanced once per pass to keep the pairs aligned.
  for (POSITION pa = a.m_listNode.GetHeadPosition(), pb = b.m_listNode.GetHeadPosition(); pa;) {
    const CAcDbPath4AxisNode* na = a.m_listNode.GetNext(pa);
    const CAcDbPath4AxisNode* nb = b.m_listNode.GetNext(pb);
    EXPECT_TRUE(na->m_ptUpper == nb->m_ptUpper);
    EXPECT_TRUE(na->m_ptLower == nb->m_ptLower);
  }
  ASSERT_EQ(a.m_listTrack.GetCount(), b.m_listTrack.GetCount());
  for (POSITION pa = a.m_listTrack.GetHeadPosition(), pb = b.m_listTrack.GetHeadPosition(); pa;) {
    const CAcDbTrack4Axis* ta = a.m_listTrack.GetNext(pa);
    const CAcDbTrack4Axis* tb = b.m_listTrack.GetNext(pb);
    EXPECT_EQ(ta->m_doh, tb->m_doh);
    EXPECT_EQ(ta->m_nMachineType, tb->m_nMachineType);
    // The braces make a temporary DWORD, so EXPECT_EQ binds its reference parameters to that copy
    // and not to the member inside the record.
    EXPECT_EQ(DWORD{ta->m_oParam.m_dwPulseWidth}, DWORD{tb->m_oParam.m_dwPulseWidth});
    ASSERT_EQ(ta->m_listTrackPoint.GetCount(), tb->m_listTrackPoint.GetCount());
    for (POSITION qa = ta->m_listTrackPoint.GetHeadPosition(), qb = tb->m_listTrackPoint.GetHeadPosition(); qa;) {
      const CAcDbTrack4AxisNode* na = ta->m_listTrackPoint.GetNext(qa);
      const CAcDbTrack4AxisNode* nb = tb->m_listTrackPoint.GetNext(qb);
      // Compares the whole node, including any padding, so the node type has to stay a plain value
      // without pointers for equal nodes to match.
      EXPECT_EQ(std::memcmp(na, nb, sizeof *na), 0);
    }
  }
}

// ---- the newer taper path ----

namespace {
// Appends one line and, if a flag list is given, its flag. Passing null is for curve lists that
// have no flags, such as the sync line and the attached squares.
void AddLine(CCurvePtrList& curves, CBoolPtrList* flags, AcGePoint3d a, AcGePoint3d b, bool flag) {
  curves.AddTail(new AcDbLine(a, b));
  if (flags) flags->AddTail(new bool(flag));
}

// The four sides of the square from (x0, y0) with the side s at height z.
void AddSquare(CCurvePtrList& curves, CBoolPtrList* flags, double x0, double y0, double s, double z) {
  // The corners go counter-clockwise for a positive s. Side i joins corner i to the next, and the
  // modulo closes the loop: side 3 runs from c[3] back to c[0]. The flags alternate true, false,
  // true, false.
  const AcGePoint3d c[4] = {{x0, y0, z}, {x0 + s, y0, z}, {x0 + s, y0 + s, z}, {x0, y0 + s, z}};
  for (int i = 0; i < 4; ++i) AddLine(curves, flags, c[i], c[(i + 1) % 4], i % 2 == 0);
}
}  // namespace

// Builds the newer taper path by taking over the content of an older one and adding what only the
// newer class has. The kind goes into m_nTaperType and changes nothing else here: all contour
// lists are filled whatever it is. The caller owns the result.
CAcDbPath4AxisNew* MakeNewTaperPath(INT kind) {
  auto* p = new CAcDbPath4AxisNew;
  p->m_nTaperType = kind;
  // The table lets one loop give 13 members different values, from 0.5 for m_doXTo to 6.5 for
  // m_doAngleYTo. The array size and the loop bound must be changed together.
  double* ranges[13] = {&p->m_doXTo, &p->m_doXFrom, &p->m_doYTo, &p->m_doYFrom, &p->m_doUTo,
                        &p->m_doUFrom, &p->m_doVTo, &p->m_doVFrom, &p->m_doAngleXFrom, &p->m_doAngleYFrom,
                        &p->m_doAngleMax, &p->m_doAngleXTo, &p->m_doAngleYTo};
  for (int i = 0; i < 13; ++i) *ranges[i] = 0.5 * (i + 1);
  // The older taper path's points, nodes, passes and settings.
  std::unique_ptr<CAcDbPath4AxisEx> ex(MakeTaperPath());
  p->m_ptStartLower = ex->m_ptStartLower;
  p->m_ptStartUpper = ex->m_ptStartUpper;
  p->m_ptEndLower = ex->m_ptEndLower;
  p->m_ptEndUpper = ex->m_ptEndUpper;
  // The older path is destroyed when this function returns, so its nodes and tracks have to change
  // hands rather than be referenced from both paths.
  MoveOwnedItems(ex->m_listNode, p->m_listNode);
  MoveOwnedItems(ex->m_listTrack, p->m_listTrack);
  // Starts from the settings p already has, then overwrites just the CTaperDefaults part with the
  // older path's values. What CTaperNewDefaults adds keeps its present value. The single
  // assignments below come after the set call, so they have the last word.
  CTaperNewDefaults settings = p->GetTaperNewDefaults();
  static_cast<CTaperDefaults&>(settings) = ex->GetTaperDefaults();
  p->SetTaperNewDefaults(settings);
  p->m_GY_bTaiJieOneTime = false;
  p->m_GY_doOffsetOfTaiJie = 0.01;
  p->m_GY_bTaiJieIsOnTop = false;
  // Starts at 40, clear of the 10 and 20 series used in MakeTaperPath, so attached parameters
  // cannot be mistaken for the main ones.
  for (int k = 0; k < CAcDbPath4AxisNew::kMaxCuts; ++k) p->m_oAttachTrackParam[k].m_dwPulseWidth = 40 + k;
  p->m_bArcOffset_SameAngle = false;
  p->m_bArcOffset_SameRadius = true;
  p->m_bArcOffset_Radius_All = false;
  p->m_bArcOffset_Radius_Part = true;
  p->m_doThreshold_Delete = 0.02;
  p->m_doThreshold_SameRadius = 0.03;
  p->m_nBaseLevelType = 2;
  p->m_doBaseLevel_ToBottom = 4.5;
  p->m_bClosed = false;
  p->m_bClockWise = false;
  p->m_bDifferentContour_MatchByLength = true;
  p->m_bDifferentContour_BasePoint_Relative = false;
  p->m_doDifferentContour_ReleaveTopX = 1.25;
  p->m_doDifferentContour_ReleaveTopY = -1.75;
  p->m_bDifferentContour_Btm_ClockWise = false;
  p->m_bDifferentContour_Top_ClockWise = false;
  p->m_bSlantStart = true;
  p->m_bWholeCircle_Top = true;
  p->m_bWholeCircle_Btm = false;
  p->m_bWholeCircle = false;
  p->m_ptArrow.set(0.0, 0.0, 0.0);
  p->m_vecArrow.set(1.0, 0.0, 0.0);
  p->m_ptArrowLower.set(0.0, 0.0, 0.0);
  p->m_vecArrowLower.set(0.0, 1.0, 0.0);
  p->m_ptArrowUpper.set(1.0, 1.0, 25.0);
  p->m_vecArrowUpper.set(0.0, 1.0, 0.0);
  p->m_bSelect_BaseToTop = false;
  p->m_nRight_BaseToAnother = 3;
  // The contour as the kind keeps it, and the generated one.
  AddSquare(p->m_listCurve, &p->m_listCurveDir, 0, 0, 20, 4.5);
  // The generated outlines repeat the two squares of MakeTaperPath, lower at z = 0 and upper at z
  // = 25. The contour above lies at 4.5, the value given to m_doBaseLevel_ToBottom.
  AddSquare(p->m_listCurveLower, &p->m_listCurveLowerDir, 0, 0, 20, 0);
  AddSquare(p->m_listCurveUpper, &p->m_listCurveUpperDir, 1, 1, 18, 25);
  AddLine(p->m_listTaiJieOnceLower, &p->m_listTaiJieOnceLowerDir, {0, 18, 0}, {0, 20, 0}, false);
  AddLine(p->m_listTaiJieOnceUpper, &p->m_listTaiJieOnceUpperDir, {1, 17, 25}, {1, 19, 25}, true);
  for (int k = 0; k < 2; ++k) {
    // Each pass grows its square outwards by a further 0.1. For k = 0, d is -0.1 and the lower
    // side is 20.2, spanning -0.1 to 20.1; for k = 1 the side is 20.4, spanning -0.2 to 20.2.
    const double d = -0.1 * (k + 1);
    AddSquare(p->m_listPassLower[k], &p->m_listPassLowerDir[k], d, d, 20 - 2 * d, 0);
    AddLine(p->m_listPassTaiJieLower[k], &p->m_listPassTaiJieLowerDir[k], {d, 18, 0}, {d, 20, 0}, k == 0);
    AddSquare(p->m_listPassUpper[k], &p->m_listPassUpperDir[k], 1 + d, 1 + d, 18 - 2 * d, 25);
    // The flag is the opposite of the lower one for the same pass, so exchanged lower and upper
    // lists, or exchanged passes, are caught.
    AddLine(p->m_listPassTaiJieUpper[k], &p->m_listPassTaiJieUpperDir[k], {1 + d, 17, 25}, {1 + d, 19, 25}, k != 0);
  }
  auto* edge = new COffsetNode;
  edge->m_nIndex = 2;
  edge->m_bIsLine = 1;
  edge->m_dStartAngle = 0.03;
  edge->m_dPosX = 10.0;
  edge->m_dPosY = 0.0;
  p->m_listOffsetNode.AddTail(edge);
  // The display line and the record below describe the same link, from (10, 0) at the bottom to
  // (10, 1) at height 25. This list has no flags, so the flag argument is ignored.
  AddLine(p->m_listSyncLineEnt, nullptr, {10, 0, 0}, {10, 1, 25}, true);
  auto* sync = new CSyncLine;
  sync->m_nIndex1 = 1;
  sync->m_nIndex2 = 2;
  sync->m_doParam1 = 0.5;
  sync->m_doParam2 = 0.25;
  sync->m_ptUpper[0] = 10.0, sync->m_ptUpper[1] = 1.0;
  sync->m_ptLower[0] = 10.0, sync->m_ptLower[1] = 0.0;
  sync->m_doUpperZ = 25.0;
  sync->m_bFlag = 1;
  p->m_listSyncLine.AddTail(sync);
  // Must equal the number of attached slots filled by the loop below.
  p->m_nAttachCount = 2;
  for (int i = 0; i < 2; ++i) {
    p->m_ptAttachLower[i].set(30.0 + 10 * i, 0.0, 0.0);
    p->m_ptAttachUpper[i].set(30.5 + 10 * i, 0.5, 25.0);
    // Each upper square is inset by 0.5 within its lower one: for i = 0 the lower spans x from 30
    // to 35 and the upper from 30.5 to 34.5. The next pair starts 10 further on, so the two do not
    // overlap.
    AddSquare(p->m_listAttachLower[i], nullptr, 30.0 + 10 * i, 0.0, 5, 0);
    AddSquare(p->m_listAttachUpper[i], nullptr, 30.5 + 10 * i, 0.5, 4, 25);
  }
  p->m_bIsDropHole = false;
  p->m_nType_DXDB = 4;
  p->m_bIs3Bit = true;
  p->m_bDisTipInPath = false;
  p->m_bDisplayPausePoint = false;
  p->m_doR_DisplayPause = 0.2;
  auto* pause = new CNode_TaperPause;
  pause->m_ptLower.set(20.0, 10.0, 0.0);
  pause->m_ptUpper.set(19.0, 10.0, 25.0);
  pause->m_ptLower2.set(20.0, 11.0, 0.0);
  pause->m_ptUpper2.set(19.0, 11.0, 25.0);
  pause->m_nAux = 7;
  p->m_listTaperPause.AddTail(pause);
  // The circles are centred on the first pair of pause points and use the radius in
  // m_doR_DisplayPause, 0.2. If that value is changed, these two must follow.
  p->m_listPauseCircleLower.AddTail(new AcDbCircle(pause->m_ptLower, AcGeVector3d::kZAxis, 0.2));
  p->m_listPauseCircleUpper.AddTail(new AcDbCircle(pause->m_ptUpper, AcGeVector3d::kZAxis, 0.2));
  return p;
}

// Returns each curve's own start and end in list order, without applying any direction flag.
// Copying them out lets a caller compare lists by index and check their lengths first.
std::vector<std::pair<AcGePoint3d, AcGePoint3d>> CurveEnds(const CCurvePtrList& curves) {
  std::vector<std::pair<AcGePoint3d, AcGePoint3d>> out;
  for (POSITION pos = curves.GetHeadPosition(); pos;) {
    const AcDbCurve* c = curves.GetNext(pos);
    AcGePoint3d a, b;
    c->getStartPoint(a);
    c->getEndPoint(b);
    out.emplace_back(a, b);
  }
  return out;
}

// Copies the values out from behind the pointers, so that comparing two results checks length,
// order and content in one step.
std::vector<bool> FlagsOf(const CBoolPtrList& flags) {
  std::vector<bool> out;
  for (POSITION pos = flags.GetHeadPosition(); pos;) out.push_back(*flags.GetNext(pos));
  return out;
}

namespace {
// Copies each record into its own byte vector, so one EXPECT_EQ compares both the number of
// records and their bytes. The size is that of the list's item type. Records must hold plain
// values, as a pointer member would be compared by address.
template <class ListT>
std::vector<std::vector<uint8_t>> RecordBytes(const ListT& list) {
  std::vector<std::vector<uint8_t>> out;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    const auto* r = list.GetNext(pos);
    const auto* b = reinterpret_cast<const uint8_t*>(r);
    out.emplace_back(b, b + sizeof *r);
  }
  return out;
}

// Differs from the two-argument overload in taking a label, which is printed with the index of the
// failing curve. Ends are compared first, then the class names in a second walk.
void ExpectSameCurves(const CCurvePtrList& a, const CCurvePtrList& b, const char* what) {
  const auto ea = CurveEnds(a), eb = CurveEnds(b);
  ASSERT_EQ(ea.size(), eb.size()) << what;
  for (size_t i = 0; i < ea.size(); ++i) {
    EXPECT_TRUE(ea[i].first == eb[i].first && ea[i].second == eb[i].second) << what << " curve " << i;
  }
  POSITION pa = a.GetHeadPosition(), pb = b.GetHeadPosition();
  while (pa && pb) EXPECT_STREQ(a.GetNext(pa)->isA()->name(), b.GetNext(pb)->isA()->name()) << what;
}
}  // namespace

// Compares two newer taper paths. Scalars are checked through tables of member pointers, curve
// lists with flags through a table of pairs, and plain records as bytes.
void ExpectSameNewTaperContent(const CAcDbPath4AxisNew& a, const CAcDbPath4AxisNew& b) {
  // One table is needed per member type, since a member pointer names both class and type. A field
  // takes part only if it is listed, so a new member has to be added to the table of its type.
  const double CAcDbPath4AxisNew::*doubles[] = {
      &CAcDbPath4AxisNew::m_doXTo, &CAcDbPath4AxisNew::m_doXFrom, &CAcDbPath4AxisNew::m_doYTo,
      &CAcDbPath4AxisNew::m_doYFrom, &CAcDbPath4AxisNew::m_doUTo, &CAcDbPath4AxisNew::m_doUFrom,
      &CAcDbPath4AxisNew::m_doVTo, &CAcDbPath4AxisNew::m_doVFrom, &CAcDbPath4AxisNew::m_doAngleXFrom,
      &CAcDbPath4AxisNew::m_doAngleYFrom, &CAcDbPath4AxisNew::m_doAngleMax, &CAcDbPath4AxisNew::m_doAngleXTo,
      &CAcDbPath4AxisNew::m_doAngleYTo, &CAcDbPath4AxisNew::m_GY_doTaiJie, &CAcDbPath4AxisNew::m_GY_doOffset,
      &CAcDbPath4AxisNew::m_zd_doH1, &CAcDbPath4AxisNew::m_zd_doH2, &CAcDbPath4AxisNew::m_zd_doh,
      &CAcDbPath4AxisNew::m_zd_doR1, &CAcDbPath4AxisNew::m_zd_doR2, &CAcDbPath4AxisNew::m_zd_doAngle,
      &CAcDbPath4AxisNew::m_doThreshold_Delete, &CAcDbPath4AxisNew::m_doThreshold_SameRadius,
      &CAcDbPath4AxisNew::m_doBaseLevel_ToBottom, &CAcDbPath4AxisNew::m_doDifferentContour_ReleaveTopX,
      &CAcDbPath4AxisNew::m_doDifferentContour_ReleaveTopY, &CAcDbPath4AxisNew::m_doR_DisplayPause};
  for (auto m : doubles) EXPECT_EQ(a.*m, b.*m);
  const INT CAcDbPath4AxisNew::*ints[] = {
      &CAcDbPath4AxisNew::m_GY_nTimes, &CAcDbPath4AxisNew::m_GY_nOffsetType, &CAcDbPath4AxisNew::m_zd_n4AxisType,
      &CAcDbPath4AxisNew::m_zd_nMachineType, &CAcDbPath4AxisNew::m_zd_nAngleOrRadius,
      &CAcDbPath4AxisNew::m_zd_nTopIsBaseLevel, &CAcDbPath4AxisNew::m_nTaperType,
      &CAcDbPath4AxisNew::m_nBaseLevelType, &CAcDbPath4AxisNew::m_nAttachCount,
      &CAcDbPath4AxisNew::m_nRight_BaseToAnother, &CAcDbPath4AxisNew::m_nType_DXDB};
  for (auto m : ints) EXPECT_EQ(a.*m, b.*m);
  const bool CAcDbPath4AxisNew::*flags[] = {
      &CAcDbPath4AxisNew::m_GY_bPauseBeforeTaiJie, &CAcDbPath4AxisNew::m_GY_bPauseAfterTaiJie,
      &CAcDbPath4AxisNew::m_GY_bIsNeiKong, &CAcDbPath4AxisNew::m_bArcOffset_SameAngle,
      &CAcDbPath4AxisNew::m_bArcOffset_SameRadius, &CAcDbPath4AxisNew::m_bArcOffset_Radius_All,
      &CAcDbPath4AxisNew::m_bArcOffset_Radius_Part, &CAcDbPath4AxisNew::m_bClosed, &CAcDbPath4AxisNew::m_bClockWise,
      &CAcDbPath4AxisNew::m_bDifferentContour_MatchByLength,
      &CAcDbPath4AxisNew::m_bDifferentContour_BasePoint_Relative,
      &CAcDbPath4AxisNew::m_bDifferentContour_Btm_ClockWise, &CAcDbPath4AxisNew::m_bDifferentContour_Top_ClockWise,
      &CAcDbPath4AxisNew::m_bSlantStart, &CAcDbPath4AxisNew::m_bWholeCircle_Top,
      &CAcDbPath4AxisNew::m_bWholeCircle_Btm, &CAcDbPath4AxisNew::m_bWholeCircle,
      &CAcDbPath4AxisNew::m_bSelect_BaseToTop, &CAcDbPath4AxisNew::m_bIsDropHole, &CAcDbPath4AxisNew::m_bIs3Bit,
      &CAcDbPath4AxisNew::m_bDisTipInPath, &CAcDbPath4AxisNew::m_bDisplayPausePoint};
  for (auto m : flags) EXPECT_EQ(a.*m, b.*m);
  // The points and vectors need three loops, because all entries of a braced list in a range-for
  // must have the same type.
  for (auto m : {&CAcDbPath4AxisNew::m_ptStartLower, &CAcDbPath4AxisNew::m_ptStartUpper,
                 &CAcDbPath4AxisNew::m_ptEndLower, &CAcDbPath4AxisNew::m_ptEndUpper})
    EXPECT_TRUE(a.*m == b.*m);
  for (auto m : {&CAcDbPath4AxisNew::m_ptArrow, &CAcDbPath4AxisNew::m_ptArrowLower, &CAcDbPath4AxisNew::m_ptArrowUpper})
    EXPECT_TRUE(a.*m == b.*m);
  for (auto m :
       {&CAcDbPath4AxisNew::m_vecArrow, &CAcDbPath4AxisNew::m_vecArrowLower, &CAcDbPath4AxisNew::m_vecArrowUpper})
    EXPECT_TRUE(a.*m == b.*m);
  // Covers all kMaxCuts slots, not just the m_nAttachCount in use, so stray content in an unused
  // slot is reported too.
  for (int k = 0; k < CAcDbPath4AxisNew::kMaxCuts; ++k) {
    EXPECT_EQ(std::memcmp(a.m_GY_oTrackParam[k].Bytes(), b.m_GY_oTrackParam[k].Bytes(), sizeof(CTrackParam)), 0);
    EXPECT_EQ(std::memcmp(a.m_oAttachTrackParam[k].Bytes(), b.m_oAttachTrackParam[k].Bytes(), sizeof(CTrackParam)), 0);
    EXPECT_TRUE(a.m_ptAttachLower[k] == b.m_ptAttachLower[k]);
    EXPECT_TRUE(a.m_ptAttachUpper[k] == b.m_ptAttachUpper[k]);
    ExpectSameCurves(a.m_listAttachLower[k], b.m_listAttachLower[k], "attached lower");
    ExpectSameCurves(a.m_listAttachUpper[k], b.m_listAttachUpper[k], "attached upper");
  }
  // The curve lists with flags, pairwise.
  struct Pair {
    // Label printed when this pair differs.
    const char* name;
    // These pointers refer to lists inside a and b and own nothing; they are valid only while both
    // paths live.
    const CCurvePtrList* ca;
    const CBoolPtrList* fa;
    const CCurvePtrList* cb;
    const CBoolPtrList* fb;
  };
  std::vector<Pair> pairs = {
      {"contour", &a.m_listCurve, &a.m_listCurveDir, &b.m_listCurve, &b.m_listCurveDir},
      {"lower", &a.m_listCurveLower, &a.m_listCurveLowerDir, &b.m_listCurveLower, &b.m_listCurveLowerDir},
      {"upper", &a.m_listCurveUpper, &a.m_listCurveUpperDir, &b.m_listCurveUpper, &b.m_listCurveUpperDir},
      {"tab once lower", &a.m_listTaiJieOnceLower, &a.m_listTaiJieOnceLowerDir, &b.m_listTaiJieOnceLower,
       &b.m_listTaiJieOnceLowerDir},
      {"tab once upper", &a.m_listTaiJieOnceUpper, &a.m_listTaiJieOnceUpperDir, &b.m_listTaiJieOnceUpper,
       &b.m_listTaiJieOnceUpperDir},
  };
  // Adds four pairs for each cut to the five fixed ones. Slots that the builder leaves unfilled
  // are compared as well and must agree in both paths.
  for (int k = 0; k < CAcDbPath4AxisNew::kMaxCuts; ++k) {
    pairs.push_back({"pass lower", &a.m_listPassLower[k], &a.m_listPassLowerDir[k], &b.m_listPassLower[k],
                     &b.m_listPassLowerDir[k]});
    pairs.push_back({"pass tab lower", &a.m_listPassTaiJieLower[k], &a.m_listPassTaiJieLowerDir[k],
                     &b.m_listPassTaiJieLower[k], &b.m_listPassTaiJieLowerDir[k]});
    pairs.push_back({"pass upper", &a.m_listPassUpper[k], &a.m_listPassUpperDir[k], &b.m_listPassUpper[k],
                     &b.m_listPassUpperDir[k]});
    pairs.push_back({"pass tab upper", &a.m_listPassTaiJieUpper[k], &a.m_listPassTaiJieUpperDir[k],
                     &b.m_listPassTaiJieUpper[k], &b.m_listPassTaiJieUpperDir[k]});
  }
  for (const Pair& p : pairs) {
    ExpectSameCurves(*p.ca, *p.cb, p.name);
    // Comparing the flags as whole vectors also catches a flag list that is longer or shorter than
    // its partner.
    EXPECT_EQ(FlagsOf(*p.fa), FlagsOf(*p.fb)) << p.name;
  }
  ExpectSameCurves(a.m_listSyncLineEnt, b.m_listSyncLineEnt, "sync display");
  ExpectSameCurves(a.m_listPauseCircleLower, b.m_listPauseCircleLower, "pause circles lower");
  ExpectSameCurves(a.m_listPauseCircleUpper, b.m_listPauseCircleUpper, "pause circles upper");
  // These lists need no count check of their own, because a different number of records already
  // makes the outer vectors unequal.
  EXPECT_EQ(RecordBytes(a.m_listOffsetNode), RecordBytes(b.m_listOffsetNode));
  EXPECT_EQ(RecordBytes(a.m_listSyncLine), RecordBytes(b.m_listSyncLine));
  EXPECT_EQ(RecordBytes(a.m_listTaperPause), RecordBytes(b.m_listTaperPause));
  EXPECT_EQ(RecordBytes(a.m_listNode), RecordBytes(b.m_listNode));
  // Tracks cannot go through RecordBytes as a whole, since each one contains a list object. They
  // are walked in step, and only their points are compared as bytes.
  ASSERT_EQ(a.m_listTrack.GetCount(), b.m_listTrack.GetCount());
  for (POSITION pa = a.m_listTrack.GetHeadPosition(), pb = b.m_listTrack.GetHeadPosition(); pa;) {
    const CAcDbTrack4Axis* ta = a.m_listTrack.GetNext(pa);
    const CAcDbTrack4Axis* tb = b.m_listTrack.GetNext(pb);
    EXPECT_EQ(ta->m_doh, tb->m_doh);
    EXPECT_EQ(ta->m_nMachineType, tb->m_nMachineType);
    EXPECT_EQ(RecordBytes(ta->m_listTrackPoint), RecordBytes(tb->m_listTrackPoint));
  }
}
