// Picking by point and selection sets with filters.
#include <cmath>

#include "platform/cad/AcDbBlockReference.h"
#include "platform/cad/AcDbCurve.h"
#include "platform/cad/ed/tests/EdFixture.h"

// A custom entity class registered under its own DXF name, as a module registers its paths.
class KesTestPath : public AcDbLine {
 public:
  ACRX_DECLARE_MEMBERS(KesTestPath);
  KesTestPath() = default;
  KesTestPath(const AcGePoint3d& a, const AcGePoint3d& b) : AcDbLine(a, b) {}
};
ACRX_DXF_DEFINE_MEMBERS(KesTestPath, AcDbLine, 0, 0, 0, KESTESTPATH, KesEdTests)

namespace {
class SelectTest : public EdFixture {
 protected:
  void SetUp() override {
    EdFixture::SetUp();
    // A line through a circle: they meet at (3,0) and (7,0); a second line far away.
    line = AddLine(0, 0, 10, 0);
    circle = AddCircle(5, 0, 2);
    farLine = AddLine(50, 50, 60, 50);
  }
  static AcDbObjectId IdOf(const ads_name n) {
    AcDbObjectId id;
    acdbGetObjectId(id, n);
    return id;
  }
  std::vector<AcDbObjectId> Members(const ads_name ss) {
    std::vector<AcDbObjectId> out;
    Adesk::Int32 n = 0;
    EXPECT_EQ(acedSSLength(ss, &n), RTNORM);
    for (Adesk::Int32 i = 0; i < n; ++i) {
      ads_name e;
      EXPECT_EQ(acedSSName(ss, i, e), RTNORM);
      out.push_back(IdOf(e));
    }
    return out;
  }
  double DistanceFrom(AcDbObjectId id, double x, double y) {
    AcDbCurve* c = nullptr;
    EXPECT_EQ(acdbOpenObject(c, id, AcDb::kForRead), Acad::eOk);
    AcGePoint3d on;
    c->getClosestPointTo(AcGePoint3d(x, y, 0), on);
    c->close();
    return std::hypot(on.x - x, on.y - y);
  }

 public:
  AcDbObjectId line, circle, farLine;
};

TEST_F(SelectTest, SinglePickWithATypeFilterTakesOnlyThatType) {
  struct Case {
    const char* type;
    double x, y;
    AcDbObjectId SelectTest::*expected;
  } cases[] = {
      {"CIRCLE", 3, 0.1, &SelectTest::circle},  // both lie under the point; the filter decides
      {"LINE", 3, 0.1, &SelectTest::line},
      {"LINE,ARC", 7, 0, &SelectTest::line},
      {"C*", 7, -0.05, &SelectTest::circle},
  };
  for (const Case& c : cases) {
    resbuf* filter = acutBuildList(RTDXF0, c.type, 0);
    std::string pick = std::to_string(c.x) + "," + std::to_string(c.y);
    Script({pick.c_str()});
    ads_name ss;
    ASSERT_EQ(acedSSGet(":S", nullptr, nullptr, filter, ss), RTNORM) << c.type;
    std::vector<AcDbObjectId> got = Members(ss);
    ASSERT_EQ(got.size(), 1u) << c.type;
    EXPECT_EQ(got[0], this->*c.expected) << c.type;
    EXPECT_LE(DistanceFrom(got[0], c.x, c.y), kes::ed::PickAperture());  // it does lie under the point
    acedSSFree(ss);
    acutRelRb(filter);
  }
  EXPECT_EQ(kes::ed::OpenSelectionSetCount(), 0);
}

TEST_F(SelectTest, PickTakesTheNearestWithinThePickBox) {
  // The circle's top (5,2) is 2 from the line; a pick at (5,1.8) is 0.2 from the circle.
  std::vector<AcDbObjectId> hits = kes::ed::EntitiesAt(AcGePoint3d(5, 1.8, 0), kes::ed::PickAperture());
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0], circle);
  EXPECT_LE(DistanceFrom(hits[0], 5, 1.8), kes::ed::PickAperture());
  // Near the crossing both are hit, the nearer first.
  hits = kes::ed::EntitiesAt(AcGePoint3d(3.05, 0.01, 0), kes::ed::PickAperture());
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_LE(DistanceFrom(hits[0], 3.05, 0.01), DistanceFrom(hits[1], 3.05, 0.01));
  EXPECT_EQ(hits[0], line);
  // A wider pick box (PICKBOX in pixels) reaches farther.
  EXPECT_TRUE(kes::ed::EntitiesAt(AcGePoint3d(5, 2.5, 0), kes::ed::PickAperture()).empty());
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = 6;
  ASSERT_EQ(acedSetVar("PICKBOX", &rb), RTNORM);
  EXPECT_EQ(kes::ed::EntitiesAt(AcGePoint3d(5, 2.5, 0), kes::ed::PickAperture()).size(), 1u);
}

