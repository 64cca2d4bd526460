// The decimals of a width and the wire path's need in the clearance messages: three where they
// already read apart, else the fewest more (up to six) that part them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/path/WidthDecimals.h"

namespace {

std::string Shown(double v, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

TEST(WidthDecimals, PairsReadApartWithTheFewestDecimalsFromThree) {
  struct Case {
    double width, need;
    int decimals;
    const char* widthShown;
    const char* needShown;
  } cases[] = {
      {0.12201, 0.12212, 4, "0.1220", "0.1221"},        // a slot a tenth of a micrometre short
      {0.1999, 0.2, 4, "0.1999", "0.2000"},
      {0.19999, 0.2, 5, "0.19999", "0.20000"},
      {0.199999, 0.2, 6, "0.199999", "0.200000"},
      {0.1220449, 0.1220451, 5, "0.12204", "0.12205"},  // parted where the fifth decimal rounds
      {12.3456781, 12.3456789, 6, "12.345678", "12.345679"},
      {0.2001, 0.2, 4, "0.2001", "0.2000"},             // wider than the need
      {0.150, 0.200, 3, "0.150", "0.200"},              // already apart: as ever
      {0.12249, 0.12251, 3, "0.122", "0.123"},          // apart at three by rounding
      {0.001, 0.2, 3, "0.001", "0.200"},
      {0.2, 0.2, 3, "0.200", "0.200"},                  // equal: nothing parts them
      {0.1999996, 0.2, 3, "0.200", "0.200"},            // the same to six decimals
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Shown(c.width, 9) + " / " + Shown(c.need, 9));
    const int n = passclear::WidthDecimals(c.width, c.need);
    EXPECT_EQ(n, c.decimals);
    EXPECT_EQ(Shown(c.width, n), c.widthShown);
    EXPECT_EQ(Shown(c.need, n), c.needShown);
  }
}

// A width short of the need by more than a millionth never reads as much as the need, and one
// decimal fewer than given would read them the same.
TEST(WidthDecimals, AWidthShortOfTheNeedReadsShort) {
  for (double need : {0.12212, 0.2, 0.24, 0.3333333, 1.0}) {
    for (double gap : {1.01e-6, 2e-6, 5e-6, 1e-5, 4.9e-5, 1.1e-4, 5e-4, 1e-3, 0.05}) {
      for (double shift : {0.0, 3.3e-7, 6.7e-7}) {
        const double width = need - gap - shift, want = need - shift;
        const int n = passclear::WidthDecimals(width, want);
        SCOPED_TRACE(Shown(width, 9) + " / " + Shown(want, 9));
        ASSERT_GE(n, 3);
        ASSERT_LE(n, 6);
        EXPECT_LT(std::stod(Shown(width, n)), std::stod(Shown(want, n)));
        if (n > 3) { EXPECT_EQ(Shown(width, n - 1), Shown(want, n - 1)); }
      }
    }
  }
}

}  // namespace
