// DXF import: the scale of "$DIMLFAC", arcs across the x axis, polylines with bulges and closing
// segments, near-straight bulges, curves in the plane of their extrusion, the kinds left out and
// their one line, damaged files, the drawings of the test data, one undo step each time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "platform/mfc/ui/TestDriver.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/path/NcDxfGuard.h"
#include "standalone/path/NcDxfImporter.h"
#include "standalone/path/NcDxfWriter.h"
#include "standalone/path/tests/DxfTextUtil.h"
#include "standalone/path/tests/ImportTestUtil.h"
#include "standalone/path/tests/PathTestUtil.h"

namespace fs = std::filesystem;

namespace {

constexpr double kPi = 3.14159265358979323846;

using namespace dxf_text;

void ExpectAt(const CAcGePoint2d& p, double x, double y, const std::string& what = "") {
  EXPECT_NEAR(p.x, x, 1e-9) << what;
  EXPECT_NEAR(p.y, y, 1e-9) << what;
}

class DxfImport : public ::testing::Test {
protected:
  void SetUp() override { g_pNcLangStrings->FillEnglish(); }
  void Import(const std::string& text) {
    CNcDxfImporter importer(nullptr, &view);
    importer.ReadText(text);
  }
  BOOL ImportFile(const std::string& path) {
    CNcDxfImporter importer(nullptr, &view);
    return importer.ReadFile(path.c_str());
  }
  static std::string Data(const std::string& rel) { return std::string(KES_SOURCE_DIR) + "/testdata/" + rel; }
  // Every line and arc ends where another starts and starts where another ends: a closed outline.
  void ExpectClosedOutline() {
    std::vector<CAcDbCurve*> curves;
    for (auto* l : view.All<CAcDbLine>()) curves.push_back(l);
    for (auto* a : view.All<CAcDbArc>()) curves.push_back(a);
    ASSERT_FALSE(curves.empty());
    for (CAcDbCurve* c : curves) {
      int starts = 0;
      for (CAcDbCurve* o : curves)
        if (o != c && EndOf(c).DistanceTo(StartOf(o)) < 1e-9) ++starts;
      EXPECT_EQ(1, starts) << "after the piece ending at " << EndOf(c).x << "," << EndOf(c).y;
    }
  }

  kes::ui::TestDriver driver;
  CImportView view;
};

TEST_F(DxfImport, DimlfacWithCode40ScalesEveryLength) {
  struct Case {
    const char* header;
    double scale;
  } cases[] = {{"9\n$DIMLFAC\n40\n2.0\n", 2.0}, {"9\n$DIMLFAC\n41\n2.0\n", 1.0}, {"", 1.0}};
  for (const Case& c : cases) {
    CImportView v;
    {
      CNcDxfImporter importer(nullptr, &v);
      importer.ReadText(Header(c.header) + Entities(Line(1, 1, 2, 3) + Circle(0, 0, 5)) + Eof());
    }
    auto lines = v.All<CAcDbLine>();
    auto circles = v.All<CAcDbCircle>();
    ASSERT_EQ(1u, lines.size()) << c.header;
    ASSERT_EQ(1u, circles.size()) << c.header;
    ExpectAt(lines[0]->GetStart(), 1 * c.scale, 1 * c.scale, c.header);
    ExpectAt(lines[0]->GetEnd(), 2 * c.scale, 3 * c.scale, c.header);
    EXPECT_NEAR(5 * c.scale, circles[0]->GetGeCircle().GetRadius(), 1e-12) << c.header;
  }
}

TEST_F(DxfImport, ArcAcrossTheXAxisIsCounterClockwise) {
  Import(Entities(Arc(1, 2, 4, 350, 10)) + Eof());
  auto arcs = view.All<CAcDbArc>();
  ASSERT_EQ(1u, arcs.size());
  const CAcGeArc2d& a = arcs[0]->GetGeArc();
  EXPECT_EQ(0, a.GetDirection());
  EXPECT_NEAR(20 * kPi / 180, a.Sweep(), 1e-12);
  ExpectAt(StartOf(arcs[0]), 1 + 4 * std::cos(-10 * kPi / 180), 2 + 4 * std::sin(-10 * kPi / 180));
  ExpectAt(EndOf(arcs[0]), 1 + 4 * std::cos(10 * kPi / 180), 2 + 4 * std::sin(10 * kPi / 180));
  // Its middle lies on the x axis of the centre, to the right.
  CAcGePoint2d mid;
  arcs[0]->GetPointAtParam(0.5, mid);
  ExpectAt(mid, 5, 2);
}

TEST_F(DxfImport, PolylinesBecomeOneEntityPerSegment) {
  struct Case {
    const char* what;
    std::string body;
    size_t lines, arcs;
  } cases[] = {
      {"closed", LwPolyline(1, {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}}), 4, 0},
      {"closed with pattern generation", LwPolyline(129, {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}}), 4, 0},
      {"open", LwPolyline(0, {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}}), 3, 0},
      {"tiny bulge", LwPolyline(0, {{0, 0, 0.000005}, {10, 0, 0}}), 1, 0},
      {"half circle", LwPolyline(0, {{0, 0, 1}, {10, 0, 0}}), 0, 1},
      {"no vertices announced", "0\nLWPOLYLINE\n8\n0\n90\n0\n70\n1\n10\n1\n20\n1\n", 0, 0},
  };
  for (const Case& c : cases) {
    CImportView v;
    {
      CNcDxfImporter importer(nullptr, &v);
      importer.ReadText(Entities(c.body) + Eof());
    }
    EXPECT_EQ(c.lines, v.All<CAcDbLine>().size()) << c.what;
    EXPECT_EQ(c.arcs, v.All<CAcDbArc>().size()) << c.what;
  }
}

TEST_F(DxfImport, ClosedPolylineEndsAtItsFirstVertex) {
  Import(Entities(LwPolyline(1, {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}})) + Eof());
  auto lines = view.All<CAcDbLine>();
  ASSERT_EQ(4u, lines.size());
  ExpectAt(lines[3]->GetStart(), 0, 5);
  ExpectAt(lines[3]->GetEnd(), 0, 0);
  ExpectClosedOutline();
}

TEST_F(DxfImport, BulgeOneIsACounterClockwiseHalfCircle) {
  Import(Entities(LwPolyline(0, {{0, 0, 1}, {10, 0, 0}})) + Eof());
  auto arcs = view.All<CAcDbArc>();
  ASSERT_EQ(1u, arcs.size());
  const CAcGeArc2d& a = arcs[0]->GetGeArc();
  EXPECT_EQ(0, a.GetDirection());
  EXPECT_NEAR(5, a.GetRadius(), 1e-9);
  ExpectAt(a.Center(), 5, 0);
  ExpectAt(StartOf(arcs[0]), 0, 0);
  ExpectAt(EndOf(arcs[0]), 10, 0);
  // Counter-clockwise from (0,0) to (10,0) about (5,0) passes below the chord.
  CAcGePoint2d mid;
  arcs[0]->GetPointAtParam(0.5, mid);
  ExpectAt(mid, 5, -5);
}

TEST_F(DxfImport, OtherKindsAreSkipped) {
  const std::string others =
      "0\nELLIPSE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n5\n21\n0\n31\n0\n40\n0.5\n41\n0\n42\n6.283\n"
      "0\nSPLINE\n8\n0\n70\n8\n71\n3\n72\n0\n73\n0\n74\n0\n"
      "0\nTEXT\n8\n0\n10\n0\n20\n0\n30\n0\n40\n2.5\n1\nHELLO\n"
      "0\nINSERT\n8\n0\n2\nBLK\n10\n0\n20\n0\n30\n0\n"
      "0\nHATCH\n8\n0\n10\n0\n20\n0\n30\n0\n2\nSOLID\n70\n1\n71\n0\n91\n0\n";
  std::string leftOut;
  {
    CNcDxfImporter importer(nullptr, &view);
    importer.ReadText(Entities(Line(0, 0, 1, 0) + others + Circle(0, 0, 1)) + Eof());
    leftOut = importer.LeftOut();
  }
  EXPECT_EQ("5 entities not imported: 1 ELLIPSE, 1 SPLINE, 1 TEXT, 1 INSERT, 1 HATCH", leftOut);
  EXPECT_EQ(2, view.db.GetCount());
  EXPECT_EQ(1u, view.All<CAcDbLine>().size());
  EXPECT_EQ(1u, view.All<CAcDbCircle>().size());
}

