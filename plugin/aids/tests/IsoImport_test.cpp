// The ISO program import: programs as a table of small files with the shapes they must draw
// (arcs checked geometrically), the file test, statement splitting, labels and layer, the whole
// command with its dialogs, and the older line-oriented loader.
#include <cmath>

#include "plugin/aids/IsoImport.h"
#include "plugin/aids/tests/AidsTestEnv.h"
#include "plugin/aids/tests/ImportTestUtil.h"
#include "platform/win/file_failures.h"

namespace {

using aids_test::AidsTest;
using aids_test::ArcPoint;
using aids_test::Drawn;
using aids_test::DrawnEntities;

constexpr double kEps = 1e-9;

struct Shape {
  Drawn::Kind kind;
  double x0, y0, x1, y1;  // line: from, to; arc and circle: the move's start, the centre
  double r;               // arcs and circles
  bool clockwise;         // arcs
};

struct IsoCase {
  const char* name;
  const char* program;
  bool millimetre;
  std::vector<Shape> shapes;
};

Shape Line(double x0, double y0, double x1, double y1) { return {Drawn::kLine, x0, y0, x1, y1, 0, false}; }
Shape Arc(double sx, double sy, double cx, double cy, double r, bool cw) { return {Drawn::kArc, sx, sy, cx, cy, r, cw}; }
Shape Circle(double cx, double cy, double r) { return {Drawn::kCircle, 0, 0, cx, cy, r, false}; }

const IsoCase kCases[] = {
    {"absolute mm", "G01X10Y5\n", true, {Line(0, 0, 10, 5)}},
    {"absolute um", "G01X10Y5\n", false, {Line(0, 0, 0.01, 0.005)}},
    {"relative twice", "G91\nG01X10Y0\nG01X10Y0\n", true, {Line(0, 0, 10, 0), Line(10, 0, 20, 0)}},
    {"G02 upper half", "G02X10Y0I5J0\n", true, {Arc(0, 0, 5, 0, 5, true)}},
    {"G03 lower half", "G03X10Y0I5J0\n", true, {Arc(0, 0, 5, 0, 5, false)}},
    {"relative G02 centre offset", "G91\nG02X10Y0I5J0\n", true, {Arc(0, 0, 5, 0, 5, true)}},
    {"absolute centre is not an offset", "G00X20Y20\nG03X10Y0I5J0\n", true,
     {Line(0, 0, 20, 20), Arc(20, 20, 5, 0, 25, false)}},
    {"end on start: a circle", "G02X0Y0I5J0\n", true, {Circle(5, 0, 5)}},
    {"G92 then relative", "G92X100Y50\nG91\nG01X1Y1\n", true, {Line(100, 50, 101, 51)}},
    {"line number, blanks, feed", "N0010 G01 X1.5 Y2.5 F100\n", true, {Line(0, 0, 1.5, 2.5)}},
    {"lower case", "g01x1y1\n", true, {Line(0, 0, 1, 1)}},
    {"M00 after a move", "G01X5Y5M00\n", true, {Line(0, 0, 5, 5)}},
    {"values by position", "G01F100X10Y20\n", true, {Line(0, 0, 100, 10)}},
    {"seven statements on a line", "G01X1Y0G01X2Y0G01X3Y0G01X4Y0G01X5Y0G01X6Y0G01X7Y0\n", true,
     {Line(0, 0, 1, 0), Line(1, 0, 2, 0), Line(2, 0, 3, 0), Line(3, 0, 4, 0), Line(4, 0, 5, 0), Line(5, 0, 6, 0),
      Line(6, 0, 7, 0)}},
    {"a move short of letters is left out", "G01X5\nG01X1Y1\n", true, {Line(0, 0, 1, 1)}},
    {"zero radius and short words", "G02X1Y1I0J0\nG1X5Y5\nM02\n", true, {}},
};

class IsoImportTest : public aids_test::ImportTest {
 protected:
  // Loads the program into a fresh drawing, in millimetres or not; the file failures counted before.
  int LoadAfresh(const char* name, const std::string& program, bool millimetre) {
    Close();
    Open();
    CCmdLoadIso cmd;
    cmd.m_bUnitMM = millimetre;
    const int failures = kes::FileFailureCount();
    cmd.LoadFile(File(name, program).c_str());
    return failures;
  }
};

TEST_F(IsoImportTest, ProgramsDrawTheirMoves) {
  for (const IsoCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const int failures = LoadAfresh("p.iso", c.program, c.millimetre);
    const std::vector<Drawn> got = DrawnEntities();
    ASSERT_EQ(got.size(), c.shapes.size());
    // A program that draws nothing is told and fails a script run.
    EXPECT_EQ(kes::FileFailureCount(), failures + (c.shapes.empty() ? 1 : 0));
    for (size_t k = 0; k < got.size(); ++k) {
      const Shape& want = c.shapes[k];
      const Drawn& d = got[k];
      ASSERT_EQ(d.kind, want.kind) << k;
      EXPECT_EQ(d.layer, "Brennic");
      if (want.kind == Drawn::kLine) {
        EXPECT_LT(d.a.distanceTo(AcGePoint3d(want.x0, want.y0, 0)), kEps) << k;
        EXPECT_LT(d.b.distanceTo(AcGePoint3d(want.x1, want.y1, 0)), kEps) << k;
        continue;
      }
      EXPECT_LT(d.centre.distanceTo(AcGePoint3d(want.x1, want.y1, 0)), kEps) << k;
      EXPECT_NEAR(d.radius, want.r, kEps) << k;
      if (want.kind == Drawn::kArc) {
        // The move starts where a clockwise arc ends (the host runs arcs counter-clockwise).
        const AcGePoint3d start(want.x0, want.y0, 0);
        EXPECT_NEAR(d.radius, start.distanceTo(d.centre), kEps);
        EXPECT_LT(ArcPoint(d, want.clockwise ? d.end : d.start).distanceTo(start), 1e-9) << k;
      }
    }
  }
}

// The half circles of G02 and G03 from (0,0) to (10,0) about (5,0): the upper and the lower one.
TEST_F(IsoImportTest, ClockwiseAndCounterClockwiseHalvesLieOnTheirSides) {
  CCmdLoadIso cmd;
  cmd.LoadFile(File("h.iso", "G02X10Y0I5J0\nG90\nG92X0Y0\nG03X10Y0I5J0\n").c_str());
  const std::vector<Drawn> got = DrawnEntities();
  ASSERT_EQ(got.size(), 2u);
  const double midUpper = (got[0].start + got[0].end) / 2;
  EXPECT_NEAR(got[0].start, 0.0, kEps);
  EXPECT_NEAR(got[0].end, M_PI, kEps);
  EXPECT_NEAR(ArcPoint(got[0], midUpper).y, 5.0, kEps);
  EXPECT_NEAR(std::fmod(got[1].start + 2 * M_PI, 2 * M_PI), M_PI, kEps);
  EXPECT_NEAR(std::fmod(got[1].end, 2 * M_PI), 0.0, kEps);
  double sweep = got[1].end - got[1].start;
  if (sweep < 0) sweep += 2 * M_PI;
  EXPECT_NEAR(ArcPoint(got[1], got[1].start + sweep / 2).y, -5.0, kEps);
}

// Each entity carries the statement it was drawn by, as written; the first of a line keeps the
// line number in front of it, a line of one statement is the whole line.
TEST_F(IsoImportTest, EveryEntityCarriesItsStatementOnLayerBrennic) {
  CCmdLoadIso cmd;
  cmd.LoadFile(File("l.iso", "%\nN0010 g01 X1.5 Y2.5 F100\nN0020 G02X10Y0I5J0M00\nN30G01X1Y1 g01X2Y2\n").c_str());
  const std::vector<Drawn> got = DrawnEntities();
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].label, "N0010 g01 X1.5 Y2.5 F100");
  EXPECT_EQ(got[1].label, "N0020 G02X10Y0I5J0");
  EXPECT_EQ(got[2].label, "N30G01X1Y1 ");
  EXPECT_EQ(got[3].label, "g01X2Y2");
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
  AcDbLayerTableRecord* brennic = nullptr;
  ASSERT_EQ(layers->getAt("Brennic", brennic, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(brennic->color().colorIndex(), 1);
  brennic->close();
  layers->close();
  // The program is echoed line by line as it was written.
  EXPECT_NE(Output().find("\r\nN0010 g01 X1.5 Y2.5 F100"), std::string::npos) << Output();
  EXPECT_NE(Output().find("\r\n%"), std::string::npos);
}

// Many moves on one line: each entity is labelled with its own statement (the labels together
// are the line, once), and the moves join end to end.
TEST_F(IsoImportTest, ALongLineLabelsEachMoveWithItsOwnStatement) {
  constexpr int kMoves = 2000;
  std::string line;
  for (int k = 1; k <= kMoves; ++k) line += "G01X" + std::to_string(k) + "Y" + std::to_string(k % 2);
  CCmdLoadIso cmd;
  cmd.LoadFile(File("long.iso", line + "\n").c_str());
  const std::vector<Drawn> got = DrawnEntities();
  ASSERT_EQ(got.size(), static_cast<size_t>(kMoves));
  std::string joined;
  for (int k = 0; k < kMoves; ++k) {
    const Drawn& d = got[k];
    ASSERT_EQ(d.label, "G01X" + std::to_string(k + 1) + "Y" + std::to_string((k + 1) % 2)) << k;
    joined += d.label;
    EXPECT_LT(d.b.distanceTo(AcGePoint3d(k + 1, (k + 1) % 2, 0)), kEps) << k;
    if (k > 0) {
      EXPECT_LT(d.a.distanceTo(got[k - 1].b), kEps) << k;
    }
  }
  EXPECT_EQ(joined, line);
}

// A number the drawing cannot hold (an overflow of 400 digits, 1e308 and 1e20 written out,
// micrometres beyond 1e9 mm, a sum of relative moves, an arc's radius) stops the import at its line: the line is
// named, what came before stays, a script run fails, and the drawing writes a DXF that reads again.
TEST_F(IsoImportTest, ANumberBeyondTheDrawingsRangeStopsTheImportAtItsLine) {
  struct {
    const char* name;
    std::string program;
    bool millimetre;
    size_t drawn;
    int refusedLine;  // 0: nothing refused
    const char* said = nullptr;  // the reason, as the line gives it
  } cases[] = {
      {"400 digits", "G01X1Y0\nG01X" + std::string(400, '9') + "Y0\nG01X3Y0\n", true, 1, 2},
      {"1e308", "G01X1" + std::string(308, '0') + "Y0\n", true, 0, 1},
      {"1e20 as the current point", "G01X1Y1\nG92X1" + std::string(20, '0') + "Y0\nG01X1Y1\n", true, 1, 2},
      {"micrometres beyond", "G01X2000000000000Y0\n", false, 0, 1},
      {"micrometres within", "G01X500000000000Y0\n", false, 1, 0},
      {"relative moves add up beyond", "G91\nG01X600000000Y0\nG01X600000000Y0\nG01X1Y0\n", true, 1, 3},
      {"a radius beyond", "G91\nG02X0Y0I900000000J900000000\n", true, 0, 2},
      {"the edge of the range", "G01X1000000000Y-1000000000\n", true, 1, 0},
      {"just beyond the edge", "G01X1000000001Y0\n", true, 0, 1,
       "the number 1000000001 lies beyond the drawing's range of 1000000000 mm"},
      {"a point just beyond", "G91\nG01X999999999.5Y0\nG01X0.75Y0\n", true, 1, 3,
       "the LINE's value 1000000000.25 of group 11 lies beyond the drawing's range of 1000000000 mm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int failures = LoadAfresh("r.iso", c.program, c.millimetre);
    EXPECT_EQ(DrawnEntities().size(), c.drawn);
    const std::string told = "Line " + std::to_string(c.refusedLine) + ": ";
    if (c.refusedLine > 0) {
      EXPECT_NE(Output().find(told), std::string::npos) << Output();
      EXPECT_NE(Output().find("the import stops there"), std::string::npos) << Output();
      if (c.said) EXPECT_NE(Output().find(c.said), std::string::npos) << Output();
    } else {
      EXPECT_EQ(Output().find("the import stops there"), std::string::npos) << Output();
    }
    EXPECT_EQ(kes::FileFailureCount(), failures + (c.refusedLine > 0 || c.drawn == 0 ? 1 : 0));
    const std::string dxf = m_root + "/d/DATA/r.dxf";
    std::string why;
    ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->dxfOut(dxf.c_str(), &why), Acad::eOk) << why;
    AcDbDatabase again;
    EXPECT_EQ(again.dxfIn(dxf.c_str(), &why), Acad::eOk) << why;
  }
}

TEST_F(IsoImportTest, SplittingKeepsEveryStatement) {
  CCmdLoadIso cmd;
  CStringArray parts;
  struct {
    const char* line;
    std::vector<std::string> want;
  } cases[] = {
      {"N10G01X1.5Y2M00", {"G01X1.5Y2", "M00"}},
      {"G02X10Y0I5J0", {"G02X10Y0I5J0"}},
      {"M00G01X0Y5G91", {"M00", "G01X0Y5", "G91"}},
      {"N10 X5", {}},
      {"GG01X5", {"GG01X5"}},  // a letter right behind the statement's own: one statement
      {"G1G2G3G4G5G6G7", {"G1", "G2", "G3", "G4", "G5", "G6", "G7"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_EQ(cmd.SplitStatement(c.line, parts), static_cast<int>(c.want.size()));
    for (size_t k = 0; k < c.want.size(); ++k) EXPECT_EQ(std::string((LPCTSTR)parts[k]), c.want[k]);
  }
  cmd.TestSplit();
  ASSERT_EQ(driver->MessageBoxTexts().size(), 1u);
  EXPECT_EQ(driver->MessageBoxTexts()[0], "\r\n共有 3 段\r\nM00\r\nG01X0Y5\r\nG91\r\n\r\n");
}

TEST_F(IsoImportTest, TheFileTestCountsLinesMentioningGMNOrH) {
  auto lines = [](int total, int counting) {
    std::string text;
    for (int k = 0; k < total; ++k) text += k < counting ? "G01X1Y1\n" : "x1 y1\n";
    return text;
  };
  struct {
    const char* name;
    std::string text;
    bool pass;
  } cases[] = {
      {"2 of 11", lines(11, 2), false}, {"3 of 11", lines(11, 3), true}, {"1 of 5", lines(5, 1), false},
      {"2 of 5", lines(5, 2), true},    {"empty", "", true},            {"only the first 11 count", lines(11, 0) + lines(20, 20), false},
      {"h in lower case", "h\nx\nx\nx\n", true},
  };
  CCmdLoadIso cmd;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cmd.IsGCodeFile(File("t.txt", c.text).c_str()), c.pass);
  }
  EXPECT_FALSE(cmd.IsGCodeFile("D:\\DATA\\missing.iso"));
}

TEST_F(IsoImportTest, TheCommandTakesItsOptionsAndRefusesAFileThatIsNoProgram) {
  const std::string good = File("good.iso", "G01X10000Y0\nG01X0Y5000\n");
  driver->Push("%expect-dialog 228");
  driver->Push("%check 241");  // relative
  driver->Push("%check 239");  // micrometres
  driver->Push("%click 1");
  driver->Push("%file " + good);
  CCmdLoadIso().RunCommand();
  std::vector<Drawn> got = DrawnEntities();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_LT(got[1].a.distanceTo(AcGePoint3d(10, 0, 0)), kEps);
  EXPECT_LT(got[1].b.distanceTo(AcGePoint3d(10, 5, 0)), kEps);
  // Not a program: the message, nothing drawn.
  const std::string bad = File("bad.txt", "hello\nworld\nfoo\nbar\nbaz\n");
  driver->Push("%click 1");
  driver->Push("%file " + bad);
  driver->Push("%answer ok");
  CCmdLoadIso().RunCommand();
  ASSERT_EQ(driver->MessageBoxTexts().size(), 1u);
  EXPECT_EQ(driver->MessageBoxTexts()[0], "请检查文件是否是正确的G代码！");
  EXPECT_EQ(DrawnEntities().size(), 2u);
  // Cancel in either dialog does nothing.
  driver->Push("%click 2");
  CCmdLoadIso().RunCommand();
  driver->Push("%click 1");
  driver->Push("%file <cancel>");
  CCmdLoadIso().RunCommand();
  EXPECT_EQ(DrawnEntities().size(), 2u);
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

TEST_F(IsoImportTest, TheLegacyLoaderReadsWordsAndStopsAtABadLine) {
  CCmdLoadIsoLegacy legacy;
  CStringArray words;
  ASSERT_EQ(legacy.SplitWords("N10 G01 X10, Y5", words), 4);
  EXPECT_EQ(std::string((LPCTSTR)words[0]), "N00");
  EXPECT_EQ(std::string((LPCTSTR)words[1]), "G01");
  EXPECT_EQ(std::string((LPCTSTR)words[3]), "Y5");
  EXPECT_EQ(legacy.SplitWords("g02x10y0i5j0;note", words), 6);
  EXPECT_EQ(legacy.SplitWords("", words), 1);

  legacy.m_strFile = File("legacy.iso", "N10 G01 X10 Y5\nN20 G92 X0 Y0\nN30 G02 X10 Y0 I5 J0\nN40 M02\n").c_str();
  EXPECT_TRUE(legacy.LoadFile());
  std::vector<Drawn> got = DrawnEntities();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_LT(got[0].b.distanceTo(AcGePoint3d(10, 5, 0)), kEps);
  EXPECT_EQ(got[0].label, "N10 G01 X10 Y5");
  EXPECT_EQ(got[1].kind, Drawn::kArc);
  EXPECT_EQ(got[1].label, "N30 G02 X10 Y0 I5 J0");

  legacy.m_strFile = File("legacy_bad.iso", "G01X1Y1\nG01X5\nG01X9Y9\n").c_str();
  EXPECT_FALSE(legacy.LoadFile());
  EXPECT_NE(Output().find("Err of line 2:G01X5"), std::string::npos) << Output();
  EXPECT_EQ(DrawnEntities().size(), 3u);  // the line before the bad one stays

  // A number that overflows is a bad line too.
  legacy.m_strFile = File("legacy_overflow.iso", "G01X1Y1\nG01X" + std::string(400, '9') + "Y0\nG01X9Y9\n").c_str();
  EXPECT_FALSE(legacy.LoadFile());
  EXPECT_NE(Output().find("Err of line 2:the LINE's value inf of group 11"), std::string::npos) << Output();
  EXPECT_EQ(DrawnEntities().size(), 4u);

  legacy.m_strFile = "D:\\DATA\\missing.iso";
  EXPECT_FALSE(legacy.LoadFile());
  EXPECT_NE(Output().find("Couldn't open source file:"), std::string::npos);
}

}  // namespace
