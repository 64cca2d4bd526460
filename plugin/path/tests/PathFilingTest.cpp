#include <cstring>

#include "plugin/path/tests/PathTestUtil.h"

namespace {

class PathFiling : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterPathClasses(); }
};

// How the test writer departs from the path it writes.
struct WriteOptions {
  int version = 19;
  INT nTimes = -100;             // stored last cut index (-100: the path's)
  INT clearSlots = -100;         // stored corner-clearing slot count
  INT graftSlots = -100;         // stored graft slot count
  INT wireChangeNodes = -100;    // stored wire-change node count (nodes themselves not written)
  const char* curveClass = nullptr;  // class name stored for every contour curve
};

template <size_t N, typename ListT>
void PutNodes(KesTypedDwgFiler& f, const ListT& nodes) {
  const INT n = static_cast<INT>(nodes.GetCount());
  f.writeBytes(&n, 4);
  POSITION pos = nodes.GetHeadPosition();
  while (pos) f.writeBytes(nodes.GetNext(pos), N);
}

void PutSubPath(KesTypedDwgFiler& f, const CCurvePtrList& curves, const CBoolPtrList& flags) {
  const INT n = static_cast<INT>(curves.GetCount());
  f.writeBytes(&n, 4);
  POSITION pos = flags.GetHeadPosition();
  while (pos) {
    const INT v = *flags.GetNext(pos) ? 1 : 0;
    f.writeBytes(&v, 4);
  }
  pos = curves.GetHeadPosition();
  while (pos) {
    const AcDbCurve* c = curves.GetNext(pos);
    f.writeString(c->isA()->name());
    c->dwgOutFields(&f);
  }
}

