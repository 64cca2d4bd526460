// CString: formatting, searching, editing and buffers, checked against the class library's
// documented results.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/mfc/mfc.h"
#include "platform/mfc/tests/MfcThrow.h"

namespace {

// Captureless lambdas convert to the plain function pointer in make, so the formatting runs inside
// the test and not while the table is built. The name becomes part of the test's name and must be
// unique, with letters and digits only.
struct FormatCase {
  const char* name;
  CString (*make)();
  const char* expected;
};

// Covers a format given without arguments, where %% must still become a single percent sign.
CString F(const char* fmt) {
  CString s;
  s.Format(fmt);
  return s;
}

const FormatCase kFormatCases[] = {
    {"int", [] { CString s; s.Format("%d|%5d|%-5d|%05d", 42, -7, 3, 12); return s; }, "42|   -7|3    |00012"},
    {"unsigned", [] { CString s; s.Format("%u %x %X %o", 4294967295u, 255, 0xABCu, 8); return s; }, "4294967295 ff ABC 10"},
    {"windowsLong", [] { CString s; s.Format("%ld %lu %lx", LONG(-5), DWORD(7), DWORD(0xBEEF)); return s; }, "-5 7 beef"},
    {"int64", [] { CString s; s.Format("%I64d %I64u %lld", int64_t(-9000000000), uint64_t(18000000000u), 1LL << 40); return s; },
     "-9000000000 18000000000 1099511627776"},
    {"int64AsInt", [] { CString s; s.Format("%d", int64_t(0x100000005)); return s; }, "5"},
    {"floats", [] { CString s; s.Format("%f %.3f %5.2lf %g %e", 1.5, 2.0 / 3, 3.14159, 0.0001, 12345.678); return s; },
     "1.500000 0.667  3.14 0.0001 1.234568e+04"},
    {"floatArg", [] { CString s; s.Format("%.1f", 2.25f); return s; }, "2.2"},
    {"intForFloat", [] { CString s; s.Format("%.2f", 3); return s; }, "3.00"},
    {"strings", [] { CString s; s.Format("[%s][%10s][%-4s][%.2s]", "ab", "right", "l", "xyz"); return s; },
     "[ab][     right][l   ][xy]"},
    {"cstringArg", [] { CString a("中文"); CString s; s.Format("%s=%d", a, 1); return s; }, "中文=1"},
    {"nullString", [] { CString s; s.Format("%s", static_cast<const char*>(nullptr)); return s; }, "(null)"},
    {"chars", [] { CString s; s.Format("%c%c%3c", 'a', 66, 'z'); return s; }, "aB  z"},
    {"star", [] { CString s; s.Format("%*d|%.*f", 4, 7, 1, 2.55); return s; }, "   7|2.5"},
    {"percent", [] { return F("100%% sure"); }, "100% sure"},
    {"missingArgs", [] { CString s; s.Format("%d-%s-%f", 5); return s; }, "5--0.000000"},
    {"percentN", [] { int n = 99; CString s; s.Format("ab%ncd", &n); return s; }, "abcd"},
    {"short", [] { CString s; s.Format("%hd %hu", 70000, 70000); return s; }, "4464 4464"},
};

class CStringFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CStringFormat, GivesTheLibraryText) { EXPECT_STREQ(GetParam().make(), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Cases, CStringFormat, ::testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CStringFormatV, TakesAVaList) {
  struct Helper {
    static CString Make(const char* fmt, ...) {
      va_list ap;
      // With a va_list the types come from the format alone, so %I64d must take a full 64-bit
      // value or the arguments after it would be misread. 1 << 33 is 8589934592, too large for 32
      // bits.
      va_start(ap, fmt);
      CString s;
      s.FormatV(fmt, ap);
      va_end(ap);
      return s;
    }
  };
  EXPECT_STREQ(Helper::Make("%s %d %I64d %.1f %ld", "x", 3, int64_t(1) << 33, 0.25, 9), "x 3 8589934592 0.2 9");
}

TEST(CStringFormat, AppendFormatAndOwnTextAsFormat) {
  CString s("n=%d");
  // The format is the string's own text, so the result has to be finished before the old text is
  // replaced.
  s.Format(s, 4);
  EXPECT_STREQ(s, "n=4");
  s.AppendFormat(", %s", "more");
  EXPECT_STREQ(s, "n=4, more");
}

TEST(CStringFormat, FormatMessageInserts) {
  CString s;
  // Inserts are chosen by number, not by order. A bare %1 takes a string, !d! between exclamation
  // marks gives a printf format, and %4, which has no argument, leaves nothing.
  s.FormatMessage("%2 and %1, %3!d! items%4", "first", "second", 12);
  EXPECT_STREQ(s, "second and first, 12 items");
  s.FormatMessage("%1!5.1f!|%2", 2.5, CString("x"));
  EXPECT_STREQ(s, "  2.5|x");
}

struct FindCase {
  const char* text;
  const char* sub;
  int start;
  int expected;
};

TEST(CStringSearch, FindTable) {
  // Positions are bytes: each character of 线切割线 takes three in UTF-8, so the second 线 is at 9. A
  // negative start counts as 0, and a start at or past the end finds nothing.
  const FindCase cases[] = {
      {"abcabc", "bc", 0, 1}, {"abcabc", "bc", 2, 4}, {"abcabc", "bc", 5, -1}, {"abcabc", "bc", 6, -1},
      {"abcabc", "bc", 99, -1}, {"abcabc", "bc", -3, 1}, {"abcabc", "", 0, 0},   {"abcabc", "x", 0, -1},
      {"", "a", 0, -1},         {"线切割线", "线", 1, 9},
  };
  for (const FindCase& c : cases) EXPECT_EQ(CString(c.text).Find(c.sub, c.start), c.expected) << c.text << " " << c.sub << " " << c.start;
  CString s("a.b.c");
  EXPECT_EQ(s.Find('.'), 1);
  EXPECT_EQ(s.Find('.', 2), 3);
  EXPECT_EQ(s.Find('.', 4), -1);
  EXPECT_EQ(s.Find('.', 50), -1);
  EXPECT_EQ(s.ReverseFind('.'), 3);
  EXPECT_EQ(s.ReverseFind('x'), -1);
  // The earliest match in the text wins, not the first character of the set: b at 2 comes before c
  // at 4.
  EXPECT_EQ(s.FindOneOf("cb"), 2);
  EXPECT_EQ(s.FindOneOf("xyz"), -1);
  EXPECT_EQ(s.FindOneOf(""), -1);
}

struct MidCase {
  int first;
  int count;  // -2: the one-argument form
  const char* expected;
};

TEST(CStringExtract, MidLeftRightClamp) {
  const CString s("0123456789");
  // A negative start moves to 0 but the count stays whole, so (-5, 3) gives "012". A count past
  // the end is cut, and a negative one gives an empty string.
  const MidCase cases[] = {{2, 3, "234"},   {-5, 3, "012"}, {8, 10, "89"}, {10, 1, ""}, {11, 1, ""},
                           {3, -1, ""},     {4, -2, "456789"}, {-1, -2, "0123456789"}, {20, -2, ""}};
  for (const MidCase& c : cases) {
    // The marker is -2 because -1 is itself tested as a count.
    CString r = c.count == -2 ? s.Mid(c.first) : s.Mid(c.first, c.count);
    EXPECT_STREQ(r, c.expected) << c.first << "," << c.count;
  }
  EXPECT_STREQ(s.Left(3), "012");
  EXPECT_STREQ(s.Left(-1), "");
  EXPECT_STREQ(s.Left(50), "0123456789");
  EXPECT_STREQ(s.Right(2), "89");
  EXPECT_STREQ(s.Right(-4), "");
  EXPECT_STREQ(s.Right(99), "0123456789");
  EXPECT_STREQ(CString("abc123def").SpanIncluding("abc"), "abc");
  EXPECT_STREQ(CString("abc123def").SpanExcluding("0123456789"), "abc");
  // The span has to begin at the first character, so the leading x leaves nothing.
  EXPECT_STREQ(CString("xabc").SpanIncluding("abc"), "");
}

TEST(CStringEdit, TrimForms) {
  struct Case {
    const char* text;
    int form;  // 0 Trim, 1 TrimLeft, 2 TrimRight, 3 Trim(char), 4 Trim(set), 5 TrimLeft(set), 6 TrimRight(char)
    const char* expected;
  } cases[] = {
      {"  a b \t\r\n", 0, "a b"}, {"  a b  ", 1, "a b  "},  {"  a b  ", 2, "  a b"},
      {"xxaxx", 3, "a"},           {"-=a=-", 4, "a"},       {"-=a=-", 5, "a=-"},
      {"a..", 6, "a"},             {"    ", 0, ""},         {"中文 ", 0, "中文"},
  };
  for (const Case& c : cases) {
    CString s(c.text);
    // A string argument is a set of characters, not a word: "-=" strips both ends of "-=a=-"
    // although the right end has them reversed.
    switch (c.form) {
      case 0: s.Trim(); break;
      case 1: s.TrimLeft(); break;
      case 2: s.TrimRight(); break;
      case 3: s.Trim('x'); break;
      case 4: s.Trim("-="); break;
      case 5: s.TrimLeft("-="); break;
      case 6: s.TrimRight('.'); break;
    }
    EXPECT_STREQ(s, c.expected) << c.text << " form " << c.form;
  }
}

TEST(CStringEdit, ReplaceRemoveInsertDeleteCounts) {
  CString s("a-b-c");
  EXPECT_EQ(s.Replace('-', '+'), 2);
  EXPECT_STREQ(s, "a+b+c");
  // Inserted text is not searched again; otherwise each "++" would match "+" without end.
  EXPECT_EQ(s.Replace("+", "++"), 2);
  EXPECT_STREQ(s, "a++b++c");
  EXPECT_EQ(s.Replace("++", ""), 2);
  EXPECT_STREQ(s, "abc");
  EXPECT_EQ(s.Replace("", "x"), 0);
  EXPECT_EQ(s.Replace("zz", "x"), 0);
  CString aaa("aaaa");
  // Matches do not overlap: after one, the search goes on behind it, so "aaaa" holds two.
  EXPECT_EQ(aaa.Replace("aa", "b"), 2);
  EXPECT_STREQ(aaa, "bb");

  CString r("banana");
  EXPECT_EQ(r.Remove('a'), 3);
  EXPECT_STREQ(r, "bnn");

  CString i("ace");
  // Insert returns the new length. An index past the end appends, and a negative one inserts at
  // the front.
  EXPECT_EQ(i.Insert(1, 'b'), 4);
  EXPECT_EQ(i.Insert(99, "fg"), 6);
  EXPECT_EQ(i.Insert(-4, ">"), 7);
  EXPECT_STREQ(i, ">abcefg");
  // The source is the string's own buffer, so it must survive the growth and the shift: ">ab",
  // then all seven characters, then "cefg" makes 14.
  EXPECT_EQ(i.Insert(3, i.GetString()), 14);  // inserting itself
  EXPECT_STREQ(i, ">ab>abcefgcefg");

  CString d("0123456");
  EXPECT_EQ(d.Delete(2, 2), 5);
  EXPECT_STREQ(d, "01456");
  // A count past the end is cut, leaving "014", and an index past the end changes nothing. With -1
  // the index becomes 0 and the default count removes one character.
  EXPECT_EQ(d.Delete(3, 100), 3);
  EXPECT_EQ(d.Delete(10, 1), 3);
  EXPECT_EQ(d.Delete(-1), 2);
  EXPECT_STREQ(d, "14");
}

TEST(CStringEdit, CaseReverseAndUtf8Kept) {
  CString s("Ab线c");
  s.MakeUpper();
  EXPECT_STREQ(s, "AB线C");
  s.MakeLower();
  EXPECT_STREQ(s, "ab线c");
  // The reversal goes by character: reversing bytes would break the three that make up 线.
  s.MakeReverse();
  EXPECT_STREQ(s, "c线ba");
  const char kChinese[] = "\xe5\x8a\xa0\xe5\xb7\xa5 Привет";
  CString c(kChinese);
  EXPECT_EQ(c.GetLength(), static_cast<int>(std::strlen(kChinese)));
  // sizeof includes the terminator, so the closing zero is compared too.
  EXPECT_EQ(std::memcmp(c.GetString(), kChinese, sizeof kChinese), 0);
  CString joined = c + "/" + c;
  EXPECT_EQ(joined.Find("/"), c.GetLength());
}

TEST(CStringCompare, OrderingAndNoCase) {
  struct Case {
    const char* a;
    const char* b;
    int cmp;
    int nocase;
  } cases[] = {{"abc", "abc", 0, 0}, {"abc", "ABC", 1, 0}, {"abc", "abd", -1, -1}, {"ab", "abc", -1, -1},
               {"Zeta", "alpha", -1, 1}, {"", "", 0, 0},     {"线", "线", 0, 0}};
  // Only the sign of a comparison counts, not its size. "Zeta" sorts before "alpha" because
  // capitals have the lower codes; without case the order turns round.
  auto sign = [](int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); };
  for (const Case& c : cases) {
    EXPECT_EQ(sign(CString(c.a).Compare(c.b)), c.cmp) << c.a << " " << c.b;
    EXPECT_EQ(sign(CString(c.a).CompareNoCase(c.b)), c.nocase) << c.a << " " << c.b;
  }
  EXPECT_TRUE(CString("a") == "a");
  EXPECT_TRUE("a" != CString("b"));
  EXPECT_TRUE(CString("a") < CString("b"));
}

