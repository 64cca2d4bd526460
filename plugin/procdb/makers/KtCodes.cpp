/*
 * Converts between list positions, stored codes and display texts for four lists, each described
 * by one row of kLists. The rows must stay in the order of KtList, whose value is the row index.
 * Looking up a code searches through Kt_CodeOfIndex, so both directions share one mapping.
 */
#include "plugin/procdb/makers/KtCodes.h"

#include <cmath>

namespace {
const char* const kPulse[] = {"0.5us", "1us",  "2us",  "3us",  "4us",  "6us",  "8us",  "10us",
                              "15us",  "25us", "30us", "40us", "50us", "60us", "70us", "80us"};
const char* const kRatio[] = {"1:5", "1:6", "1:8", "1:10"};
const char* const kWave[] = {"快速", "低损", "高效"};
const char* const kPeak[] = {"低", "高"};

// texts, count, bit-reversed, fall-back, no selection, text fall-back
const KtCodeList kLists[] = {
    {kPulse, 16, true, 10, 9, 10},
    {kRatio, 4, false, 3, 3, 2},
    {kWave, 3, false, 1, 1, 1},
    {kPeak, 2, false, 1, 1, 0},
};

// Swaps bit 0 with 3 and bit 1 with 2: index 1 becomes 8, index 10 becomes 5. Applying it twice
// gives the value back.
int Reverse4(int v) { return ((v & 1) << 3) | ((v & 2) << 1) | ((v & 4) >> 1) | ((v & 8) >> 3); }
}  // namespace

const KtCodeList& Kt_CodeList(KtList list) { return kLists[static_cast<int>(list)]; }

int Kt_CodeOfIndex(KtList list, int index) { return Kt_CodeList(list).bitReversed ? Reverse4(index) : index; }

int Kt_IndexOfCode(KtList list, double code) {
  const KtCodeList& l = Kt_CodeList(list);
  for (int i = 0; i < l.count; ++i)
    if (std::fabs(code - Kt_CodeOfIndex(list, i)) < 0.0001) return i;
  return -1;
}

int Kt_SelectCode(KtList list, double& code) {
  int index = Kt_IndexOfCode(list, code);
  if (index < 0) {
    index = Kt_CodeList(list).fallbackIndex;
    code = Kt_CodeOfIndex(list, index);
  }
  return index;
}

int Kt_ReadSelection(KtList list, int index) {
  const KtCodeList& l = Kt_CodeList(list);
  // The no-selection value is already a code, so it is not reversed.
  return index >= 0 && index < l.count ? Kt_CodeOfIndex(list, index) : l.noSelectionCode;
}

CString Kt_CodeText(KtList list, double code) {
  const KtCodeList& l = Kt_CodeList(list);
  // Unlike Kt_SelectCode, a code without an entry is left as it is; only the text falls back.
  const int index = Kt_IndexOfCode(list, code);
  return l.texts[index < 0 ? l.textFallbackIndex : index];
}
