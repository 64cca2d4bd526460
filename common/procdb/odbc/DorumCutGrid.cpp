/*
 * Moves the seven cut rows of an editor between dialog controls, cut records and process sets.
 * FromRecord and FromSet load a row through Show, Exchange carries the rows between m_row and the
 * controls, and ToRecord and ToSet write a row back. Records and sets hold codes and a packed
 * switch word while a row holds microseconds, interval values and combo indexes, so each crossing
 * converts. What the user typed reaches ToRecord or ToSet only after an Exchange that reads the
 * controls.
 */
#include "common/procdb/odbc/DorumCutGrid.h"

#include <climits>

#include "common/procdb/HFCodec.h"
#include "common/procdb/odbc/DbGridCells.h"

// The formulas hold for i from 0 to 6: the HP ids run from 434 to 440, and 441 already starts the
// L ids. Row 1 gives offset 290, on 291, off 292, HP 435, L 442 and C 455.
DorumRowIds DorumRowIdsOf(int i) {
  return {281 + 9 * i, 282 + 9 * i, 283 + 9 * i, 289 + 9 * i, 1064 + i, 287 + 9 * i,
          {434 + i, 441 + i, 448 + 7 * i, 449 + 7 * i, 450 + 7 * i, 451 + 7 * i, 452 + 7 * i, 453 + 7 * i,
           454 + 7 * i}};
}

namespace {
// k runs from 0 to 8 in the order of DorumRowIds::groups. Exchange pairs the two by index, so a
// new order in one needs the same order in the other.
INT* GroupSlots(tagSwitchGroups& g, int k) {
  INT* slots[9] = {&g.HP, &g.L, &g.C, &g.FP, &g.SV1, &g.IP, &g.FON, &g.Q, &g.TT};
  return slots[k];
}

void Show(CDorumCutRow& r, double offset, INT pulseCode, INT intervalCode, DWORD word, int ys, DWORD sv2, double xs) {
  r.m_groups = DecodeSwitchWord(word);
  r.m_doOffset = offset;
  r.m_doOn = HF_PulseWidthCodeToUs(pulseCode);
  r.m_dwOff = static_cast<DWORD>(HF_CodeToInterval(intervalCode));
  // A speed without a combo entry shows as no selection, and the next line keeps it: 5 gives m_nYS
  // -1 and m_nYSShown 5, so YS() still returns 5 until an entry is picked.
  r.m_nYS = ys >= 0 && ys <= 3 ? ys : -1;
  r.m_nYSShown = ys;
  r.m_dwSV2 = sv2;
  r.m_doXS = xs;
}
}  // namespace

void CDorumCutGrid::Exchange(CDataExchange* pDX) {
  for (int i = 0; i < 7; ++i) {
    const DorumRowIds ids = DorumRowIdsOf(i);
    CDorumCutRow& r = m_row[i];
    // The pulse width from 0 (code -1) up, as the codec reads it back; the tracking and the speed
    // limit go into the database's signed integer columns.
    DDX_Text(pDX, ids.offset, r.m_doOffset);
    DDX_Text(pDX, ids.on, r.m_doOn);
    DDV_MinMaxDouble(pDX, r.m_doOn, kHFPulseWidthMinUs, kHFPulseWidthMaxUs);
    DDX_Text(pDX, ids.off, r.m_dwOff);
    for (int k = 0; k < 9; ++k) DDX_CBIndex(pDX, ids.groups[k], *GroupSlots(r.m_groups, k));
    DDX_CBIndex(pDX, ids.ys, r.m_nYS);
    DDX_Text(pDX, ids.sv2, r.m_dwSV2);
    // ToSet casts this to LONG, where a value above 2147483647 would turn negative.
    DDV_MinMaxDWord(pDX, r.m_dwSV2, 0, DWORD(INT_MAX));
    DDX_LimitSpeedCell(pDX, ids.xs, r.m_doXS);
  }
}

void CDorumCutGrid::FromRecord(int i, const CTrackParam& p) {
  if (i < 0 || i > 6) return;
  Show(m_row[i], p.m_doOffset, INT(p.m_dwPulseWidth), INT(p.m_dwPulseInterval), p.m_dwBM0, int(p.m_dwSilkSpeed),
       p.m_dwVFSpeed, p.m_doLimitSpeed);
}

void CDorumCutGrid::FromSet(int i, const COdbcGYFact& rs) {
  if (i < 0 || i > 6) return;
  Show(m_row[i], rs.m_doOffset[i], rs.m_nPulseWidth[i], rs.m_nPulseInterval[i], DWORD(rs.m_nBM0[i]),
       rs.m_nWireSpeed[i], DWORD(rs.m_nTracking[i]), double(rs.m_nLimitSpeed[i]));
}

