// The jump-step command: picked paths in order (pick order for two, from the rightmost then
// nearest for more), repeats kept side by side, paths without valid tracks refused, Esc and a
// single path leave nothing; the entity it appends joins each path's end to the next threading
// point and files its records whole.
#include <cmath>
#include <cstring>
#include <vector>

#include "plugin/commands/create/CmdDrawTiaoBu.h"
#include "plugin/curvetools/tests/PickJigFixture.h"
#include "plugin/path/tests/EntityTestUtil.h"

namespace {

class CmdDrawTiaoBuTest : public PickJigFixture {
 public:
  void SetUp() override {
    static bool registered = false;
    if (!registered) {
      CAcDbTiaoBu::rxInit();
      registered = true;
    }
    PickJigFixture::SetUp();
    AddLayer("Brennic");
  }

  // A path whose contour is the vertical line x = x0 from y 10 to 20 (picked at (x0, 15)),
  // threading point (x0, 0), exit point (x0 + 1, 2).
  AcDbObjectId AddPath(double x0, bool tracksOk) {
    CAcDbPath* path = new CAcDbPath;
    path->AddCurve(new AcDbLine(AcGePoint3d(x0, 10, 0), AcGePoint3d(x0, 20, 0)), true);
    path->SetPtStart(AcGePoint3d(x0, 0, 0));
    path->SetPtCutIn(AcGePoint3d(x0, 10, 0));
    path->SetPtEnd(AcGePoint3d(x0 + 1, 2, 0));
    path->m_bTrackOK = tracksOk;
    return Add(path);
  }

  // The jump-step entities in model space.
  std::vector<AcDbObjectId> TiaoBuIds() {
    std::vector<AcDbObjectId> out;
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return out;
    for (const auto& id : ms->kesEntities()) {
      AcDbEntity* ent = nullptr;
      if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
      if (ent->isA() == CAcDbTiaoBu::desc()) out.push_back(id);
      ent->close();
    }
    ms->close();
    return out;
  }

  // Runs the command with these script lines.
  void RunWith(std::initializer_list<const char*> lines) {
    Script(lines);
    CCmdDrawTiaoBu cmd;
    cmd.Run();
  }
};

struct PickCase {
  const char* name;
  std::vector<double> paths;        // x of each path in the drawing
  std::vector<bool> tracksOk;       // per path
  std::vector<int> picks;           // path indexes, one selection each
  std::vector<double> expectOrder;  // threading x of the records; empty: no entity
};

TEST_F(CmdDrawTiaoBuTest, RecordsThePickedPathsInJumpOrder) {
  const PickCase cases[] = {
      {"two paths keep the pick order", {0, 20}, {true, true}, {0, 1}, {0, 20}},
      {"three on a line run from the right", {0, 10, 20}, {true, true, true}, {0, 1, 2}, {20, 10, 0}},
      {"a path picked twice lies side by side", {0, 30, 10}, {true, true, true}, {0, 1, 0, 2}, {30, 10, 0, 0}},
      {"a path without valid tracks is left out", {0, 10, 20}, {true, false, true}, {0, 1, 2}, {0, 20}},
      {"one path makes no entity", {0, 10}, {true, true}, {1}, {}},
      {"only a refused path makes no entity", {0, 10}, {false, true}, {0, 0, 1}, {}},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.name);
    Close();
    Open();
    AddLayer("Brennic");
    std::vector<AcDbObjectId> ids;
    for (size_t i = 0; i < c.paths.size(); ++i) ids.push_back(AddPath(c.paths[i], c.tracksOk[i]));
    std::vector<std::string> lines;
    for (int k : c.picks) {
      lines.push_back(std::to_string(c.paths[k]) + ",15");
      lines.push_back("");  // ends this selection
    }
    lines.push_back("");  // an empty selection ends the picking
    for (const std::string& l : lines) driver->Push(l);
    CCmdDrawTiaoBu cmd;
    cmd.Run();

    const std::vector<AcDbObjectId> made = TiaoBuIds();
    if (c.expectOrder.empty()) {
      EXPECT_TRUE(made.empty());
      continue;
    }
    ASSERT_EQ(made.size(), 1u);
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenObject(ent, made[0], AcDb::kForRead), Acad::eOk);
    const CAcDbTiaoBu* tb = static_cast<const CAcDbTiaoBu*>(ent);
    std::vector<double> order;
    for (int i = 0; i < tb->m_arPoint.GetSize(); ++i) {
      const tagAcDbTiaoBuPoint& r = tb->m_arPoint[i];
      order.push_back(r.m_ptStartX);
      // Each record is its path's threading point and exit point.
      EXPECT_DOUBLE_EQ(r.m_ptStartY, 0.0);
      EXPECT_DOUBLE_EQ(r.m_ptEndX, r.m_ptStartX + 1.0);
      EXPECT_DOUBLE_EQ(r.m_ptEndY, 2.0);
    }
    EXPECT_EQ(order, c.expectOrder);
    EXPECT_EQ(ent->layerName(), "Brennic");
    // The jump lines run from each path's end to the next threading point.
    KesGiRecorder rec(AcGi::kStandardDisplay, true);
    rec.drawEntity(ent);
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> jumps;
    for (const KesGiPrimitive& p : rec.primitives())
      if (p.kind == KesGiPrimitive::kPolyline && p.points.size() == 2) jumps.emplace_back(p.points[0], p.points[1]);
    ASSERT_EQ(jumps.size(), order.size() - 1);
    for (size_t i = 0; i + 1 < order.size(); ++i) {
      EXPECT_LT(jumps[i].first.distanceTo(AcGePoint3d(order[i] + 1.0, 2, 0)), 1e-12);
      EXPECT_LT(jumps[i].second.distanceTo(AcGePoint3d(order[i + 1], 0, 0)), 1e-12);
    }
    ent->close();
    // Every path gave its highlight back.
    for (const AcDbObjectId& id : ids) {
      AcDbEntity* p = nullptr;
      ASSERT_EQ(acdbOpenObject(p, id, AcDb::kForRead), Acad::eOk);
      EXPECT_FALSE(p->kesIsHighlighted());
      p->close();
    }
  }
}

