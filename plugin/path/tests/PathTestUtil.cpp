#include "plugin/path/tests/PathTestUtil.h"

#include <cstring>

namespace {
CCurvePtrList& AddSlotLine(CCurvePtrList& curves, CBoolPtrList& flags, double y, bool forward) {
  curves.AddTail(new AcDbLine(AcGePoint3d(0, y, 0), AcGePoint3d(5, y + 1, 0)));
  flags.AddTail(new bool(forward));
  return curves;
}
}  // namespace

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
  sp.m_byRest[79] = 9;
  p->m_arSynPoint.Add(sp);
  p->m_doSynAngleStart = 0.1;
  p->m_doSynAngleEnd = 0.2;
  p->m_GY_nClearAngle = 3;
  p->m_GY_doTaiJiePause = 0.4;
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
  CNode_ClearAngle* ca = new CNode_ClearAngle;
  ca->m_ptNode.set(10, 0, 0);
  ca->m_nType = 4;
  ca->m_pEntIn = 0x1234;
  p->m_listClearAngle.AddTail(ca);
  p->m_nClearAngleCount = 2;
  AddSlotLine(p->m_listClearAngleCurve[0], p->m_listClearAngleDir[0], 1, true);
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
  p->AddCurve(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(40, 0, 0)), true);
  p->AddCurve(new AcDbArc(AcGePoint3d(40, 10, 0), 10.0, -3.14159265358979323846 / 2, 3.14159265358979323846 / 2), true);
  p->AddCurve(new AcDbLine(AcGePoint3d(0, 20, 0), AcGePoint3d(40, 20, 0)), false);
  CAcDbTrack* t1 = MakeTrack(3, 0.0, 10000);
  t1->m_oParam.m_dwVersion = 1;  // element ids are filed only for version-1 records
  p->m_listTrack.AddTail(t1);
  CAcDbTrack* t2 = MakeTrack(4, 1.0, 10000);
  t2->m_oParam.m_dwDryRun = 1;
  t2->m_nTrackNo = 1;
  t2->m_bWireChangeTrack = 1;
  t2->m_byMark10 = 4;
  p->m_listTrack.AddTail(t2);
  return p;
}