TEST_F(DxfImport, OneUndoRemovesTheWholeImportAndRedoBringsItBack) {
  Import(Entities(Line(0, 0, 1, 0) + Arc(0, 0, 1, 0, 90) + Circle(0, 0, 3) + LwPolyline(1, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}})) +
         Eof());
  EXPECT_EQ(6, view.db.GetCount());
  EXPECT_EQ(1, view.undo.CanUndo());
  view.undo.Undo();
  EXPECT_EQ(0, view.db.GetCount());
  EXPECT_EQ(0, view.undo.CanUndo());
  view.undo.Redo();
  EXPECT_EQ(6, view.db.GetCount());
}

// The drawing as the DXF export writes it.
std::string DxfExport(CAcDbDatabase& db, const fs::path& dir) {
  const fs::path file = dir / "drawing.dxf";
  EXPECT_TRUE(CNcDxfWriter::WriteDrawing(db, file.c_str()));
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The drawing as the document files its body: intersection table, last id, entities.
std::string Body(CAcDbDatabase& db) {
  CMemFile mem;
  {
    CArchive ar(&mem, CArchive::store);
    db.Serialize(ar);
    ar.Close();
  }
  const UINT length = static_cast<UINT>(mem.GetLength());
  BYTE* bytes = mem.Detach();
  std::string body(reinterpret_cast<const char*>(bytes), length);
  std::free(bytes);
  return body;
}

TEST_F(DxfImport, UndoneAndRedoneTheImportGivesTheSameDrawingByteForByte) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("dxfundo_" + std::to_string(getpid()));
  fs::create_directories(dir);
  // A line already drawn that the import's curves cross, so that the step also records crossings;
  // more entities than are replaced one by one, so that the whole step goes as one batch.
  CAcDbLine* drawn = new CAcDbLine(CAcGePoint2d(-20, 0.5), CAcGePoint2d(40, 0.5));
  drawn->m_nId = view.db.NewId();
  view.db.Add(drawn);
  const std::string before = DxfExport(view.db, dir);
  std::string body;
  for (int i = 0; i < 6; ++i)
    body += Line(i, -1, i + 0.5, 2) + Arc(i, 0, 1, 0, 90) + Circle(i, 0, 0.75) +
            LwPolyline(1, {{i + 0.0, 0, 0.5}, {i + 1.0, 0, 0}, {i + 1.0, 1, 0}});
  Import(Entities(body) + Eof());
  ASSERT_EQ(1 + 6 * 6, view.db.GetCount());
  const std::string imported = DxfExport(view.db, dir), importedBody = Body(view.db);
  const int crossings = view.db.GetIntersectTable().GetCount();
  EXPECT_GT(crossings, 0);
  for (int round = 0; round < 2; ++round) {  // the first undo makes the step's states, the second uses them
    view.undo.Undo();
    EXPECT_EQ(before, DxfExport(view.db, dir)) << "undo " << round;
    EXPECT_EQ(0, view.db.GetIntersectTable().GetCount());
    view.undo.Redo();
    EXPECT_EQ(imported, DxfExport(view.db, dir)) << "redo " << round;
    // Ids, order, entities and crossings as the import left them (ids are never given twice, so
    // the counter in the body stays where the import left it too).
    EXPECT_EQ(importedBody, Body(view.db)) << "redo " << round;
  }
  fs::remove_all(dir);
}

TEST_F(DxfImport, DamagedFilesKeepWhatWasReadAndLeaveOneUndoStep) {
  const char* files[] = {"dxf/truncated.dxf", "dxf/bad_group_code.dxf", "dxf/bad_circle.dxf"};
  for (const char* f : files) {
    CImportView v;
    {
      CNcDxfImporter importer(nullptr, &v);
      EXPECT_TRUE(importer.ReadFile(Data(f).c_str())) << f;
    }
    EXPECT_EQ(1, v.undo.CanUndo()) << f;
    // Each of them starts with a whole line from the origin.
    auto lines = v.All<CAcDbLine>();
    ASSERT_GE(lines.size(), 1u) << f;
    ExpectAt(lines[0]->GetStart(), 0, 0, f);
  }
  // Damage in memory: cut anywhere, values that are not numbers, absurd counts.
  const std::string whole = Entities(Line(0, 0, 1, 0) + LwPolyline(1, {{0, 0, 1}, {1, 0, 0}, {1, 1, 0}}) + Circle(0, 0, 2)) + Eof();
  std::vector<std::string> damaged;
  for (size_t cut = 0; cut < whole.size(); cut += 7) damaged.push_back(whole.substr(0, cut));
  damaged.push_back(Entities("0\nLWPOLYLINE\n90\n-5\n70\n1\n10\nx\n20\n1e999\n") + Eof());
  damaged.push_back(Entities("0\nLWPOLYLINE\n90\n2000000000\n70\n1\n10\n1\n20\n1\n") + Eof());
  damaged.push_back(Entities("0\nCIRCLE\n10\nnan\n20\ninf\n40\n1\n") + Eof());
  damaged.push_back(Entities("0\nSPLINE\n70\n8\n71\n3\n72\n999999999\n73\n-1\n74\n77777777\n40\n0\n10\n1\n20\n1\n") + Eof());
  damaged.push_back(Entities("0\nLEADER\n76\n123456789\n10\n1\n20\n1\n") + Eof());
  static const char kNuls[] = "\0\0\0\n0\nLINE\n";
  damaged.push_back(std::string(kNuls, sizeof kNuls - 1));
  for (const std::string& text : damaged) {
    CImportView v;
    {
      CNcDxfImporter importer(nullptr, &v);
      importer.ReadText(text);
    }
    EXPECT_EQ(1, v.undo.CanUndo());
    for (auto* l : v.All<CAcDbLine>()) {
      EXPECT_TRUE(std::isfinite(l->GetStart().x) && std::isfinite(l->GetEnd().y));
    }
  }
}

TEST_F(DxfImport, AnnouncedCountsBeyondTheVerticesAreMended) {
  // The library would make room for the announced count; the vertices there are imported.
  for (const char* count : {"2000000000", "-3", "x", "7"}) {
    CImportView v;
    {
      CNcDxfImporter importer(nullptr, &v);
      importer.ReadText(Entities(std::string("0\nLWPOLYLINE\n8\n0\n90\n") + count +
                                 "\n70\n1\n10\n0\n20\n0\n10\n4\n20\n0\n10\n0\n20\n3\n") +
                        Eof());
    }
    auto lines = v.All<CAcDbLine>();
    ASSERT_EQ(3u, lines.size()) << count;
    double perimeter = 0;
    for (auto* l : lines) perimeter += l->GetStart().DistanceTo(l->GetEnd());
    EXPECT_NEAR(12, perimeter, 1e-12) << count;
  }
}

// The library reads lines of up to 1023 bytes and loops for ever on a longer one: such a line is
// handed over as much as it reads (a text) or written short (a number), and the drawing is read
// to its end. A text that is no drawing at all has no section: it is refused before the library
// sees it, nothing is imported, the one undo step is still there.
TEST_F(DxfImport, LongLinesAreReadAndTextsThatAreNoDrawingRefused) {
  const std::string line = Line(0, 0, 10, 0), square = Circle(0, 0, 5);
  auto layered = [&](const std::string& layer) {
    return Entities("0\nLINE\n8\n" + layer + "\n10\n0\n20\n0\n30\n0\n11\n10\n21\n0\n31\n0\n" + square) + Eof();
  };
  struct Case {
    const char* what;
    std::string text;
    BOOL read;
    size_t entities;
  } cases[] = {
      {"layer name of 1023 characters", layered(std::string(1023, 'L')), TRUE, 2},
      {"layer name of 1024 characters", layered(std::string(1024, 'L')), TRUE, 2},
      {"1023 characters and a carriage return", layered(std::string(1023, 'L') + "\r"), TRUE, 2},
      {"a long comment after the entities", Entities(line) + "999\n" + std::string(5000, 'c') + "\n" + Eof(), TRUE, 1},
      {"a long last line without a line end", Entities(line) + "0\nEOF\n" + std::string(2000, ' '), TRUE, 1},
      {"plain text", "hello\nworld\n", FALSE, 0},
      {"entities without a section", line + Eof(), FALSE, 0},
      {"nothing", "", FALSE, 0},
  };
  for (const Case& c : cases) {
    CImportView v;
    BOOL read = FALSE;
    {
      CNcDxfImporter importer(nullptr, &v);
      read = importer.ReadText(c.text);
    }
    EXPECT_EQ(c.read, read) << c.what;
    EXPECT_EQ(c.entities, static_cast<size_t>(v.db.GetCount())) << c.what;
    EXPECT_EQ(1, v.undo.CanUndo()) << c.what;
  }
}

