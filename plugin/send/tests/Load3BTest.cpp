// The 3B program import: the line filter, the scan of numbers, axis and code, lines and arcs from
// the current point, the label of every segment, invalid lines and the continue question, and the
// plane sender's own 3B output read back onto its path.
#include <cmath>
#include <cstring>

#include "platform/win/file_failures.h"
#include "plugin/curvetools/CurrentLayer.h"
#include "plugin/taskio/C3BLine.h"
#include "plugin/taskio/PlaneTaskWriter.h"
#include "plugin/send/tests/SendTestEnv.h"

namespace taskio_test {
namespace {

// A drawn segment: its ends, for an arc its centre and radius, its label and layer.
struct Drawn {
  bool arc = false;
  AcGePoint3d a, b, centre;
  double r = 0;
  std::string label;
  std::string layer;
};

class Load3BTest : public SendTest {
 protected:
  // Imports the text from a file on drive C:; the answers to the continue question are queued.
  // The command runs with "Brennic" current, so the drawing has the layer by the time the reader
  // draws.
  bool Import(const std::string& text, std::initializer_list<const char*> answers = {}) {
    SetCurLayer_Brennic();
    WriteText(Linux("p.3B"), text);
    for (const char* a : answers) driver->Push(std::string("%answer ") + a);
    C3BLine reader;
    reader.m_strFile = "C:\\p.3B";
    return reader.Read3BFile();
  }
  std::vector<Drawn> DrawnSegments() {
    std::vector<Drawn> out;
    AcDbBlockTable* table = nullptr;
    acdbHostApplicationServices()->workingDatabase()->getBlockTable(table, AcDb::kForRead);
    AcDbBlockTableRecord* model = nullptr;
    table->getAt(ACDB_MODEL_SPACE, model, AcDb::kForRead);
    table->close();
    for (AcDbObjectId id : model->kesEntities()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
      Drawn d;
      d.layer = e->layerName();
      if (auto* line = AcDbLine::cast(e)) {
        d.a = line->startPoint();
        d.b = line->endPoint();
      } else if (auto* arc = AcDbArc::cast(e)) {
        d.arc = true;
        arc->getStartPoint(d.a);
        arc->getEndPoint(d.b);
        d.centre = arc->center();
        d.r = arc->radius();
      }
      if (resbuf* x = e->xData("idx_0")) {
        if (x->rbnext && x->rbnext->restype == AcDb::kDxfXTextString) d.label = x->rbnext->resval.rstring;
        acutRelRb(x);
      }
      e->close();
      out.push_back(d);
    }
    model->close();
    return out;
  }
  std::string Said() { return m_printed + driver->Output(); }
};

void ExpectNear(const AcGePoint3d& p, double x, double y, double tol = 1e-9) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
}

// One program per case, from the origin: what is drawn and whether the line was taken.
TEST_F(Load3BTest, LinesAndArcsFromTheCurrentPoint) {
  struct Case {
    const char* program;
    bool arc;
    double x1, y1;       // end of the drawn segment
    double cx, cy, r;    // arcs: centre and radius
  } cases[] = {
      {"b1000 b0 b1000 gx l1", false, 1, 0, 0, 0, 0},
      {"B0 B0 B2000 GY L2", false, 0, 2, 0, 0, 0},
      {"B0 B0 B2000 GY L4", false, 0, -2, 0, 0, 0},
      {"N  7: B3000 B1000 B6000 GX L3 ; comment", false, -6, -2, 0, 0, 0},
      {"B1000 B2000 B4000 GY L4", false, 2, -4, 0, 0, 0},
      {"B1000 B0 B2000 GY NR1", true, -2, 0, -1, 0, 1},  // half circle over the top
      {"B0 B1000 B2000 GX SR1", true, 0, -2, 0, -1, 1},  // clockwise half round the right
      {"B1000 B0 B1000 GX NR3", true, 1, -1, 1, 0, 1},   // a quarter from the left end down
      {"B3000 B4000 B8000 GY SR3", true, 0, 8, 3, 4, 5},  // up the left side
      // The largest numbers the fields hold, leading zeros aside.
      {"B2147483647 B0002147483647 B2147483647 GX L1", false, 2147483.647, 2147483.647, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    Close();
    Open();
    EXPECT_TRUE(Import(std::string(c.program) + "\n"));
    const std::vector<Drawn> d = DrawnSegments();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].arc, c.arc);
    EXPECT_EQ(d[0].layer, "Brennic");
    // A clockwise arc is drawn from its end to its start.
    const bool reversed = c.arc && std::strstr(c.program, "SR") != nullptr;
    ExpectNear(reversed ? d[0].b : d[0].a, 0, 0);
    ExpectNear(reversed ? d[0].a : d[0].b, c.x1, c.y1);
    if (c.arc) {
      ExpectNear(d[0].centre, c.cx, c.cy);
      EXPECT_NEAR(d[0].r, c.r, 1e-9);
      // Both ends lie on the circle.
      EXPECT_NEAR(d[0].a.distanceTo(d[0].centre), d[0].r, 1e-9);
      EXPECT_NEAR(d[0].b.distanceTo(d[0].centre), d[0].r, 1e-9);
    }
    EXPECT_TRUE(driver->MessageBoxTexts().empty());
  }
}