DWORD CDorumCutGrid::Word(int i) const { return BuildSwitchWord(m_row[i].m_groups); }

void CDorumCutGrid::ToRecord(int i, CTrackParam& p) const {
  if (i < 0 || i > 6) return;
  const CDorumCutRow& r = m_row[i];
  p.m_dwBM0 = Word(i);
  p.m_doOffset = r.m_doOffset;
  p.m_dwPulseWidth = DWORD(HF_PulseWidthUsToCode(r.m_doOn));
  p.m_dwPulseInterval = DWORD(HF_IntervalToCode(INT(r.m_dwOff)));
  p.m_dwSilkSpeed = DWORD(YS(i));
  p.m_dwVFSpeed = r.m_dwSV2;
  p.m_doLimitSpeed = r.m_doXS;
}

void CDorumCutGrid::ToSet(int i, COdbcGYFact& rs) const {
  if (i < 0 || i > 6) return;
  const CDorumCutRow& r = m_row[i];
  rs.m_doOffset[i] = r.m_doOffset;
  rs.m_nPulseWidth[i] = HF_PulseWidthUsToCode(r.m_doOn);
  rs.m_nPulseInterval[i] = HF_IntervalToCode(INT(r.m_dwOff));
  // The cast keeps the 32 bits: a word with its top bit set is stored as a negative number, and
  // the DWORD cast in FromSet restores it.
  rs.m_nBM0[i] = LONG(Word(i));
  rs.m_nWireSpeed[i] = YS(i);
  rs.m_nTracking[i] = LONG(r.m_dwSV2);
  rs.m_nLimitSpeed[i] = LimitSpeedColumn(r.m_doXS);
}

void CDorumCutGrid::EnableRow(CWnd& dlg, int i, BOOL bEnable) {
  const DorumRowIds ids = DorumRowIdsOf(i);
  const int plain[] = {ids.offset, ids.on, ids.off, ids.sv2, ids.xs, ids.ys};
  for (int id : plain)
    if (CWnd* p = dlg.GetDlgItem(id)) p->EnableWindow(bEnable);
  for (int id : ids.groups)
    if (CWnd* p = dlg.GetDlgItem(id)) p->EnableWindow(bEnable);
}

void CDorumCutGrid::HideHiddenSwitches(CWnd& dlg) {
  for (int i = 0; i < 7; ++i) {
    const DorumRowIds ids = DorumRowIdsOf(i);
    // These are positions in ids.groups, not control ids. The combos are only hidden, and Exchange
    // still goes through them.
    for (int k : {1, 2, 7})  // L, C, Q
      if (CWnd* p = dlg.GetDlgItem(ids.groups[k])) p->ShowWindow(SW_HIDE);
  }
}

CString DorumCutLabel(int n, const COdbcGYFact& rs, DorumCutLabelStyle style) {
  // n has to be 1 to 7, as it becomes the index 0 to 6 into the set's cut arrays.
  const int i = n - 1;
  const tagSwitchGroups g = DecodeSwitchWord(DWORD(rs.m_nBM0[i]));
  CString word;
  switch (style) {
    case DorumCutLabelStyle::Short:
      word.Format(" 高压%d_中压%d_伺服%d_功率%d_高低压%d_等能量%d", g.HP, g.FP, g.SV1, g.IP, g.FON, g.Q);
      break;
    case DorumCutLabelStyle::Long:
      word.Format(" 高压%d_L%d_C%d_中压%d_伺服%d_功率%d_高低压%d_等能量%d_阶梯波%d", g.HP, g.L, g.C, g.FP, g.SV1, g.IP,
                  g.FON, g.Q, g.TT);
      break;
    case DorumCutLabelStyle::Update:
      word.Format(" HP%d_L%d_C%d_FP%d_SV1%d_IP%d_FON%d_Q%d_TT%d", g.HP, g.L, g.C, g.FP, g.SV1, g.IP, g.FON, g.Q, g.TT);
      break;
  }
  CString label;
  // Both formats take the same arguments in the same order, so one list serves every style. The
  // switch text brings its own leading space, which gives "-OFF5- HP0_L0".
  label.Format(style == DorumCutLabelStyle::Update ? "第%d刀-ON%.2fus-OFF%d-%s-YS%d-SV2%d-XS%d步每秒"
                                                   : "第%d刀-脉宽%.2fus-脉间%d-%s-丝速%d-跟踪%d-加工限速%d步每秒",
               n, HF_PulseWidthCodeToUs(rs.m_nPulseWidth[i]), HF_CodeToInterval(rs.m_nPulseInterval[i]),
               (LPCTSTR)word, int(rs.m_nWireSpeed[i]), int(rs.m_nTracking[i]), int(rs.m_nLimitSpeed[i]));
  return label;
}
