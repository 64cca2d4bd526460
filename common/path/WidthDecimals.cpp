#include "common/path/WidthDecimals.h"

#include <cstdio>
#include <cstring>

namespace passclear {

namespace {

constexpr int kShown = 3;  // the decimals of every length in the messages
constexpr int kMost = 6;   // a millionth of a millimetre: far below anything a cut can tell

}  // namespace

int WidthDecimals(double width, double need) {
  // Compared as printed, so that what decides is exactly what the message shows. Room for the
  // longest number a double prints with six decimals.
  char a[330], b[330];
  for (int n = kShown; n <= kMost; ++n) {
    std::snprintf(a, sizeof a, "%.*f", n, width);
    std::snprintf(b, sizeof b, "%.*f", n, need);
    if (std::strcmp(a, b) != 0) return n;
  }
  return kShown;
}

}  // namespace passclear
