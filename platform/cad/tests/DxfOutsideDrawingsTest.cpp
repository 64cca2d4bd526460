// DXF import of drawings as other CAD programs write them: a layout (paper space) beside the
// model, one entity that cannot be built, bytes after the end, coordinate groups out of order,
// and extrusions too short or too long to square.
#include <unistd.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cad/cad.h"

namespace {

// A folder of the test's own under the temp folder, removed afterwards.
class DxfOutsideDrawings : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("kes_dxf_outside_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // A drawing written by the system's python DXF library: the script gets `doc` (new, of the
  // release given) and, after it, the text of the file goes through `edit` (python, on `text`).
  std::string Ezdxf(const std::string& name, const std::string& release, const std::string& script,
                    const std::string& edit = std::string()) {
    const std::string path = (dir / name).string();
    const std::string py = (dir / (name + ".py")).string();
    {
      std::ofstream s(py);
      s << "import sys, io, ezdxf\n"
        << "doc = ezdxf.new('" << release << "')\n"
        << script << "\n"
        << "buf = io.StringIO()\ndoc.write(buf)\ntext = buf.getvalue()\n"
        << edit << "\n"
        << "open(sys.argv[1], 'w').write(text)\n";
    }
    const std::string cmd = "/usr/bin/python3 " + py + " " + path + " > " + path + ".log 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "ezdxf failed for " << name;
    return path;
  }
  std::filesystem::path dir;
};

std::vector<AcDbObjectId> ModelIds(AcDbDatabase& db) {
  std::vector<AcDbObjectId> ids;
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return ids;
  ids = ms->kesEntities();
  ms->close();
  return ids;
}

// The model's entity types in order, as "LWPOLYLINE LWPOLYLINE TEXT".
std::string ModelTypes(AcDbDatabase& db) {
  std::string out;
  for (const AcDbObjectId& id : ModelIds(db)) {
    AcDbEntity* e = nullptr;
    if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) continue;
    out += (out.empty() ? "" : " ") + std::string(e->isA()->dxfName());
    e->close();
  }
  return out;
}

// The box round everything in the model.
AcDbExtents ModelExtents(AcDbDatabase& db) {
  AcDbExtents all;
  for (const AcDbObjectId& id : ModelIds(db)) {
    AcDbEntity* e = nullptr;
    if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) continue;
    AcDbExtents one;
    if (e->getGeomExtents(one) == Acad::eOk) all.addExt(one);
    e->close();
  }
  return all;
}

// A plate of two closed outlines and four texts in the model; the script adds the layouts.
const char* const kModel =
    "msp = doc.modelspace()\n"
    "outline = msp.add_lwpolyline if doc.dxfversion >= 'AC1015' else msp.add_polyline2d\n"
    "outline([(20, 10), (60, 10), (60, 40), (20, 40)], close=True)\n"
    "outline([(30, 20), (40, 20), (40, 30)], close=True)\n"
    "for i in range(4): msp.add_text('T%d' % i, dxfattribs={'insert': (20 + i * 10, 50), 'height': 2.5})\n";
// A title block of 16 lines on a layout, far from the plate.
const char* const kTitleBlock =
    "def title(layout):\n"
    "    for i in range(8): layout.add_line((100, 100 + i * 10), (300, 100 + i * 10))\n"
    "    for i in range(8): layout.add_line((100 + i * 25, 100), (100 + i * 25, 170))\n";