TEST(CStringTokenize, WalksTokensAndEnds) {
  CString s("%First Second#Third");
  int pos = 0;
  std::vector<std::string> got;
  // pos carries the place between calls. Leading separators are skipped, and pos becomes -1 only
  // on the call that finds no token, so "Third" is still collected.
  for (CString t = s.Tokenize("% #", pos); pos != -1; t = s.Tokenize("% #", pos)) got.push_back(t.GetString());
  EXPECT_EQ(got, (std::vector<std::string>{"First", "Second", "Third"}));
  pos = 0;
  CString only("   ");
  EXPECT_STREQ(only.Tokenize(" ", pos), "");
  EXPECT_EQ(pos, -1);
  pos = 2;
  // With no separators the rest of the string from pos is one token.
  EXPECT_STREQ(CString("abcd").Tokenize("", pos), "cd");
  pos = 9;
  EXPECT_STREQ(CString("abcd").Tokenize(",", pos), "");
  EXPECT_EQ(pos, -1);
}

TEST(CStringBuffer, GetBufferReleaseBuffer) {
  CString s("abc");
  // Ten characters are asked for and exactly ten are copied, with room for the terminator besides.
  // ReleaseBuffer(5) then cuts the text to five.
  char* p = s.GetBuffer(10);
  std::strcpy(p, "hello worl");
  s.ReleaseBuffer(5);
  EXPECT_STREQ(s, "hello");
  EXPECT_EQ(s.GetLength(), 5);
  p = s.GetBuffer(20);
  std::strcpy(p, "xy");
  // Without a length the text is measured up to its terminator.
  s.ReleaseBuffer();
  EXPECT_STREQ(s, "xy");
  EXPECT_EQ(s.GetLength(), 2);
  p = s.GetBufferSetLength(4);
  EXPECT_EQ(s.GetLength(), 4);
  // No terminator is copied, so ReleaseBuffer(-1) relies on the one GetBufferSetLength left behind
  // the four characters.
  std::memcpy(p, "wxyz", 4);
  s.ReleaseBuffer(-1);
  EXPECT_STREQ(s, "wxyz");
  CString e;
  std::memset(e.GetBuffer(8), 'q', 8);  // no terminator written
  e.ReleaseBuffer();
  EXPECT_EQ(e.GetLength(), 8);
  CString copy(s);
  copy.GetBuffer(0)[0] = 'W';
  EXPECT_STREQ(s, "wxyz") << "a copy owns its buffer";
}