TEST_F(Load3BTest, TheLabelTheEchoAndTheCurrentPointCarriedOn) {
  const std::string longComment(300, 'X');
  EXPECT_TRUE(Import("b1000 b0 b1000 gx l1\n"
                     "N   2: D\n"
                     "B1000 B0 B4000 GY NR1\n"  // a full circle: nothing drawn, still valid
                     "  B0 B0 B2000 GY L2 ;" + longComment + "\n"
                     "DD\n"));
  const std::vector<Drawn> d = DrawnSegments();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].label, "B1000 B0 B1000 GX L1");
  for (const Drawn& s : d) EXPECT_EQ(s.layer, "Brennic");
  ExpectNear(d[1].a, 1, 0);  // the next segment starts where the last ended
  ExpectNear(d[1].b, 1, 2);
  EXPECT_EQ(d[1].label.size(), 199u);
  EXPECT_EQ(d[1].label.substr(0, 20), "B0 B0 B2000 GY L2 ;X");
  EXPECT_NE(Said().find("\nN=   1  X    1000  Y       0  J    1000  G0  L1"), std::string::npos) << Said();
  EXPECT_NE(Said().find("\nN=   2  X    1000  Y       0  J    4000  G1  NR1"), std::string::npos);
  EXPECT_TRUE(driver->MessageBoxTexts().empty());
}