// Only the model is imported; what the layouts hold is counted as paper space, wherever the
// writer put it: the active layout's entities in the ENTITIES section (flagged 67 = 1, owned by
// the layout's block), another layout's in its block of the BLOCKS section, by its
// *Paper_Space name or only through the layout that names the block.
TEST_F(DxfOutsideDrawings, LayoutsStayOutOfTheModelAndAreCounted) {
  struct Row {
    const char* name;
    const char* release;
    const char* layouts;
    const char* edit;  // python on the written text
  } rows[] = {
      {"active_layout.dxf", "R2000", "title(doc.layout('Layout1'))", ""},
      // Owned by the layout's block only: the 67 flags taken out.
      {"owner_only.dxf", "R2000", "title(doc.layout('Layout1'))", "text = text.replace(' 67\\n1\\n', '')"},
      // Release 12 has no owners: the 67 flag alone.
      {"release12.dxf", "R12", "title(doc.layout('Layout1'))", ""},
      // A second layout's entities live in the block *Paper_Space0.
      {"second_layout.dxf", "R2000", "title(doc.layouts.new('Sheet'))", ""},
      // The same block under another name: the layout still names it.
      {"renamed_layout_block.dxf", "R2000", "title(doc.layouts.new('Sheet'))",
       "text = text.replace('*Paper_Space0', 'SHEETBLOCK')"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string file = Ezdxf(r.name, r.release, std::string(kModel) + kTitleBlock + r.layouts, r.edit);
    AcDbDatabase db;
    std::string msg;
    ASSERT_EQ(db.dxfIn(file.c_str(), &msg), Acad::eOk) << msg;
    EXPECT_EQ(ModelTypes(db), "LWPOLYLINE LWPOLYLINE TEXT TEXT TEXT TEXT");
    EXPECT_EQ(db.kesImportNotes(), "16 entities not imported: 16 paper space");
    // Nothing of the title block reaches the model: everything lies round the plate.
    const AcDbExtents box = ModelExtents(db);
    EXPECT_GE(box.minPoint().x, 20 - 1e-9);
    EXPECT_GE(box.minPoint().y, 10 - 1e-9);
    EXPECT_LT(box.maxPoint().x, 100);
    EXPECT_LT(box.maxPoint().y, 60);
  }
}

// A viewport of a layout is paper space too, counted with the rest of the layout.
TEST_F(DxfOutsideDrawings, ViewportsCountAsPaperSpace) {
  const std::string file = Ezdxf("viewport.dxf", "R2000",
                                 std::string(kModel) + kTitleBlock +
                                     "sheet = doc.layout('Layout1')\ntitle(sheet)\n"
                                     "sheet.add_viewport(center=(150, 200), size=(100, 60), view_center_point=(40, 30), "
                                     "view_height=60)\n");
  AcDbDatabase db;
  std::string msg;
  ASSERT_EQ(db.dxfIn(file.c_str(), &msg), Acad::eOk) << msg;
  EXPECT_EQ(ModelTypes(db), "LWPOLYLINE LWPOLYLINE TEXT TEXT TEXT TEXT");
  EXPECT_EQ(db.kesImportNotes(), "17 entities not imported: 17 paper space");
}

// A plate (a line along y = 0 and a hole) and, after it, what the row adds.
std::string Drawing(const std::string& extra, const std::string& after = std::string()) {
  return "0\nSECTION\n2\nENTITIES\n"
         "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n40\n21\n0\n31\n0\n"
         "0\nCIRCLE\n8\n0\n10\n20\n20\n15\n30\n0\n40\n4\n" +
         extra + "0\nENDSEC\n0\nEOF\n" + after;
}

// One entity that cannot be built, or bytes after the end, no longer cost the drawing: the rest
// opens, and what was left out is named in the line of what was not imported. Coordinate groups
// come in any order within their entity.
TEST_F(DxfOutsideDrawings, OneBadEntityOrStrayBytesLeaveTheRest) {
  struct Row {
    const char* name;
    std::string text;
    const char* types;  // the model after the import
    const char* notes;
  } rows[] = {
      {"circle_radius_zero.dxf", Drawing("0\nCIRCLE\n8\n0\n10\n5\n20\n5\n30\n0\n40\n0\n"), "LINE CIRCLE",
       "1 entity not imported: 1 invalid CIRCLE"},
      {"circle_radius_negative.dxf", Drawing("0\nCIRCLE\n8\n0\n10\n5\n20\n5\n30\n0\n40\n-1\n"), "LINE CIRCLE",
       "1 entity not imported: 1 invalid CIRCLE"},
      {"ellipse_ratio_over_one.dxf",
       Drawing("0\nELLIPSE\n100\nAcDbEntity\n8\n0\n100\nAcDbEllipse\n10\n5\n20\n30\n30\n0\n11\n10\n21\n0\n31\n0\n"
               "40\n1.0095\n41\n0\n42\n6.283185307179586\n"),
       "LINE CIRCLE ELLIPSE", ""},  // a near-circle, read with its axes swapped
      {"ellipse_ratio_far_over_one.dxf",
       Drawing("0\nELLIPSE\n100\nAcDbEntity\n8\n0\n100\nAcDbEllipse\n10\n5\n20\n30\n30\n0\n11\n10\n21\n0\n31\n0\n"
               "40\n2\n41\n0\n42\n6.283185307179586\n"),
       "LINE CIRCLE", "1 entity not imported: 1 invalid ELLIPSE"},
      {"text_after_eof.dxf", Drawing("", "ignore\nthese lines\n\x01\x02 and bytes\n"), "LINE CIRCLE", ""},
      {"line_groups_10_11_20_21.dxf", Drawing("0\nLINE\n8\n0\n10\n1\n11\n4\n20\n2\n21\n5\n30\n3\n31\n6\n"),
       "LINE CIRCLE LINE", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    AcDbDatabase db;
    std::string msg;
    ASSERT_EQ(db.dxfIn(Write(r.name, r.text).c_str(), &msg), Acad::eOk) << msg;
    EXPECT_EQ(ModelTypes(db), r.types);
    EXPECT_EQ(db.kesImportNotes(), r.notes);
    // The plate is where it was drawn.
    const std::vector<AcDbObjectId> ids = ModelIds(db);
    ASSERT_GE(ids.size(), 2u);
    AcDbCircle* hole = nullptr;
    ASSERT_EQ(acdbOpenObject(hole, ids[1], AcDb::kForRead), Acad::eOk);
    EXPECT_LT(hole->center().distanceTo(AcGePoint3d(20, 15, 0)), 1e-12);
    EXPECT_EQ(hole->radius(), 4.0);
    hole->close();
  }
  // The old order of the groups: each axis joins its own point.
  AcDbDatabase db;
  std::string msg;
  ASSERT_EQ(db.dxfIn(Write("order.dxf", rows[5].text).c_str(), &msg), Acad::eOk) << msg;
  const std::vector<AcDbObjectId> ids = ModelIds(db);
  ASSERT_EQ(ids.size(), 3u);
  AcDbLine* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, ids[2], AcDb::kForRead), Acad::eOk);
  EXPECT_LT(line->startPoint().distanceTo(AcGePoint3d(1, 2, 3)), 1e-12);
  EXPECT_LT(line->endPoint().distanceTo(AcGePoint3d(4, 5, 6)), 1e-12);
  line->close();
}

