#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/cad/cad.h"

namespace {
constexpr double kPi = AcGe::kPi;

std::string dxfPath(const char* name) { return std::string(KES_SOURCE_DIR) + "/testdata/" + name; }

// The model-space entities of a database, opened for read one at a time by the caller.
std::vector<AcDbObjectId> entities(AcDbDatabase& db) {
  std::vector<AcDbObjectId> ids;
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return ids;
  for (AcDbObjectId id : ms->kesEntities())
    if (!id.isErased()) ids.push_back(id);
  ms->close();
  return ids;
}

// Opens every entity for read for the life of the view.
struct OpenAll {
  explicit OpenAll(AcDbDatabase& db) {
    for (AcDbObjectId id : entities(db)) {
      AcDbEntity* e = nullptr;
      if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) == Acad::eOk) ents.push_back(e);
    }
  }
  ~OpenAll() {
    for (AcDbEntity* e : ents) e->close();
  }
  template <typename T>
  std::vector<T*> all() const {
    std::vector<T*> out;
    for (AcDbEntity* e : ents)
      if (T* t = T::cast(e)) out.push_back(t);
    return out;
  }
  std::vector<AcDbEntity*> ents;
};

void expectPoint(const AcGePoint3d& p, double x, double y, double z = 0.0) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
  EXPECT_NEAR(p.z, z, 1e-9);
}

