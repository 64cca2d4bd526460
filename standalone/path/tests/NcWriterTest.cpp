// The NC code writer: the program of the built-in template line by line, the links between paths
// read back by a small interpreter that retraces each contour, the line vocabulary, and the file
// with its backup and its failures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <map>

#include "platform/mfc/ui/TestDriver.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/NcSettings.h"
#include "standalone/path/NcIsoTemplate.h"
#include "standalone/path/NcNcWriter.h"
#include "standalone/path/tests/PathTestUtil.h"

namespace fs = std::filesystem;

namespace {

// Runs one write operation into memory and returns the bytes.
template <class Op>
std::string Capture(Op op) {
  return CaptureArchive(op);
}

// Paths, template and writer, declared so that the writer (which clears the paths' highlight as
// it goes) goes first.
struct Writer {
  std::vector<std::unique_ptr<CAcDbPath>> paths;
  CNcIsoTemplate iso;
  CNcNcWriter w;
  Writer() { w.SetTemplate(&iso); }
  CAcDbPath* Add(std::unique_ptr<CAcDbPath> p) {
    paths.push_back(std::move(p));
    w.m_listPaths.AddTail(paths.back().get());
    return paths.back().get();
  }
  std::string Program() {
    return Capture([&](CArchive& ar) { w.WriteProgram(ar); });
  }
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    EXPECT_TRUE(SplitCrLf(Program(), lines));
    return lines;
  }
};

// The code word of each line (the word after the block number).
std::vector<std::string> Codes(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& l : lines) {
    std::istringstream in(l);
    std::string number, code;
    in >> number >> code;
    if (!code.empty() && code.back() == ';') code.pop_back();
    out.push_back(code);
  }
  return out;
}

// A move read back from the program: where it ends, and for an arc its centre and direction.
struct Move {
  std::string code;
  double x = 0, y = 0, cx = 0, cy = 0;
};

double Word(const std::string& line, char letter) {
  const size_t at = line.find(std::string(" ") + letter);
  return at == std::string::npos ? 0.0 : std::atof(line.c_str() + at + 2);
}

// Reads the moves of a program written with the built-in template (coordinates relative to the
// origin, I and J relative to the arc's start), in micrometres; the path start and end codes
// split them into the cutting of each path.
struct Interpreter {
  Interpreter(double x, double y) : ox(x), oy(y) {}
  double ox, oy;
  std::vector<std::vector<Move>> cuts;  // per path: the moves between its start and end codes
  std::vector<Move> links;              // moves outside a path bracket
  void Run(const std::vector<std::string>& lines) {
    double cx = ox, cy = oy;
    bool inPath = false;
    for (const std::string& l : lines) {
      std::istringstream in(l);
      std::string number, code;
      in >> number >> code;
      if (!code.empty() && code.back() == ';') code.pop_back();
      if (code == "M84") {
        inPath = true;
        cuts.emplace_back();
        continue;
      }
      if (code == "M85") {
        inPath = false;
        continue;
      }
      if (code != "G00" && code != "G01" && code != "G02" && code != "G03") continue;
      Move m;
      m.code = code;
      m.x = ox + Word(l, 'X');
      m.y = oy + Word(l, 'Y');
      if (code == "G02" || code == "G03") {
        m.cx = cx + Word(l, 'I');
        m.cy = cy + Word(l, 'J');
      }
      (inPath ? cuts.back() : links).push_back(m);
      cx = m.x;
      cy = m.y;
    }
  }
};

// Length of a run of moves from (x, y); arcs by their centre and turning sense.
double RunLength(double x, double y, const std::vector<Move>& moves) {
  double len = 0.0;
  for (const Move& m : moves) {
    if (m.code == "G02" || m.code == "G03") {
      const double r = std::hypot(x - m.cx, y - m.cy);
      double a0 = std::atan2(y - m.cy, x - m.cx), a1 = std::atan2(m.y - m.cy, m.x - m.cx);
      double sweep = m.code == "G03" ? a1 - a0 : a0 - a1;
      while (sweep <= 0) sweep += kAcGe2Pi;
      len += r * sweep;
      EXPECT_NEAR(std::hypot(m.x - m.cx, m.y - m.cy), r, 0.01) << "arc end off its circle";
    } else {
      len += std::hypot(m.x - x, m.y - y);
    }
    x = m.x;
    y = m.y;
  }
  return len;
}

