// The seven cut rows of the Dorum database editors: offset, pulse width ON (us), interval OFF, the
// nine DB15 switch groups (combo indexes; L, C and Q hidden), wire speed YS (combo index),
// tracking SV2 and speed limit XS; and how a row moves to and from a cut record and the cut
// columns of a process set. The switch word goes to m_dwBM0 and [第n刀BM0].
#pragma once
#include "common/path/TrackParam.h"
#include "common/procdb/SwitchWord.h"
#include "common/procdb/odbc/OdbcGYFact.h"
#include "platform/mfc/ui/ui.h"

struct CDorumCutRow {
  double m_doOffset = 0;
  double m_doOn = 0;     // microseconds
  DWORD m_dwOff = 0;     // interval value (code + 1)
  tagSwitchGroups m_groups{};  // selected indexes; -1 for none, which builds as 0
  int m_nYS = 0;         // selected index; -1 keeps the speed it was shown from
  DWORD m_dwSV2 = 0;
  double m_doXS = 0;
  int m_nYSShown = 0;    // the wire speed the row was last shown from
};

// Control ids of row i (0..6).
struct DorumRowIds {
  int offset, on, off, sv2, xs, ys;
  int groups[9];  // HP, L, C, FP, SV1, IP, FON, Q, TT
};
DorumRowIds DorumRowIdsOf(int i);

class CDorumCutGrid {
 public:
  CDorumCutRow m_row[7];

  void Exchange(CDataExchange* pDX);
  // Shows a cut record or cut i of a set's row; the groups come from the switch word.
  void FromRecord(int i, const CTrackParam& p);
  void FromSet(int i, const COdbcGYFact& rs);
  // Writes row i into the record's fields of the row (every other byte kept) or the set's cut
  // columns of the row ([第n刀加工限速] truncated toward zero).
  void ToRecord(int i, CTrackParam& p) const;
  void ToSet(int i, COdbcGYFact& rs) const;
  // The switch word of row i: BuildSwitchWord of the shown groups (L, C and Q as 0).
  DWORD Word(int i) const;
  // Enables or disables all fifteen value controls of row i, the hidden ones included.
  static void EnableRow(CWnd& dlg, int i, BOOL bEnable);
  // Hides the L, C and Q combos of every row.
  static void HideHiddenSwitches(CWnd& dlg);
  int YS(int i) const { return m_row[i].m_nYS < 0 ? m_row[i].m_nYSShown : m_row[i].m_nYS; }
};

// The tree text of cut n (1-based) of a set's row: Short names HP, FP, SV1, IP, FON and Q in
// Chinese, Long all nine groups in Chinese, Update the groups under their own names.
enum class DorumCutLabelStyle { Short, Long, Update };
CString DorumCutLabel(int n, const COdbcGYFact& rs, DorumCutLabelStyle style);