TEST(DxfIn, Release12PolylineWithBulgesAndLayers) {
  AcDbDatabase db;
  std::string msg;
  ASSERT_EQ(db.dxfIn(dxfPath("dxf/r12_polyline.dxf").c_str(), &msg), Acad::eOk) << msg;
  OpenAll view(db);
  ASSERT_EQ(view.ents.size(), 7u);
  auto plines = view.all<AcDbPolyline>();
  ASSERT_EQ(plines.size(), 2u);
  AcDbPolyline* slot = plines[0];
  EXPECT_EQ(slot->layerName(), "CONTOUR");
  EXPECT_TRUE(slot->isClosed());
  ASSERT_EQ(slot->numVerts(), 4u);
  double b;
  slot->getBulgeAt(1, b);
  EXPECT_EQ(b, 1.0);
  // The half circle on the right reaches x = 25 at its middle; the slot's length is 40 + 10 pi.
  AcGePoint3d p;
  slot->getPointAtParam(1.5, p);
  expectPoint(p, 25, 5);
  double len;
  slot->getDistAtParam(4.0, len);
  EXPECT_NEAR(len, 40 + 10 * kPi, 1e-9);
  // The open one turns clockwise through a quarter circle of radius 5 about (30,-5).
  AcDbPolyline* hook = plines[1];
  EXPECT_FALSE(hook->isClosed());
  hook->getPointAtParam(0.5, p);
  EXPECT_NEAR(p.distanceTo(AcGePoint3d(30, -5, 0)), 5, 1e-9);
  EXPECT_GT(p.x, 30);
  EXPECT_GT(p.y, -5);

  auto lines = view.all<AcDbLine>();
  ASSERT_EQ(lines.size(), 1u);
  expectPoint(lines[0]->startPoint(), 1.5, 2.5);
  expectPoint(lines[0]->endPoint(), 11.5, 2.5);
  EXPECT_EQ(lines[0]->colorIndex(), 3);
  auto circles = view.all<AcDbCircle>();
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0]->radius(), 2.5);
  EXPECT_EQ(circles[0]->layerName(), "CONTOUR");
  auto arcs = view.all<AcDbArc>();
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_NEAR(arcs[0]->startAngle(), kPi / 2, 1e-12);
  EXPECT_NEAR(arcs[0]->endAngle(), kPi, 1e-12);
  arcs[0]->getEndPoint(p);
  expectPoint(p, 46, 0);
  auto texts = view.all<AcDbText>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->kesText(), "PLATE A");
  EXPECT_EQ(texts[0]->height(), 3.5);
  auto points = view.all<AcDbPoint>();
  ASSERT_EQ(points.size(), 1u);
  expectPoint(points[0]->position(), 40, 30);

  AcDbLayerTable* lt = nullptr;
  ASSERT_EQ(db.getLayerTable(lt, AcDb::kForRead), Acad::eOk);
  AcDbLayerTableRecord* rec = nullptr;
  ASSERT_EQ(lt->getAt("CONTOUR", rec, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(rec->color().colorIndex(), 1);
  rec->close();
  lt->close();
}

TEST(DxfIn, Release2000LightweightPolylineEllipseSplineAndExtrusion) {
  AcDbDatabase db;
  std::string msg;
  ASSERT_EQ(db.dxfIn(dxfPath("dxf/r2000_lwpolyline.dxf").c_str(), &msg), Acad::eOk) << msg;
  OpenAll view(db);
  EXPECT_EQ(view.ents.size(), 5u);  // the block reference is not a kind this host reads
  auto plines = view.all<AcDbPolyline>();
  ASSERT_EQ(plines.size(), 1u);
  AcDbPolyline* pl = plines[0];
  ASSERT_EQ(pl->numVerts(), 5u);
  EXPECT_TRUE(pl->isClosed());
  EXPECT_EQ(pl->segType(1), AcDbPolyline::kArc);
  EXPECT_EQ(pl->segType(3), AcDbPolyline::kArc);
  AcGePoint3d p;
  pl->getPointAtParam(1.5, p);
  expectPoint(p, 50, 10);
  // The notch: a clockwise quarter circle about (0,20) from (5,20) to (0,15).
  AcGeCircArc2d notch;
  ASSERT_EQ(pl->getArcSegAt(3, notch), Acad::eOk);
  EXPECT_TRUE(notch.center().isEqualTo(AcGePoint2d(0, 20), AcGeTol()) ||
              notch.center().distanceTo(AcGePoint2d(0, 20)) < 1e-9);
  EXPECT_NEAR(notch.radius(), 5, 1e-9);
  double area;
  pl->getArea(area);
  EXPECT_NEAR(area, 800 + 50 * kPi - 25 * kPi / 4, 1e-9);

  auto circles = view.all<AcDbCircle>();
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0]->layerName(), "HOLES");

  auto arcs = view.all<AcDbArc>();
  ASSERT_EQ(arcs.size(), 1u);
  expectPoint(arcs[0]->center(), 60, 10);
  arcs[0]->getStartPoint(p);
  expectPoint(p, 55, 10);
  arcs[0]->getEndPoint(p);
  expectPoint(p, 60, 15);

  auto ellipses = view.all<AcDbEllipse>();
  ASSERT_EQ(ellipses.size(), 1u);
  ellipses[0]->getEndPoint(p);
  expectPoint(p, 70, 10);
  ellipses[0]->getPointAtParam(kPi / 2, p);
  expectPoint(p, 80, 15);

  auto splines = view.all<AcDbSpline>();
  ASSERT_EQ(splines.size(), 1u);
  splines[0]->getPointAtParam(0.5, p);
  expectPoint(p, 110, 10);
}

TEST(DxfIn, MalformedFilesNameTheLineAndLoadNothing) {
  struct Case {
    const char* file;
    const char* lineText;
  } cases[] = {
      {"dxf/bad_group_code.dxf", "line 13:"},
      {"dxf/truncated.dxf", "line"},
      {"dxf/missing_file.dxf", "cannot open"},
      // Values no drawing holds: refused with the entity's line, never passed on.
      {"faults/plate_extreme.dxf", "line 55: ARC value -1e+308 of group 51 (line 69) is out of range"},
      {"faults/vertex_far_away.dxf", "line 21: VERTEX value 1e+300 of group 10 (line 25)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    AcDbDatabase db;
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite);
    auto* keep = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    ms->appendAcDbEntity(keep);
    keep->close();
    ms->close();
    std::string msg;
    EXPECT_NE(db.dxfIn(dxfPath(c.file).c_str(), &msg), Acad::eOk);
    EXPECT_NE(msg.find(c.lineText), std::string::npos) << msg;
    EXPECT_EQ(entities(db).size(), 1u);
  }
}

