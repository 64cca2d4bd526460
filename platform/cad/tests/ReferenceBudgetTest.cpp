// References that place very many entities: the small crafted drawings stop at the budget of
// placed entities and say so, in the DXF and the drawing file alike; a reference measures
// through its block's kept extents, which follow edits of the block.
#include <unistd.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/cad/PlacedBudget.h"
#include "platform/cad/cad.h"
#include "platform/cad/tests/CraftedDrawings.h"

namespace {

std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("kes_budget_" + std::to_string(::getpid()) + "_" + name)).string();
}

Acad::ErrorStatus ReadDxfText(AcDbDatabase& db, const std::string& text, std::string& why) {
  const std::string path = TempPath("in.dxf");
  std::ofstream(path, std::ios::binary) << text;
  const Acad::ErrorStatus es = db.dxfIn(path.c_str(), &why);
  std::filesystem::remove(path);
  return es;
}

std::vector<AcDbObjectId> ModelSpace(AcDbDatabase& db) {
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return {};
  std::vector<AcDbObjectId> ids;
  for (const AcDbObjectId& id : ms->kesEntities())
    if (!id.isErased()) ids.push_back(id);
  ms->close();
  return ids;
}

// What model space measures and draws: its extents and the points of every line drawn.
struct Drawing {
  AcDbExtents extents;
  size_t lines = 0;
  AcDbExtents drawn;  // of the points drawn
};

Drawing DrawModelSpace(AcDbDatabase& db) {
  Drawing d;
  for (const AcDbObjectId& id : ModelSpace(db)) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    AcDbExtents one;
    if (ent->getGeomExtents(one) == Acad::eOk) d.extents.addExt(one);
    KesGiRecorder rec;
    rec.drawEntity(ent);
    for (const KesGiPrimitive& p : rec.primitives()) {
      ++d.lines;
      for (const AcGePoint3d& q : p.points) d.drawn.addPoint(q);
    }
    ent->close();
  }
  return d;
}

bool Contains(const AcDbExtents& outer, const AcDbExtents& inner, double tol) {
  const AcGePoint3d a = outer.minPoint(), b = outer.maxPoint(), c = inner.minPoint(), e = inner.maxPoint();
  return c.x >= a.x - tol && c.y >= a.y - tol && e.x <= b.x + tol && e.y <= b.y + tol;
}

// Each crafted drawing of up to 4 KB once placed from 1 to 10^12 lines through references and
// took the host without end. Now each space or block places at most the budget; the references
// past it are left out and counted in the import notes; what is drawn lies in the extents.
TEST(ReferenceBudget, SmallDrawingsThatPlaceTooManyStopAtTheBudgetAndSaySo) {
  // Lines drawn: a million or just under (nested arrays: ten of 316 x 316); arrays of an empty
  // block count their references; the binary tree holds its line deeper than references are
  // drawn; the self-inserting block keeps its line.
  const std::map<std::string, std::pair<size_t, std::string>> want = {
      {"nested_arrays", {998560, "99846 entities not imported: 99846 INSERT"}},
      {"nested_arrays_deep", {1000000, "49896 entities not imported: 49896 INSERT"}},
      {"nested_arrays_of_nothing", {0, "99846 entities not imported: 99846 INSERT"}},
      {"fan_out", {1000000, "27 entities not imported: 27 INSERT"}},
      {"binary_tree", {0, "11 entities not imported: 11 INSERT"}},
      {"self_inserting", {1, "10 entities not imported: 10 INSERT"}},
  };
  for (const kes_crafted::Case& c : kes_crafted::ManyPlacingDrawings()) {
    SCOPED_TRACE(c.name);
    ASSERT_LE(c.text.size(), 4096u);
    AcDbDatabase db;
    std::string why;
    ASSERT_EQ(ReadDxfText(db, c.text, why), Acad::eOk) << why;
    EXPECT_EQ(db.kesImportNotes(), want.at(c.name).second);
    const Drawing d = DrawModelSpace(db);
    EXPECT_EQ(d.lines, want.at(c.name).first);
    EXPECT_LE(d.lines, static_cast<size_t>(kKesMaxPlaced));
    EXPECT_FALSE(d.extents.isEmpty());
    if (d.lines > 0) {
      EXPECT_TRUE(Contains(d.extents, d.drawn, 1e-6));
      // The arrays and fan-outs start at x = 0 with lines of length 1 along x.
      EXPECT_NEAR(d.drawn.minPoint().x, 0.0, 1e-9);
    }
  }
}

