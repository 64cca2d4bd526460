// DXF blocks and references: the fixture with a block inserted rotated, scaled and nested;
// MINSERT rows and columns; a block that holds itself; the line that counts what was not
// imported; export and import (and the drawing file) keeping blocks and references; an outside
// DXF reader on the export.
#include <unistd.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cad/cad.h"

namespace {
constexpr double kPi = AcGe::kPi;

std::string Fixture(const char* name) { return std::string(KES_SOURCE_DIR) + "/testdata/dxf/" + name; }

std::string TempPath(const std::string& name) {
  // The process id keeps test processes running side by side from overwriting each other's files.
  // Within one process the name alone tells files apart.
  return (std::filesystem::temp_directory_path() / ("kes_blocks_" + std::to_string(::getpid()) + "_" + name)).string();
}

// What a reference or a block holds, as plain values.
struct RefInfo {
  // The block's name rather than its object id, so that references from two databases can be
  // compared.
  std::string block;
  AcGePoint3d position;
  AcGeVector3d scale, normal;
  double rotation;
};
struct BlockInfo {
  AcGePoint3d origin;
  std::vector<std::string> kinds;  // entity classes in drawing order
  std::vector<RefInfo> refs;
};

void Describe(const std::vector<AcDbObjectId>& ids, BlockInfo& out) {
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    // Erased entities and those that cannot be opened appear in neither list, so the counts cover
    // live entities only.
    if (id.isErased() || acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) continue;
    out.kinds.push_back(e->isA()->name());
    if (AcDbBlockReference* r = AcDbBlockReference::cast(e)) {
      AcDbBlockTableRecord* rec = nullptr;
      std::string name;
      // If the block record cannot be opened, the reference is still listed, with an empty name.
      if (acdbOpenObject(rec, r->blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
        name = rec->kesName();
        rec->close();
      }
      out.refs.push_back({name, r->position(), r->scaleFactors(), r->normal(), r->rotation()});
    }
    e->close();
  }
}

// Model space under "" and every other block by name.
std::map<std::string, BlockInfo> Blocks(AcDbDatabase& db) {
  std::map<std::string, BlockInfo> out;
  AcDbBlockTable* bt = nullptr;
  EXPECT_EQ(db.getBlockTable(bt, AcDb::kForRead), Acad::eOk);
  // The ids are copied so that the table can be closed before its records are opened.
  const std::vector<AcDbObjectId> ids = bt->kesRecords();
  bt->close();
  for (const AcDbObjectId& id : ids) {
    AcDbBlockTableRecord* rec = nullptr;
    if (acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) continue;
    const std::string name = id == db.modelSpaceId() ? "" : rec->kesName();
    const std::vector<AcDbObjectId> ents = rec->kesEntities();
    BlockInfo& info = out[name];
    info.origin = rec->origin();
    rec->close();
    // Paper space is taken out again, so the callers count and compare model space and the named
    // blocks only.
    if (id == db.kesPaperSpaceId()) {
      out.erase(name);
      continue;
    }
    Describe(ents, info);
  }
  return out;
}

void ExpectSameBlocks(const std::map<std::string, BlockInfo>& a, const std::map<std::string, BlockInfo>& b) {
  // Equal sizes, together with finding each name of a in b, mean that both sides hold the same set
  // of names. The ASSERT also ends this function early, before entries are compared.
  ASSERT_EQ(a.size(), b.size());
  for (const auto& [name, x] : a) {
    SCOPED_TRACE("block \"" + name + "\"");
    auto it = b.find(name);
    ASSERT_NE(it, b.end());
    const BlockInfo& y = it->second;
    EXPECT_LT(x.origin.distanceTo(y.origin), 1e-12);
    // The order counts here, not just the set of classes: a round trip that reorders the entities
    // of a block fails.
    EXPECT_EQ(x.kinds, y.kinds);
    ASSERT_EQ(x.refs.size(), y.refs.size());
    for (size_t i = 0; i < x.refs.size(); ++i) {
      EXPECT_EQ(x.refs[i].block, y.refs[i].block);
      EXPECT_LT(x.refs[i].position.distanceTo(y.refs[i].position), 1e-12);
      EXPECT_LT((x.refs[i].scale - y.refs[i].scale).length(), 1e-12);
      EXPECT_LT((x.refs[i].normal - y.refs[i].normal).length(), 1e-12);
      // Angles are compared as plain numbers, so 0 and a full turn would count as different. The
      // margin of 1e-12 also requires the files to carry nearly the full precision of a double.
      EXPECT_NEAR(x.refs[i].rotation, y.refs[i].rotation, 1e-12);
    }
  }
}

// Writes a DXF of an ENTITIES section (and an optional BLOCKS section) from group lists.
std::string WriteDxf(const std::string& name, const std::string& blocks, const std::string& entities) {
  const std::string path = TempPath(name);
  std::ofstream out(path);
  // DXF text is pairs of lines, a group code and then its value. BLOCKS is written ahead of
  // ENTITIES, so a block is defined before an INSERT names it.
  if (!blocks.empty()) out << "0\nSECTION\n2\nBLOCKS\n" << blocks << "0\nENDSEC\n";
  out << "0\nSECTION\n2\nENTITIES\n" << entities << "0\nENDSEC\n0\nEOF\n";
  // The stream closes on return, so the file is complete when the caller imports it. Removing it
  // is up to the caller.
  return path;
}

std::string Line(double x = 0) {
  std::ostringstream s;
  s << "0\nLINE\n8\n0\n10\n" << x << "\n20\n0\n11\n" << x + 1 << "\n21\n0\n";
  return s.str();
}
std::string Insert(const std::string& block, double x = 0, const std::string& extra = "", double y = 0) {
  // The extra groups come last, so they can add to the INSERT (rotation, normal, array counts),
  // and further entities such as ATTRIB can follow the string.
  return "0\nINSERT\n8\n0\n2\n" + block + "\n10\n" + std::to_string(x) + "\n20\n" + std::to_string(y) + "\n" + extra;
}
std::string Block(const std::string& name, const std::string& body) {
  // The base point is (0,0), so in these blocks the insertion point is where the block's own
  // origin lands.
  return "0\nBLOCK\n8\n0\n2\n" + name + "\n70\n0\n10\n0\n20\n0\n" + body + "0\nENDBLK\n8\n0\n";
}

TEST(BlocksDxf, FixtureImportsItsBlocksAndReferences) {
  AcDbDatabase db;
  std::string msg;
  ASSERT_EQ(db.dxfIn(Fixture("blocks.dxf").c_str(), &msg), Acad::eOk) << msg;
  EXPECT_EQ(db.kesImportNotes(), "2 entities not imported: 1 ATTDEF, 1 ATTRIB");
  auto blocks = Blocks(db);
  // Model space, SLOT and PAIR. The size is checked before the lookups below, because operator[]
  // would quietly add an empty entry for a missing name.
  ASSERT_EQ(blocks.size(), 3u);
  const BlockInfo& ms = blocks[""];
  EXPECT_EQ(ms.kinds, (std::vector<std::string>{"AcDbPolyline", "AcDbBlockReference", "AcDbBlockReference",
                                                 "AcDbBlockReference"}));
  ASSERT_EQ(ms.refs.size(), 3u);
  EXPECT_EQ(ms.refs[0].block, "SLOT");
  // The file gives the rotation in degrees; the reference holds radians, so 30 becomes pi / 6.
  EXPECT_NEAR(ms.refs[0].rotation, kPi / 6, 1e-12);
  EXPECT_LT(ms.refs[0].position.distanceTo(AcGePoint3d(20, 15, 0)), 1e-12);
  EXPECT_EQ(ms.refs[1].block, "SLOT");
  EXPECT_LT((ms.refs[1].scale - AcGeVector3d(1.5, 1.5, 1)).length(), 1e-12);
  EXPECT_EQ(ms.refs[2].block, "PAIR");
  const BlockInfo& slot = blocks["SLOT"];
  EXPECT_EQ(slot.kinds, (std::vector<std::string>{"AcDbLine", "AcDbArc", "AcDbLine", "AcDbArc"}));
  const BlockInfo& pair = blocks["PAIR"];
  EXPECT_LT(pair.origin.distanceTo(AcGePoint3d(5, 0, 0)), 1e-12);
  ASSERT_EQ(pair.refs.size(), 2u);
  EXPECT_EQ(pair.refs[1].block, "SLOT");
  EXPECT_LT((pair.refs[1].scale - AcGeVector3d(0.5, 0.5, 1)).length(), 1e-12);

  // The rotated reference's first line: block (0,-2.5)-(10,-2.5) turned 30 degrees to (20,15).
  AcDbBlockTableRecord* msr = nullptr;
  ASSERT_EQ(acdbOpenObject(msr, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  // Index 1 is the first reference; index 0 is the polyline, as the list of kinds above shows.
  const AcDbObjectId refId = msr->kesEntities()[1];
  msr->close();
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(e, refId, AcDb::kForRead), Acad::eOk);
  AcDbVoidPtrArray parts;
  ASSERT_EQ(e->explode(parts), Acad::eOk);
  e->close();
  ASSERT_EQ(parts.length(), 4);
  const double c = std::cos(kPi / 6), s = std::sin(kPi / 6);
  AcGePoint3d a, b;
  AcDbLine* first = AcDbLine::cast(static_cast<AcDbEntity*>(parts[0]));
  ASSERT_NE(first, nullptr);
  first->getStartPoint(a);
  first->getEndPoint(b);
  // Turning (0,-2.5) by 30 degrees gives (2.5 sin, -2.5 cos) = (1.25, -2.165), so the line starts
  // near (21.25, 12.835). Its other end is 10 further along the turned x axis, near (29.91,
  // 17.835).
  EXPECT_LT(a.distanceTo(AcGePoint3d(20 + 2.5 * s, 15 - 2.5 * c, 0)), 1e-9);
  EXPECT_LT(b.distanceTo(AcGePoint3d(20 + 10 * c + 2.5 * s, 15 + 10 * s - 2.5 * c, 0)), 1e-9);
  EXPECT_EQ(first->layerName(), "SLOTS");
  // explode hands its new entities to the caller. They are in no database, so they are deleted
  // here.
  for (void* p : parts) delete static_cast<AcDbEntity*>(p);
}

// In the INSERT below, group 50 is the rotation, 70 and 71 are the column and row counts, and 44
// and 45 are the column and row spacing. The import turns the one array into separate references.
TEST(BlocksDxf, MinsertRowsAndColumnsBecomeReferences) {
  // Two columns 10 apart and three rows 4 apart, the whole array turned by 90 degrees.
  const std::string path =
      WriteDxf("minsert.dxf", Block("B", Line()), Insert("B", 5, "50\n90\n70\n2\n71\n3\n44\n10\n45\n4\n"));
  AcDbDatabase db;
  std::string msg;
  ASSERT_EQ(db.dxfIn(path.c_str(), &msg), Acad::eOk) << msg;
  std::filesystem::remove(path);
  auto blocks = Blocks(db);
  const auto& refs = blocks[""].refs;
  ASSERT_EQ(refs.size(), 6u);
  int k = 0;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 2; ++col, ++k) {
      // Columns run along the turned x axis (world +y), rows along the turned y axis (world -x).
      EXPECT_LT(refs[k].position.distanceTo(AcGePoint3d(5 - 4.0 * row, 10.0 * col, 0)), 1e-9) << row << "," << col;
      EXPECT_NEAR(refs[k].rotation, kPi / 2, 1e-12);
    }
}

TEST(BlocksDxf, AReferenceWithTheNormalTurnedDownIsMirrored) {
  // The insertion point is in the plane of the normal (0,0,-1), whose x axis is the world's -x:
  // the block's line (0,0)-(1,0) lands from (-5,3) to (-6,3).
  const std::string path = WriteDxf("down.dxf", Block("B", Line()), Insert("B", 5, "210\n0\n220\n0\n230\n-1\n", 3));
  AcDbDatabase db;
  std::string msg;
  ASSERT_EQ(db.dxfIn(path.c_str(), &msg), Acad::eOk) << msg;
  std::filesystem::remove(path);
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  const AcDbObjectId refId = ms->kesEntities().at(0);
  ms->close();
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(e, refId, AcDb::kForRead), Acad::eOk);
  AcDbBlockReference* ref = AcDbBlockReference::cast(e);
  ASSERT_NE(ref, nullptr);
  // position() is in world coordinates, unlike the file's groups 10 and 20. The plane's y axis is
  // still world +y, so 5 changes sign and 3 does not.
  EXPECT_LT(ref->position().distanceTo(AcGePoint3d(-5, 3, 0)), 1e-12);
  AcDbVoidPtrArray parts;
  ASSERT_EQ(ref->explode(parts), Acad::eOk);
  e->close();
  ASSERT_EQ(parts.length(), 1);
  std::unique_ptr<AcDbEntity> part(static_cast<AcDbEntity*>(parts[0]));
  AcDbLine* line = AcDbLine::cast(part.get());
  ASSERT_NE(line, nullptr);
  EXPECT_LT(line->startPoint().distanceTo(AcGePoint3d(-5, 3, 0)), 1e-12);
  EXPECT_LT(line->endPoint().distanceTo(AcGePoint3d(-6, 3, 0)), 1e-12);
  // Written back in the plane's coordinates, read back at the same place.
  const std::string out = TempPath("down_out.dxf");
  // The export has to convert back to plane coordinates: if the world x of -5 were written as it
  // is, the import would negate it again and the reference would land at 5.
  ASSERT_EQ(db.dxfOut(out.c_str()), Acad::eOk);
  AcDbDatabase back;
  ASSERT_EQ(back.dxfIn(out.c_str(), &msg), Acad::eOk) << msg;
  std::filesystem::remove(out);
  ExpectSameBlocks(Blocks(db), Blocks(back));
}