// An entity its data cannot make (a circle without a radius, a text of an alignment outside the
// modes, a spline whose lists make no spline) is left out and named; the rest of the drawing opens.
TEST(DxfIn, EntitiesTheirDataCannotMakeAreLeftOutAndNamed) {
  struct {
    const char* file;
    const char* notes;
  } rows[] = {
      {"testdata/dxf/bad_circle.dxf", "1 entity not imported: 1 invalid CIRCLE"},
      {"testdata/faults/text_alignment.dxf", "1 entity not imported: 1 invalid TEXT"},
      {"testdata/faults/text_vertical_alignment.dxf", "1 entity not imported: 1 invalid TEXT"},
      {"fuzz/seeds/dxf_import/spline_lists_disagree.dxf", "1 entity not imported: 1 invalid SPLINE"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.file);
    AcDbDatabase db;
    std::string msg;
    ASSERT_EQ(db.dxfIn((std::string(KES_SOURCE_DIR) + "/" + r.file).c_str(), &msg), Acad::eOk) << msg;
    EXPECT_EQ(db.kesImportNotes(), r.notes);
  }
  // The line beside the circle is read as it stands.
  AcDbDatabase db;
  ASSERT_EQ(db.dxfIn(dxfPath("dxf/bad_circle.dxf").c_str()), Acad::eOk);
  OpenAll view(db);
  auto lines = view.all<AcDbLine>();
  ASSERT_EQ(lines.size(), 1u);
  expectPoint(lines[0]->startPoint(), 0, 0);
  expectPoint(lines[0]->endPoint(), 1, 0);
}

// A spline's counts (72 knots, 73 control points, 74 fit points) are not trusted: the lists that
// follow are read as they stand, and lists that make no spline are refused whatever the counts say.
TEST(DxfIn, SplineCountsThatDisagreeWithTheirLists) {
  struct {
    const char* file;
    const char* refusal;  // nullptr when the file loads
  } rows[] = {
      {"spline_counts_disagree.dxf", nullptr},  // 72 of 2, 73 of -5, 74 of 40000
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.file);
    AcDbDatabase db;
    std::string msg;
    const std::string file = std::string(KES_SOURCE_DIR) + "/fuzz/seeds/dxf_import/" + r.file;
    const Acad::ErrorStatus es = db.dxfIn(file.c_str(), &msg);
    if (r.refusal) {
      EXPECT_NE(es, Acad::eOk);
      EXPECT_NE(msg.find(r.refusal), std::string::npos) << msg;
      EXPECT_TRUE(entities(db).empty());
      continue;
    }
    ASSERT_EQ(es, Acad::eOk) << msg;
    OpenAll view(db);
    auto splines = view.all<AcDbSpline>();
    ASSERT_EQ(splines.size(), 1u);
    EXPECT_EQ(splines[0]->numControlPoints(), 4);
    EXPECT_EQ(splines[0]->numFitPoints(), 2);
    // The cubic Bezier over (0,0) (10,20) (30,20) (40,0): its ends and its middle.
    AcGePoint3d p;
    splines[0]->getStartPoint(p);
    expectPoint(p, 0, 0);
    splines[0]->getEndPoint(p);
    expectPoint(p, 40, 0);
    splines[0]->getPointAtParam(0.5, p);
    expectPoint(p, 20, 15);
  }
}