// Writes a path record field by field from the layout table, in the layout of any version: only
// the fields that version had, sync points before version 5 as plain points, direction flags
// before version 18 as filer booleans. At version 19 it must equal the entity's own writer.
std::vector<uint8_t> WriteRecord(const CAcDbPath& p, const WriteOptions& o = {}) {
  const int v = o.version;
  KesTypedDwgFiler f(AcDb::kCopyFiler, nullptr);
  p.AcDbCurve::dwgOutFields(&f);
  auto put = [&](const auto& x) { f.writeBytes(&x, sizeof x); };
  auto flag = [&](bool b) { const BYTE x = b; f.writeBytes(&x, 1); };
  auto pick = [](INT override, INT own) { return override == -100 ? own : override; };
  put(INT(0));
  put(INT(v));
  flag(p.m_bHeadFlag);
  put(p.m_ptStart);
  put(p.m_ptCutIn);
  put(p.m_ptEnd);
  flag(p.m_bTrackOK);
  put(pick(o.nTimes, p.m_GY_nTimes));
  flag(p.m_GY_bPauseBeforeTaiJie);
  flag(p.m_GY_bPauseAfterTaiJie);
  put(p.m_GY_doTaiJie);
  put(p.m_GY_nOffsetType);
  for (int k = 0; k < 7; ++k) f.writeBytes(p.TrackParam(k).Bytes(), 506);
  if (v >= 1) flag(p.m_GY_bIsNeiKong);
  if (v >= 2) put(p.m_GY_doOverCut);
  if (v >= 3) put(p.m_GY_doExtra);
  if (v >= 4) {
    put(p.m_GY_bTaiJieOneTime);
    put(p.m_GY_doOffsetOfTaiJie);
  }
  put(INT(p.m_arSynPoint.GetSize()));
  for (int i = 0; i < p.m_arSynPoint.GetSize(); ++i) {
    if (v >= 5)
      f.writeBytes(&p.m_arSynPoint[i], 136);
    else
      f.writePoint3d(p.m_arSynPoint[i].m_pt);
  }
  if (v >= 6) {
    put(p.m_doSynAngleStart);
    put(p.m_doSynAngleEnd);
  }
  if (v >= 8) put(p.m_GY_nClearAngle);
  if (v >= 9) put(p.m_GY_doTaiJiePause);
  if (v >= 10) {
    put(INT(p.m_arTimeWaitX.GetSize()));
    for (int i = 0; i < p.m_arTimeWaitX.GetSize(); ++i) put(p.m_arTimeWaitX[i]);
    put(INT(p.m_arTimeWaitY.GetSize()));
    for (int i = 0; i < p.m_arTimeWaitY.GetSize(); ++i) put(p.m_arTimeWaitY[i]);
    put(INT(p.m_arTimeWaitValue.GetSize()));
    for (int i = 0; i < p.m_arTimeWaitValue.GetSize(); ++i) put(p.m_arTimeWaitValue[i]);
  }
  if (v >= 11) put(p.m_GY_doOffset);
  if (v >= 12) put(p.m_GY_doZoomOffset);
  if (v >= 13) put(p.m_bIsOpenShape);
  if (v >= 14) PutNodes<56>(f, p.m_listOffsetNodeAngle);
  if (v >= 15) {
    put(p.m_ptArrow);
    put(p.m_vecArrow);
    put(p.m_nTechnicType);
    put(p.m_nLeadPathType);
    put(p.m_nLeadPath_Right);
    put(p.m_doLeadPath_Length);
    put(p.m_doLeadPath_Angle);
    put(p.m_doLeadPath_Radius);
    put(pick(o.clearSlots, p.m_nClearAngleCount));
    PutNodes<640>(f, p.m_listClearAngle);
    for (int i = 0; i < p.m_nClearAngleCount; ++i) PutSubPath(f, p.m_listClearAngleCurve[i], p.m_listClearAngleDir[i]);
    PutNodes<80>(f, p.m_listPause);
    if (o.wireChangeNodes != -100)
      put(o.wireChangeNodes);
    else
      PutNodes<664>(f, p.m_listWireChange);
    PutNodes<80>(f, p.m_listTimeWait);
    put(p.m_nNewPathType);
    flag(p.m_bClockWise);
    flag(p.m_bAddPath_ChangeTimes);
    put(p.m_doLength_AddPath_ChangeTimes);
    put(pick(o.graftSlots, p.m_nGraftCount));
    PutNodes<592>(f, p.m_listGraft);
    for (int i = 0; i < p.m_nGraftCount; ++i) PutSubPath(f, p.m_listGraftCurve[i], p.m_listGraftDir[i]);
  }
  if (v >= 16) {
    put(p.m_nType_DXDB);
    flag(p.m_bIs3Bit);
  }
  if (v >= 17) flag(p.m_bDisTipInPath);
  put(INT(p.m_listCurve.GetCount()));
  for (int i = 0; i < p.m_arDirection.GetSize(); ++i) {
    if (v >= 18)
      flag(p.m_arDirection[i]);
    else
      f.writeBoolean(p.m_arDirection[i]);
  }
  POSITION pos = p.m_listCurve.GetHeadPosition();
  while (pos) {
    const AcDbCurve* c = p.m_listCurve.GetNext(pos);
    f.writeString(o.curveClass ? o.curveClass : c->isA()->name());
    c->dwgOutFields(&f);
  }
  put(INT(p.m_listTrack.GetCount()));
  pos = p.m_listTrack.GetHeadPosition();
  while (pos) p.m_listTrack.GetNext(pos)->dwgOutFields(&f);
  return f.bytes();
}

TEST_F(PathFiling, WriterFollowsTheLayoutTable) {
  std::unique_ptr<CAcDbPath> src(MakeFullPath());
  EXPECT_EQ(FileOut(*src), WriteRecord(*src));
}

TEST_F(PathFiling, CurrentVersionRoundTripKeepsEveryFiledMember) {
  std::unique_ptr<CAcDbPath> src(MakeFullPath());
  std::vector<uint8_t> bytes = FileOut(*src);
  CAcDbPath dst;
  ASSERT_EQ(FileIn(dst, bytes), Acad::eOk);
  ExpectSameFiledContent(*src, dst);
  // The tip label is rebuilt from the stored start point and compensation.
  ASSERT_NE(dst.m_pTipLabel, nullptr);
  EXPECT_EQ(TextOf(dst.m_pTipLabel), "0.125");
  // Reading again into the same object replaces, not appends.
  ASSERT_EQ(FileIn(dst, bytes), Acad::eOk);
  ExpectSameFiledContent(*src, dst);
}