// A text that needs no mending goes to the library as it is, a mended one as its mended copy; a
// text cut short gets the end marker after it either way, so that its last whole entity is read.
TEST_F(DxfImport, TextsCutShortReadToTheirLastEntityMendedOrNot) {
  const std::string last = Line(10, 5, 0, 5);
  const std::string lines = Line(0, 0, 10, 0) + Line(10, 0, 10, 5) + last;
  // An open polyline of two segments whose count is padded past the line the library reads.
  const std::string padded = "0\nLWPOLYLINE\n8\n0\n90\n" + std::string(1100, '0') +
                             "3\n70\n0\n10\n0\n20\n0\n10\n4\n20\n0\n10\n4\n20\n3\n";
  for (bool mend : {false, true}) {
    const std::string whole = "0\nSECTION\n2\nENTITIES\n" + (mend ? padded : std::string()) + lines;
    struct Case {
      const char* what;
      std::string text;
      double length;  // of the lines imported
    } cases[] = {
        {"cut after the last line", whole, 25},
        {"cut before the last line feed", whole.substr(0, whole.size() - 1), 25},
        {"cut before the last line", whole.substr(0, whole.size() - last.size()), 15},
        {"whole", whole + "0\nENDSEC\n" + Eof(), 25},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (mend ? ", mended" : ""));
      NcDxfScan scan;
      std::string mended;
      EXPECT_EQ(mend, NcDxfGuardMend(c.text, scan, mended));
      EXPECT_EQ(mend, !mended.empty());
      CImportView v;
      {
        CNcDxfImporter importer(nullptr, &v);
        EXPECT_TRUE(importer.ReadText(c.text));
      }
      double length = 0;
      for (auto* l : v.All<CAcDbLine>()) length += l->GetStart().DistanceTo(l->GetEnd());
      EXPECT_NEAR(c.length + (mend ? 7 : 0), length, 1e-12);
      EXPECT_EQ(static_cast<int>(v.All<CAcDbLine>().size()), v.db.GetCount());
    }
  }
}

TEST_F(DxfImport, PlateOutlineAndHole) {
  ASSERT_TRUE(ImportFile(Data("demo/plate.dxf")));
  EXPECT_EQ(4u, view.All<CAcDbLine>().size());
  auto arcs = view.All<CAcDbArc>();
  ASSERT_EQ(2u, arcs.size());
  for (auto* a : arcs) EXPECT_NEAR(5, a->GetGeArc().GetRadius(), 1e-12);
  auto circles = view.All<CAcDbCircle>();
  ASSERT_EQ(1u, circles.size());
  ExpectAt(circles[0]->GetGeCircle().Center(), 30, 20);
  ExpectClosedOutline();
}

TEST_F(DxfImport, PolylineDrawingsAreClosedOutlines) {
  struct Case {
    const char* file;
    size_t lines, arcs;
    double perimeter;
  } cases[] = {
      {"dxf/closed_lwpolyline_r2000.dxf", 4, 0, 160},
      {"dxf/obround_lwpolyline_r2018.dxf", 2, 2, 80 + 20 * kPi},
      {"dxf/plate_polyline_r12.dxf", 4, 4, 160 + 10 * kPi},
  };
  for (const Case& c : cases) {
    CImportView v;
    {
      CNcDxfImporter importer(nullptr, &v);
      ASSERT_TRUE(importer.ReadFile(Data(c.file).c_str())) << c.file;
    }
    std::vector<CAcDbCurve*> curves;
    for (auto* l : v.All<CAcDbLine>()) curves.push_back(l);
    for (auto* a : v.All<CAcDbArc>()) curves.push_back(a);
    EXPECT_EQ(c.lines, v.All<CAcDbLine>().size()) << c.file;
    EXPECT_EQ(c.arcs, v.All<CAcDbArc>().size()) << c.file;
    double perimeter = 0;
    for (CAcDbCurve* k : curves) {
      double l = 0;
      k->GetGeCurve()->GetLength(l);
      perimeter += l;
      int next = 0;  // pieces starting where this one ends
      for (CAcDbCurve* o : curves)
        if (o != k && EndOf(k).DistanceTo(StartOf(o)) < 1e-9) ++next;
      EXPECT_EQ(1, next) << c.file;
    }
    EXPECT_NEAR(c.perimeter, perimeter, 1e-9) << c.file;
  }
}

TEST_F(DxfImport, Release12PolylinesWithBulges) {
  ASSERT_TRUE(ImportFile(Data("dxf/r12_polyline.dxf")));
  // The slot: two straight sides and two half circles of radius 5 ending on x = 25 and x = -5.
  auto arcs = view.All<CAcDbArc>();
  int halves = 0;
  for (auto* a : arcs) {
    const CAcGeArc2d& g = a->GetGeArc();
    if (std::fabs(g.Sweep() - kPi) < 1e-9) {
      ++halves;
      EXPECT_NEAR(5, g.GetRadius(), 1e-9);
    }
  }
  EXPECT_EQ(2, halves);
  // The hook turns clockwise through a quarter circle of radius 5 about (30,-5).
  bool hook = false;
  for (auto* a : arcs) {
    const CAcGeArc2d& g = a->GetGeArc();
    if (g.Center().DistanceTo(CAcGePoint2d(30, -5)) < 1e-9) {
      hook = true;
      EXPECT_EQ(1, g.GetDirection());
      EXPECT_NEAR(kPi / 2, g.Sweep(), 1e-9);
    }
  }
  EXPECT_TRUE(hook);
  EXPECT_EQ(1u, view.All<CAcDbCircle>().size());
  EXPECT_EQ(1u, view.All<CAcDbPoint>().size());
}

TEST_F(DxfImport, Release2000LightweightPolyline) {
  ASSERT_TRUE(ImportFile(Data("dxf/r2000_lwpolyline.dxf")));
  // The notch: a clockwise quarter circle about (0,20) from (5,20) to (0,15).
  bool notch = false;
  for (auto* a : view.All<CAcDbArc>()) {
    const CAcGeArc2d& g = a->GetGeArc();
    if (g.Center().DistanceTo(CAcGePoint2d(0, 20)) < 1e-9) {
      notch = true;
      EXPECT_NEAR(5, g.GetRadius(), 1e-9);
      EXPECT_EQ(1, g.GetDirection());
      ExpectAt(StartOf(a), 5, 20);
      ExpectAt(EndOf(a), 0, 15);
    }
  }
  EXPECT_TRUE(notch);
}

TEST_F(DxfImport, ExportReadsBack) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("dxfimport_" + std::to_string(getpid()));
  fs::create_directories(dir);
  CAcDbDatabase src;
  CAcDbEntity* made[] = {new CAcDbLine(CAcGePoint2d(1, 2), CAcGePoint2d(3, 4)),
                         new CAcDbArc(CAcGePoint2d(0, 0), 2.5, 0.5, 2.0, 0),
                         new CAcDbCircle(CAcGePoint2d(-1, -1), 0.75)};
  for (CAcDbEntity* e : made) {
    e->m_nId = src.NewId();
    src.Add(e);
  }
  ASSERT_TRUE(CNcDxfWriter::WriteDrawing(src, (dir / "back.dxf").c_str()));
  ASSERT_TRUE(ImportFile((dir / "back.dxf").string()));
  fs::remove_all(dir);
  auto lines = view.All<CAcDbLine>();
  auto arcs = view.All<CAcDbArc>();
  auto circles = view.All<CAcDbCircle>();
  ASSERT_EQ(1u, lines.size());
  ASSERT_EQ(1u, arcs.size());
  ASSERT_EQ(1u, circles.size());
  // "%f" keeps six decimals.
  EXPECT_NEAR(0, lines[0]->GetStart().DistanceTo(CAcGePoint2d(1, 2)), 1e-6);
  EXPECT_NEAR(0, lines[0]->GetEnd().DistanceTo(CAcGePoint2d(3, 4)), 1e-6);
  EXPECT_NEAR(0.5, arcs[0]->GetGeArc().GetStartAngle(), 1e-6);
  EXPECT_NEAR(2.0, arcs[0]->GetGeArc().GetEndAngle(), 1e-6);
  EXPECT_NEAR(0.75, circles[0]->GetGeCircle().GetRadius(), 1e-6);
}

}  // namespace

