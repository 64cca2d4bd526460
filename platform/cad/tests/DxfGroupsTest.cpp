// The group reader, the first stage of a DXF open: every way of ending lines gives the same groups
// with the same line numbers, points are joined whatever the order of their axes, values keep or
// lose their spaces by kind, and a damaged text names its line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cad/DxfGroups.h"

namespace {

// The groups as one line each: code, line, and the value (a point as x,y,z).
std::string Show(const std::vector<KesDxfGroup>& groups) {
  std::string s;
  for (const KesDxfGroup& g : groups) {
    s += std::to_string(g.code) + "@" + std::to_string(g.line) + " ";
    switch (kesValueKindOf(g.code)) {
      case KesValueKind::kPoint:
        s += std::to_string(g.point[0]) + "," + std::to_string(g.point[1]) + "," + std::to_string(g.point[2]);
        break;
      case KesValueKind::kReal:
        s += std::to_string(g.real);
        break;
      case KesValueKind::kShort:
      case KesValueKind::kLong:
        s += std::to_string(g.integer);
        break;
      default:
        s += "[" + g.text + "]";
    }
    s += "\n";
  }
  return s;
}

std::string WithCrLf(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

TEST(DxfGroups, LineEndsSpacesAndAxisOrderGiveTheSameGroups) {
  const std::string usual =
      "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nA\n10\n1.5\n20\n2\n30\n0\n11\n3\n21\n4\n31\n0\n1\n  note \n70\n2.0\n"
      "0\nENDSEC\n0\nEOF\n";
  const std::string want = Show([&] {
    std::vector<KesDxfGroup> g;
    int line = 0;
    std::string why;
    EXPECT_TRUE(kesReadDxfGroups(usual, g, line, why)) << why;
    return g;
  }());
  EXPECT_NE(want.find("10@9 1.500000,2.000000,0.000000"), std::string::npos) << want;
  EXPECT_NE(want.find("1@21 [  note ]"), std::string::npos) << want;  // a text keeps its spaces
  EXPECT_NE(want.find("70@23 2"), std::string::npos) << want;          // an integer with a point
  const std::string variants[] = {
      WithCrLf(usual),
      usual.substr(0, usual.size() - 1),  // no end to the last line
      usual + "\n",                       // a final empty line
      usual + "999\nafter the end\n",     // what follows the end is no part of the drawing
      "  0 \nSECTION\n  2\n ENTITIES \n  0\nLINE\n  8\nA\n 10\n 1.5 \n 20\n2\n 30\n0\n 11\n3\n 21\n4\n 31\n0\n  1\n  note \n 70\n2.0\n"
      "  0\nENDSEC\n  0\nEOF\n",
  };
  for (const std::string& text : variants) {
    SCOPED_TRACE(text);
    std::vector<KesDxfGroup> groups;
    int line = 0;
    std::string why;
    ASSERT_TRUE(kesReadDxfGroups(text, groups, line, why)) << why;
    EXPECT_EQ(want, Show(groups));
  }
  // Old writers give the axes after one another: 10 11 20 21 joins into the same two points.
  const std::string apart = "0\nLINE\n10\n1\n11\n3\n20\n2\n21\n4\n0\nEOF\n";
  std::vector<KesDxfGroup> groups;
  int line = 0;
  std::string why;
  ASSERT_TRUE(kesReadDxfGroups(apart, groups, line, why)) << why;
  EXPECT_EQ("0@1 [LINE]\n10@3 1.000000,2.000000,0.000000\n11@5 3.000000,4.000000,0.000000\n0@11 [EOF]\n", Show(groups));
}

TEST(DxfGroups, ADamagedTextNamesItsLineWhateverItsLineEnds) {
  const struct {
    const char* text;
    int line;
    const char* why;
  } cases[] = {
      {"0\nSECTION\nX\nENTITIES\n", 3, "group code expected, found \"X\""},
      {"0\nSECTION\n2\nENTITIES\n", 0, ""},  // whole groups: the missing end is the next stage's to name
      {"0\nSECTION\n2\n", 3, "value missing after group code 2"},
      {"0\nSECTION\n2", 3, "value missing after group code 2"},
      {"0\nLINE\n10\n1\n20", 5, "value missing after group code 20"},
      {"0\nLINE\n10\nabc\n", 4, "number expected for group 10, found \"abc\""},
      {"0\nLINE\n10\n1\n20\n1e999\n", 6, "number expected for group 20, found \"1e999\""},
      {"0\nLINE\n70\n3000000000\n", 4, "integer expected for group 70, found \"3000000000\""},
      {"0\nLINE\n20\n1\n", 3, "coordinate group 20 without its x group"},
      {"99999999999999999999\nX\n", 1, "group code expected, found \"99999999999999999999\""},
  };
  for (const auto& c : cases) {
    for (const std::string& text : {std::string(c.text), WithCrLf(c.text)}) {
      SCOPED_TRACE(text);
      std::vector<KesDxfGroup> groups;
      int line = 0;
      std::string why;
      EXPECT_EQ(c.line == 0, kesReadDxfGroups(text, groups, line, why));
      EXPECT_EQ(c.line, line);
      EXPECT_EQ(c.why, why);
    }
  }
}

// A value that is blank or empty gives an empty text where spaces are cut and keeps its spaces
// elsewhere, in the small records and in full.
TEST(DxfGroups, BlankAndEmptyValuesGiveTheirTexts) {
  const std::string text = "0\nLINE\n8\n   \n5\n\n1\n  \n1\n\n0\n \n0\nEOF\n";
  KesDxfGroupList list;
  int line = 0;
  std::string why;
  ASSERT_TRUE(kesReadDxfGroups(text, list, line, why)) << why;
  std::vector<KesDxfGroup> groups;
  ASSERT_TRUE(kesReadDxfGroups(text, groups, line, why)) << why;
  EXPECT_EQ("0@1 [LINE]\n8@3 []\n5@5 []\n1@7 [  ]\n1@9 []\n0@11 []\n0@13 [EOF]\n", Show(groups));
  ASSERT_EQ(groups.size(), list.groups.size());
  for (size_t i = 0; i < groups.size(); ++i) EXPECT_EQ(groups[i].text, list.textOf(i)) << i;
}

}  // namespace