// A pause node whose wire-change flag holds neither 0 nor 1 (a damaged file) still goes with the
// path or with the next read into it (the address checker sees a leak otherwise).
TEST_F(PathFiling, APauseFlagOfAnyByteIsFreed) {
  CAcDbPath src;
  auto* node = new CNode_Pause;
  node->m_bForWireChange = 2;
  src.m_listPause.AddTail(node);
  const std::vector<uint8_t> bytes = FileOut(src);
  CAcDbPath dst;
  ASSERT_EQ(FileIn(dst, bytes), Acad::eOk);
  ASSERT_EQ(FileIn(dst, bytes), Acad::eOk);
  EXPECT_EQ(dst.m_listPause.GetCount(), 1);  // reading again replaces the node
}

TEST_F(PathFiling, UnfiledMembersAreGoneAfterReading) {
  std::unique_ptr<CAcDbPath> src(MakeFullPath());
  src->m_listRepaire.AddTail(new CNode_Repaire);
  src->m_nRepaireCount = 1;
  src->m_listVariableParam.AddTail(new CNode_VariableParam);
  CAcDbPath dst;
  ASSERT_EQ(FileIn(dst, FileOut(*src)), Acad::eOk);
  EXPECT_EQ(dst.m_listRepaire.GetCount(), 0);
  EXPECT_EQ(dst.m_nRepaireCount, 0);
  EXPECT_EQ(dst.m_listVariableParam.GetCount(), 0);
}

// What an older record leaves in each version-gated member.
struct OldVersionCase {
  int version;
  INT oneTimeTab;
  double oneTimeTabOffset;
  double syncStart;
  INT clearAngle;
  double tabPause;
  size_t timeWaits;
  double offset;  // compensation: kept (constructor value) before version 11
};

TEST_F(PathFiling, OlderVersionsFillWhatTheyLack) {
  std::unique_ptr<CAcDbPath> src(MakeFullPath());
  const OldVersionCase cases[] = {
      {1, 0, 0.06, 0.0, 0, 0.0, 0, 0.1},       {3, 0, 0.06, 0.0, 0, 0.0, 0, 0.1},
      {4, 0, 0.07, 0.0, 0, 0.0, 0, 0.1},       {5, 0, 0.07, 0.0, 0, 0.0, 0, 0.1},
      {6, 0, 0.07, 0.1, 0, 0.0, 0, 0.1},       {8, 0, 0.07, 0.1, 3, 0.0, 0, 0.1},
      {9, 0, 0.07, 0.1, 3, 0.4, 0, 0.1},       {10, 0, 0.07, 0.1, 3, 0.4, 1, 0.1},
      {11, 0, 0.07, 0.1, 3, 0.4, 1, 0.125},    {14, 0, 0.07, 0.1, 3, 0.4, 1, 0.125},
      {15, 0, 0.07, 0.1, 3, 0.4, 1, 0.125},    {17, 0, 0.07, 0.1, 3, 0.4, 1, 0.125},
      {18, 0, 0.07, 0.1, 3, 0.4, 1, 0.125},
  };
  for (const OldVersionCase& c : cases) {
    SCOPED_TRACE(c.version);
    CAcDbPath dst;
    ASSERT_EQ(FileIn(dst, WriteRecord(*src, WriteOptions{c.version})), Acad::eOk);
    EXPECT_EQ(dst.m_GY_bTaiJieOneTime, c.oneTimeTab);
    EXPECT_EQ(dst.m_GY_doOffsetOfTaiJie, c.oneTimeTabOffset);
    EXPECT_EQ(dst.m_doSynAngleStart, c.syncStart);
    EXPECT_EQ(dst.m_GY_nClearAngle, c.clearAngle);
    EXPECT_EQ(dst.m_GY_doTaiJiePause, c.tabPause);
    EXPECT_EQ(static_cast<size_t>(dst.m_arTimeWaitX.GetSize()), c.timeWaits);
    EXPECT_EQ(dst.m_GY_doOffset, c.offset);
    EXPECT_EQ(dst.m_GY_doOverCut, c.version >= 2 ? 0.3 : 0.0);
    EXPECT_EQ(dst.m_GY_bIsNeiKong, true);
    // Sync points: plain points before version 5 (values at bytes 40 and 48 zero).
    ASSERT_EQ(dst.m_arSynPoint.GetSize(), 1);
    EXPECT_TRUE(dst.m_arSynPoint[0].m_pt == AcGePoint3d(1, 2, 0));
    EXPECT_EQ(dst.m_arSynPoint[0].m_doValue40, c.version >= 5 ? 1.5 : 0.0);
    EXPECT_EQ(dst.m_nLeadPathType, c.version >= 15 ? 2 : 0);
    EXPECT_EQ(dst.m_bIs3Bit, c.version >= 16);
    // Contour and directions in every version (booleans before 18, bytes after).
    ASSERT_EQ(dst.m_arDirection.GetSize(), 3);
    EXPECT_TRUE(dst.m_arDirection[0]);
    EXPECT_FALSE(dst.m_arDirection[2]);
    EXPECT_EQ(dst.m_listCurve.GetCount(), 3);
    EXPECT_EQ(dst.m_listTrack.GetCount(), 2);
  }
}

