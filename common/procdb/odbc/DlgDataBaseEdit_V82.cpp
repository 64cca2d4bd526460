/*
 * Moves the seven cut rows between the dialog's lists, the cut records in memory and the columns
 * of a database row. Both sources are shown through ShowRow, which splits the power-code word into
 * list indices, and both are written back through RowWord, which packs the indices again. ShowRow
 * also remembers the word and wire speed it was given, and these stand in for any list without a
 * selection, so a row has to be shown before it is written back. One table of control ids drives
 * all the loops over the fields, and the local arrays of row pointers must follow its order.
 */
#include "common/procdb/odbc/DlgDataBaseEdit_V82.h"

#include "common/procdb/PowerCode.h"
#include "common/procdb/odbc/DbGridCells.h"
#include "common/procdb/odbc/DbTemplates.h"

namespace {
// The list controls of each field, cuts 1..7, in the order of the word's fields.
struct FieldLists {
  PowerCodeField field;
  // Indexed by cut from 0. The ids are listed because they follow no even step: the first field
  // runs 358, 394, 364.
  int ids[7];
  int count;  // items of the list
};
const FieldLists kFieldLists[] = {
    {kPowerCodePon, {358, 394, 364, 370, 376, 382, 388}, 16},
    {kPowerCodePoff, {359, 395, 365, 371, 377, 383, 389}, 8},
    {kPowerCodeIP, {360, 396, 366, 372, 378, 384, 390}, 12},
    {kPowerCodeHeight, {361, 397, 367, 373, 379, 385, 391}, 10},
    {kPowerCodeVF1, {362, 398, 368, 374, 380, 386, 392}, 16},
    {kPowerCodeVF2, {407, 408, 409, 410, 411, 412, 413}, 16},
    {kPowerCodeTension, {363, 399, 369, 375, 381, 387, 393}, 8},
    {kPowerCodeMA, {401, 402, 403, 404, 405, 406, 414}, 16},
};
constexpr int kWireItems = 16;
// The ids of these three cells do follow a step: cut 0 has 281, 287 and 1064, and cut 6 has 335,
// 341 and 1070.
int OffsetId(int i) { return 281 + 9 * i; }
int WireId(int i) { return 287 + 9 * i; }
int LimitId(int i) { return 1064 + i; }
// A combo box index of -1 means no selection. A value of 9 for a list of 8 items therefore shows
// as blank instead of selecting a wrong item.
int IndexOrNone(int value, int count) { return value >= 0 && value < count ? value : -1; }
}  // namespace

BEGIN_MESSAGE_MAP(CDlgDataBaseEdit_V82, CDlgDataBaseEditCore)
  ON_CBN_SELCHANGE(400, OnSelchangeSpareList)
END_MESSAGE_MAP()

CDlgDataBaseEdit_V82::CDlgDataBaseEdit_V82(UINT nIDTemplate, const CDialogSettings& settings,
                                           const CTextProvider& texts, CWnd* pParent)
    : CDlgDataBaseEditCore(nIDTemplate, settings, texts, pParent) {}

UINT CDlgDataBaseEdit_V82::TemplateFor(DWORD dwLanguageID) {
  return dwLanguageID == 2 ? IDD_DB_EDIT_V82_EN : IDD_DB_EDIT_V82;
}

void CDlgDataBaseEdit_V82::ExchangeGrid(CDataExchange* pDX) {
  // Entry f here must belong to entry f of kFieldLists; otherwise a list would be exchanged with
  // another field's array. The same holds in ShowRow and RowWord.
  int* rows[] = {m_nRowPon, m_nRowPoff, m_nRowIP, m_nRowHeight, m_nRowVF1, m_nRowVF2, m_nRowTension, m_nRowMA};
  for (int i = 0; i < 7; ++i) {
    DDX_Text(pDX, OffsetId(i), m_doRowOffset[i]);
    for (size_t f = 0; f < std::size(kFieldLists); ++f) DDX_CBIndex(pDX, kFieldLists[f].ids[i], rows[f][i]);
    DDX_CBIndex(pDX, WireId(i), m_nRowWireSpeed[i]);
    DDX_LimitSpeedCell(pDX, LimitId(i), m_doRowLimitSpeed[i]);
  }
}

// Values that have no list item show as blank, but the whole word and the raw wire speed are kept
// beside the row, so writing it back does not lose them.
void CDlgDataBaseEdit_V82::ShowRow(int i, double offset, DWORD bm0, int wire, double limit) {
  int* rows[] = {m_nRowPon, m_nRowPoff, m_nRowIP, m_nRowHeight, m_nRowVF1, m_nRowVF2, m_nRowTension, m_nRowMA};
  m_doRowOffset[i] = offset;
  m_dwRowStoredBM0[i] = bm0;
  for (size_t f = 0; f < std::size(kFieldLists); ++f)
    rows[f][i] = IndexOrNone(int(PowerCode_GetField(bm0, kFieldLists[f].field)), kFieldLists[f].count);
  m_nRowWireStored[i] = wire;
  m_nRowWireSpeed[i] = IndexOrNone(wire, kWireItems);
  m_doRowLimitSpeed[i] = limit;
}