// The cutting of one path retraces its contour: it starts at the contour's start, ends at its
// end (closed: back at the start) and is as long as the contour.
void ExpectRetraces(CAcDbPath& path, const std::vector<Move>& cut) {
  CAcGePath2d& c = *path.GetGePath();
  CAcGePoint2d s, e;
  ASSERT_TRUE(c.GetStartPoint(s) && c.GetEndPoint(e));
  ASSERT_FALSE(cut.empty());
  const CAcGePoint2d last(cut.back().x / 1000.0, cut.back().y / 1000.0);
  EXPECT_LT(last.DistanceTo(c.IsClosed() ? s : e), 1e-5);
  double len = 0.0;
  c.GetLength(len);
  if (c.IsClosed()) len += e.DistanceTo(s);  // the closing cut
  EXPECT_NEAR(RunLength(s.x * 1000.0, s.y * 1000.0, cut), len * 1000.0, 0.05);
}

}  // namespace

TEST(NcProgram, SquareWithTheBuiltInTemplateIsTheGoldenProgram) {
  Writer t;
  t.Add(MakeSquare(0, 0, 10));
  EXPECT_EQ(t.Program(),
            "N0000 M84;\r\n"
            "N0001 G01 X10000.00 Y0.00;\r\n"
            "N0002 G01 X10000.00 Y10000.00;\r\n"
            "N0003 G01 X0.00 Y10000.00;\r\n"
            "N0004 G01 X0.00 Y0.00;\r\n"
            "N0005 M85;\r\n"
            "N0006 M02;\r\n");
  // Coordinates are relative to the first path's start, wherever it lies.
  Writer moved;
  moved.Add(MakeSquare(-3.5, 7, 10));
  EXPECT_EQ(moved.Lines()[1], "N0001 G01 X10000.00 Y0.00;");
}

