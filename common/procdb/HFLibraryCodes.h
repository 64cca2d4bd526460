// The coded generator fields of the HF generator (OEM skin 14) and of the KTRV group-number
// generator (OEM skin 11) as the library dialogs and cut tables show and store them.
#pragma once
#include "platform/mfc/mfc.h"

// One item of a coded list: its text and the code stored for it.
struct LibraryCodeItem {
  const char* text;
  DWORD code;
};
// The HF pulse widths in list order (code: the position's four bits reversed).
extern const LibraryCodeItem kHFPulseWidths[16];
// The KTRV group numbers in list order; the list item of code 0 has a leading blank.
extern const LibraryCodeItem kKTRVGroupNumbers[8];

// Text of the code in *pCode; a code above 15 is first replaced by 9 ("25us") in the field.
CString ParamLibHF_PulseWidthText(DWORD* pCode);
// Code of a list position; any other position (-1: no selection) gives 9.
DWORD ParamLibHF_PulseWidthCode(INT position);
// "1:5", "1:6", "1:8" for 0, 1, 2; "1:10" for any other code.
CString ParamLibHF_RatioText(DWORD code);
DWORD ParamLibHF_RatioCode(INT position);
// "快速" for 0, "高效" for 2, "低损" for any other code.
CString ParamLibHF_ModeText(DWORD code);
DWORD ParamLibHF_ModeCode(INT position);
// "低" for 0, "高" for any other.
CString ParamLibHF_PeakText(DWORD code);
DWORD ParamLibHF_PeakCode(INT position);

// "0us" to "7us"; a code above 7 is first replaced by 0 in the field.
CString ParamLibKTRV_PulseWidthText(DWORD* pCode);
// The position for 1 to 7; 0 for any other.
DWORD ParamLibKTRV_PulseWidthCode(INT position);
