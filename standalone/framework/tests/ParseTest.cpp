// The readers of typed values and the keyword table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "standalone/framework/NcKeywordTable.h"
#include "standalone/framework/NcParse.h"
#include "standalone/model/NcSettings.h"

namespace {

// Relative and polar readers start from the last point in the global settings, so the fixture sets
// a known one and puts the old values back for the tests that follow.
class ParseTest : public ::testing::Test {
protected:
  void SetUp() override {
    savedX_ = g_pNcSettings->m_doLastPointX;
    savedY_ = g_pNcSettings->m_doLastPointY;
    // The last point is (1,1) and not the origin, so that a reader that ignored it would give a
    // wrong result: "@3,4" has to come out as (4,5).
    g_pNcSettings->m_doLastPointX = 1;
    g_pNcSettings->m_doLastPointY = 1;
  }
  void TearDown() override {
    g_pNcSettings->m_doLastPointX = savedX_;
    g_pNcSettings->m_doLastPointY = savedY_;
  }
  double savedX_ = 0, savedY_ = 0;
};

enum class Kind { Absolute, Relative, Polar };

// Lets one table drive the three readers. The return after the switch is reached only by a value
// outside the enumeration, and counts as a refused text.
int ParsePoint(Kind kind, const char* text, CAcGePoint2d& p) {
  switch (kind) {
    case Kind::Absolute: return ParsePointAbsolute(text, p);
    case Kind::Relative: return ParsePointRelative(text, p);
    case Kind::Polar: return ParsePointPolar(text, p);
  }
  return 0;
}

// Each kind refuses the notation of the others: "@10,90" is no polar point, "3,4" no relative one
// and "@1,2" no absolute one. Blanks around a text are accepted, but blanks alone are refused.
TEST_F(ParseTest, PointsFromTheLastPointOrAbsolute) {
  struct {
    Kind kind;
    const char* text;
    int ok;
    double x, y;
  } cases[] = {
      {Kind::Polar, "@10<90", 1, 1, 11},
      {Kind::Polar, "  @10<90  ", 1, 1, 11},
      {Kind::Polar, "@5<180", 1, -4, 1},
      {Kind::Polar, "@10,90", 0, 0, 0},
      {Kind::Polar, "10<90", 0, 0, 0},
      {Kind::Relative, "@3,4", 1, 4, 5},
      {Kind::Relative, "@-1,-1", 1, 0, 0},
      {Kind::Relative, "@3", 0, 0, 0},
      {Kind::Relative, "3,4", 0, 0, 0},
      {Kind::Relative, "", 0, 0, 0},
      {Kind::Relative, "   ", 0, 0, 0},
      {Kind::Absolute, "1,2", 1, 1, 2},
      {Kind::Absolute, " 1,2 ", 1, 1, 2},
      {Kind::Absolute, "1,", 0, 0, 0},
      {Kind::Absolute, "1,x", 0, 0, 0},
      {Kind::Absolute, "@1,2", 0, 0, 0},
      {Kind::Absolute, "", 0, 0, 0},
      {Kind::Absolute, "-12.5,7", 1, -12.5, 7},
      // Every digit of a typed coordinate is kept, far beyond single precision.
      {Kind::Absolute, "12345.678,0.001", 1, 12345.678, 0.001},
      {Kind::Absolute, "123456.789,-98765.4321", 1, 123456.789, -98765.4321},
      {Kind::Relative, "@12345.678,0.001", 1, 12346.678, 1.001},
      // Not finite is no coordinate.
      {Kind::Absolute, "nan,1", 0, 0, 0},
      {Kind::Absolute, "1,inf", 0, 0, 0},
      {Kind::Polar, "@inf<0", 0, 0, 0},
  };
  for (const auto& c : cases) {
    // No accepted row has -99 as a coordinate, so finding it afterwards shows that the reader
    // wrote nothing.
    CAcGePoint2d p(-99, -99);
    EXPECT_EQ(c.ok, ParsePoint(c.kind, c.text, p)) << c.text;
    if (c.ok) {
      // The polar rows need a tolerance, since the cosine of 90 degrees is not exactly zero in
      // floating point: "@10<90" gives x as 1 plus a tiny remainder.
      EXPECT_NEAR(c.x, p.x, 1e-12) << c.text;
      EXPECT_NEAR(c.y, p.y, 1e-12) << c.text;
    } else {
      EXPECT_EQ(-99, p.x) << c.text;  // a refused text leaves the point alone
    }
  }
}

// Goes the opposite way from the parser: distance and angle are worked out again from the
// resulting point, with a last point that is far from the origin in x and negative in y.
TEST_F(ParseTest, PolarPointLiesAtTheDistanceAndAngleFromTheLastPoint) {
  g_pNcSettings->m_doLastPointX = 20000.125;
  g_pNcSettings->m_doLastPointY = -3;
  for (double angle : {0.0, 30.0, 135.0, 270.0, -45.0}) {
    CString text;
    text.Format("@7.5<%g", angle);
    CAcGePoint2d p;
    ASSERT_EQ(1, ParsePointPolar(text, p)) << angle;
    // Adding 3 takes off the last point's y of -3, which leaves the offset alone.
    double dx = p.x - 20000.125, dy = p.y + 3;
    EXPECT_NEAR(7.5, std::hypot(dx, dy), 1e-9) << angle;
    // The arc tangent answers between -180 and 180 degrees, so the typed angle is brought into
    // that range first: 270 becomes -90, while 135 and -45 stay as they are.
    EXPECT_NEAR(std::remainder(angle, 360.0), std::atan2(dy, dx) * 180 / M_PI, 1e-9) << angle;
  }
}

// Numbers take plain decimal notation only, without a plus sign or an exponent. Six decimals pass,
// as in 123456.123456, and the seven of 100.0000001 do not. Integers are stricter still: "012" is
// a number, but "07" is no integer.
TEST_F(ParseTest, NumbersAndIntegers) {
  struct {
    const char* text;
    int ok;
    double value;
  } numbers[] = {
      {"12", 1, 12},       {"12.0", 1, 12},          {"012", 1, 12},     {"0.5", 1, 0.5},    {".5", 1, 0.5},
      {"0", 1, 0},         {"100", 1, 100},          {"100.000", 1, 100}, {" 7.25 ", 1, 7.25}, {"-3.5", 1, -3.5},
      {"123456.123456", 1, 123456.123456},
      {"+5", 0, 0},        {"1e3", 0, 0},            {"12abc", 0, 0},    {"100.0000001", 0, 0}, {"", 0, 0},
      {"abc", 0, 0},       {"inf", 0, 0},            {"nan", 0, 0},      {"1.2.3", 0, 0},
  };
  for (const auto& c : numbers) {
    double v = -1;
    EXPECT_EQ(c.ok, ParseNumber(c.text, v)) << c.text;
    if (c.ok) {
      // Compared without a tolerance: the reader must give the very double that the compiler makes
      // of the same literal.
      EXPECT_EQ(c.value, v) << c.text;
    }
  }
  struct {
    const char* text;
    int ok;
    int value;  // what the out value holds afterwards
  } integers[] = {
      {"7", 1, 7},          {" 42 ", 1, 42},       {"-3", 1, -3},  {"0", 1, 0},
      {"2147483647", 1, 2147483647},
      {"07", 0, 0},         {"7.0", 0, 0},         {"+7", 0, 0},   {"x", 0, 0},
      {"2147483648", 0, 0}, {"99999999999999999999", 0, 0},
      {"", 0, -1},  // an empty text leaves the value alone
  };
  for (const auto& c : integers) {
    // Starting at -1 tells a refused text that sets the value to 0, such as "07", from the empty
    // one that writes nothing. 2147483647 is the largest 32-bit value, and one more is refused
    // instead of wrapping round.
    int v = -1;
    EXPECT_EQ(c.ok, ParseInteger(c.text, v)) << c.text;
    EXPECT_EQ(c.value, v) << c.text;
  }
}

// Only the single letter counts, in either case. Unlike ParseInteger, a refused text leaves the
// value at -1 here.
TEST_F(ParseTest, YesAndNo) {
  struct {
    const char* text;
    int ok, value;
  } cases[] = {{"Y", 1, 1}, {"y", 1, 1}, {" n ", 1, 0}, {"N", 1, 0}, {"YES", 0, -1}, {"", 0, -1}, {"1", 0, -1}};
  for (const auto& c : cases) {
    int v = -1;
    EXPECT_EQ(c.ok, ParseYesNo(c.text, v)) << c.text;
    EXPECT_EQ(c.value, v) << c.text;
  }
}

// Find wants the whole word in upper case: "LIN" and "line" have no row, so a caller has to raise
// typed text to upper case first. The table's spelling is OTHOR, and ORTHO finds nothing.
TEST(KeywordTable, FirstMatchOfNameOrAliasWins) {
  const CNcKeywordTable& t = *g_pNcKeywordTable;
  ASSERT_EQ(kNcKeywordRowCount, t.GetCount());
  ASSERT_EQ(65u, t.GetCount());
  struct {
    const char* text;
    int id;  // 0: no row
  } cases[] = {
      {"C", 34021},       {"COPY", 34021},       {"CIRCLE", 34036},     {"C2P", 34037},    {"LINE", 34017},
      {"L", 34017},       {"RULER", 34014},      {"RULE", 34014},       {"OTHOR", 34069},  {"OSNAP", 34070},
      {"POLAR", 34071},   {"SENDCUTTASKCONIC", 34080}, {"MI", 34022}, {"ROTATEBYY", 34073},
      {"LIN", 0},         {"line", 0},           {"", 0},               {"ORTHO", 0},
  };
  for (const auto& c : cases) {
    const NcKeywordRow* row = t.Find(c.text);
    // Zero can stand for a missing row because the ids begin at 34001.
    EXPECT_EQ(c.id, row ? row->id : 0) << c.text;
  }
  // Every row is upper-case, and the ids are those of the dispatcher's range.
  for (size_t i = 0; i < t.GetCount(); ++i) {
    const NcKeywordRow& row = t.GetAt(i);
    // A row without an alias holds an empty text, for which the inner loop simply does not run.
    // The cast matters because islower is undefined for negative char values.
    for (const char* s : {row.name, row.alias})
      for (const char* q = s; *q; ++q) EXPECT_FALSE(std::islower((unsigned char)*q)) << s;
    EXPECT_GE(row.id, 34001);
    EXPECT_LE(row.id, 34088);
  }
}

// Only the stored text is cut, not the one looked up: the 40-letter name is kept as 31 letters,
// and asking for all 40 then finds nothing. A null alias is stored as an empty text.
TEST(KeywordTable, TextsAreCutTo31Characters) {
  CNcKeywordTable t;
  std::string longName(40, 'a');
  t.Add(longName.c_str(), nullptr, 5);
  t.Add("b", "x", 6);
  // The rows were added in lower case, so the lookups of "X" and of the 31 capitals succeed only
  // after this call.
  t.MakeUpper();
  ASSERT_EQ(2u, t.GetCount());
  EXPECT_EQ(std::string(31, 'A'), t.GetAt(0).name);
  EXPECT_STREQ("", t.GetAt(0).alias);
  EXPECT_EQ(5, t.Find(std::string(31, 'A').c_str())->id);
  EXPECT_EQ(nullptr, t.Find(longName.c_str()));
  EXPECT_EQ(6, t.Find("X")->id);
  EXPECT_EQ(nullptr, t.Find(nullptr));
  t.RemoveAll();
  EXPECT_EQ(0u, t.GetCount());
}

}  // namespace