// A count announced twice, a huge one and then the true one (a vertex count of 50000000 then 3,
// a knot count of 50000000 then 4), sizes nothing: the lists are read as they stand.
TEST(DxfIn, CountsAnnouncedTwiceSizeNothing) {
  struct {
    const char* file;
    size_t polylines, splines, lines;
  } rows[] = {
      {"horvik_two_vertex_counts.dxf", 1, 0, 0},
      {"horvik_two_knot_counts.dxf", 0, 1, 1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.file);
    AcDbDatabase db;
    std::string msg;
    const std::string file = std::string(KES_SOURCE_DIR) + "/fuzz/seeds/dxf_import/" + r.file;
    ASSERT_EQ(db.dxfIn(file.c_str(), &msg), Acad::eOk) << msg;
    EXPECT_EQ(db.kesImportNotes(), "");
    OpenAll view(db);
    const auto polylines = view.all<AcDbPolyline>();
    const auto splines = view.all<AcDbSpline>();
    ASSERT_EQ(polylines.size(), r.polylines);
    ASSERT_EQ(splines.size(), r.splines);
    EXPECT_EQ(view.all<AcDbLine>().size(), r.lines);
    for (const AcDbPolyline* pl : polylines) {
      // The triangle (0,0) (4,0) (0,3), closed.
      ASSERT_EQ(pl->numVerts(), 3u);
      EXPECT_TRUE(pl->isClosed());
      double end = 0, length = 0;
      pl->getEndParam(end);
      pl->getDistAtParam(end, length);
      EXPECT_NEAR(length, 12, 1e-12);
    }
    for (const AcDbSpline* sp : splines) {
      // The straight spline from (0,0) to (4,0).
      EXPECT_EQ(sp->numControlPoints(), 2);
      AcGePoint3d p;
      sp->getStartPoint(p);
      expectPoint(p, 0, 0);
      sp->getEndPoint(p);
      expectPoint(p, 4, 0);
    }
  }
}

TEST(DxfOut, StandardEntitiesComeBackAsWritten) {
  AcDbDatabase db;
  ASSERT_EQ(db.dxfIn(dxfPath("dxf/r2000_lwpolyline.dxf").c_str()), Acad::eOk);
  std::string out = ::testing::TempDir() + "cad_dxf_roundtrip_" + std::to_string(getpid()) + ".dxf";
  ASSERT_EQ(db.dxfOut(out.c_str()), Acad::eOk);
  AcDbDatabase back;
  std::string msg;
  ASSERT_EQ(back.dxfIn(out.c_str(), &msg), Acad::eOk) << msg;
  OpenAll a(db), b(back);
  ASSERT_EQ(a.ents.size(), b.ents.size());
  for (size_t i = 0; i < a.ents.size(); ++i) {
    SCOPED_TRACE(a.ents[i]->isA()->name());
    EXPECT_EQ(a.ents[i]->isA(), b.ents[i]->isA());
    EXPECT_EQ(a.ents[i]->layerName(), b.ents[i]->layerName());
    auto* ca = AcDbCurve::cast(a.ents[i]);
    auto* cb = AcDbCurve::cast(b.ents[i]);
    ASSERT_TRUE(ca && cb);
    double ea, eb;
    ca->getEndParam(ea);
    cb->getEndParam(eb);
    EXPECT_NEAR(ea, eb, 1e-12);
    for (int k = 0; k <= 8; ++k) {
      AcGePoint3d pa, pb;
      double sa;
      ca->getStartParam(sa);
      ca->getPointAtParam(sa + (ea - sa) * k / 8, pa);
      cb->getPointAtParam(sa + (ea - sa) * k / 8, pb);
      EXPECT_LT(pa.distanceTo(pb), 1e-9);
    }
  }
  std::remove(out.c_str());
}

std::string readText(const std::string& path) {
  std::string text;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
  }
  return text;
}

void writeText(const std::string& path, const char* text) {
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fputs(text, f);
    std::fclose(f);
  }
}

