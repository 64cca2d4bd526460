// The four code columns of the skin-14 process database editor: pulse width, pulse-to-interval
// ratio, wave mode and peak. Each list maps a selection index to the code kept in the cut record
// and the database; the pulse-width code is the index with its four bits reversed.
#pragma once
#include "platform/mfc/mfc.h"

enum class KtList { PulseWidth, Ratio, Wave, Peak };

struct KtCodeList {
  const char* const* texts;  // list entries, index 0 first
  int count;
  bool bitReversed;     // code = index with its four bits reversed
  int fallbackIndex;    // selected for a code without an entry; the code becomes this entry's
  int noSelectionCode;  // read from a list without a selection
  int textFallbackIndex;  // text of a code without an entry
};

const KtCodeList& Kt_CodeList(KtList list);
// The code of a list index (the index itself unless bit-reversed).
int Kt_CodeOfIndex(KtList list, int index);
// The index whose code is `code` (compared within 0.0001), or -1.
int Kt_IndexOfCode(KtList list, double code);
// Selection for a code: its entry, or the fall-back entry with the code set to the entry's code.
int Kt_SelectCode(KtList list, double& code);
// Code read from a selection index (-1 none).
int Kt_ReadSelection(KtList list, int index);
// Text of a code for the tree lines.
CString Kt_CodeText(KtList list, double code);

inline CString Get_PulseCodeText(double code) { return Kt_CodeText(KtList::PulseWidth, code); }
inline CString Get_RatioText(double code) { return Kt_CodeText(KtList::Ratio, code); }
inline CString Get_WaveText(double code) { return Kt_CodeText(KtList::Wave, code); }
inline CString Get_PeakText(double code) { return Kt_CodeText(KtList::Peak, code); }