TEST_F(SelectTest, EntSelPicksOrReportsAMiss) {
  ads_name e;
  ads_point p;
  Script({"55,50.1", "30,30", "", "<esc>"});
  ASSERT_EQ(acedEntSel("\nSelect: ", e, p), RTNORM);
  EXPECT_EQ(IdOf(e), farLine);
  EXPECT_EQ(p[0], 55.0);
  EXPECT_EQ(acedEntSel("\nSelect: ", e, p), RTERROR);  // nothing there
  EXPECT_EQ(acedEntSel("\nSelect: ", e, p), RTERROR);  // Enter
  EXPECT_EQ(acedEntSel("\nSelect: ", e, p), RTCAN);
}

TEST_F(SelectTest, SinglePickOnEmptySpaceOpensAWindow) {
  ads_name ss;
  // From left to right: a window (only what lies wholly inside); from right to left: crossing.
  Script({"-1,-3", "11,3"});
  ASSERT_EQ(acedSSGet(":S", nullptr, nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(Members(ss), (std::vector<AcDbObjectId>{line, circle}));
  acedSSFree(ss);
  Script({"8,3", "4,-3"});
  ASSERT_EQ(acedSSGet(":S", nullptr, nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(Members(ss), (std::vector<AcDbObjectId>{line, circle}));
  acedSSFree(ss);
  Script({"4,3", "8,-3"});  // a window that holds neither wholly: nothing; then Esc
  EXPECT_EQ(acedSSGet(":S", nullptr, nullptr, nullptr, ss), RTCAN);
}

TEST_F(SelectTest, ModesWindowCrossingAllPreviousLast) {
  ads_name ss;
  ads_point a = {-1, -3, 0}, b = {6, 3, 0};
  ASSERT_EQ(acedSSGet("C", a, b, nullptr, ss), RTNORM);
  EXPECT_EQ(Members(ss).size(), 2u);
  acedSSFree(ss);
  EXPECT_EQ(acedSSGet("W", a, b, nullptr, ss), RTERROR);  // neither lies wholly inside
  resbuf* lines = acutBuildList(RTDXF0, "LINE", 0);
  ASSERT_EQ(acedSSGet("X", nullptr, nullptr, lines, ss), RTNORM);
  EXPECT_EQ(Members(ss), (std::vector<AcDbObjectId>{line, farLine}));
  acedSSFree(ss);
  ASSERT_EQ(acedSSGet("_P", nullptr, nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(Members(ss), (std::vector<AcDbObjectId>{line, farLine}));
  acedSSFree(ss);
  ASSERT_EQ(acedSSGet("L", nullptr, nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(Members(ss), (std::vector<AcDbObjectId>{farLine}));
  acedSSFree(ss);
  ads_point at = {5, 2, 0};
  ASSERT_EQ(acedSSGet(nullptr, at, nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(Members(ss), (std::vector<AcDbObjectId>{circle}));
  acedSSFree(ss);
  EXPECT_EQ(acedSSGet("Q", nullptr, nullptr, nullptr, ss), RTERROR);
  resbuf* bad = acutBuildList(10, a, 0);
  EXPECT_EQ(acedSSGet("X", nullptr, nullptr, bad, ss), RTERROR);  // a filter code not handled
  acutRelRb(bad);
  acutRelRb(lines);
}

TEST_F(SelectTest, CustomEntitiesAreFilteredByTheirDxfName) {
  KesTestPath::rxInit();
  AcDbObjectId path = Add(new KesTestPath(AcGePoint3d(0, 1, 0), AcGePoint3d(10, 1, 0)));
  ads_name ss;
  resbuf* paths = acutBuildList(RTDXF0, "KESTESTPATH", 0);
  ASSERT_EQ(acedSSGet("X", nullptr, nullptr, paths, ss), RTNORM);
  EXPECT_EQ(Members(ss), (std::vector<AcDbObjectId>{path}));
  acedSSFree(ss);
  // A pick between the line (y 0) and the path (y 1), nearer the line, with a pick box that
  // holds both: without a filter the line, with the filter the path.
  resbuf box{};
  box.restype = RTSHORT;
  box.resval.rint = 10;  // 1.0 in this view
  ASSERT_EQ(acedSetVar("PICKBOX", &box), RTNORM);
  Script({"2,0.4", "2,0.4"});
  ASSERT_EQ(acedSSGet(":S", nullptr, nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(Members(ss), (std::vector<AcDbObjectId>{line}));
  acedSSFree(ss);
  ASSERT_EQ(acedSSGet(":S", nullptr, nullptr, paths, ss), RTNORM);
  EXPECT_EQ(Members(ss), (std::vector<AcDbObjectId>{path}));
  acedSSFree(ss);
  resbuf* lines = acutBuildList(RTDXF0, "LINE", 0);
  ASSERT_EQ(acedSSGet("X", nullptr, nullptr, lines, ss), RTNORM);  // a kind of line, but not a LINE
  EXPECT_EQ(Members(ss), (std::vector<AcDbObjectId>{line, farLine}));
  acedSSFree(ss);
  acutRelRb(paths);
  acutRelRb(lines);
}

TEST_F(SelectTest, ErasedAndHiddenEntitiesAreNotSelected) {
  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenObject(ent, circle, AcDb::kForWrite), Acad::eOk);
  ent->erase();
  ent->close();
  ads_name ss;
  ASSERT_EQ(acedSSGet("X", nullptr, nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(Members(ss), (std::vector<AcDbObjectId>{line, farLine}));
  acedSSFree(ss);
}

TEST_F(SelectTest, InteractiveSelectionAddsUntilEnter) {
  ads_name ss;
  Script({"5,2", "5,2", "55,50", ""});
  ASSERT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(Members(ss), (std::vector<AcDbObjectId>{circle, farLine}));  // picked twice, held once
  acedSSFree(ss);
  // Overlapping windows: each entity once, in the order first chosen.
  Script({"W", "-1,-3", "11,3", "W", "2,-3", "61,51", ""});
  ASSERT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(Members(ss), (std::vector<AcDbObjectId>{line, circle, farLine}));
  acedSSFree(ss);
  Script({""});
  EXPECT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTERROR);
}

TEST_F(SelectTest, SetCompanionsCheckTheirNames) {
  ads_name ss, e, r;
  ASSERT_EQ(acedSSAdd(nullptr, nullptr, ss), RTNORM);  // an empty set
  Adesk::Int32 n = -1;
  EXPECT_EQ(acedSSLength(ss, &n), RTNORM);
  EXPECT_EQ(n, 0);
  acdbGetAdsName(e, circle);
  ASSERT_EQ(acedSSAdd(e, ss, r), RTNORM);
  EXPECT_EQ(acedSSAdd(e, ss, r), RTNORM);  // once only
  EXPECT_EQ(Members(ss), (std::vector<AcDbObjectId>{circle}));
  EXPECT_EQ(acedSSMemb(e, ss), RTNORM);
  ads_name junk = {12345, 0};
  EXPECT_EQ(acedSSAdd(junk, ss, r), RTERROR);  // not an entity of the drawing
  EXPECT_EQ(acedSSName(ss, 1, e), RTERROR);
  EXPECT_EQ(acedSSName(ss, -1, e), RTERROR);
  EXPECT_EQ(acedSSLength(e, &n), RTERROR);  // an entity name is no set
  acdbGetAdsName(e, circle);
  EXPECT_EQ(acedSSDel(e, ss), RTNORM);
  EXPECT_EQ(acedSSMemb(e, ss), RTERROR);
  EXPECT_EQ(acedSSFree(ss), RTNORM);
  EXPECT_EQ(acedSSFree(ss), RTERROR);
  EXPECT_EQ(acedSSLength(ss, &n), RTERROR);
}
}  // namespace

namespace {
TEST_F(SelectTest, ABlockReferenceIsPickedAsOneEntityWhereItsBlockIsDrawn) {
  // Block S: a line (0,0)-(4,0) and a circle about (2,2); placed at (30,0) turned 90 degrees.
  AcDbBlockTable* bt = nullptr;
  ASSERT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
  auto* rec = new AcDbBlockTableRecord();
  rec->setName("S");
  AcDbObjectId block;
  ASSERT_EQ(bt->add(block, rec), Acad::eOk);
  bt->close();
  AcDbEntity* parts[] = {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0)),
                         new AcDbCircle(AcGePoint3d(2, 2, 0), AcGeVector3d::kZAxis, 1.0)};
  for (AcDbEntity* e : parts) {
    ASSERT_EQ(rec->appendAcDbEntity(e), Acad::eOk);
    e->close();
  }
  rec->close();
  auto* ref = new AcDbBlockReference(AcGePoint3d(30, 0, 0), block);
  ref->setRotation(M_PI / 2);
  const AcDbObjectId refId = Add(ref);
  // On the turned line (30,0)-(30,4) and on the turned circle about (28,2); not where the block
  // would lie unturned.
  for (const AcGePoint3d& p : {AcGePoint3d(30, 3, 0), AcGePoint3d(27, 2, 0)}) {
    const std::vector<AcDbObjectId> hits = kes::ed::EntitiesAt(p, kes::ed::PickAperture());
    ASSERT_EQ(hits.size(), 1u) << p.x << "," << p.y;
    EXPECT_EQ(hits[0], refId);
  }
  EXPECT_TRUE(kes::ed::EntitiesAt(AcGePoint3d(33, 0, 0), kes::ed::PickAperture()).empty());
  // A window round the turned block selects the reference, once.
  ads_name ss;
  ads_point a = {26, -1, 0}, b = {31, 5, 0};
  ASSERT_EQ(acedSSGet("W", a, b, nullptr, ss), RTNORM);
  EXPECT_EQ(Members(ss), std::vector<AcDbObjectId>{refId});
  acedSSFree(ss);
}
}  // namespace

TEST_F(SelectTest, XformSSMovesEveryMemberAndChecksTheSet) {
  ads_name ss;
  ASSERT_EQ(acedSSGet("X", nullptr, nullptr, nullptr, ss), RTNORM);
  ads_matrix m;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m[r][c] = r == c ? 1.0 : 0.0;
  m[0][3] = 100;  // a shift along x
  EXPECT_EQ(acedXformSS(ss, m), RTNORM);
  EXPECT_TRUE(kes::ed::EntitiesAt(AcGePoint3d(5, 2, 0), kes::ed::PickAperture()).empty());
  EXPECT_EQ(kes::ed::EntitiesAt(AcGePoint3d(105, 2, 0), kes::ed::PickAperture()), std::vector<AcDbObjectId>{circle});
  acedSSFree(ss);
  EXPECT_EQ(acedXformSS(ss, m), RTERROR);  // a freed set
}