// Neither writer writes a number its reader refuses: the DXF writer no number beyond the
// drawing's range (nor a non-finite one in extended data), the drawing writer no number that is
// not finite. A refusal names the entity and leaves the file as it was; what is written reads
// again, the edge of the range included.
TEST(DxfOut, NumbersTheReadersRefuseAreNotWritten) {
  const double inf = HUGE_VAL;
  struct {
    const char* name;
    double value;
    bool circle, xdata;
    bool dxf, drawing;  // written
  } rows[] = {
      {"line to infinity", inf, false, false, false, false},
      {"line to not a number", std::nan(""), false, false, false, false},
      {"line to 1e20", 1e20, false, false, false, true},
      {"line to -1e308", -1e308, false, false, false, true},
      {"circle of radius 2e9", 2e9, true, false, false, true},
      {"extended data of infinity", inf, false, true, false, false},
      {"extended data of 1e20", 1e20, false, true, true, true},
      {"line to the edge of the range", 1e9, false, false, true, true},
  };
  const std::string dxf = ::testing::TempDir() + "cad_dxf_range_" + std::to_string(getpid()) + ".dxf";
  const std::string kdw = ::testing::TempDir() + "cad_dxf_range_" + std::to_string(getpid()) + ".kdw";
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    AcDbDatabase db;
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    AcDbEntity* ent = r.circle ? static_cast<AcDbEntity*>(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, r.value))
                               : new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(r.xdata ? 1 : r.value, 0, 0));
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(ms->appendAcDbEntity(ent), Acad::eOk);
    ms->close();
    if (r.xdata) {
      acdbRegApp("KESTEST");
      resbuf* x = acutBuildList(AcDb::kDxfRegAppName, "KESTEST", AcDb::kDxfXdReal, r.value, 0);
      ASSERT_EQ(ent->setXData(x), Acad::eOk);
      acutRelRb(x);
    }
    ent->close();
    writeText(dxf, "before");
    writeText(kdw, "before");
    std::string why;
    const Acad::ErrorStatus dxfOut = db.dxfOut(dxf.c_str(), &why);
    EXPECT_EQ(dxfOut == Acad::eOk, r.dxf) << why;
    if (dxfOut != Acad::eOk) {
      EXPECT_NE(why.find(r.circle ? "CIRCLE (handle " : "LINE (handle "), std::string::npos) << why;
      EXPECT_EQ(readText(dxf), "before");
    } else {
      AcDbDatabase back;
      EXPECT_EQ(back.dxfIn(dxf.c_str(), &why), Acad::eOk) << why;
    }
    const Acad::ErrorStatus saved = db.saveAs(kdw.c_str(), &why);
    EXPECT_EQ(saved == Acad::eOk, r.drawing) << why;
    if (saved != Acad::eOk) {
      EXPECT_NE(why.find("AcDbLine (handle "), std::string::npos) << why;
      EXPECT_EQ(readText(kdw), "before");
    } else {
      AcDbDatabase back;
      EXPECT_EQ(back.readDwgFile(kdw.c_str()), Acad::eOk);
    }
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }
  std::remove(dxf.c_str());
  std::remove(kdw.c_str());
}

// A DXF text of one cubic spline with `ctrl` control points on uniform clamped knots and `fit`
// fit points.
std::string splineDxf(int ctrl, int fit) {
  std::string t = "0\nSECTION\n2\nENTITIES\n0\nSPLINE\n8\n0\n100\nAcDbSpline\n70\n8\n71\n3\n";
  for (int i = 0; i < ctrl + 4; ++i) t += "40\n" + std::to_string(std::clamp(i - 3, 0, ctrl - 3)) + "\n";
  for (int i = 0; i < ctrl; ++i) t += "10\n" + std::to_string(i) + "\n20\n" + std::to_string(i % 2) + "\n30\n0\n";
  for (int i = 0; i < fit; ++i) t += "11\n" + std::to_string(i) + "\n21\n0\n31\n0\n";
  return t + "0\nENDSEC\n0\nEOF\n";
}