// What is no drawing is still refused, and nothing of it is loaded.
TEST_F(DxfOutsideDrawings, WhatIsNoDrawingIsStillRefused) {
  struct Row {
    const char* name;
    std::string text;
    const char* message;
  } rows[] = {
      {"words.dxf", "this is a letter,\nnot a drawing\n", "line 1: group code expected, found \"this is a letter,\""},
      {"png.dxf", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "line 1: group code expected"},
      // A y group with no x group anywhere in its entity.
      {"lonely_y.dxf", Drawing("0\nLINE\n8\n0\n20\n2\n11\n4\n21\n5\n"), "coordinate group 20 without its x group"},
      // Beyond the drawing's range the file stays unreadable.
      {"far_away.dxf", Drawing("0\nLINE\n8\n0\n10\n2e9\n20\n0\n11\n4\n21\n5\n"), "LINE value 2000000000 of group 10"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    AcDbDatabase db;
    std::string msg;
    EXPECT_NE(db.dxfIn(Write(r.name, r.text).c_str(), &msg), Acad::eOk);
    EXPECT_NE(msg.find(r.message), std::string::npos) << msg;
    EXPECT_TRUE(ModelIds(db).empty());
  }
}

// Points along each curve of the model (start, middle, end) and each text's position.
std::vector<AcGePoint3d> Samples(AcDbDatabase& db) {
  std::vector<AcGePoint3d> out;
  for (const AcDbObjectId& id : ModelIds(db)) {
    AcDbEntity* e = nullptr;
    if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) continue;
    if (AcDbCurve* c = AcDbCurve::cast(e)) {
      double a = 0, b = 0;
      c->getStartParam(a);
      c->getEndParam(b);
      for (double t : {a, (a + b) / 2, b}) {
        AcGePoint3d p;
        c->getPointAtParam(t, p);
        out.push_back(p);
      }
    } else if (AcDbText* t = AcDbText::cast(e)) {
      out.push_back(t->position());
    }
    e->close();
  }
  return out;
}