TEST(BlocksDxf, ABlockThatHoldsItselfLosesThatReference) {
  // A holds a line and B, and B holds A, so the loop runs through two blocks. B's reference is the
  // one that closes it.
  const std::string path = WriteDxf("cycle.dxf", Block("A", Line() + Insert("B")) + Block("B", Insert("A")), Insert("A"));
  AcDbDatabase db;
  std::string msg;
  ASSERT_EQ(db.dxfIn(path.c_str(), &msg), Acad::eOk) << msg;
  std::filesystem::remove(path);
  auto blocks = Blocks(db);
  // A keeps its line and its B; B cannot hold A again.
  EXPECT_EQ(blocks["A"].kinds.size(), 2u);
  EXPECT_TRUE(blocks["B"].kinds.empty());
  EXPECT_EQ(db.kesImportNotes(), "1 entity not imported: 1 INSERT");
  // Drawing it ends.
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  AcDbEntity* ref = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(ref, ms->kesEntities()[0], AcDb::kForRead), Acad::eOk);
  ms->close();
  KesGiRecorder rec;
  rec.drawEntity(ref);
  // The reference draws A, which gives its line and then B, which is empty: one primitive.
  EXPECT_EQ(rec.primitives().size(), 1u);
  ref->close();
}

TEST(BlocksDxf, WhatIsNotImportedIsCountedInOneLine) {
  const std::string hatch = "0\nHATCH\n8\n0\n2\nSOLID\n";
  const std::string dim = "0\nDIMENSION\n8\n0\n";
  // A 3-D polyline that does not lie flat, and a polygon mesh.
  const std::string poly3d = "0\nPOLYLINE\n8\n0\n66\n1\n70\n8\n0\nVERTEX\n8\n0\n10\n0\n20\n0\n30\n0\n0\nVERTEX\n8\n0\n10\n1\n20\n0\n30\n1\n0\nSEQEND\n";
  // Group 70 tells the kinds of POLYLINE apart: 8 is a 3-D polyline, 16 a polygon mesh. Their
  // VERTEX and SEQEND records belong to the polyline and are not counted as entities.
  const std::string mesh = "0\nPOLYLINE\n8\n0\n66\n1\n70\n16\n0\nVERTEX\n8\n0\n10\n0\n20\n0\n30\n0\n0\nSEQEND\n";
  struct Case {
    const char* name;
    std::string blocks, entities, notes;
  };
  // The expected notes are whole strings, so the wording matters too: "1 entity" against "5
  // entities", kinds listed by first appearance, and an empty string when nothing was left out.
  // Entities inside blocks are counted ahead of those in model space, as the last row shows.
  const Case cases[] = {
      {"nothing left out", "", Line() + Line(2), ""},
      {"order of first appearance", "", hatch + dim + Line() + hatch + dim + hatch, "5 entities not imported: 3 HATCH, 2 DIMENSION"},
      {"one", "", "0\nMTEXT\n8\n0\n1\nx\n" + Line(), "1 entity not imported: 1 MTEXT"},
      {"many kinds", "",
       "0\nSOLID\n8\n0\n0\n3DFACE\n8\n0\n0\nIMAGE\n8\n0\n0\nLEADER\n8\n0\n0\nACAD_PROXY_ENTITY\n8\n0\n" + Line(),
       "5 entities not imported: 1 SOLID, 1 3DFACE, 1 IMAGE, 1 LEADER, 1 ACAD_PROXY_ENTITY"},
      {"3-D polyline not flat, mesh", "", poly3d + mesh + Line(),
       "2 entities not imported: 1 POLYLINE (not flat), 1 POLYLINE"},
      {"reference to a missing block", "", Insert("NONE") + Line(), "1 entity not imported: 1 INSERT"},
      {"attributes of a reference", Block("B", Line()),
       Insert("B", 0, "66\n1\n") + "0\nATTRIB\n8\n0\n1\nv\n2\nT\n0\nATTRIB\n8\n0\n1\nw\n2\nU\n0\nSEQEND\n8\n0\n" + Line(),
       "2 entities not imported: 2 ATTRIB"},
      {"inside a block first", Block("B", hatch + Line()), dim + Insert("B"), "2 entities not imported: 1 HATCH, 1 DIMENSION"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one file name, so each must finish its import before the next writes.
    const std::string path = WriteDxf("notes.dxf", c.blocks, c.entities);
    AcDbDatabase db;
    std::string msg;
    ASSERT_EQ(db.dxfIn(path.c_str(), &msg), Acad::eOk) << msg;
    std::filesystem::remove(path);
    EXPECT_EQ(db.kesImportNotes(), c.notes);
    // The rest came in.
    const auto blocks = Blocks(db);
    // Each case has at least one line or valid reference in model space, so an import that gave up
    // at the unsupported entity would show here.
    EXPECT_FALSE(blocks.at("").kinds.empty());
  }
}

// A LAYOUT names its block record (330 of its layout part); the block is a layout's, paper space,
// only when its record names that layout back (340). A user's block a layout claims stays a block
// the model's references place.
TEST(BlocksDxf, OnlyALayoutsOwnBlockIsPaperSpace) {
  // Builds a whole drawing in which only the DOOR record's own link varies. The layout Sheet,
  // handle 30, claims that record (2A) in all cases, while the layout Model, handle 22, and the
  // model space record 1F name each other.
  auto drawing = [](const std::string& doorRecordLink) {
    return "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nBLOCK_RECORD\n"
           "0\nBLOCK_RECORD\n5\n1F\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n2\n*Model_Space\n340\n22\n"
           "0\nBLOCK_RECORD\n5\n2A\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n2\nDOOR\n" +
           doorRecordLink +
           "0\nENDTAB\n0\nENDSEC\n"
           "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n5\n2B\n330\n2A\n8\n0\n2\nDOOR\n70\n0\n10\n0\n20\n0\n" +
           Line() + "0\nENDBLK\n8\n0\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + Insert("DOOR", 5) + Line(20) +
           "0\nENDSEC\n0\nSECTION\n2\nOBJECTS\n"
           "0\nLAYOUT\n5\n22\n330\n1A\n100\nAcDbPlotSettings\n100\nAcDbLayout\n1\nModel\n330\n1F\n"
           "0\nLAYOUT\n5\n30\n330\n1A\n100\nAcDbPlotSettings\n100\nAcDbLayout\n1\nSheet\n330\n2A\n"
           "0\nENDSEC\n0\nEOF\n";
  };
  const struct {
    const char* what;
    // With 340 and 30 the link is mutual and DOOR becomes paper space. 22 is a real layout, but it
    // belongs to 1F, so that claim does not count.
    std::string link;  // the DOOR record's own groups after its name
    bool paper;
  } cases[] = {
      {"the record names no layout", "", false},
      {"the record names another layout", "340\n22\n", false},
      {"the record names no layout (handle 0)", "340\n0\n", false},
      {"the record names the layout back", "340\n30\n", true},
  };
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kes_layout_blocks_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = (dir / "layout.dxf").string();
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before dxfIn reads it.
    std::ofstream(path) << drawing(c.link);
    AcDbDatabase db;
    std::string msg;
    ASSERT_EQ(db.dxfIn(path.c_str(), &msg), Acad::eOk) << msg;
    auto blocks = Blocks(db);
    if (c.paper) {
      EXPECT_EQ(blocks.count("DOOR"), 0u);
      EXPECT_EQ(blocks[""].kinds, std::vector<std::string>{"AcDbLine"});
      // DOOR's own line is counted as paper space, and the INSERT that names DOOR is left out with
      // it, so only the line at x = 20 remains in model space.
      EXPECT_EQ(db.kesImportNotes(), "2 entities not imported: 1 paper space, 1 INSERT");
    } else {
      EXPECT_EQ(blocks["DOOR"].kinds, std::vector<std::string>{"AcDbLine"});
      EXPECT_EQ(blocks[""].kinds, (std::vector<std::string>{"AcDbBlockReference", "AcDbLine"}));
      ASSERT_EQ(blocks[""].refs.size(), 1u);
      EXPECT_EQ(blocks[""].refs[0].block, "DOOR");
      EXPECT_EQ(db.kesImportNotes(), "");
    }
  }
  std::filesystem::remove_all(dir);
}

class BlocksRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the tests below can rely on a
    // loaded original and an exported file.
    ASSERT_EQ(original.dxfIn(Fixture("blocks.dxf").c_str(), &msg), Acad::eOk) << msg;
    exported = TempPath("export.dxf");
    ASSERT_EQ(original.dxfOut(exported.c_str()), Acad::eOk);
  }
  void TearDown() override { std::filesystem::remove(exported); }
  AcDbDatabase original;
  std::string msg, exported;
};

TEST_F(BlocksRoundTrip, DxfExportThenImportKeepsBlocksAndReferences) {
  AcDbDatabase back;
  ASSERT_EQ(back.dxfIn(exported.c_str(), &msg), Acad::eOk) << msg;
  // The ATTDEF and ATTRIB of the fixture were left out by the first import, so they are not in the
  // database and the export has nothing that a second import would skip.
  EXPECT_EQ(back.kesImportNotes(), "");
  ExpectSameBlocks(Blocks(original), Blocks(back));
}

TEST_F(BlocksRoundTrip, DrawingFileKeepsBlocksAndReferences) {
  const std::string own = TempPath("own.kdw");
  ASSERT_EQ(original.saveAs(own.c_str()), Acad::eOk);
  AcDbDatabase back;
  // The database is read into a fresh object, so what is compared comes from the file and not from
  // the original in memory.
  ASSERT_EQ(back.readDwgFile(own.c_str()), Acad::eOk);
  std::filesystem::remove(own);
  ExpectSameBlocks(Blocks(original), Blocks(back));
}

