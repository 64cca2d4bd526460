// The cut table of the multi-pass parameter dialog: one column layout and one row format per
// machine family, chosen by the OEM skin and the Dorum switch; and the one-row key table of the
// Dorum key mode. Cells are display only.
#pragma once
#include <vector>

#include "common/path/TrackParam.h"
#include "platform/mfc/mfc.h"

// ThreeBit and Skin2 serve the taper dialog's table only (its own choice picks them). PowerCode
// (13 columns, the per-cut table) and PowerCode10 (10 columns, the taper table) show the
// power-code word of m_dwBM0; no machine family selects them.
enum class CutTableFamily {
  Std, Dorum, HF, Tornas, KTRV, Kimbel, Pellix, Hobrek, NewDatabase, ThreeBit, Skin2, PowerCode, PowerCode10
};

// First match: skin 14 HF, 10 Tornas, 11 KTRV, 13 Kimbel, 12 Pellix, 17 new database, 50 Hobrek,
// then the Dorum layout when the switch is not 0, else the standard layout.
CutTableFamily ChooseCutTableFamily(DWORD oemSkin, DWORD dorumEnable);
// True when the layout follows the Dorum switch (no skin layout applies).
bool CutTableFamilyFollowsSwitch(DWORD oemSkin);

struct CutTableHeading {
  CString heading;
  int width;
};
// The columns of a layout in the language (headings from the string set or literals). The
// new-database layout is the new-database editor's (InitListColumns_NewDatabase): none here.
std::vector<CutTableHeading> CutTableColumns(CutTableFamily layout, DWORD languageId);
// Cells of columns 1 and up of one cut's row. The HF and KTRV formats put an out-of-range pulse
// code back to its default in the record while they make the text. The standard rows are those
// of the shared row filler (FillListRow_HF) and the new-database rows the new-database editor's
// (FillListRow_NewDatabase): none here.
std::vector<CString> CutTableCells(CutTableFamily layout, CTrackParam& record);

// The key table: its columns, the label of its one row, and the cells of a key word (columns 1
// to 6); *pCuts gets the number of cuts the key stands for (1..7; 2 for a code outside 0..6).
std::vector<CutTableHeading> KeyTableColumns();
extern const char* const kKeyRowLabel;
std::vector<CString> KeyTableCells(DWORD key, int* pCuts);