// Block references: a definition adds nothing by itself; every reference adds the block's curves
// where it places them. The expected curves are placed here independently: scaled about the base
// point, turned, moved, then mirrored across the y axis for a downward extrusion.
namespace {

struct Pt {
  double x, y;
};
struct Place {
  double px, py, angleDeg, s;
  bool mirror;
  double bx, by;
  Pt operator()(Pt p) const {
    const double t = angleDeg * kPi / 180, dx = (p.x - bx) * s, dy = (p.y - by) * s;
    Pt q{px + dx * std::cos(t) - dy * std::sin(t), py + dx * std::sin(t) + dy * std::cos(t)};
    if (mirror) q.x = -q.x;
    return q;
  }
};
// A curve by its start, middle and end (a line, an arc) or by centre and radius (a circle).
struct Shape {
  char kind;  // 'L', 'A', 'C'
  Pt a, m, b;
  double r;
};
std::vector<Pt> Apply(const std::vector<Place>& chain, std::vector<Pt> pts) {
  for (Pt& p : pts)
    for (const Place& pl : chain) p = pl(p);  // innermost first
  return pts;
}
Shape Placed(const Shape& s, const std::vector<Place>& chain) {
  double scale = 1;
  for (const Place& pl : chain) scale *= pl.s;
  const std::vector<Pt> p = Apply(chain, {s.a, s.m, s.b});
  return {s.kind, p[0], p[1], p[2], s.r * scale};
}

// The block SLOT (base point (1, 2)): two lines, two arcs (one of them a polyline bulge), a hole.
const Shape kSlot[] = {
    {'L', {0, 0}, {5, 0}, {10, 0}, 0},
    {'A', {10, 0}, {12, 2}, {10, 4}, 2},  // ARC centre (10, 2), -90 to 90
    {'L', {10, 4}, {5, 4}, {0, 4}, 0},
    {'A', {0, 4}, {-2, 2}, {0, 0}, 2},  // LWPOLYLINE (0, 4) to (0, 0), bulge 1
    {'C', {5, 2}, {}, {}, 0.5},
};
std::string SlotBlock() {
  return "0\nBLOCK\n8\n0\n2\nSLOT\n70\n0\n10\n1\n20\n2\n30\n0\n3\nSLOT\n" + Line(0, 0, 10, 0) +
         Arc(10, 2, 2, -90, 90) + Line(10, 4, 0, 4) + LwPolyline(0, {{0, 4, 1}, {0, 0, 0}}) + Circle(5, 2, 0.5) +
         "0\nENDBLK\n8\n0\n";
}
std::string Block(const std::string& name, const std::string& body) {
  return "0\nBLOCK\n8\n0\n2\n" + name + "\n70\n0\n10\n0\n20\n0\n30\n0\n3\n" + name + "\n" + body + "0\nENDBLK\n8\n0\n";
}
std::string Blocks(const std::string& body) { return "0\nSECTION\n2\nBLOCKS\n" + body + "0\nENDSEC\n"; }
std::string Insert(const std::string& name, double x, double y, double sx, double sy, double angle,
                   const std::string& extra = "") {
  return "0\nINSERT\n8\n0\n2\n" + name + "\n10\n" + Num(x) + "\n20\n" + Num(y) + "\n30\n0\n41\n" + Num(sx) + "\n42\n" +
         Num(sy) + "\n50\n" + Num(angle) + "\n" + extra;
}

// The shape of an imported curve, or kind 0 for anything else.
Shape ShapeOf(CAcDbEntity* e) {
  if (auto* c = dynamic_cast<CAcDbCircle*>(e)) {
    CAcGePoint2d o;
    c->GetGeCircle().GetCenter(o);
    return {'C', {o.x, o.y}, {}, {}, c->GetGeCircle().GetRadius()};
  }
  auto* curve = dynamic_cast<CAcDbCurve*>(e);
  const char kind = dynamic_cast<CAcDbLine*>(e) ? 'L' : dynamic_cast<CAcDbArc*>(e) ? 'A' : 0;
  if (curve == nullptr || kind == 0) return {0, {}, {}, {}, 0};
  CAcGePoint2d a = StartOf(curve), b = EndOf(curve), m;
  curve->GetPointAtParam(0.5, m);
  return {kind, {a.x, a.y}, {m.x, m.y}, {b.x, b.y}, kind == 'A' ? static_cast<CAcDbArc*>(e)->GetGeArc().GetRadius() : 0};
}

// The imported curve lies on the expected one: same kind and size, the same middle, the same two
// ends in either order (a mirror reverses an arc's travel); every point of an arc on its circle.
bool Lies(CAcDbEntity* e, const Shape& want) {
  const Shape got = ShapeOf(e);
  if (got.kind != want.kind || std::fabs(got.r - want.r) > 1e-9) return false;
  const auto same = [](Pt p, Pt q) { return std::hypot(p.x - q.x, p.y - q.y) < 1e-9; };
  if (want.kind == 'C') return same(got.a, want.a);
  const bool ends = (same(got.a, want.a) && same(got.b, want.b)) || (same(got.a, want.b) && same(got.b, want.a));
  if (!ends || !same(got.m, want.m)) return false;
  if (want.kind == 'A') {
    CAcGePoint2d o;
    static_cast<CAcDbArc*>(e)->GetGeArc().GetCenter(o);
    for (double t = 0; t <= 1.0; t += 0.125) {
      CAcGePoint2d p;
      static_cast<CAcDbCurve*>(e)->GetPointAtParam(t, p);
      if (std::fabs(p.DistanceTo(o) - want.r) > 1e-9) return false;
    }
  }
  return true;
}

}  // namespace

TEST_F(DxfImport, BlockReferencesPlaceTheirBlocks) {
  const Place turned{50, 20, 30, 1.5, false, 1, 2}, again{-30, 40, 30, 1.5, false, 1, 2};
  const Place inNest{100, 0, 30, 1.5, false, 1, 2}, nest{0, -60, 45, 2, false, 0, 0};
  const std::string mirrored = "210\n0\n220\n0\n230\n-1\n";
  struct Case {
    const char* what;
    std::string blocks, entities;
    std::vector<std::vector<Place>> placements;  // per placement of SLOT, innermost first
  } cases[] = {
      {"twice turned and scaled, once nested",
       SlotBlock() + Block("NEST", Insert("slot", 100, 0, 1.5, 1.5, 30)),
       Insert("SLOT", 50, 20, 1.5, 1.5, 30) + Insert("SLOT", -30, 40, 1.5, 1.5, 30) + Insert("NEST", 0, -60, 2, 2, 45),
       {{turned}, {again}, {inNest, nest}}},
      {"mirrored by a downward extrusion", SlotBlock(), Insert("SLOT", 50, 20, 1.5, 1.5, 30, mirrored),
       {{{50, 20, 30, 1.5, true, 1, 2}}}},
      {"rows and columns", SlotBlock(),
       Insert("SLOT", 50, 20, 1.5, 1.5, 30, "70\n3\n71\n2\n44\n40\n45\n25\n"),
       [] {
         std::vector<std::vector<Place>> v;
         const double t = 30 * kPi / 180;
         for (int r = 0; r < 2; ++r)
           for (int c = 0; c < 3; ++c)
             v.push_back({{50 + 40 * c * std::cos(t) - 25 * r * std::sin(t), 20 + 40 * c * std::sin(t) + 25 * r * std::cos(t),
                           30, 1.5, false, 1, 2}});
         return v;
       }()},
      {"referenced before it is defined", "", Insert("SLOT", 50, 20, 1.5, 1.5, 30), {{turned}}},
  };
  for (const Case& c : cases) {
    CImportView v;
    std::string text = Blocks(c.blocks) + Entities(c.entities);
    if (c.blocks.empty()) text = Entities(c.entities) + Blocks(SlotBlock());
    std::string leftOut;
    {
      CNcDxfImporter importer(nullptr, &v);
      importer.ReadText(text + Eof());
      leftOut = importer.LeftOut();
    }
    EXPECT_EQ("", leftOut) << c.what;
    std::vector<Shape> want;
    for (const auto& chain : c.placements)
      for (const Shape& s : kSlot) want.push_back(Placed(s, chain));
    std::vector<CAcDbEntity*> got = v.All<CAcDbEntity>();
    ASSERT_EQ(want.size(), got.size()) << c.what;
    std::vector<bool> used(want.size(), false);
    for (CAcDbEntity* e : got) {
      size_t i = 0;
      while (i < want.size() && (used[i] || !Lies(e, want[i]))) ++i;
      ASSERT_LT(i, want.size()) << c.what << ": a curve off every placed block curve";
      used[i] = true;
      for (const Shape& s : kSlot) EXPECT_FALSE(Lies(e, s)) << c.what << ": a curve at the block's own coordinates";
    }
  }
}