TEST_F(PathFiling, ListsWithoutNodesWriteOneZeroEach) {
  CAcDbPath plain;
  CAcDbPath dst;
  ASSERT_EQ(FileIn(dst, FileOut(plain)), Acad::eOk);
  EXPECT_EQ(dst.m_listPause.GetCount(), 0);
  EXPECT_EQ(dst.m_listWireChange.GetCount(), 0);
  EXPECT_EQ(dst.m_listTimeWait.GetCount(), 0);
  // The version-19 record of an empty path ends after curve count 0 and track count 0.
  KesTypedDwgFiler in(FileOut(plain), AcDb::kCopyFiler, nullptr);
  ASSERT_EQ(dst.dwgInFields(&in), Acad::eOk);
  EXPECT_TRUE(in.atEnd());
}

// Counts and indices beyond the fixed arrays are bad data: the read stops with an error.
TEST_F(PathFiling, OutOfRangeCountsFailTheRead) {
  std::unique_ptr<CAcDbPath> src(MakeFullPath());
  struct Case {
    const char* what;
    WriteOptions options;
  };
  std::vector<Case> cases;
  auto add = [&](const char* what, auto set) {
    WriteOptions o;
    set(o);
    cases.push_back({what, o});
  };
  add("last cut index 7", [](WriteOptions& o) { o.nTimes = 7; });
  add("last cut index -1", [](WriteOptions& o) { o.nTimes = -1; });
  add("701 corner-clearing slots", [](WriteOptions& o) { o.clearSlots = 701; });
  add("negative corner-clearing slots", [](WriteOptions& o) { o.clearSlots = -3; });
  add("11 graft slots", [](WriteOptions& o) { o.graftSlots = 11; });
  add("11 wire-change nodes", [](WriteOptions& o) { o.wireChangeNodes = 11; });
  add("negative wire-change nodes", [](WriteOptions& o) { o.wireChangeNodes = -1; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CAcDbPath dst;
    EXPECT_NE(FileIn(dst, WriteRecord(*src, c.options)), Acad::eOk);
  }
  // The limits themselves still read.
  WriteOptions sixCuts;
  sixCuts.nTimes = 6;
  CAcDbPath dst;
  EXPECT_EQ(FileIn(dst, WriteRecord(*src, sixCuts)), Acad::eOk);
  EXPECT_EQ(dst.m_GY_nTimes, 6);
}

TEST_F(PathFiling, NewerVersionIsRefused) {
  std::unique_ptr<CAcDbPath> src(MakeFullPath());
  WriteOptions o;
  o.version = 20;
  CAcDbPath dst;
  EXPECT_NE(FileIn(dst, WriteRecord(*src, o)), Acad::eOk);
}

// An owned curve list accepts only kinds of AcDbCurve: a non-curve class or an unknown name
// stops the read with an error.
TEST_F(PathFiling, CurveListAcceptsOnlyCurveClasses) {
  std::unique_ptr<CAcDbPath> src(MakeFullPath());
  for (const char* name : {"AcDbText", "AcDbEntity", "NoSuchCurveClass"}) {
    SCOPED_TRACE(name);
    WriteOptions o;
    o.curveClass = name;
    CAcDbPath dst;
    EXPECT_NE(FileIn(dst, WriteRecord(*src, o)), Acad::eOk);
  }
  WriteOptions ok;
  ok.curveClass = "AcDbLine";  // every contour curve read as a line: wrong shape, but a curve
  std::unique_ptr<CAcDbPath> lines(new CAcDbPath);
  lines->AddCurve(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), true);
  CAcDbPath dst;
  EXPECT_EQ(FileIn(dst, WriteRecord(*lines, ok)), Acad::eOk);
}

}  // namespace