// A smaller budget set for the run (as the fuzz target sets one) stops every crafted drawing
// at that many placed lines, on reading and on drawing alike; unset, the default holds again.
TEST(ReferenceBudget, ASmallerBudgetStopsEachDrawingThereAndUnsetTheDefaultHoldsAgain) {
  constexpr long long kSmall = 20000;
  kesSetPlacedBudget(kSmall);
  EXPECT_EQ(kesPlacedBudget(), kSmall);
  for (const kes_crafted::Case& c : kes_crafted::ManyPlacingDrawings()) {
    SCOPED_TRACE(c.name);
    AcDbDatabase db;
    std::string why;
    ASSERT_EQ(ReadDxfText(db, c.text, why), Acad::eOk) << why;
    EXPECT_LE(DrawModelSpace(db).lines, static_cast<size_t>(kSmall));
    EXPECT_NE(db.kesImportNotes().find("INSERT"), std::string::npos) << db.kesImportNotes();
  }
  kesSetPlacedBudget(0);
  EXPECT_EQ(kesPlacedBudget(), kKesMaxPlaced);
}

// The crafted drawings are also the seeds of the DXF fuzz targets (whose timeout catches a
// return of the endless opening) and the stand-alone program's import test: the files are these.
TEST(ReferenceBudget, TheFuzzSeedsAreTheCraftedDrawings) {
  for (const kes_crafted::Case& c : kes_crafted::ManyPlacingDrawings()) {
    SCOPED_TRACE(c.name);
    std::ifstream in(std::string(KES_SOURCE_DIR) + "/fuzz/seeds/dxf_import/" + c.name + ".dxf", std::ios::binary);
    ASSERT_TRUE(in.good());
    const std::string seed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(seed, c.text);
  }
}

// A reference that would make a block hold itself is left out, the one that closes the loop in
// the order the blocks are filled; blocks reached on two ways keep both.
TEST(ReferenceBudget, ALoopOfBlocksLosesTheReferenceThatClosesIt) {
  using kes_crafted::Insert;
  using kes_crafted::Line;
  const std::string line = Line(0, 0, 1, 0);
  struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> blocks;
    size_t lines;
    std::string notes;
  } cases[] = {
      {"diamond", {{"A", Insert("B", 0, 0) + Insert("C", 0, 5)}, {"B", Insert("D", 0, 0)}, {"C", Insert("D", 0, 0)}, {"D", line}}, 2, ""},
      {"loop of three, filled in its order", {{"A", line + Insert("B", 0, 1)}, {"B", line + Insert("C", 0, 1)}, {"C", line + Insert("A", 0, 1)}},
       3, "1 entity not imported: 1 INSERT"},
      {"loop of three, filled against its order", {{"C", line + Insert("A", 0, 1)}, {"B", line + Insert("C", 0, 1)}, {"A", line + Insert("B", 0, 1)}},
       1, "1 entity not imported: 1 INSERT"},
      {"a block inserting itself among others", {{"A", Insert("A", 0, 0) + Insert("B", 0, 1)}, {"B", line}}, 1, "1 entity not imported: 1 INSERT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AcDbDatabase db;
    std::string why;
    ASSERT_EQ(ReadDxfText(db, kes_crafted::Dxf(c.blocks, Insert("A", 0, 0)), why), Acad::eOk) << why;
    EXPECT_EQ(db.kesImportNotes(), c.notes);
    EXPECT_EQ(DrawModelSpace(db).lines, c.lines);
  }
}