TEST_F(DxfImport, BlockReferencesThatCannotBePlacedAreNamedInOneLine) {
  struct Case {
    const char* what;
    std::string blocks, entities, leftOut;
    size_t lines;
  } cases[] = {
      {"stretched: the lines come, arcs and the hole are left out", SlotBlock(), Insert("SLOT", 0, 0, 2, 1, 0),
       "3 entities not imported: 1 ARC (scaled unevenly), 1 LWPOLYLINE (scaled unevenly), 1 CIRCLE (scaled unevenly)", 2},
      {"a block that holds itself", Block("LOOP", Line(0, 0, 1, 0) + Insert("LOOP", 5, 0, 1, 1, 0)),
       Insert("LOOP", 0, 0, 1, 1, 0), "1 entity not imported: 1 INSERT", 1},
      {"a missing block", "", Insert("NONE", 0, 0, 1, 1, 0), "1 entity not imported: 1 INSERT", 0},
      {"a flat reference", SlotBlock(), Insert("SLOT", 0, 0, 0, 1, 0), "1 entity not imported: 1 INSERT", 0},
      {"a definition alone adds nothing", SlotBlock(), "", "", 0},
  };
  for (const Case& c : cases) {
    CImportView v;
    std::string leftOut;
    {
      CNcDxfImporter importer(nullptr, &v);
      importer.ReadText(Blocks(c.blocks) + Entities(c.entities) + Eof());
      leftOut = importer.LeftOut();
    }
    EXPECT_EQ(c.leftOut, leftOut) << c.what;
    EXPECT_EQ(c.lines, v.All<CAcDbLine>().size()) << c.what;
    EXPECT_EQ(c.lines, static_cast<size_t>(v.db.GetCount())) << c.what;
  }
}

// Arcs, circles and 2-D polylines lie in the plane of their extrusion direction: with (0, 0, -1)
// they are seen from above mirrored in x. The expected curves are the drawing's own coordinates of
// what the file describes, worked out here by hand.
namespace {
std::string Down() { return "210\n0\n220\n0\n230\n-1\n"; }
std::string LwPolylineIn(const std::string& plane, double elevation, int flags, const std::vector<V>& vs) {
  std::string s = "0\nLWPOLYLINE\n8\n0\n90\n" + std::to_string(vs.size()) + "\n70\n" + std::to_string(flags) + "\n38\n" +
                  Num(elevation) + "\n";
  for (const V& v : vs) {
    s += "10\n" + Num(v.x) + "\n20\n" + Num(v.y) + "\n";
    if (v.bulge != 0) s += "42\n" + Num(v.bulge) + "\n";
  }
  return s + plane;
}
// A release-12 polyline of plain vertices.
std::string ClassicPolyline(const std::string& plane, const std::vector<V>& vs) {
  std::string s = "0\nPOLYLINE\n8\n0\n66\n1\n10\n0\n20\n0\n30\n0\n70\n0\n" + plane;
  for (const V& v : vs) {
    s += "0\nVERTEX\n8\n0\n10\n" + Num(v.x) + "\n20\n" + Num(v.y) + "\n30\n0\n";
    if (v.bulge != 0) s += "42\n" + Num(v.bulge) + "\n";
  }
  return s + "0\nSEQEND\n8\n0\n";
}
}  // namespace

TEST_F(DxfImport, CurvesOfADownwardExtrusionAreMirroredInX) {
  const double r2 = std::sqrt(0.5);
  struct Case {
    const char* what;
    std::string entities;
    std::vector<Shape> want;
    std::string leftOut;
  } cases[] = {
      // Centre (15, 20), 0 to 90 degrees in its own plane: from (-20, 20) clockwise to (-15, 25).
      {"arc", Arc(15, 20, 5, 0, 90) + Down(), {{'A', {-20, 20}, {-15 - 5 * r2, 20 + 5 * r2}, {-15, 25}, 5}}, ""},
      {"arc across its own x axis", Arc(0, 0, 2, 350, 10) + Down(),
       {{'A', {-2 * std::cos(kPi / 18), 2 * std::sin(kPi / 18)}, {-2, 0}, {-2 * std::cos(kPi / 18), -2 * std::sin(kPi / 18)}, 2}}, ""},
      {"circle", Circle(15, 20, 3) + Down(), {{'C', {-15, 20}, {}, {}, 3}}, ""},
      // Bulge 1 from (0, 0) to (10, 0) passes (5, -5) in its own plane, to the right of the travel;
      // bulge -1 passes on the left.
      {"lightweight polyline at an elevation", LwPolylineIn(Down(), 2, 0, {{0, 0, 1}, {10, 0, 0}, {10, 5, 0}}),
       {{'A', {0, 0}, {-5, -5}, {-10, 0}, 5}, {'L', {-10, 0}, {-10, 2.5}, {-10, 5}, 0}}, ""},
      {"closed lightweight polyline with a negative bulge", LwPolylineIn(Down(), 0, 1, {{2, 0, 0}, {6, 0, -1}, {6, 4, 0}}),
       {{'L', {-2, 0}, {-4, 0}, {-6, 0}, 0}, {'A', {-6, 0}, {-4, 2}, {-6, 4}, 2}, {'L', {-6, 4}, {-4, 2}, {-2, 0}, 0}}, ""},
      {"release-12 polyline", ClassicPolyline(Down(), {{1, 1, 0}, {4, 1, 0}}), {{'L', {-1, 1}, {-2.5, 1}, {-4, 1}, 0}}, ""},
      {"upward extrusion given", Arc(15, 20, 5, 0, 90) + "210\n0\n220\n0\n230\n1\n",
       {{'A', {20, 20}, {15 + 5 * r2, 20 + 5 * r2}, {15, 25}, 5}}, ""},
      // Lines and points are drawing coordinates whatever their extrusion.
      {"line", Line(1, 2, 3, 4) + Down(), {{'L', {1, 2}, {2, 3}, {3, 4}, 0}}, ""},
      // A plane standing upright: seen from above the arc and the circle are no circles.
      {"tilted plane", Arc(15, 20, 5, 0, 90) + "210\n1\n220\n0\n230\n0\n" + Circle(1, 1, 1) + "210\n0\n220\n1\n230\n0\n" +
                           Line(0, 0, 1, 0),
       {{'L', {0, 0}, {0.5, 0}, {1, 0}, 0}}, "2 entities not imported: 1 ARC (tilted), 1 CIRCLE (tilted)"},
  };
  for (const Case& c : cases) {
    CImportView v;
    std::string leftOut;
    {
      CNcDxfImporter importer(nullptr, &v);
      importer.ReadText(Entities(c.entities) + Eof());
      leftOut = importer.LeftOut();
    }
    EXPECT_EQ(c.leftOut, leftOut) << c.what;
    std::vector<CAcDbEntity*> got = v.All<CAcDbEntity>();
    ASSERT_EQ(c.want.size(), got.size()) << c.what;
    for (size_t i = 0; i < got.size(); ++i) {
      const Shape s = ShapeOf(got[i]);
      EXPECT_TRUE(Lies(got[i], c.want[i])) << c.what << " #" << i << ": " << s.kind << " (" << s.a.x << "," << s.a.y << ") ("
                                           << s.m.x << "," << s.m.y << ") (" << s.b.x << "," << s.b.y << ") r " << s.r;
    }
  }
}

// A block whose arcs and circle are drawn with the downward extrusion, placed by a reference that
// mirrors too: the two mirrors cancel.
TEST_F(DxfImport, DownwardCurvesInAMirroringReferenceComeOutUpright) {
  Import(Blocks(Block("M", Arc(15, 20, 5, 0, 90) + Down() + Circle(3, 4, 1) + Down())) +
         Entities(Insert("M", 0, 0, 1, 1, 0, Down())) + Eof());
  std::vector<CAcDbEntity*> got = view.All<CAcDbEntity>();
  ASSERT_EQ(2u, got.size());
  const double r2 = std::sqrt(0.5);
  EXPECT_TRUE(Lies(got[0], {'A', {20, 20}, {15 + 5 * r2, 20 + 5 * r2}, {15, 25}, 5}));
  EXPECT_TRUE(Lies(got[1], {'C', {3, 4}, {}, {}, 1}));
}