// Starts from the target's own word, so bits outside the eight fields survive. A blank list takes
// its field from the word last shown in this row, not from the target; the two differ when the row
// is written to another record than it came from.
DWORD CDlgDataBaseEdit_V82::RowWord(int i, DWORD stored) const {
  const int* rows[] = {m_nRowPon, m_nRowPoff, m_nRowIP, m_nRowHeight, m_nRowVF1, m_nRowVF2, m_nRowTension, m_nRowMA};
  DWORD word = stored;
  for (size_t f = 0; f < std::size(kFieldLists); ++f) {
    const PowerCodeField field = kFieldLists[f].field;
    const int v = rows[f][i];
    PowerCode_SetField(v < 0 ? PowerCode_GetField(m_dwRowStoredBM0[i], field) : DWORD(v), &word, field);
  }
  return word;
}

void CDlgDataBaseEdit_V82::RecordToRow(int i) {
  if (i < 0 || i > 6) return;
  const CTrackParam& p = m_oTrackParam[i];
  ShowRow(i, p.m_doOffset, p.m_dwBM0, int(p.m_dwSilkSpeed), p.m_doLimitSpeed);
}

void CDlgDataBaseEdit_V82::RowToRecord(int i) {
  if (i < 0 || i > 6) return;
  CTrackParam& p = m_oTrackParam[i];
  p.m_doOffset = m_doRowOffset[i];
  p.m_doLimitSpeed = m_doRowLimitSpeed[i];
  p.m_dwSilkSpeed = DWORD(m_nRowWireSpeed[i] < 0 ? m_nRowWireStored[i] : m_nRowWireSpeed[i]);
  const DWORD stored = p.m_dwBM0;
  p.m_dwBM0 = RowWord(i, stored);
}

// The word column is a signed LONG, and the cast to DWORD keeps its bits, so a word with the top
// bit set passes through unchanged.
void CDlgDataBaseEdit_V82::SetToRow(int i, const COdbcGYFact& rs) {
  ShowRow(i, rs.m_doOffset[i], DWORD(rs.m_nBM0[i]), rs.m_nWireSpeed[i], double(rs.m_nLimitSpeed[i]));
}

void CDlgDataBaseEdit_V82::RowToSet(int i, COdbcGYFact& rs) {
  rs.m_doOffset[i] = m_doRowOffset[i];
  // The column's old word is read as the base before the new one replaces it.
  rs.m_nBM0[i] = LONG(RowWord(i, DWORD(rs.m_nBM0[i])));
  rs.m_nWireSpeed[i] = m_nRowWireSpeed[i] < 0 ? m_nRowWireStored[i] : m_nRowWireSpeed[i];
  rs.m_nLimitSpeed[i] = LimitSpeedColumn(m_doRowLimitSpeed[i]);
}

void CDlgDataBaseEdit_V82::EnableRow(int i, BOOL bEnable) {
  // Three single cells plus the eight field lists make 11, so a new field needs a larger array.
  // Controls that the template does not have are skipped.
  int ids[11] = {OffsetId(i), WireId(i), LimitId(i)};
  for (size_t f = 0; f < std::size(kFieldLists); ++f) ids[3 + f] = kFieldLists[f].ids[i];
  for (int id : ids)
    if (CWnd* p = GetDlgItem(id)) p->EnableWindow(bEnable);
}

// Relabelling always uses the first Chinese format, whatever the language; otherwise language 1
// gets the second and the rest get English. All three formats take the same 11 arguments in the
// same order, and cut index 0 is labelled 1.
CString CDlgDataBaseEdit_V82::CutLabel(int i, const COdbcGYFact& rs, BOOL bRelabel) const {
  const DWORD w = DWORD(rs.m_nBM0[i]);
  const int wire = rs.m_nWireSpeed[i], limit = rs.m_nLimitSpeed[i];
  CString label;
  if (bRelabel || m_settings.m_dwLanguageID == 1) {
    label.Format(bRelabel ? "第%d刀-脉宽%s-脉间%s-电流%s-工件厚度%s-变频细%s-变频粗%s-钼丝张力%s-MA[%s]--丝速%d-加工限速%d步每秒"
                          : "第%d刀-脉宽%s-脉间%s-电流%s-工件厚度%s-变频细%s-变频粗%s-钼丝张力%s-材料调节[%s]--丝速%d-加工限速%d步每秒",
                 i + 1, (LPCTSTR)PowerCode_PonText(w), (LPCTSTR)PowerCode_PoffText(w), (LPCTSTR)PowerCode_IPText(w),
                 (LPCTSTR)PowerCode_HeightText(w), (LPCTSTR)PowerCode_VF1Text(w), (LPCTSTR)PowerCode_VF2Text(w),
                 (LPCTSTR)PowerCode_TensionText(w), (LPCTSTR)PowerCode_MAText(w), wire, limit);
  } else {
    label.Format("No %d-Pon%s-Poff%s--IP%s-Height%s-1VF%s-2VF%s-Tension%s-MA[%s]--Wire%d-Speed%d step/s", i + 1,
                 (LPCTSTR)PowerCode_PonText(w), (LPCTSTR)PowerCode_PoffText(w), (LPCTSTR)PowerCode_IPText(w),
                 (LPCTSTR)PowerCode_HeightText(w), (LPCTSTR)PowerCode_VF1Text(w), (LPCTSTR)PowerCode_VF2Text(w),
                 (LPCTSTR)PowerCode_TensionText(w), (LPCTSTR)PowerCode_MAText(w), wire, limit);
  }
  return label;
}