// A reference measures as its block's extents through the insert transform: exactly the drawn
// points for an axis-aligned transform, a box around them when turned; a block's kept extents
// follow an edit of its entities.
TEST(ReferenceBudget, ReferencesMeasureThroughTheirBlocksKeptExtents) {
  AcDbDatabase db;
  std::string why;
  ASSERT_EQ(ReadDxfText(db, kes_crafted::NestedArrays(3, 2), why), Acad::eOk) << why;
  EXPECT_EQ(db.kesImportNotes(), "");
  const std::vector<AcDbObjectId> ms = ModelSpace(db);
  ASSERT_EQ(ms.size(), 1u);
  struct {
    const char* name;
    double rotation;
    AcGeVector3d scale;
    bool exact;
  } cases[] = {
      {"as inserted", 0, AcGeVector3d(1, 1, 1), true},
      {"scaled unevenly", 0, AcGeVector3d(2, -3, 1), true},
      {"quarter turn", AcGe::kPi / 2, AcGeVector3d(1, 1, 1), true},
      {"turned 30 degrees", AcGe::kPi / 6, AcGeVector3d(1.5, 1.5, 1), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, ms[0], AcDb::kForWrite), Acad::eOk);
    ref->setRotation(c.rotation);
    ref->setScaleFactors(c.scale);
    ref->close();
    const Drawing d = DrawModelSpace(db);
    EXPECT_EQ(d.lines, 81u);
    EXPECT_TRUE(Contains(d.extents, d.drawn, 1e-9));
    if (c.exact) {
      EXPECT_TRUE(Contains(d.drawn, d.extents, 1e-9));
    }
  }
  // The innermost line made longer: the outer block's extents follow.
  const double before = DrawModelSpace(db).extents.maxPoint().x;
  AcDbBlockTable* bt = nullptr;
  ASSERT_EQ(db.getBlockTable(bt, AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecord* inner = nullptr;
  ASSERT_EQ(bt->getAt("L0", inner, AcDb::kForRead), Acad::eOk);
  bt->close();
  AcDbLine* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, inner->kesEntities()[0], AcDb::kForWrite), Acad::eOk);
  inner->close();
  line->setEndPoint(AcGePoint3d(100, 0, 0));
  line->close();
  const Drawing d = DrawModelSpace(db);
  EXPECT_GT(d.extents.maxPoint().x, before + 50);
  EXPECT_TRUE(Contains(d.extents, d.drawn, 1e-9));
}

// The drawing file is held to the same budget: a block of 2000 references to a block of 998
// lines keeps 1002 of them, a block with ten references to itself loses them (and keeps the
// reference after them).
TEST(ReferenceBudget, TheDrawingFileIsHeldToTheBudgetToo) {
  AcDbDatabase db;
  auto addBlock = [&](const char* name) {
    AcDbBlockTable* bt = nullptr;
    EXPECT_EQ(db.getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbBlockTableRecord();
    rec->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(bt->add(id, rec), Acad::eOk);
    bt->close();
    rec->close();
    return id;
  };
  auto append = [&](AcDbObjectId owner, AcDbEntity* ent) {
    AcDbBlockTableRecord* rec = nullptr;
    ASSERT_EQ(acdbOpenObject(rec, owner, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(rec->appendAcDbEntity(ent), Acad::eOk);
    ent->close();
    rec->close();
  };
  const AcDbObjectId lines = addBlock("LINES"), many = addBlock("MANY"), self = addBlock("SELF"), one = addBlock("ONE");
  append(one, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 0)));
  for (int i = 0; i < 998; ++i) append(lines, new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0)));
  for (int i = 0; i < 2000; ++i) append(many, new AcDbBlockReference(AcGePoint3d(0, 2 * i, 0), lines));
  append(self, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  for (int i = 0; i < 10; ++i) append(self, new AcDbBlockReference(AcGePoint3d(i, 1, 0), self));
  append(self, new AcDbBlockReference(AcGePoint3d(0, 5, 0), one));  // kept: no loop, within the budget
  append(db.modelSpaceId(), new AcDbBlockReference(AcGePoint3d(0, 0, 0), many));
  append(db.modelSpaceId(), new AcDbBlockReference(AcGePoint3d(0, -10, 0), self));
  const std::string file = TempPath("budget.kdw");
  std::string why;
  ASSERT_EQ(db.saveAs(file.c_str(), &why), Acad::eOk) << why;
  AcDbDatabase back;
  ASSERT_EQ(back.readDwgFile(file.c_str()), Acad::eOk);
  std::filesystem::remove(file);
  EXPECT_EQ(back.kesImportNotes(), "1008 entities not imported: 1008 INSERT");
  const Drawing d = DrawModelSpace(back);
  EXPECT_EQ(d.lines, 1002u * 998u + 2u);
  EXPECT_TRUE(Contains(d.extents, d.drawn, 1e-9));
}

}  // namespace