// A polyline segment with a bulge: a line where the arc stays within the point tolerance of its
// chord, else the arc the bulge describes (sweep 4 atan(bulge), counter-clockwise for a positive
// bulge), never the full circle on the chord.
TEST_F(DxfImport, BulgesGiveTheirArcOrALine) {
  struct Case {
    const char* what;
    double x1, y1, x2, y2, bulge;
    char kind;
  } cases[] = {
      {"near zero", 0, 0, 10, 0, 0.000005, 'L'},
      {"tiny on a short chord", 0, 0, 0.5436, 0, 0.000221, 'L'},
      {"tiny on a short slanted chord", 1, 1, 1.3, 1.45, -0.0004, 'L'},
      {"small on a long chord", 0, 0, 100, 0, 0.0003, 'A'},
      {"small, negative, slanted", 5, 5, 65, 85, -0.0002, 'A'},
      {"one", 0, 0, 10, 0, 1, 'A'},
      {"negative", 0, 0, 0, 10, -0.5, 'A'},
      {"large", 0, 0, 4, 0, 3, 'A'},
      {"on a short chord", 0, 0, 0.01, 0, 1, 'A'},
  };
  for (const Case& c : cases) {
    CImportView v;
    {
      CNcDxfImporter importer(nullptr, &v);
      importer.ReadText(Entities(LwPolyline(0, {{c.x1, c.y1, c.bulge}, {c.x2, c.y2, 0}})) + Eof());
    }
    auto curves = v.All<CAcDbCurve>();
    ASSERT_EQ(1u, curves.size()) << c.what;
    const char kind = dynamic_cast<CAcDbLine*>(curves[0]) ? 'L' : dynamic_cast<CAcDbArc*>(curves[0]) ? 'A' : '?';
    EXPECT_EQ(c.kind, kind) << c.what;
    ExpectAt(StartOf(curves[0]), c.x1, c.y1, c.what);
    ExpectAt(EndOf(curves[0]), c.x2, c.y2, c.what);
    if (kind != 'A') continue;
    const CAcGeArc2d& a = static_cast<CAcDbArc*>(curves[0])->GetGeArc();
    const CAcGePoint2d s(c.x1, c.y1), e(c.x2, c.y2);
    const double chord = s.DistanceTo(e);
    EXPECT_NEAR(a.GetRadius(), a.Center().DistanceTo(s), 1e-9 * a.GetRadius()) << c.what;
    EXPECT_NEAR(a.GetRadius(), a.Center().DistanceTo(e), 1e-9 * a.GetRadius()) << c.what;
    EXPECT_NEAR(4 * std::atan(std::fabs(c.bulge)), a.Sweep(), 1e-9) << c.what;
    EXPECT_EQ(c.bulge > 0 ? 0 : 1, a.GetDirection()) << c.what;
    // The middle of the arc stands bulge * chord / 2 off the chord's middle, on the right of the
    // travel for a positive bulge.
    CAcGePoint2d mid;
    curves[0]->GetPointAtParam(0.5, mid);
    const double h = c.bulge * chord / 2;
    ExpectAt(mid, (c.x1 + c.x2) / 2 + h * (c.y2 - c.y1) / chord, (c.y1 + c.y2) / 2 - h * (c.x2 - c.x1) / chord, c.what);
  }
}

// What the import does not take is named in one line, by kind in the order the kinds first appear,
// whether the library knows the kind or not; a block definition's entities count once (as its
// definition, not per reference), those of the model space's block not at all, those of a paper
// space's block as paper space.
TEST_F(DxfImport, KindsNotTakenAreNamedInOneLine) {
  const std::string hatch = "0\nHATCH\n8\n0\n10\n0\n20\n0\n30\n0\n2\nSOLID\n70\n1\n71\n0\n91\n0\n";
  const std::string dimension = "0\nDIMENSION\n8\n0\n2\n*D1\n10\n0\n20\n0\n70\n0\n13\n0\n23\n0\n14\n5\n24\n0\n";
  const std::string spline = "0\nSPLINE\n8\n0\n70\n8\n71\n3\n72\n0\n73\n0\n74\n0\n";
  const std::string ellipse = "0\nELLIPSE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n5\n21\n0\n31\n0\n40\n0.5\n41\n0\n42\n6.283\n";
  const std::string region = "0\nREGION\n8\n0\n70\n1\n";
  const std::string attributed = "0\nINSERT\n8\n0\n66\n1\n2\nSLOT\n10\n0\n20\n0\n30\n0\n"
                                 "0\nATTRIB\n8\n0\n10\n0\n20\n0\n40\n1\n1\nA\n2\nTAG\n70\n0\n0\nSEQEND\n8\n0\n";
  struct Case {
    const char* what;
    std::string text, leftOut;
    int entities;
  } cases[] = {
      {"hatches and dimensions", Entities(hatch + dimension + hatch + Line(0, 0, 1, 0) + hatch + dimension) + Eof(),
       "5 entities not imported: 3 HATCH, 2 DIMENSION", 1},
      {"kinds the library does not know", Entities(region + "0\n3DSOLID\n8\n0\n" + Circle(0, 0, 1) + region) + Eof(),
       "3 entities not imported: 2 REGION, 1 3DSOLID", 1},
      {"splines and ellipses only", Entities(spline + ellipse + spline) + Eof(), "3 entities not imported: 2 SPLINE, 1 ELLIPSE", 0},
      {"in a block placed twice", Blocks(Block("B", Line(0, 0, 1, 0) + spline)) + Entities(Insert("B", 0, 0, 1, 1, 0) + Insert("B", 5, 0, 1, 1, 0)) + Eof(),
       "1 entity not imported: 1 SPLINE", 2},
      {"the spaces' blocks", Blocks(Block("*Model_Space", spline) + Block("*PAPER_SPACE0", hatch)) + Entities(Line(0, 0, 1, 0)) + Eof(),
       "1 entity not imported: 1 paper space", 1},
      {"an attribute of a reference", Blocks(SlotBlock()) + Entities(attributed) + Eof(), "1 entity not imported: 1 ATTRIB", 5},
      {"before and after what a reference leaves out", Blocks(SlotBlock()) + Entities(hatch + Insert("SLOT", 0, 0, 2, 1, 0) + spline) + Eof(),
       "5 entities not imported: 1 HATCH, 1 ARC (scaled unevenly), 1 LWPOLYLINE (scaled unevenly), 1 CIRCLE (scaled unevenly), 1 SPLINE", 2},
      {"a reference to a block defined later, that is missing", Entities(hatch + Insert("NONE", 0, 0, 1, 1, 0) + spline) + Eof(),
       "3 entities not imported: 1 HATCH, 1 INSERT, 1 SPLINE", 0},
      {"a reference to a block defined later", Entities(Insert("SLOT", 0, 0, 1, 1, 0) + hatch) + Blocks(SlotBlock()) + Eof(),
       "1 entity not imported: 1 HATCH", 5},
      {"values where a kind would stand in damaged pairs", Entities("0\n62\n0\n1.5\n0\n" + std::string("a b") + "\n" + Line(0, 0, 1, 0)) + Eof(), "", 1},
      {"only what is taken", Entities(Line(0, 0, 1, 0) + LwPolyline(1, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}})) + Eof(), "", 4},
  };
  for (const Case& c : cases) {
    CImportView v;
    std::string leftOut;
    long long imported = -1;
    {
      CNcDxfImporter importer(nullptr, &v);
      EXPECT_TRUE(importer.ReadText(c.text)) << c.what;
      leftOut = importer.LeftOut();
      imported = importer.Imported();
    }
    EXPECT_EQ(c.leftOut, leftOut) << c.what;
    EXPECT_EQ(c.entities, v.db.GetCount()) << c.what;
    EXPECT_EQ(c.entities, imported) << c.what;
  }
}

namespace {
// The entity text with the groups put right after its kind.
std::string With(const std::string& entity, const std::string& groups) {
  const size_t kindEnd = entity.find('\n', entity.find('\n') + 1) + 1;
  return entity.substr(0, kindEnd) + groups + entity.substr(kindEnd);
}
std::string BlockRecord(const std::string& handle, const std::string& name) {
  return "0\nBLOCK_RECORD\n5\n" + handle + "\n330\n1\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n2\n" + name + "\n";
}
std::string Text(double x, double y, const std::string& value) {
  return "0\nTEXT\n8\n0\n10\n" + Num(x) + "\n20\n" + Num(y) + "\n30\n0\n40\n2.5\n1\n" + value + "\n";
}
}  // namespace