TEST_F(BlocksRoundTrip, AnOutsideReaderReadsTheExport) {
  // The DXF library of the system's python (installed by scripts/setup).
  const std::string py = TempPath("read.py");
  {
    // The inner scope closes the script file before python is started on it.
    std::ofstream s(py);
    // The script skips blocks whose names start with '*', which DXF uses for model space, paper
    // space and anonymous blocks. Its %g format keeps six significant digits, so rounding from the
    // degree conversion does not show in the text.
    s << "import sys, ezdxf\n"
         "doc = ezdxf.readfile(sys.argv[1])\n"
         "for b in doc.blocks:\n"
         "    if b.name.startswith('*'): continue\n"
         "    p = b.block.dxf.base_point\n"
         "    print('BLOCK', b.name, '%g,%g' % (p[0], p[1]), ' '.join(e.dxftype() for e in b))\n"
         "for e in doc.modelspace():\n"
         "    if e.dxftype() == 'INSERT':\n"
         "        d = e.dxf\n"
         "        print('INSERT', d.name, '%g,%g' % (d.insert[0], d.insert[1]), '%g' % d.rotation, '%g' % d.xscale)\n"
         "    else:\n"
         "        print(e.dxftype())\n";
  }
  const std::string out = TempPath("read.txt");
  // Error output goes to the same file, so a python traceback ends up in the failure message
  // below.
  const std::string cmd = "/usr/bin/python3 " + py + " " + exported + " > " + out + " 2>&1";
  const int status = std::system(cmd.c_str());
  std::ifstream in(out);
  std::stringstream got;
  got << in.rdbuf();
  // Both files are removed before the ASSERT, which would leave the function on failure. The
  // output is already held in got.
  std::filesystem::remove(py);
  std::filesystem::remove(out);
  ASSERT_EQ(status, 0) << got.str();
  // Blocks come first, then model space in drawing order. The INSERT lines give name, position,
  // rotation in degrees and x scale, so the first reference reads 30 where the database holds pi /
  // 6.
  EXPECT_EQ(got.str(),
            "BLOCK SLOT 0,0 LINE ARC LINE ARC\n"
            "BLOCK PAIR 5,0 INSERT INSERT CIRCLE\n"
            "LWPOLYLINE\n"
            "INSERT SLOT 20,15 30 1\n"
            "INSERT SLOT 60,15 0 1.5\n"
            "INSERT PAIR 25,40 0 1\n");
}

}  // namespace
