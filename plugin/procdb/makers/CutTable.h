// The cut table of the cut-parameter dialogs: a report-view list with one row per cut (row =
// cut index 0..6; column 0, the cut's name, is the dialog's). The layouts give the columns; the
// row fillers write columns 1 and up of one row from the cut's record. A row filler refuses a
// cut index outside 0..6 and writes nothing.
#pragma once
#include "common/path/TrackParam.h"
#include "platform/mfc/ui/ListCtrl.h"

void InitListColumns_Std13(CListCtrl& list);
void InitListColumns_Dorum16(CListCtrl& list);
void InitListColumns_Type2(CListCtrl& list);
void InitListColumns_Alt13(CListCtrl& list);
void InitListColumns_NewDatabase(CListCtrl& list);
// OEM skin 2: Type2; else Dorum16 when Quorlan.INI [General] m_dwDorum_DB15_Txd_Enable is 1;
// else its own five columns.
void InitListColumns_ByConfig(CListCtrl& list);
void InitListColumns_PowerCode(CListCtrl& list);
void InitListColumns_DBKey(CListCtrl& list);

BOOL FillListRow_HF(int cutIndex, const CTrackParam& cut, CListCtrl& list);
BOOL FillListRow_Dorum(int cutIndex, const CTrackParam& cut, CListCtrl& list);
BOOL FillListRow_Short(int cutIndex, const CTrackParam& cut, CListCtrl& list);
BOOL FillListRow_Type2(int cutIndex, const CTrackParam& cut, CListCtrl& list);
BOOL IsCutIndexValid(int cutIndex, const CTrackParam& cut, CListCtrl& list);
BOOL FillListRow_NewDatabase(int cutIndex, const CTrackParam& cut, CListCtrl& list);
BOOL FillListRow_PowerCode(int cutIndex, const CTrackParam& cut, CListCtrl& list);
// Row 0 from a process-database key word; *pCuts gets the number of cuts (1..7, else 2).
BOOL FillListRow_DBKey(DWORD key, int* pCuts, CListCtrl& list);