// A layout's title block of 16 lines around a model of two polylines (three lines) and four texts:
// the import takes the model only and names what paper space held as one kind, whichever way the
// file puts an entity there (owned by the paper space's block record, group 67, the paper space's
// block).
TEST_F(DxfImport, PaperSpaceIsLeftOutAndCounted) {
  const std::string tables = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nBLOCK_RECORD\n5\n1\n70\n2\n" +
                             BlockRecord("1F", "*Model_Space") + BlockRecord("1B", "*Paper_Space") + "0\nENDTAB\n0\nENDSEC\n";
  auto titleBlock = [](const std::string& groups) {
    std::string s;
    for (int i = 0; i < 4; ++i) {  // the frame from (17, 17) to (191, 198)
      const double x[] = {17, 191, 191, 17, 17}, y[] = {17, 17, 198, 198, 17};
      s += With(Line(x[i], y[i], x[i + 1], y[i + 1]), groups);
    }
    for (int i = 0; i < 12; ++i)  // the rows and columns of the block
      s += With(i < 6 ? Line(111, 17 + 7 * i, 191, 17 + 7 * i) : Line(111 + 16 * (i - 6), 17, 111 + 16 * (i - 6), 52), groups);
    return s;
  };
  std::string model, ownedModel;  // the latter owned by the model space's record
  for (const std::string& e : {LwPolyline(0, {{0, 0, 0}, {40, 0, 0}, {40, 20, 0}}), LwPolyline(0, {{0, 20, 0}, {0, 0, 0}}),
                               Text(5, 5, "PLATE"), Text(5, 10, "S45C"), Text(5, 15, "T=20"), Text(30, 15, "1:1")}) {
    model += e;
    ownedModel += With(e, "330\n1F\n100\nAcDbEntity\n");
  }
  struct Case {
    const char* what;
    std::string text, leftOut;
  } cases[] = {
      {"owned by the paper space's record, group 67 set", tables + Entities(ownedModel + titleBlock("330\n1B\n100\nAcDbEntity\n67\n1\n")) + Eof(),
       "20 entities not imported: 4 TEXT, 16 paper space"},
      {"owned by the paper space's record only", tables + Entities(titleBlock("330\n1b\n") + ownedModel) + Eof(),
       "20 entities not imported: 16 paper space, 4 TEXT"},
      {"group 67 only, as release 12 writes it", Entities(model + titleBlock("67\n1\n")) + Eof(),
       "20 entities not imported: 4 TEXT, 16 paper space"},
      {"in the paper space's block", Blocks(Block("*Paper_Space", titleBlock(""))) + Entities(model) + Eof(),
       "20 entities not imported: 16 paper space, 4 TEXT"},
      {"a polyline, a circle and a reference in paper space",
       Blocks(SlotBlock()) + Entities(model + ClassicPolyline("67\n1\n", {{17, 17, 0}, {191, 17, 0}}) +
                                      With(Circle(100, 100, 5), "67\n1\n") + Insert("SLOT", 150, 150, 1, 1, 0, "67\n1\n")) + Eof(),
       "7 entities not imported: 4 TEXT, 3 paper space"},
  };
  for (const Case& c : cases) {
    CImportView v;
    std::string leftOut;
    {
      CNcDxfImporter importer(nullptr, &v);
      EXPECT_TRUE(importer.ReadText(c.text)) << c.what;
      leftOut = importer.LeftOut();
    }
    EXPECT_EQ(c.leftOut, leftOut) << c.what;
    // The model's three lines, and nothing of the title block: every end within the model.
    auto lines = v.All<CAcDbLine>();
    EXPECT_EQ(3u, lines.size()) << c.what;
    EXPECT_EQ(3, v.db.GetCount()) << c.what;
    double length = 0;
    for (auto* l : lines) {
      for (const CAcGePoint2d& p : {l->GetStart(), l->GetEnd()}) {
        EXPECT_TRUE(p.x >= 0 && p.x <= 40 && p.y >= 0 && p.y <= 20) << c.what << ": " << p.x << "," << p.y;
      }
      length += l->GetStart().DistanceTo(l->GetEnd());
    }
    EXPECT_NEAR(80, length, 1e-9) << c.what;
  }
}