// Invalid lines ask whether to go on, numbered by the non-empty lines; yes goes on, no stops with
// what was drawn so far.
TEST_F(Load3BTest, InvalidLinesAskWhetherToGoOn) {
  struct Case {
    const char* line;
  } cases[] = {
      {"B1000 B0 B1000 G X L1"},   // a space between G and X
      {"B1000 B0 B1000 GZ L1"},    // no axis
      {"B1000 B0 B1000 GX L5"},    // no such code
      {"B1000 B B1000 B GX L1"},   // a number missing
      {"B-1000 B0 B1000 GX L1"},   // a sign inside a number
      {"B1.5 B0 B1000 GX L1"},     // a decimal point inside a number
      {"B0 B0 B1000 GX NR1"},      // no radius
      {"B1000 B0 B9000 GY NR1"},   // a walk that leaves the circle
      {"B1000 B1000 B8074 GX NR1"},
      {"B2147483648 B0 B1000 GX L1"},  // a number beyond what a field holds
      {"B1000 B0 B99999999999999999999999 GY L2"},
      {"B0 B99999999999999999999999 B1000 GX NR1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Close();
    Open();
    EXPECT_TRUE(Import("B1000 B0 B1000 GX L1\n\n" + std::string(c.line) + "\nB0 B0 B1000 GY L2\n", {"yes"}));
    ASSERT_EQ(driver->MessageBoxTexts().size(), 1u);
    EXPECT_EQ(driver->MessageBoxTexts()[0], "第2行为非法代码!是否继续?");
    const std::vector<Drawn> d = DrawnSegments();
    ASSERT_EQ(d.size(), 2u);
    ExpectNear(d[1].a, 1, 0);  // the invalid line did not move the pen
  }
  Close();
  Open();
  EXPECT_FALSE(Import("B1000 B0 B1000 GX L1\nB1000 B0 B1000 G X L1\nB0 B0 B1000 GY L2\n", {"no"}));
  EXPECT_EQ(DrawnSegments().size(), 1u);
}

// Line after line of the longest move carries the pen to the edge of the drawing's range: the
// line that would draw beyond it is refused by its number, and what was drawn stays.
TEST_F(Load3BTest, ThePenStopsAtTheEdgeOfTheDrawingsRange) {
  std::string program;
  for (int i = 0; i < 470; ++i) program += "N" + std::to_string(i + 1) + ": B0 B0 B2147483647 GY L2\n";
  EXPECT_FALSE(Import(program, {"no"}));
  ASSERT_EQ(driver->MessageBoxTexts().size(), 1u);
  // 465 moves of 2147483.647 mm end at 998579895.9 mm, the 466th would end beyond 1e9 mm.
  EXPECT_EQ(driver->MessageBoxTexts()[0], "第466行为非法代码!是否继续?");
  const std::vector<Drawn> d = DrawnSegments();
  ASSERT_EQ(d.size(), 465u);
  ExpectNear(d.back().b, 0, 465 * 2147483.647, 1e-3);
  EXPECT_NE(Said().find("\nN= 465  X       0  Y       0  J2147483647  G1  L2"), std::string::npos);
}

// A walk ending less than 0.001 beyond the circle ends on it: a true arc, no broken geometry.
TEST_F(Load3BTest, AWalkJustBeyondTheCircleEndsOnIt) {
  EXPECT_TRUE(Import("B1000 B1000 B8072 GX NR1\n"));
  const std::vector<Drawn> d = DrawnSegments();
  ASSERT_EQ(d.size(), 1u);
  ASSERT_TRUE(d[0].arc);
  const double r = std::sqrt(2.0);
  ExpectNear(d[0].centre, -1, -1);
  ExpectNear(d[0].b, -1 - r, -1, 1e-9);
  EXPECT_NEAR(d[0].b.distanceTo(d[0].centre), r, 1e-9);
  EXPECT_TRUE(driver->MessageBoxTexts().empty());
}

TEST_F(Load3BTest, AFileWithoutA3BProgramIsToldAndFailsTheRun) {
  const int failures = kes::FileFailureCount();
  EXPECT_TRUE(Import("hello world\nno program here\n"));
  EXPECT_TRUE(DrawnSegments().empty());
  EXPECT_NE(driver->Output().find("Nothing was imported from C:\\p.3B."), std::string::npos) << driver->Output();
  EXPECT_EQ(kes::FileFailureCount(), failures + 1);
  // A program that draws is not told.
  EXPECT_TRUE(Import("B1000 B2000 B4000 GY L4\n"));
  EXPECT_EQ(kes::FileFailureCount(), failures + 1);
}

TEST_F(Load3BTest, AFileThatCannotBeOpenedDrawsNothing) {
  C3BLine reader;
  reader.m_strFile = "C:\\missing.3B";
  EXPECT_FALSE(reader.Read3BFile());
  ASSERT_EQ(driver->MessageBoxTexts().size(), 1u);
  EXPECT_EQ(driver->MessageBoxTexts()[0], "不能打开3B文件:C:\\missing.3B!");
  EXPECT_TRUE(DrawnSegments().empty());
}

// The plane sender's 3B program for a path with lines in all four directions and arcs through
// every quadrant, both ways round, read back: every segment joins the track vertices it was
// written from. The arcs have radius 5 and ends on whole millimetres, so the program carries them
// exactly and any error is the reader's.
TEST_F(Load3BTest, TheSendersOwnProgramReadsBackOntoThePath) {
  auto* path = new CAcDbPath;
  path->SetPtStart(AcGePoint3d(5, 7, 0));
  CAcDbTrack* t = NewTrackOf(*path, 0);
  std::vector<AcGePoint2d> vertices;
  AcGePoint2d p(5, 7);
  auto line = [&](double dx, double dy) {
    AddVertex(*t, p.x, p.y);
    vertices.push_back(p);
    p = AcGePoint2d(p.x + dx, p.y + dy);
  };
  // An arc from p, which lies at (sx, sy) from the centre, to the point at (ex, ey) from it.
  auto arc = [&](double sx, double sy, double ex, double ey, bool ccw) {
    double sweep = std::atan2(ey, ex) - std::atan2(sy, sx);
    if (ccw && sweep <= 0) sweep += 2 * kPi;
    if (!ccw && sweep >= 0) sweep -= 2 * kPi;
    AddVertex(*t, p.x, p.y, BulgeOf(sweep));
    vertices.push_back(p);
    p = AcGePoint2d(p.x - sx + ex, p.y - sy + ey);
  };
  line(10, 0);
  arc(4, 3, -3, 4, true);     // quadrant 1 into 2
  line(-2, 6);
  arc(-4, -3, 3, -4, true);   // 3 into 4
  line(3, -7);
  arc(-3, 4, 4, 3, false);    // 2 into 1
  line(-5, -1);
  arc(3, -4, -4, -3, false);  // 4 into 3
  arc(3, 4, 3, -4, true);     // 1 round to 4
  arc(-4, 3, -4, -3, false);  // 2 round to 3
  AddVertex(*t, p.x, p.y);
  vertices.push_back(p);
  path->m_listTrack.AddTail(t);
  CPathPtrArray paths;
  paths.Add(path);
  ASSERT_EQ(Write3BProgram("C:\\round.3B", paths), eTaskWritten);
  delete path;

  SetCurLayer_Brennic();
  C3BLine reader;
  reader.m_strFile = "C:\\round.3B";
  EXPECT_TRUE(reader.Read3BFile());
  EXPECT_TRUE(driver->MessageBoxTexts().empty());
  const std::vector<Drawn> d = DrawnSegments();
  const std::string program = ReadText(Linux("round.3B"));
  ASSERT_EQ(d.size(), vertices.size() - 1) << program;
  SCOPED_TRACE(program);
  for (size_t i = 0; i < d.size(); ++i) {
    SCOPED_TRACE(i);
    // Drawn from the drawing's origin: the threading point lands on (0, 0). A clockwise arc is
    // drawn from its end to its start.
    const AcGePoint3d v0(vertices[i].x - 5, vertices[i].y - 7, 0), v1(vertices[i + 1].x - 5, vertices[i + 1].y - 7, 0);
    const bool forward = d[i].a.distanceTo(v0) < d[i].a.distanceTo(v1);
    EXPECT_LT(d[i].a.distanceTo(forward ? v0 : v1), 1e-3);
    EXPECT_LT(d[i].b.distanceTo(forward ? v1 : v0), 1e-3);
    EXPECT_EQ(d[i].layer, "Brennic");
    if (d[i].arc) {
      EXPECT_NEAR(d[i].r, 5.0, 1e-3);
    }
  }
}

}  // namespace
}  // namespace taskio_test
