// Parts of the legacy taper builder that its run does not call: sync pairs asked for and ordered
// along the upper chain, the 3D points of the pairs, the point before the start, the closed
// curve pick and the curve dumps.
#include <cmath>
#include <cstdio>
#include <vector>

#include "plugin/geometry/GeLine2d.h"
#include "plugin/legacy/CmdKVLegacyTaper.h"
#include "plugin/legacy/tests/LegacyHostFixture.h"

namespace {

using TaperAids = LegacyHostFixture;

// The square (0,0)-(10,10) as kernel lines, anticlockwise from the origin.
void Square(CGeEnt2dList& list) {
  const AcGePoint2d p[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  for (int i = 0; i < 4; ++i) {
    auto* l = new CGeLine2d;
    CCmdKVLegacyTaper::Set_GeLine(l, 1001 + i, p[i], p[(i + 1) % 4]);
    list.AddTail(l);
  }
}

std::vector<AcGePoint2d> Uppers(const CSyPointList& sync) {
  std::vector<AcGePoint2d> out;
  for (POSITION pos = sync.GetHeadPosition(); pos;) {
    const SyPoint* sp = sync.GetNext(pos);
    out.emplace_back(sp->m_ptUpper.x, sp->m_ptUpper.y);
  }
  return out;
}

// Asked sync pairs come in ordered along the upper chain; pairs on no element are dropped.
TEST_F(TaperAids, AskedSyncPairsAreOrderedAlongTheUpperChain) {
  struct Case {
    const char* name;
    std::vector<const char*> lines;
    std::vector<AcGePoint2d> uppers;
  };
  const Case cases[] = {
      {"no", {"N"}, {}},
      {"cancelled question", {"<esc>"}, {}},
      {"asked again, then yes",
       {"maybe", "y", "10,7", "20,7", "8,0", "18,0", "3,0", "13,0", "50,50", "60,60", "<esc>"},
       {{3, 0}, {8, 0}, {10, 7}}},
      {"a pair on no element only: kept as given", {"Y", "50,50", "60,60", "<esc>"}, {{50, 50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Close();
    Open();
    for (const char* l : c.lines) Script({l});
    CGeEnt2dList upper, lower;
    Square(upper);
    CSyPointList sync;
    CCmdKVLegacyTaper::Input_SyPoints(upper, lower, sync);
    const std::vector<AcGePoint2d> got = Uppers(sync);
    ASSERT_EQ(c.uppers.size(), got.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_LT(got[i].distanceTo(c.uppers[i]), 1e-9) << i;
    CCmdKVLegacyTaper::Delete_SyPointList(sync);
    DeleteEntListAll(upper);
  }
}

TEST_F(TaperAids, SyncPairsBecomeUpperAndLowerPoints) {
  CCmdKVLegacyTaper cmd;
  cmd.m_doHeight = 35;
  CSyPointList sync;
  auto* sp = new SyPoint;
  sp->m_ptUpper.set(1, 2, 0);
  sp->m_ptLower.set(3, 4, 0);
  sync.AddTail(sp);
  CPoint3dList up, low, copy;
  cmd.Trans_SyPointsTo3d(sync, up, low);
  ASSERT_EQ(1, up.GetCount());
  EXPECT_EQ(AcGePoint3d(1, 2, 35), *up.GetHead());
  EXPECT_EQ(AcGePoint3d(3, 4, 0), *low.GetHead());
  CCmdKVLegacyTaper::Copy_PointList(up, copy);
  EXPECT_EQ(up.GetHead(), copy.GetHead());
  CCmdKVLegacyTaper::Dump_SyPoints(up);
  EXPECT_NE(m_debug.find("\n本同步点链表共有 1 个同步点:\n1.000000, 2.000000"), std::string::npos) << m_debug;
  CCmdKVLegacyTaper::Dump_SyPointPairs(sync);
  EXPECT_NE(m_debug.find("\n同步点上点:1.000000, 2.000000,下点:3.000000, 4.000000"), std::string::npos);
  CCmdKVLegacyTaper::Delete_PointList(up);
  CCmdKVLegacyTaper::Delete_PointList(low);
  CCmdKVLegacyTaper::Delete_SyPointList(sync);
}

TEST_F(TaperAids, PointBeforeTheStartLiesAwayFromTheReference) {
  const AcDbObjectId line = AddLine(10, 0, 20, 0);
  struct Case {
    bool dir;
    bool flag;
    AcGePoint3d ref;
    AcGePoint3d want;
  };
  const Case cases[] = {
      {true, true, {0, 0, 0}, {15, 0, 0}},    // 5 beyond the start, away from the reference
      {true, false, {4, 0, 0}, {13, 0, 0}},   // closer than 10 and the flag 0: half the distance
      {true, false, {-10, 0, 0}, {15, 0, 0}}, // 20 away: 5
      {false, true, {30, 0, 0}, {15, 0, 0}},  // travelled backwards: the start is (20,0)
  };
  for (const Case& c : cases) {
    CCurveIdList curves;
    CCurveDirList dirs;
    curves.AddTail(line);
    dirs.AddTail(c.dir);
    AcGePoint3d out;
    CCmdKVLegacyTaper::Calc_PointBeforeStart(curves, dirs, c.flag, c.ref, out);
    EXPECT_LT(out.distanceTo(c.want), 1e-9);
  }
}

TEST_F(TaperAids, ClosedCurvePickAddsClosedCurvesOnly) {
  AddPline({{0, 0}, {40, 0}, {40, 20}, {0, 20}}, true);
  AddLine(0, 50, 40, 50);
  struct Case {
    const char* pick;
    bool result;
    int added;
  };
  for (const Case& c : {Case{"20,0", true, 1}, Case{"20,50", true, 0}, Case{"<esc>", false, 0}}) {
    Script({c.pick});
    CCurveIdList curves;
    CCurveDirList dirs;
    EXPECT_EQ(c.result, CCmdKVLegacyTaper::SelectClosedCurve(curves, dirs));
    EXPECT_EQ(c.added, curves.GetCount());
    EXPECT_EQ(0, kes::ed::OpenSelectionSetCount());
  }
}

TEST_F(TaperAids, CurveDumpsListTheirPoints) {
  const AcDbObjectId line = AddLine(1, 2, 3, 4);
  const AcDbObjectId pl = AddPline({{0, 0}, {5, 0}, {5, 5}}, false);
  CCurveIdList curves;
  CCurveDirList dirs;
  curves.AddTail(line);
  dirs.AddTail(true);
  curves.AddTail(pl);
  dirs.AddTail(false);
  CCmdKVLegacyTaper::Dump_CurveList(curves, dirs);
  EXPECT_EQ(2u, Count(m_debug, "本 AcDbCurve 图元: \n"));
  EXPECT_NE(m_debug.find("\n线段起点: 1.000000,2.000000  线段起点:3.000000,4.000000"), std::string::npos);
  // The polyline travelled backwards lists its last vertex first.
  EXPECT_NE(m_debug.find("Pline 第 0 点 : 5.000000,5.000000\nPline 第 1 点 : 5.000000,0.000000\n"),
            std::string::npos)
      << m_debug;
}

}  // namespace

namespace {

using TaperPathSelect = LegacyHostFixture;

// Paths picked one set at a time stay open and highlighted until released; Esc releases them.
TEST_F(TaperPathSelect, PickedPathsAreKeptOpenAndHighlightedUntilReleased) {
  AddLine(0, 0, 10, 0);
  std::vector<AcDbObjectId> ids;
  for (double x : {1.0, 3.0}) {
    auto* path = new CAcDbPath;
    path->SetPtStart(AcGePoint3d(x, x + 1, 0));
    ids.push_back(Add(path));
  }
  auto highlighted = [](AcDbObjectId id) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return false;
    const bool h = e->kesIsHighlighted();
    e->close();
    return h;
  };
  struct Case {
    std::vector<const char*> lines;
    int kept;
  };
  const Case cases[] = {{{"ALL", "L", "<enter>"}, 2}, {{"L", "<esc>"}, 0}};
  for (const Case& c : cases) {
    m_debug.clear();
    for (const char* l : c.lines) Script({l});
    CPathPtrList paths;
    CCmdKVLegacyTaper::Select_PathEntities(paths);
    ASSERT_EQ(c.kept, paths.GetCount());
    for (AcDbObjectId id : ids) EXPECT_EQ(c.kept > 0, highlighted(id));
    EXPECT_NE(m_debug.find("\n本选择集有 "), std::string::npos);
    char count[64];
    std::snprintf(count, sizeof count, "\n\n本次链表共有 %d 个轨迹", c.kept);
    EXPECT_NE(m_debug.find(count), std::string::npos) << m_debug;
    if (c.kept == 2) {
      EXPECT_NE(m_debug.find("\n轨迹 1 ：穿丝点( 1.000000 , 2.000000 ),刀数: 1 ; 钼丝补偿: 0.100000"), std::string::npos);
      EXPECT_NE(m_debug.find("\n轨迹 2 ：穿丝点( 3.000000 , 4.000000 )"), std::string::npos);
    }
    CCmdKVLegacyTaper::Release_PathList(paths);
    for (AcDbObjectId id : ids) EXPECT_FALSE(highlighted(id));
  }
  // The run into a list of its own leaves nothing open: the paths open for writing afterwards.
  Script({"ALL", "<enter>"});
  CCmdKVLegacyTaper::Select_PathsOnce();
  for (AcDbObjectId id : ids) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(e, id, AcDb::kForWrite));
    e->close();
  }
  EXPECT_EQ(0, kes::ed::OpenSelectionSetCount());
}

}  // namespace