// Lines longer than the library reads: a plate with a TEXT of 1100 characters, a drawing with
// MTEXT lines of 2006 characters, a coordinate written with 1100 digits. The drawing is read to
// its end and the plate comes whole.
TEST_F(DxfImport, LinesOfAnyLengthAreRead) {
  const std::string plate = LwPolyline(1, {{0, 0, 0}, {60, 0, 0}, {60, 40, 0}, {0, 40, 0}}) + Circle(30, 20, 5);
  const std::string mtext = "0\nMTEXT\n8\n0\n10\n5\n20\n5\n30\n0\n40\n2.5\n3\n" + std::string(2006, 'M') + "\n3\n" +
                            std::string(2006, 'N') + "\n1\n" + std::string(2006, 'm') + "\n";
  struct Case {
    const char* what;
    std::string text, leftOut;
    double lineX;  // where the extra line starts, or NaN for none
  } cases[] = {
      {"a TEXT of 1100 characters", Entities(Text(5, 5, std::string(1100, 'T')) + plate) + Eof(), "1 entity not imported: 1 TEXT", NAN},
      {"MTEXT lines of 2006 characters, CR LF line ends", Entities(mtext + plate) + Eof(), "1 entity not imported: 1 MTEXT", NAN},
      {"a coordinate of 1100 digits", Entities(plate + "0\nLINE\n8\n0\n10\n" + std::string(1099, '0') + "7\n20\n0\n11\n9\n21\n0\n") + Eof(),
       "", 7},
  };
  for (Case& c : cases) {
    if (std::string(c.what).find("CR LF") != std::string::npos) {
      std::string crlf;
      for (char ch : c.text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
      c.text = crlf;
    }
    CImportView v;
    std::string leftOut;
    BOOL read = FALSE;
    {
      CNcDxfImporter importer(nullptr, &v);
      read = importer.ReadText(c.text);
      leftOut = importer.LeftOut();
    }
    EXPECT_TRUE(read) << c.what;
    EXPECT_EQ(c.leftOut, leftOut) << c.what;
    auto circles = v.All<CAcDbCircle>();
    ASSERT_EQ(1u, circles.size()) << c.what;
    EXPECT_NEAR(5, circles[0]->GetGeCircle().GetRadius(), 1e-12) << c.what;
    double perimeter = 0;
    auto lines = v.All<CAcDbLine>();
    ASSERT_EQ(std::isnan(c.lineX) ? 4u : 5u, lines.size()) << c.what;
    for (size_t i = 0; i < 4; ++i) perimeter += lines[i]->GetStart().DistanceTo(lines[i]->GetEnd());
    EXPECT_NEAR(200, perimeter, 1e-9) << c.what;
    if (!std::isnan(c.lineX)) ExpectAt(lines[4]->GetStart(), c.lineX, 0, c.what);
  }
}

// A count the library makes room by is checked however it is written: padded with zeros past the
// line the library reads (the line's number written short would be the unchecked count), or with
// its group code written with a leading zero or sign; and every count of an entity is, not only its
// last. The library receives what the entity holds (a budget of the room it makes, not a timing),
// and the drawing comes as the file has it.
TEST_F(DxfImport, CountsWrittenAnyWayAreWhatTheEntityHolds) {
  auto seed = [](const char* name) {
    std::ifstream in(std::string(KES_SOURCE_DIR) + "/fuzz/seeds/dxf_import/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  const std::string triangle = "70\n1\n10\n0\n20\n0\n10\n4\n20\n0\n10\n0\n20\n3\n";
  struct Case {
    const char* what;
    std::string text;
    const char* count;  // the count group's line as the library receives it
    size_t lines;       // lines imported
    const char* leftOut;
  } cases[] = {
      {"vertex count of 1100 zeros and 50000000", seed("horvik_padded_vertex_count.dxf"), "90\n3\n", 3, ""},
      {"knot count of 1100 zeros and 50000000", seed("horvik_padded_knot_count.dxf"), "72\n4\n", 1,
       "1 entity not imported: 1 SPLINE"},
      {"vertex count of 1100 zeros and 200000000",
       Entities("0\nLWPOLYLINE\n8\n0\n90\n" + std::string(1100, '0') + "200000000\n" + triangle) + Eof(), "90\n3\n", 3,
       ""},
      {"group code 090", Entities("0\nLWPOLYLINE\n8\n0\n090\n50000000\n" + triangle) + Eof(), "090\n3\n", 3, ""},
      {"group code +90", Entities("0\nLWPOLYLINE\n8\n0\n+90\n50000000\n" + triangle) + Eof(), "+90\n3\n", 3, ""},
      // The library makes room by every count it reads, not only by the last: a count followed by
      // another before any item makes room for nothing.
      {"vertex count of 50000000 then 3", seed("horvik_two_vertex_counts.dxf"), "90\n0\n90\n3\n", 3, ""},
      {"knot count of 50000000 then 4", seed("horvik_two_knot_counts.dxf"), "72\n0\n72\n4\n", 1,
       "1 entity not imported: 1 SPLINE"},
      {"control point count of 50000000 then 2",
       Entities("0\nSPLINE\n8\n0\n70\n8\n71\n1\n72\n4\n73\n50000000\n73\n2\n40\n0\n40\n0\n40\n1\n40\n1\n10\n0\n20\n0\n30\n"
                "0\n10\n4\n20\n0\n30\n0\n" + Line(0, 0, 4, 3)) + Eof(),
       "73\n0\n73\n2\n", 1, "1 entity not imported: 1 SPLINE"},
      {"fit point count of 50000000 then 2",
       Entities("0\nSPLINE\n8\n0\n70\n8\n71\n3\n74\n50000000\n74\n2\n11\n0\n21\n0\n31\n0\n11\n4\n21\n0\n31\n0\n" +
                Line(0, 0, 4, 3)) + Eof(),
       "74\n0\n74\n2\n", 1, "1 entity not imported: 1 SPLINE"},
      {"leader vertex count of 50000000 then 2",
       Entities("0\nLEADER\n8\n0\n76\n50000000\n76\n2\n10\n0\n20\n0\n30\n0\n10\n4\n20\n0\n30\n0\n" + Line(0, 0, 4, 3)) +
           Eof(),
       "76\n0\n76\n2\n", 1, "1 entity not imported: 1 LEADER"},
      // Counts between the items: each is held to the items after it, before the next.
      {"vertex counts of 50000000 between the vertices",
       Entities("0\nLWPOLYLINE\n8\n0\n90\n50000000\n70\n1\n10\n9\n20\n9\n90\n50000000\n10\n0\n20\n0\n10\n4\n20\n0\n10\n0\n20\n3\n") +
           Eof(),
       "90\n1\n70\n1\n10\n9\n20\n9\n90\n3\n", 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_LE(c.text.size(), 1400u);
    NcDxfScan scan;
    const std::string handed = NcDxfGuardText(c.text, scan);
    EXPECT_NE(std::string::npos, handed.find(c.count));
    EXPECT_LE(handed.size(), c.text.size());
    CImportView v;
    std::string leftOut;
    {
      CNcDxfImporter importer(nullptr, &v);
      EXPECT_TRUE(importer.ReadText(c.text));
      leftOut = importer.LeftOut();
    }
    EXPECT_EQ(c.leftOut, leftOut);
    const auto lines = v.All<CAcDbLine>();
    ASSERT_EQ(c.lines, lines.size());
    double length = 0;
    for (auto* l : lines) length += l->GetStart().DistanceTo(l->GetEnd());
    EXPECT_NEAR(c.lines == 3 ? 12 : 5, length, 1e-12);
  }
}

// An extrusion direction is brought to unit length without overflow or underflow: (0, 0, -1e-160)
// is the downward direction, (1e308, 1e308, 1e308) the plane of (1, 1, 1). A direction that is not
// a finite number is the file's fault: the file is refused, nothing is imported.
TEST_F(DxfImport, ExtrusionDirectionsOfAnySizeAndBrokenOnes) {
  auto plate = [](const std::string& dir) {
    return Entities(Arc(15, 20, 5, 0, 90) + dir + Arc(30, 20, 5, 90, 180) + dir + Circle(10, 10, 3) + dir +
                    LwPolylineIn(dir, 0, 0, {{10, 10, 0}, {20, 10, 0}, {20, 30, 0}})) + Eof();
  };
  auto dir = [](const std::string& x, const std::string& y, const std::string& z) {
    return "210\n" + x + "\n220\n" + y + "\n230\n" + z + "\n";
  };
  // What the same drawing gives with the direction written plainly.
  auto shapes = [&](const std::string& text, std::string* leftOut = nullptr) {
    CImportView v;
    std::vector<Shape> out;
    {
      CNcDxfImporter importer(nullptr, &v);
      EXPECT_TRUE(importer.ReadText(text));
      if (leftOut) *leftOut = importer.LeftOut();
    }
    for (CAcDbEntity* e : v.All<CAcDbEntity>()) out.push_back(ShapeOf(e));
    return out;
  };
  const struct {
    const char* what;
    std::string given, plain;
  } same[] = {
      {"tiny downward", dir("0", "0", "-1e-160"), dir("0", "0", "-1")},
      {"huge slanted", dir("1e308", "1e308", "1e308"), dir("1", "1", "1")},
      {"tiny slanted", dir("3e-320", "0", "3e-320"), dir("1", "0", "1")},
  };
  for (const auto& c : same) {
    std::string leftOut, plainLeftOut;
    const std::vector<Shape> got = shapes(plate(c.given), &leftOut), want = shapes(plate(c.plain), &plainLeftOut);
    EXPECT_EQ(plainLeftOut, leftOut) << c.what;
    ASSERT_EQ(want.size(), got.size()) << c.what;
    ASSERT_FALSE(want.empty()) << c.what;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(want[i].kind, got[i].kind) << c.what;
      for (auto [p, q] : {std::pair{got[i].a, want[i].a}, {got[i].m, want[i].m}, {got[i].b, want[i].b}})
        EXPECT_LT(std::hypot(p.x - q.x, p.y - q.y), 1e-9) << c.what << " #" << i;
      EXPECT_NEAR(want[i].r, got[i].r, 1e-9) << c.what;
    }
  }
  // Seen from above, the downward plate is mirrored in x: the polyline's first vertex at (-10, 10).
  const std::vector<Shape> down = shapes(plate(dir("0", "0", "-1e-160")));
  ASSERT_EQ(5u, down.size());
  EXPECT_LT(std::hypot(down[3].a.x + 10, down[3].a.y - 10), 1e-12);
  for (const char* broken : {"nan", "-inf", "inf", "1e999"}) {
    for (int axis = 0; axis < 3; ++axis) {
      const std::string x = axis == 0 ? broken : "0", y = axis == 1 ? broken : "0", z = axis == 2 ? broken : "1";
      CImportView v;
      BOOL read = TRUE;
      {
        CNcDxfImporter importer(nullptr, &v);
        read = importer.ReadText(plate(dir(x, y, z)));
      }
      EXPECT_FALSE(read) << broken << " at " << axis;
      EXPECT_EQ(0, v.db.GetCount()) << broken << " at " << axis;
      EXPECT_EQ(1, v.undo.CanUndo());
    }
  }
}

// What is left out is named by the kind the file holds, with the reason where it helps: polylines
// in a tilted plane (once each, whatever arcs they have), arcs under a reference that scales them
// unevenly or that is tilted.
TEST_F(DxfImport, WhatIsLeftOutIsNamedByTheKindTheFileHolds) {
  const std::string tilted = "210\n0\n220\n-1\n230\n1\n";
  const std::string face = "0\n3DFACE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n12\n1\n22\n1\n32\n0\n13\n0\n23\n1\n33\n0\n";
  struct Case {
    const char* what;
    std::string text, leftOut;
    size_t lines;
  } cases[] = {
      {"tilted polylines with arcs",
       Entities(ClassicPolyline(tilted, {{0, 0, 1}, {10, 0, 1}, {20, 0, 0}}) + ClassicPolyline(tilted, {{0, 5, 0.5}, {10, 5, 0}, {10, 9, 0}}) +
                face) + Eof(),
       "3 entities not imported: 2 POLYLINE (tilted), 1 3DFACE", 1},
      {"a tilted lightweight polyline", Entities(LwPolylineIn(tilted, 0, 1, {{0, 0, 1}, {10, 0, 1}, {10, 5, 0}})) + Eof(),
       "1 entity not imported: 1 LWPOLYLINE (tilted)", 1},
      {"arcs of a block scaled unevenly, twice",
       Blocks(Block("ARCS", Arc(0, 0, 2, 0, 90) + Arc(5, 0, 2, 90, 180) + Line(0, 0, 5, 0))) +
           Entities(Insert("ARCS", 0, 0, 2, 1, 0) + Insert("ARCS", 0, 10, 1, 3, 0)) + Eof(),
       "4 entities not imported: 4 ARC (scaled unevenly)", 2},
      {"a polyline of a block scaled unevenly", Blocks(Block("P", LwPolyline(0, {{0, 0, 1}, {4, 0, 1}, {8, 0, 0}}))) +
                                                     Entities(Insert("P", 0, 0, 2, 1, 0) + Insert("P", 0, 9, 2, 1, 0)) + Eof(),
       "2 entities not imported: 2 LWPOLYLINE (scaled unevenly)", 0},
      {"arcs of a tilted reference", Blocks(Block("ARCS", Arc(0, 0, 2, 0, 90) + Circle(9, 9, 1))) + Entities(Insert("ARCS", 0, 0, 1, 1, 0, tilted)) + Eof(),
       "2 entities not imported: 1 ARC (tilted), 1 CIRCLE (tilted)", 0},
  };
  for (const Case& c : cases) {
    CImportView v;
    std::string leftOut;
    {
      CNcDxfImporter importer(nullptr, &v);
      EXPECT_TRUE(importer.ReadText(c.text)) << c.what;
      leftOut = importer.LeftOut();
    }
    EXPECT_EQ(c.leftOut, leftOut) << c.what;
    EXPECT_EQ(c.lines, v.All<CAcDbLine>().size()) << c.what;
    EXPECT_EQ(c.lines, static_cast<size_t>(v.db.GetCount())) << c.what;
  }
}