// A spline's counts go into 16-bit groups. One that does not fit is not written wrapped: the
// writer refuses the drawing naming the spline and the group, the file stays as it was, and the
// drawing file, whose counts are wider, still keeps the spline whole. Up to the limit the spline
// is written and reads back as it was.
TEST(DxfOut, SplineCountsBeyondTheirSixteenBitGroupsAreNotWritten) {
  struct {
    const char* name;
    int ctrl, fit;
    const char* refusal;  // nullptr when written
  } rows[] = {
      {"knots up to the limit", 32763, 0, nullptr},
      {"one knot beyond", 32764, 0, "value 32768 of group 72"},
      {"fit points beyond", 4, 32768, "value 32768 of group 74"},
  };
  const std::string base = ::testing::TempDir() + "cad_dxf_counts_" + std::to_string(getpid());
  const std::string in = base + "_in.dxf", dxf = base + ".dxf", kdw = base + ".kdw";
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    writeText(in, splineDxf(r.ctrl, r.fit).c_str());
    AcDbDatabase db;
    std::string why;
    ASSERT_EQ(db.dxfIn(in.c_str(), &why), Acad::eOk) << why;
    writeText(dxf, "before");
    const Acad::ErrorStatus out = db.dxfOut(dxf.c_str(), &why);
    AcDbDatabase back;
    if (r.refusal) {
      EXPECT_NE(out, Acad::eOk);
      EXPECT_NE(why.find("SPLINE (handle "), std::string::npos) << why;
      EXPECT_NE(why.find(r.refusal), std::string::npos) << why;
      EXPECT_TRUE(readText(dxf) == "before");  // the file as it was (a long text when not)
      ASSERT_EQ(db.saveAs(kdw.c_str(), &why), Acad::eOk) << why;
      ASSERT_EQ(back.readDwgFile(kdw.c_str()), Acad::eOk);
    } else {
      ASSERT_EQ(out, Acad::eOk) << why;
      EXPECT_NE(readText(dxf).find("\n 72\n" + std::to_string(r.ctrl + 4) + "\n"), std::string::npos);
      ASSERT_EQ(back.dxfIn(dxf.c_str(), &why), Acad::eOk) << why;
    }
    OpenAll a(db), b(back);
    auto sa = a.all<AcDbSpline>(), sb = b.all<AcDbSpline>();
    ASSERT_EQ(sa.size(), 1u);
    ASSERT_EQ(sb.size(), 1u);
    EXPECT_EQ(sb[0]->numControlPoints(), r.ctrl);
    EXPECT_EQ(sb[0]->numFitPoints(), r.fit);
    double end = 0;
    sa[0]->getEndParam(end);
    for (int k = 0; k <= 8; ++k) {
      AcGePoint3d pa, pb;
      sa[0]->getPointAtParam(end * k / 8, pa);
      sb[0]->getPointAtParam(end * k / 8, pb);
      EXPECT_LT(pa.distanceTo(pb), 1e-9) << k;
    }
  }
  std::remove(in.c_str());
  std::remove(dxf.c_str());
  std::remove(kdw.c_str());
}

TEST(DemoPlate, OutlineIsClosedAndHoleCentred) {
  AcDbDatabase db;
  std::string msg;
  ASSERT_EQ(db.dxfIn(dxfPath("demo/plate.dxf").c_str(), &msg), Acad::eOk) << msg;
  OpenAll view(db);
  auto curves = view.all<AcDbCurve>();
  ASSERT_EQ(curves.size(), 7u);
  // The six outline curves join end to start and close; their lengths add to the perimeter.
  double total = 0;
  for (size_t i = 0; i < 6; ++i) {
    AcGePoint3d end, nextStart;
    curves[i]->getEndPoint(end);
    curves[(i + 1) % 6]->getStartPoint(nextStart);
    EXPECT_LT(end.distanceTo(nextStart), 1e-9) << "after curve " << i;
    double e, d;
    curves[i]->getEndParam(e);
    curves[i]->getDistAtParam(e, d);
    total += d;
  }
  EXPECT_NEAR(total, 2 * 60 + 2 * 40 - 4 * 5 + 2 * (kPi * 5 / 2), 1e-9);
  auto holes = view.all<AcDbCircle>();
  ASSERT_EQ(holes.size(), 1u);
  expectPoint(holes[0]->center(), 30, 20);
  EXPECT_EQ(holes[0]->radius(), 5.0);
}
}  // namespace