TEST_F(CmdDrawTiaoBuTest, EscDuringPickingMakesNothingAndReleasesThePaths) {
  const AcDbObjectId a = AddPath(0, true);
  AddPath(10, true);
  RunWith({"0,15", "", "10,15", "<esc>"});
  EXPECT_TRUE(TiaoBuIds().empty());
  AcDbEntity* p = nullptr;
  ASSERT_EQ(acdbOpenObject(p, a, AcDb::kForRead), Acad::eOk);
  EXPECT_FALSE(p->kesIsHighlighted());
  p->close();
}

// The chain always takes the nearest remaining threading point, the earliest on a tie.
TEST(TiaoBuOrder, RightmostFirstThenNearest) {
  struct Case {
    std::vector<std::pair<double, double>> starts;
    std::vector<std::pair<double, double>> expect;
  } cases[] = {
      {{{0, 0}, {10, 0}, {20, 0}}, {{20, 0}, {10, 0}, {0, 0}}},
      // From (20,0) the point (19,5) is nearer than (10,0); from there (10,0) beats (0,50).
      {{{0, 50}, {10, 0}, {20, 0}, {19, 5}}, {{20, 0}, {19, 5}, {10, 0}, {0, 50}}},
      // A tie: (10,10) and (10,-10) lie at the same distance from (20,0); the earlier after
      // sorting, which is the first picked for equal x, wins.
      {{{10, 10}, {10, -10}, {20, 0}}, {{20, 0}, {10, 10}, {10, -10}}},
  };
  for (const Case& c : cases) {
    TiaoBuPointArray records;
    for (auto [x, y] : c.starts) records.Add({x, y, x, y});
    CCmdDrawTiaoBu::OrderRecords(records);
    ASSERT_EQ(records.GetSize(), static_cast<int>(c.expect.size()));
    for (int i = 0; i < records.GetSize(); ++i) {
      EXPECT_EQ(records[i].m_ptStartX, c.expect[i].first) << i;
      EXPECT_EQ(records[i].m_ptStartY, c.expect[i].second) << i;
    }
  }
}

// The second ordering keeps the records and fills its own lists: by falling x or falling y, with
// the length of the jumps (end of one to the threading point of the next) in that order.
TEST(TiaoBuOrder, AxisOrdersAndTheirJumpLength) {
  CCmdDrawTiaoBu cmd;
  cmd.m_arPoint.Add({0, 30, 0, 31});
  cmd.m_arPoint.Add({20, 10, 20, 11});
  cmd.m_arPoint.Add({10, 20, 10, 21});
  const double byX = cmd.OrderByAxis(false);
  const double byY = cmd.OrderByAxis(true);
  ASSERT_EQ(cmd.m_arPoint2.GetSize(), 3);
  ASSERT_EQ(cmd.m_arPoint3.GetSize(), 3);
  EXPECT_EQ(cmd.m_arPoint2[0].m_ptStartX, 20);
  EXPECT_EQ(cmd.m_arPoint2[2].m_ptStartX, 0);
  EXPECT_EQ(cmd.m_arPoint3[0].m_ptStartY, 30);
  EXPECT_EQ(cmd.m_arPoint3[2].m_ptStartY, 10);
  EXPECT_EQ(cmd.m_arPoint[0].m_ptStartX, 0);  // the records themselves stay
  // By x: (20,11) -> (10,20) -> (10,21) -> (0,30).
  EXPECT_NEAR(byX, std::hypot(10.0, 9.0) + std::hypot(10.0, 9.0), 1e-12);
  // By y: (0,31) -> (10,20), (10,21) -> (20,10).
  EXPECT_NEAR(byY, std::hypot(10.0, 11.0) + std::hypot(10.0, 11.0), 1e-12);
}

// The entity files an int32 count followed by the 32-byte records as they lie in memory.
TEST(TiaoBuRecord, ThirtyTwoBytesOfThreadingAndEndPoint) {
  const tagAcDbTiaoBuPoint r{1.5, -2.0, 3.25, 4.0};
  double fields[4];
  static_assert(sizeof fields == sizeof r);
  std::memcpy(fields, &r, sizeof r);
  EXPECT_EQ(fields[0], 1.5);
  EXPECT_EQ(fields[1], -2.0);
  EXPECT_EQ(fields[2], 3.25);
  EXPECT_EQ(fields[3], 4.0);
  CAcDbTiaoBu tb;
  tb.m_arPoint.Add(r);
  tb.m_arPoint.Add({5, 6, 7, 8});
  CAcDbTiaoBu back;
  ASSERT_EQ(FileIn(back, FileOut(tb)), Acad::eOk);
  ASSERT_EQ(back.m_arPoint.GetSize(), 2);
  EXPECT_EQ(std::memcmp(&back.m_arPoint[0], &r, sizeof r), 0);
  EXPECT_EQ(back.m_arPoint[1].m_ptEndY, 8.0);
}

}  // namespace