TEST(CStringBasics, ElementAccessAndConcatenation) {
  CString s('x', 3);
  EXPECT_STREQ(s, "xxx");
  s.SetAt(1, 'y');
  EXPECT_EQ(s[1], 'y');
  EXPECT_EQ(s[size_t(2)], 'x');
  EXPECT_EQ(s.GetAt(0), 'x');
  EXPECT_EQ(s.GetAt(3), '\0') << "the terminator may be read";
  EXPECT_MFC_THROW(s.GetAt(4), CInvalidArgException);
  // Reading at the length is allowed but writing there is not, as it would destroy the terminator.
  EXPECT_MFC_THROW(s.SetAt(3, 'x'), CInvalidArgException);
  // Appending a string to itself must read the old text correctly even if the buffer moves.
  s += s;
  EXPECT_STREQ(s, "xyxxyx");
  s = s.Mid(2);
  EXPECT_STREQ(s, "xxyx");
  s = 'c' + s + 'd';
  EXPECT_STREQ(s, "cxxyxd");
  s.Empty();
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_STREQ(s, "");
  CString n(static_cast<const char*>(nullptr));
  EXPECT_TRUE(n.IsEmpty());
  CString part("abcdef", 3);
  EXPECT_STREQ(part, "abc");
}

TEST(CStringResources, LoadStringFromRegisteredTables) {
  static const AFX_STRING_ROW kRowsA[] = {{101, "加工完成"}, {102, "Value %d"}, {103, "%1 of %2"}};
  static const AFX_STRING_ROW kRowsB[] = {{101, "other module"}};
  // The two handles are just distinct values under which the tables are registered.
  HINSTANCE a = reinterpret_cast<HINSTANCE>(0x1000);
  HINSTANCE b = reinterpret_cast<HINSTANCE>(0x2000);
  AfxRegisterStringTable(a, kRowsA, 3);
  AfxRegisterStringTable(b, kRowsB, 1);
  // The resource handle is shared state, so it is saved here and put back at the end.
  HINSTANCE old = AfxGetResourceHandle();
  AfxSetResourceHandle(a);
  CString s;
  EXPECT_TRUE(s.LoadString(101));
  EXPECT_STREQ(s, "加工完成");
  AfxSetResourceHandle(b);
  // Both tables have 101, and the current module's text wins. 102 exists only under a, so it tests
  // the search beyond the current module.
  EXPECT_TRUE(s.LoadString(101));
  EXPECT_STREQ(s, "other module");
  EXPECT_TRUE(s.LoadString(102)) << "falls back to other modules";
  EXPECT_FALSE(s.LoadString(999));
  // A failed load empties the string and does not leave the old text.
  EXPECT_TRUE(s.IsEmpty());
  // The unsigned argument selects the overload that takes the format from the string table.
  s.Format(102u, 7);
  EXPECT_STREQ(s, "Value 7");
  // A pointer value this small is taken as a resource number, not as the address of text.
  CString byId(reinterpret_cast<const char*>(uintptr_t(103)));
  EXPECT_STREQ(byId, "%1 of %2");
  AfxFormatString2(s, 103, "3", "4");
  EXPECT_STREQ(s, "3 of 4");
  AfxSetResourceHandle(old);
  // Unregistering keeps these rows from being found by later tests through the search across
  // modules.
  AfxUnregisterStringTable(a);
  AfxUnregisterStringTable(b);
}

}  // namespace
