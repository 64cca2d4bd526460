// Command-line input: values, Enter/Esc/end of input, conditions and keywords, system variables.
#include <cmath>
#include <cstdlib>

#include "platform/cad/ed/tests/EdFixture.h"

namespace {
using InputTest = EdFixture;

// The cases share one session, so their order matters: each accepted point becomes LASTPOINT, and
// an entry starting with @ builds on it. From (3,4,5), "@1,1" gives (4,5,5), keeping z, and
// "@2<90" then goes 2 units along +y to (4,7,5). "5<0" has no @, so the (10,20,0) before it plays
// no part.
TEST_F(InputTest, PointsAbsoluteRelativeAndPolar) {
  ads_point base = {0, 0, 0}, p;
  struct Case {
    const char* typed;
    double x, y, z;
  } cases[] = {
      {"3,4", 3, 4, 0},      {"3,4,5", 3, 4, 5},   {"@1,1", 4, 5, 5},  // relative to the last point (3,4,5)
      {"@2<90", 4, 7, 5},    {" 10 , 20 ", 10, 20, 0}, {"5<0", 5, 0, 0},
  };
  for (const Case& c : cases) {
    Script({c.typed});
    ASSERT_EQ(acedGetPoint(base, "\nPoint: ", p), RTNORM) << c.typed;
    EXPECT_NEAR(p[0], c.x, 1e-9) << c.typed;
    EXPECT_NEAR(p[1], c.y, 1e-9) << c.typed;
    EXPECT_NEAR(p[2], c.z, 1e-9) << c.typed;
    resbuf rb{};
    // Checked after each case because the next @ entry starts from this value.
    ASSERT_EQ(acedGetVar("LASTPOINT", &rb), RTNORM);
    EXPECT_NEAR(rb.resval.rpoint[0], c.x, 1e-9);
  }
}

TEST_F(InputTest, EnterEscAndEndOfInput) {
  ads_point p;
  // Enter gives RTNONE, so a command can tell "no answer" from a cancel; running out of script
  // lines gives RTCAN, as Esc does.
  Script({"", "<esc>"});
  EXPECT_EQ(acedGetPoint(nullptr, "\nPoint: ", p), RTNONE);
  EXPECT_EQ(acedGetPoint(nullptr, "\nPoint: ", p), RTCAN);
  EXPECT_EQ(acedGetPoint(nullptr, "\nPoint: ", p), RTCAN);  // the script has ended
  double d;
  Script({"<enter>", "", "2"});
  acedInitGet(RSG_NONULL, nullptr);
  EXPECT_EQ(acedGetReal("\nValue: ", &d), RTNORM);  // Enter is refused twice, then 2
  EXPECT_EQ(d, 2.0);
  EXPECT_NE(Output().find("Requires a value."), std::string::npos);
}

TEST_F(InputTest, InitGetAppliesToOneCallOnly) {
  double d;
  // The first call refuses 0 and -1 and asks again until 3, so its conditions hold through the
  // retries. The second call takes the final 0, which shows they were dropped when the first
  // returned.
  Script({"0", "-1", "3", "0"});
  acedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
  EXPECT_EQ(acedGetReal("\nValue: ", &d), RTNORM);
  EXPECT_EQ(d, 3.0);
  EXPECT_EQ(acedGetReal("\nValue: ", &d), RTNORM);  // no conditions any more
  EXPECT_EQ(d, 0.0);
}

TEST_F(InputTest, IntegersAndRealsRejectWhatTheyCannotHold) {
  int n = 0;
  // 12.5 is no integer, abc no number, and 40000 is above 32767, the most a 16-bit integer holds.
  // Each is refused and the next line read, which leaves 7.
  Script({"12.5", "abc", "40000", "7"});
  EXPECT_EQ(acedGetInt("\nInt: ", &n), RTNORM);
  EXPECT_EQ(n, 7);
  double d = 0;
  Script({"1e", "2.5e1"});
  EXPECT_EQ(acedGetReal("\nReal: ", &d), RTNORM);
  EXPECT_EQ(d, 25.0);
}

TEST_F(InputTest, KeywordsLocalAndGlobal) {
  char kw[200];
  ads_point p;
  struct Case {
    const char* typed;
    const char* result;
  } cases[] = {{"l", "Left"}, {"R", "Right"}, {"_Right", "Right"}, {" L ", "Left"}};
  for (const Case& c : cases) {
    Script({c.typed});
    // Keywords before the lone underscore are what the user types, those after it what the program
    // gets, paired by position: L with Left, R with Right. An underscore before a typed word
    // selects from the second list, and case is ignored.
    acedInitGet(0, "L R _ Left Right");
    ASSERT_EQ(acedGetPoint(nullptr, "\nPoint or [L/R]: ", p), RTKWORD) << c.typed;
    ASSERT_EQ(acedGetInput(kw), RTNORM);
    EXPECT_STREQ(kw, c.result) << c.typed;
  }
  // Without an underscore the keywords are their own global names; a unique beginning names one.
  Script({"x", "Con"});
  acedInitGet(0, "Add Delete Continue");
  EXPECT_EQ(acedGetKword("\n[Add/Delete/Continue]: ", kw), RTNORM);
  EXPECT_STREQ(kw, "Continue");
  EXPECT_NE(Output().find("Invalid option keyword."), std::string::npos);
  // RSG_OTHER hands any text back as a keyword.
  Script({"hello"});
  acedInitGet(RSG_OTHER, "A B");
  EXPECT_EQ(acedGetPoint(nullptr, "\n: ", p), RTKWORD);
  acedGetInput(kw);
  EXPECT_STREQ(kw, "hello");
}

TEST_F(InputTest, DistancesAndAnglesFromNumbersOrPoints) {
  ads_point base = {1, 1, 0};
  double v;
  Script({"4,5"});
  ASSERT_EQ(acedGetDist(base, "\nDist: ", &v), RTNORM);
  EXPECT_NEAR(v, 5.0, 1e-12);  // 3-4-5 triangle from the base
  // Without a base the first point takes its place, so one call uses up both lines: (0,0) to (6,8)
  // is 10.
  Script({"0,0", "6,8"});
  ASSERT_EQ(acedGetDist(nullptr, "\nDist: ", &v), RTNORM);  // two points without a base
  EXPECT_NEAR(v, 10.0, 1e-12);
  // Typed angles are in degrees, the result in radians.
  Script({"90"});
  ASSERT_EQ(acedGetAngle(base, "\nAngle: ", &v), RTNORM);
  EXPECT_NEAR(v, M_PI / 2, 1e-12);
  Script({"1,0"});
  ASSERT_EQ(acedGetAngle(base, "\nAngle: ", &v), RTNORM);
  EXPECT_NEAR(v, 1.5 * M_PI, 1e-12);  // straight down from the base, counted counter-clockwise
  Script({"-3", "3"});
  acedInitGet(RSG_NONEG, nullptr);
  ASSERT_EQ(acedGetDist(nullptr, "\nDist: ", &v), RTNORM);
  EXPECT_EQ(v, 3.0);
}

TEST_F(InputTest, StringsWithAndWithoutBlanksAndTheSizeLimit) {
  char buf[200];
  // The pointer from c_str() is valid only until this statement ends, since the 300-character
  // string is a temporary.
  Script({"two words", "two words", std::string(300, 'x').c_str(), ""});
  // With 0 a blank ends the text; the leftover "words" does not leak into the next call, which
  // reads the second line.
  ASSERT_EQ(acedGetString(0, "\nText: ", buf), RTNORM);
  EXPECT_STREQ(buf, "two");
  ASSERT_EQ(acedGetString(1, "\nText: ", buf), RTNORM);
  EXPECT_STREQ(buf, "two words");
  ASSERT_EQ(acedGetString(1, "\nText: ", buf), RTNORM);
  EXPECT_EQ(std::string(buf).size(), 132u);
  // Enter alone is a valid empty string here: RTNORM, not the RTNONE a point request gives.
  ASSERT_EQ(acedGetString(1, "\nText: ", buf), RTNORM);
  EXPECT_STREQ(buf, "");
  char small[4];
  Script({"abcdef"});
  // The size includes the terminating null, so 4 bytes hold three characters.
  ASSERT_EQ(acedGetString(1, "\nText: ", small, sizeof small), RTNORM);
  EXPECT_STREQ(small, "abc");
}

TEST_F(InputTest, SystemVariables) {
  resbuf rb{};
  ASSERT_EQ(acedGetVar("osmode", &rb), RTNORM);
  EXPECT_EQ(rb.restype, RTSHORT);
  resbuf set{};
  set.restype = RTSHORT;
  set.resval.rint = 0;
  EXPECT_EQ(acedSetVar("OSMODE", &set), RTNORM);
  EXPECT_EQ(kes::ed::GetSysVarInt("OSMODE"), 0);
  // RTREJ means the variable can be set but not to this value; an unknown name or a read-only
  // variable gives RTERROR instead.
  set.resval.rint = -1;
  EXPECT_EQ(acedSetVar("OSMODE", &set), RTREJ);  // outside its range
  set.restype = RTSTR;
  set.resval.rstring = const_cast<char*>("3");
  EXPECT_EQ(acedSetVar("OSMODE", &set), RTREJ);  // wrong type
  EXPECT_EQ(acedGetVar("NOSUCHVAR", &rb), RTERROR);
  set.restype = RTREAL;
  set.resval.rreal = 5;
  EXPECT_EQ(acedSetVar("VIEWSIZE", &set), RTERROR);  // read only
  ASSERT_EQ(acedGetVar("VIEWSIZE", &rb), RTNORM);
  EXPECT_EQ(rb.resval.rreal, 100.0);

  // CLAYER names a layer of the working drawing.
  ASSERT_EQ(acedGetVar("CLAYER", &rb), RTNORM);
  ASSERT_EQ(rb.restype, RTSTR);
  EXPECT_STREQ(rb.resval.rstring, "0");
  // The caller owns a string returned by acedGetVar and must release it with free.
  std::free(rb.resval.rstring);
  set.restype = RTSTR;
  set.resval.rstring = const_cast<char*>("NoSuchLayer");
  EXPECT_EQ(acedSetVar("CLAYER", &set), RTREJ);
  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
  auto* rec = new AcDbLayerTableRecord();
  rec->setName("Brennic");
  AcDbObjectId layerId;
  // Once added, the record belongs to the table, so it is closed, not deleted.
  ASSERT_EQ(table->add(layerId, rec), Acad::eOk);
  rec->close();
  table->close();
  // Layer names match regardless of case, so this finds "Brennic"; restype is still RTSTR from the
  // refused attempt.
  set.resval.rstring = const_cast<char*>("brennic");
  EXPECT_EQ(acedSetVar("CLAYER", &set), RTNORM);
  EXPECT_EQ(db->clayer(), layerId);
}
}  // namespace