namespace {
template <typename ListT, size_t N>
void ExpectSameNodes(const ListT& a, const ListT& b, const char* what) {
  ASSERT_EQ(a.GetCount(), b.GetCount()) << what;
  POSITION pa = a.GetHeadPosition(), pb = b.GetHeadPosition();
  while (pa) EXPECT_EQ(std::memcmp(a.GetNext(pa), b.GetNext(pb), N), 0) << what;
}

void ExpectSameCurves(const CCurvePtrList& a, const CCurvePtrList& b) {
  ASSERT_EQ(a.GetCount(), b.GetCount());
  POSITION pa = a.GetHeadPosition(), pb = b.GetHeadPosition();
  while (pa) {
    const AcDbCurve* ca = a.GetNext(pa);
    const AcDbCurve* cb = b.GetNext(pb);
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

void ExpectSameFlags(const CBoolPtrList& a, const CBoolPtrList& b) {
  ASSERT_EQ(a.GetCount(), b.GetCount());
  POSITION pa = a.GetHeadPosition(), pb = b.GetHeadPosition();
  while (pa) EXPECT_EQ(*a.GetNext(pa), *b.GetNext(pb));
}
}  // namespace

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
  ASSERT_EQ(a.m_arTimeWaitX.GetSize(), b.m_arTimeWaitX.GetSize());
  for (int i = 0; i < a.m_arTimeWaitX.GetSize(); ++i) {
    EXPECT_EQ(a.m_arTimeWaitX[i], b.m_arTimeWaitX[i]);
    EXPECT_EQ(a.m_arTimeWaitY[i], b.m_arTimeWaitY[i]);
    EXPECT_EQ(a.m_arTimeWaitValue[i], b.m_arTimeWaitValue[i]);
  }
  EXPECT_EQ(a.m_GY_doOffset, b.m_GY_doOffset);
  EXPECT_EQ(a.m_GY_doZoomOffset, b.m_GY_doZoomOffset);
  EXPECT_EQ(a.m_bIsOpenShape, b.m_bIsOpenShape);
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
  ASSERT_EQ(a.m_arDirection.GetSize(), b.m_arDirection.GetSize());
  for (int i = 0; i < a.m_arDirection.GetSize(); ++i) EXPECT_EQ(a.m_arDirection[i], b.m_arDirection[i]);
  ASSERT_EQ(a.m_listTrack.GetCount(), b.m_listTrack.GetCount());
  POSITION pa = a.m_listTrack.GetHeadPosition(), pb = b.m_listTrack.GetHeadPosition();
  while (pa) {
    const CAcDbTrack* ta = a.m_listTrack.GetNext(pa);
    const CAcDbTrack* tb = b.m_listTrack.GetNext(pb);
    // A filed track's record version is 3 in memory; everything else is as stored.
    EXPECT_EQ(DWORD{tb->m_oParam.m_dwVersion_KV}, 3u);
    CTrackParam expect = ta->m_oParam;
    expect.m_dwVersion_KV = 3;
    EXPECT_EQ(std::memcmp(expect.Bytes(), tb->m_oParam.Bytes(), sizeof(CTrackParam)), 0);
    ASSERT_EQ(ta->m_oPolyline.numVerts(), tb->m_oPolyline.numVerts());
    for (unsigned i = 0; i < ta->m_oPolyline.numVerts(); ++i) {
      AcGePoint3d va, vb;
      ta->m_oPolyline.getPointAt(i, va);
      tb->m_oPolyline.getPointAt(i, vb);
      EXPECT_TRUE(va == vb);
    }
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

CAcDbPath4AxisEx* MakeTaperPath() {
  auto* p = new CAcDbPath4AxisEx;
  for (int i = 0; i < CAcDbPath4AxisEx::kReservedCount; ++i) p->m_doReserved[i] = 0.5 * (i + 1);
  p->m_ptStartLower.set(-5.0, 10.0);
  p->m_ptStartUpper.set(-4.0, 10.0);
  p->m_ptEndLower.set(0.0, 10.0);
  p->m_ptEndUpper.set(1.0, 10.0);
  const double lower[4][2] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
  const double upper[4][2] = {{1, 1}, {19, 1}, {19, 19}, {1, 19}};
  for (int i = 0; i < 4; ++i) {
    auto* n = new CAcDbPath4AxisNode;
    n->m_ptLower.set(lower[i][0], lower[i][1]);
    n->m_ptUpper.set(upper[i][0], upper[i][1]);
    p->m_listNode.AddTail(n);
  }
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
    for (int i = 0; i < 3; ++i) {
      auto* n = new CAcDbTrack4AxisNode;
      n->m_ptLower.set(lower[i][0] - 0.1 * (k + 1), lower[i][1], 0.0);
      n->m_ptUpper.set(upper[i][0] - 0.1 * (k + 1), upper[i][1], 25.0);
      t->m_listTrackPoint.AddTail(n);
    }
    p->m_listTrack.AddTail(t);
  }
  p->m_GY_nTimes = 1;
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
    EXPECT_EQ(DWORD{ta->m_oParam.m_dwPulseWidth}, DWORD{tb->m_oParam.m_dwPulseWidth});
    ASSERT_EQ(ta->m_listTrackPoint.GetCount(), tb->m_listTrackPoint.GetCount());
    for (POSITION qa = ta->m_listTrackPoint.GetHeadPosition(), qb = tb->m_listTrackPoint.GetHeadPosition(); qa;) {
      const CAcDbTrack4AxisNode* na = ta->m_listTrackPoint.GetNext(qa);
      const CAcDbTrack4AxisNode* nb = tb->m_listTrackPoint.GetNext(qb);
      EXPECT_EQ(std::memcmp(na, nb, sizeof *na), 0);
    }
  }
}