TEST(NcProgram, LinksBetweenPathsFollowTheirFlagsAndTheirDistance) {
  struct Case {
    const char* name;
    double secondX;  // the second square starts here (the first ends at 0, 0)
    int continuous;
    int rapid;       // the second path's rapid-link flag
    std::vector<std::string> between;  // codes from the first path's end code to the second's start code
    size_t brackets;                   // path start and end brackets (a cutting link may have its own)
  } cases[] = {
      {"meeting within 0.1: no link line, two pauses", 0.05, 1, 1, {"M85", "M00", "M00", "M84"}, 2},
      {"rapid link, default options", 30, 1, 1, {"M85", "M00", "G00", "M00", "M84"}, 2},
      {"cutting link, continuous cut links", 30, 1, 0, {"M85", "G01", "M84"}, 2},
      {"cutting link without continuous cut links", 30, 0, 0,
       {"M85", "M00", "M84", "G01", "M85", "M00", "M84"}, 3},
      {"meeting, cutting link, continuous", 0.05, 1, 0, {"M85", "M84"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Writer t;
    CAcDbPath* first = t.Add(MakeSquare(0, 0, 10));
    CAcDbPath* second = t.Add(MakeSquare(c.secondX, 0, 5));
    second->m_bRapidLink = c.rapid;
    t.w.m_bContinuousCut = c.continuous;
    const auto lines = t.Lines();
    const auto codes = Codes(lines);
    // The first path's end code, up to the last path start code.
    size_t from = 0, to = 0;
    for (size_t i = 0; i < codes.size(); ++i) {
      if (codes[i] == "M85" && from == 0) from = i;
      if (codes[i] == "M84") to = i;
    }
    EXPECT_EQ(std::vector<std::string>(codes.begin() + from, codes.begin() + to + 1), c.between);
    EXPECT_EQ(codes.back(), "M02");
    // Block numbers run 0, 1, 2 ... over every line.
    for (size_t i = 0; i < lines.size(); ++i) {
      char expect[16];
      std::snprintf(expect, sizeof expect, "N%04d ", static_cast<int>(i));
      EXPECT_EQ(lines[i].substr(0, 6), expect);
    }
    Interpreter run(0, 0);
    run.Run(lines);
    ASSERT_EQ(run.cuts.size(), c.brackets);
    ExpectRetraces(*first, run.cuts.front());
    ExpectRetraces(*second, run.cuts.back());
    // A link move ends at the next path's start.
    for (const Move& m : run.links) EXPECT_NEAR(m.x, c.secondX * 1000.0, 1e-6);
    if (c.brackets == 3) {
      ASSERT_EQ(run.cuts[1].size(), 1u);
      EXPECT_NEAR(run.cuts[1][0].x, c.secondX * 1000.0, 1e-6);
    }
  }
}

TEST(NcProgram, ContoursWithArcsOpenEndsAndZeroLengthMembersRetrace) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<CAcDbPath>()> make;
    int lines;  // lines of the program
  } cases[] = {
      {"a zero-length member writes nothing",
       [] { return MakePath(0, 0, {{10, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, true); }, 7},
      {"lead-in, half circle counter-clockwise, open",
       [] { return MakePath(0, -5, {{0, 0}, {10, 0, true, 5, 0, 0}, {10, -5}}, false); }, 6},
      {"clockwise arcs closed by a line",
       [] { return MakePath(0, 0, {{20, 0, true, 10, 0, 1}, {0, 0}}, true); }, 5},
      {"open contour not back at its start gets no closing move",
       [] { return MakePath(1, 1, {{4, 1}, {4, 5}}, false); }, 5},
      {"closed flag on a contour that ends elsewhere: a closing cut",
       [] { return MakePath(0, 0, {{6, 0}, {6, 8}}, true); }, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Writer t;
    CAcDbPath* path = t.Add(c.make());
    const auto lines = t.Lines();
    EXPECT_EQ(static_cast<int>(lines.size()), c.lines);
    CAcGePoint2d s;
    path->GetGePath()->GetStartPoint(s);
    Interpreter run(s.x * 1000.0, s.y * 1000.0);
    run.Run(lines);
    ASSERT_EQ(run.cuts.size(), 1u);
    ExpectRetraces(*path, run.cuts[0]);
  }
}

TEST(NcProgram, ArcWordsFollowTheTemplate) {
  // A quarter arc counter-clockwise from (10, 0) about (0, 0) to (0, 10); sweep pi/2. And a
  // three-quarter arc clockwise for the radius sign.
  struct Case {
    const char* name;
    int byRadius, positive, centreMode, decimals;
    bool threeQuarter;
    const char* line;
  } cases[] = {
      {"centre minus arc start", 0, 1, 1, 0, false, "N0001 G03 X-10000.00 Y10000.00 I-10000.00 J0.00;"},
      {"the centre itself", 0, 1, 0, 0, false, "N0001 G03 X-10000.00 Y10000.00 I0.00 J0.00;"},
      {"arc start minus centre", 0, 1, 2, 0, false, "N0001 G03 X-10000.00 Y10000.00 I10000.00 J0.00;"},
      {"other centre mode", 0, 1, 7, 0, false, "N0001 G03 X-10000.00 Y10000.00 I0.00 J0.00;"},
      {"three decimals", 0, 1, 1, 3, false, "N0001 G03 X-10000.000 Y10000.000 I-10000.000 J0.000;"},
      {"decimals beyond what a double shows", 0, 1, 1, 400, false,
       "N0001 G03 X-10000.000000000000000 Y10000.000000000000000 I-10000.000000000000000 J0.000000000000000;"},
      {"by radius", 1, 1, 1, 0, false, "N0001 G03 X-10000 Y10000 R10000;"},
      {"by radius, decimals", 1, 1, 1, 1, false, "N0001 G03 X-10000.0 Y10000.0 R10000.0;"},
      {"negative radius above pi", 1, 0, 1, 0, true, "N0001 G02 X-10000 Y10000 R-10000;"},
      {"positive radius above pi", 1, 1, 1, 0, true, "N0001 G02 X-10000 Y10000 R10000;"},
      {"negative radius option, below pi", 1, 0, 1, 0, false, "N0001 G03 X-10000 Y10000 R10000;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Writer t;
    t.iso.m_bArcsByRadius = c.byRadius;
    t.iso.m_bPositiveRadius = c.positive;
    t.iso.m_nCentreMode = c.centreMode;
    t.iso.m_bDecimalsOn = c.decimals != 0;
    t.iso.m_nDecimals = c.decimals;
    t.Add(MakePath(10, 0, {{0, 10, true, 0, 0, c.threeQuarter ? 1 : 0}}, false));
    const auto lines = t.Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], c.line);
  }
}

TEST(NcProgram, CoordinatesFromTheLastPointUnitsAndDecimals) {
  Writer rel;
  rel.iso.m_bOriginRelative = 0;
  rel.Add(MakeSquare(0, 0, 10));
  const auto relLines = rel.Lines();
  EXPECT_EQ(relLines[2], "N0002 G01 X0.00 Y10000.00;");
  EXPECT_EQ(relLines[3], "N0003 G01 X-10000.00 Y0.00;");
  // Half a micrometre rounds away from zero for the in-place test; the words keep two decimals.
  Writer tiny;
  tiny.Add(MakePath(0, 0, {{0.0005, 0}, {0.0015, 0}}, false));
  EXPECT_EQ(tiny.Lines()[1], "N0001 G01 X0.50 Y0.00;");
  Writer below;
  below.Add(MakePath(0, 0, {{0.00049, 0}, {1, 0}}, false));
  EXPECT_EQ(below.Lines()[1], "N0001 G01 X1000.00 Y0.00;");
  // An inch drawing: 25.4 mm per unit.
  g_pNcSettings->m_bUnitIsMM = 0;
  Writer inch;
  inch.Add(MakePath(0, 0, {{1, 0}}, false));
  const auto inchLines = inch.Lines();
  g_pNcSettings->m_bUnitIsMM = 1;
  EXPECT_EQ(inchLines[1], "N0001 G01 X25400.00 Y0.00;");
  // Block numbers without padding, another letter and step.
  Writer plain;
  plain.iso.m_bZeroPad = 0;
  plain.iso.m_strBlockLetter = "B";
  plain.iso.m_nIncrement = 5;
  plain.Add(MakePath(0, 0, {{1, 0}}, false));
  EXPECT_EQ(plain.Lines()[2], "B  10 M85;");
  // A counter that passes the largest number wraps as a 32-bit counter does.
  Writer wrap;
  wrap.iso.m_nIncrement = 0x40000000;
  wrap.Add(MakePath(0, 0, {{1, 0}}, false));
  const auto wrapLines = wrap.Lines();
  ASSERT_EQ(wrapLines.size(), 4u);
  EXPECT_EQ(wrapLines[2], "N-2147483648 M85;");
  EXPECT_EQ(wrapLines[3], "N-1073741824 M02;");
}

TEST(NcProgram, CompensationLines) {
  struct Case {
    int side;
    double value;
    const char* make;  // MakeCompensationLine, block number 0
    bool written;      // by WriteProgram (value >= 3.0)
  } cases[] = {
      {1, 5.0, "N0000 G41 D5", true},   {2, 3.0, "N0000 G42 D3", true},  {1, 2.99, "N0000 G41 D3", false},
      {2, -4.5, "N0000 G42 D5", false}, {1, 3.5, "N0000 G41 D4", true},  {0, 9.0, "", false},
      {3, 9.0, "", false},
      // Beyond the largest whole number the block can hold: that number, never a wrapped one.
      {1, 1e308, "N0000 G41 D9223372036854775807", true}, {2, -1e19, "N0000 G42 D9223372036854775807", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.side) + " " + std::to_string(c.value));
    Writer m;
    EXPECT_EQ(std::string(m.w.MakeCompensationLine(c.side, c.value)), c.make);
    // An empty line uses no block number.
    EXPECT_EQ(m.w.m_nBlock, *c.make ? 1 : 0);
    Writer t;
    t.Add(MakePath(0, 0, {{10, 0}, {10, 10}}, false, c.side, c.value));
    const auto codes = Codes(t.Lines());
    const std::vector<std::string> withComp = {"M84", "G41", "G01", "G01", "G40", "M85", "M02"};
    const std::vector<std::string> without = {"M84", "G01", "G01", "M85", "M02"};
    if (c.written) {
      auto expect = withComp;
      expect[1] = c.side == 1 ? "G41" : "G42";
      EXPECT_EQ(codes, expect);
      EXPECT_EQ(t.Lines()[1].back(), c.make[std::strlen(c.make) - 1]);  // no end-of-block text
    } else {
      EXPECT_EQ(codes, without);
    }
  }
}

TEST(NcProgram, LineVocabularyOfTheTemplate) {
  Writer t;
  t.paths.push_back(MakeSquare(2, 3, 1));
  t.w.m_doOriginX = 2000.7;
  t.w.m_doOriginY = -3000.7;
  EXPECT_EQ(Capture([&](CArchive& ar) { t.w.WriteProgramStart(ar); }), "%\r\n");
  EXPECT_EQ(t.w.m_nBlock, 1);
  EXPECT_EQ(Capture([&](CArchive& ar) { t.w.WriteOriginLines(ar); }), "N0001 G90;\r\nN0002 G92 X2000 Y-3000;\r\n");
  EXPECT_EQ(std::string(t.w.MakeFeedLine(12)), "N0003 F12 ;");
  EXPECT_EQ(std::string(t.w.MakeT1Line()), "N0004 T86;");
  EXPECT_EQ(std::string(t.w.MakeT2Line()), "N0005 T87;");
  EXPECT_EQ(std::string(t.w.MakeCompensationOffLine()), "N0006 G40;");
  EXPECT_EQ(Capture([&](CArchive& ar) { t.w.WritePause(ar); }), "N0007 M00;\r\n");
  EXPECT_EQ(Capture([&](CArchive& ar) { t.w.WriteEnd(ar); }), "N0008 M02;\r\n");
  EXPECT_EQ(Capture([&](CArchive& ar) { t.w.WriteProgramEnd(ar); }), "%\r\n");
  t.iso.m_bDecimalsOn = 1;
  t.iso.m_nDecimals = 1;
  EXPECT_EQ(Capture([&](CArchive& ar) { t.w.WriteOriginLines(ar); }), "N0009 G90;\r\nN0010 G92 X2000.7 Y-3000.7;\r\n");
}

TEST(NcProgram, PausedAndLinkedBodies) {
  Writer t;
  t.Add(MakeSquare(0, 0, 10));
  t.Add(MakePath(20, 0, {{25, 0}}, false, 1, 1.0));
  auto codesOf = [&](int (CNcNcWriter::*op)(CArchive&)) {
    std::vector<std::string> lines;
    t.w.m_nBlock = 0;
    EXPECT_TRUE(SplitCrLf(Capture([&](CArchive& ar) { (t.w.*op)(ar); }), lines));
    return lines;
  };
  const auto paused = codesOf(&CNcNcWriter::WriteProgramPaused);
  EXPECT_EQ(Codes(paused), (std::vector<std::string>{"M84", "G01", "G01", "G01", "G01", "G01", "M85", "M00", "G00",
                                                      "M00", "M84", "G41", "G01", "G40", "M85", "M02"}));
  EXPECT_EQ(paused[5], "N0005 G01 X0.00 Y0.00;");  // the closing cut, always written
  EXPECT_EQ(paused[11], "N0011 G41 D1");           // no 3.0 threshold here
  const auto linked = codesOf(&CNcNcWriter::WriteProgramLinked);
  EXPECT_EQ(Codes(linked),
            (std::vector<std::string>{"M84", "G01", "G01", "G01", "G01", "G01", "M85", "M00", "M84", "G01", "M85",
                                      "M00", "M84", "G41", "G01", "G40", "M85", "M02"}));
  // The task list alone writes the paused body only through a writer; as it stands, nothing.
  CNcTaskList bare;
  EXPECT_EQ(Capture([&](CArchive& ar) { EXPECT_EQ(bare.WriteOutput(ar), 0); }), "");
  Writer empty;
  EXPECT_EQ(Capture([&](CArchive& ar) {
              EXPECT_EQ(empty.w.WriteProgramPaused(ar), 0);
              EXPECT_EQ(empty.w.WriteProgramLinked(ar), 0);
              EXPECT_EQ(empty.w.WriteProgram(ar), 0);
            }),
            "");
}

TEST(NcTaskList, ToggleHighlightsAndTheDestructorClears) {
  auto a = MakeSquare(0, 0, 1), b = MakeSquare(5, 0, 1);
  {
    CNcNcWriter w;
    EXPECT_EQ(w.SetTemplate(nullptr), 0);
    EXPECT_EQ(w.GetTemplate(), nullptr);
    w.Toggle(a.get());
    w.Toggle(b.get());
    w.Toggle(nullptr);
    EXPECT_EQ(w.GetCount(), 2);
    EXPECT_EQ(w.GetAt(1), b.get());
    EXPECT_EQ(w.GetAt(2), nullptr);
    EXPECT_EQ(w.GetAt(-1), nullptr);
    EXPECT_TRUE(a->IsHighlighted() && b->IsHighlighted());
    w.Toggle(a.get());
    EXPECT_FALSE(a->IsHighlighted());
    EXPECT_EQ(w.GetAt(0), b.get());
    EXPECT_EQ(w.m_bContinuousCut, 1);
    EXPECT_EQ(w.m_bRapidDefault, 1);
  }
  EXPECT_FALSE(b->IsHighlighted());
}

class NcFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("ncfile_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(NcFileTest, SecondWriteKeepsTheFirstFileAsBackup) {
  const fs::path tsk = dir_ / "CN1.tsk";
  Writer t;
  t.Add(MakeSquare(0, 0, 10));
  ASSERT_TRUE(t.w.WriteFile(tsk.c_str()));
  const std::string first = ReadFileBytes(tsk);
  EXPECT_EQ(first.substr(0, 12), "N0000 M84;\r\n");
  EXPECT_FALSE(fs::exists(dir_ / "CN1.tsk.bak"));
  Writer u;
  u.Add(MakeSquare(0, 0, 20));
  ASSERT_TRUE(u.w.WriteFile(tsk.c_str()));
  EXPECT_EQ(ReadFileBytes(dir_ / "CN1.tsk.bak"), first);
  const std::string second = ReadFileBytes(tsk);
  EXPECT_NE(second, first);
  // A third write replaces the older backup.
  ASSERT_TRUE(t.w.WriteFile(tsk.c_str()));
  EXPECT_EQ(ReadFileBytes(dir_ / "CN1.tsk.bak"), second);
  // Nothing of the temporary names is left behind.
  int files = 0;
  for (auto& e : fs::directory_iterator(dir_)) files += e.is_regular_file();
  EXPECT_EQ(files, 2);
}

TEST_F(NcFileTest, AFailedWriteLeavesThePreviousFile) {
  const fs::path tsk = dir_ / "CN2.tsk";
  WriteFileBytes(tsk, "previous");
  kes::ui::TestDriver driver;
  struct Case {
    const char* name;
    int paths;
    bool withTemplate;
    const char* message;
  } cases[] = {
      {"an empty list", 0, true, nullptr},
      {"no template", 1, false, nullptr},
      {"more paths than a program takes", kNcMaxPaths + 1, true, "ErrorCode:0x100000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Writer t;
    auto one = MakeSquare(0, 0, 1);
    for (int i = 0; i < c.paths; ++i) t.w.m_listPaths.AddTail(one.get());
    if (!c.withTemplate) t.w.m_pTemplate = nullptr;
    const size_t before = driver.MessageBoxTexts().size();
    EXPECT_FALSE(t.w.WriteFile(tsk.c_str()));
    EXPECT_EQ(ReadFileBytes(tsk), "previous");
    EXPECT_FALSE(fs::exists(dir_ / "CN2.tsk.bak"));
    if (c.message) {
      ASSERT_EQ(driver.MessageBoxTexts().size(), before + 1);
      EXPECT_NE(driver.MessageBoxTexts().back().find(c.message), std::string::npos);
    } else {
      EXPECT_EQ(driver.MessageBoxTexts().size(), before);
    }
    t.w.m_listPaths.RemoveAll();
  }
  // A file that cannot be created: FALSE, nothing written.
  Writer t;
  t.Add(MakeSquare(0, 0, 1));
  EXPECT_FALSE(t.w.WriteFile((dir_ / "missing" / "CN3.tsk").c_str()));
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
  int files = 0;
  for (auto& e : fs::directory_iterator(dir_)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}