// An arc, a circle, a lightweight polyline with a bulge, an old polyline and a text, all of
// one extrusion (the 210/220/230 groups given).
std::string Extruded(const std::string& x, const std::string& y, const std::string& z) {
  const std::string ext = "210\n" + x + "\n220\n" + y + "\n230\n" + z + "\n";
  return "0\nSECTION\n2\nENTITIES\n"
         "0\nARC\n8\n0\n10\n30\n20\n20\n30\n1\n40\n5\n50\n0\n51\n90\n" + ext +
         "0\nCIRCLE\n8\n0\n10\n-10\n20\n20\n30\n1\n40\n4\n" + ext +
         "0\nLWPOLYLINE\n8\n0\n90\n3\n70\n1\n38\n2\n" + ext +
         "10\n20\n20\n10\n10\n60\n20\n10\n42\n0.5\n10\n60\n20\n40\n"
         "0\nPOLYLINE\n8\n0\n66\n1\n10\n0\n20\n0\n30\n3\n70\n1\n" + ext +
         "0\nVERTEX\n8\n0\n10\n5\n20\n5\n0\nVERTEX\n8\n0\n10\n15\n20\n5\n42\n-1\n0\nVERTEX\n8\n0\n10\n15\n20\n15\n"
         "0\nSEQEND\n8\n0\n"
         "0\nTEXT\n8\n0\n10\n7\n20\n8\n30\n1\n40\n2.5\n1\nA\n" + ext +
         "0\nENDSEC\n0\nEOF\n";
}

// An extrusion is a direction: however long or short its components, the entity lies where the
// unit vector along them puts it (scaled by the largest component before the length is taken,
// so nothing overflows or underflows). One that is not finite is the file's fault: refused.
TEST_F(DxfOutsideDrawings, ExtrusionsOfAnyLengthAreTheirDirection) {
  struct Row {
    const char* name;
    const char* given[3];
    const char* unit[3];  // the same direction as the reference reads it
  } rows[] = {
      {"extrusion_tiny.dxf", {"0", "0", "-1e-160"}, {"0", "0", "-1"}},
      {"extrusion_subnormal.dxf", {"0", "0", "4.9e-324"}, {"0", "0", "1"}},
      {"extrusion_huge.dxf", {"1e308", "1e308", "1e308"}, {"0.5773502691896258", "0.5773502691896258", "0.5773502691896258"}},
      {"extrusion_tiny_tilted.dxf", {"3e-200", "0", "-4e-200"}, {"0.6", "0", "-0.8"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    AcDbDatabase got, want;
    std::string msg;
    ASSERT_EQ(got.dxfIn(Write(r.name, Extruded(r.given[0], r.given[1], r.given[2])).c_str(), &msg), Acad::eOk) << msg;
    ASSERT_EQ(want.dxfIn(Write("unit.dxf", Extruded(r.unit[0], r.unit[1], r.unit[2])).c_str(), &msg), Acad::eOk) << msg;
    EXPECT_EQ(ModelTypes(got), "ARC CIRCLE LWPOLYLINE LWPOLYLINE TEXT");
    const std::vector<AcGePoint3d> a = Samples(got), b = Samples(want);
    ASSERT_EQ(a.size(), b.size());
    for (size_t k = 0; k < a.size(); ++k) EXPECT_LT(a[k].distanceTo(b[k]), 1e-9) << "sample " << k;
  }
  // Upside down is mirrored in x: the circle's centre (-10, 20) of its own plane is at x = 10.
  AcDbDatabase db;
  std::string msg;
  ASSERT_EQ(db.dxfIn(Write("tiny.dxf", Extruded("0", "0", "-1e-160")).c_str(), &msg), Acad::eOk) << msg;
  AcDbCircle* circle = nullptr;
  ASSERT_EQ(acdbOpenObject(circle, ModelIds(db)[1], AcDb::kForRead), Acad::eOk);
  EXPECT_LT(circle->center().distanceTo(AcGePoint3d(10, 20, -1)), 1e-12);
  EXPECT_LT((circle->normal() - AcGeVector3d(0, 0, -1)).length(), 1e-15);
  circle->close();

  const char* refused[][3] = {{"nan", "0", "1"}, {"0", "0", "-inf"}, {"inf", "inf", "inf"}};
  for (const auto& d : refused) {
    SCOPED_TRACE(std::string(d[0]) + " " + d[1] + " " + d[2]);
    AcDbDatabase bad;
    EXPECT_NE(bad.dxfIn(Write("not_finite.dxf", Extruded(d[0], d[1], d[2])).c_str(), &msg), Acad::eOk);
    EXPECT_NE(msg.find("number expected for group 2"), std::string::npos) << msg;
    EXPECT_TRUE(ModelIds(bad).empty());
  }
}

}  // namespace
