/*
 * Lets the user choose how many cuts to make and edit the record of each. Seven records exist at
 * all times, and the cut count decides how many of them are active, editable and checked. INI
 * switches and the machine type, read while opening, choose between a table with one row per
 * record and a single row filled from a key. On machine type 2 the records are also preset at
 * opening and after each change of the count. OnOK compares the offsets of the active cuts before
 * it closes.
 */
#include "plugin/commands/edit/DlgCmdEditRepairePoint.h"

#include <cstdlib>
#include <cstring>

#include "common/params/generator/DlgCmdEditPathA3BitEdit.h"
#include "plugin/core/CommonSeams.h"
#include "plugin/core/CutTimeParam.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/params/generator/DlgCmdEditPath3Bit.h"
#include "plugin/procdb/makers/CutTable.h"

namespace {
// The order is tied to CutsOfEntry and to the selection made in OnInitDialog: entry 2 is " 5 " and
// must give 5.
const char* const kCutEntries[] = {" 1 ", " 3 ", " 5 ", " 7 "};

CString QuorlanFile() { return g_pLangStrings->m_strDataPath + "\\Quorlan.INI"; }
// A missing file or key reads as 0, so these switches are off by default. The file is asked at
// each call.
int QuorlanInt(const char* key) { return static_cast<int>(GetPrivateProfileInt("General", key, 0, QuorlanFile())); }
DWORD MachineType() { return g_pGlobalParam->m_dwOemSkin; }
}  // namespace

IMPLEMENT_DYNAMIC(CDlgCmdEditRepairePoint, CDialog)

BEGIN_MESSAGE_MAP(CDlgCmdEditRepairePoint, CDialog)
  ON_CBN_SELCHANGE(IDC_RP_CUTS, OnChangeCuts)
  ON_NOTIFY(NM_CLICK, IDC_RP_TABLE, OnClickTable)
  ON_BN_CLICKED(IDC_RP_TO_DATABASE, OnToDatabase)
END_MESSAGE_MAP()

CDlgCmdEditRepairePoint::CDlgCmdEditRepairePoint(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_bShortTable(0), m_nCuts(1), m_bDorumDb(0), m_bDorumTxd(0) {
  RegisterRepairePointTemplate();
}

// The default also covers the -1 that GetCurSel returns when nothing is selected.
int CDlgCmdEditRepairePoint::CutsOfEntry(int entry) {
  switch (entry) {
    case 1: return 3;
    case 2: return 5;
    case 3: return 7;
    default: return 1;
  }
}

// Both lines attach controls and move no values, so the cut count has to be read from the combo
// box separately.
void CDlgCmdEditRepairePoint::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_RP_CUTS, m_cbCuts);
  DDX_Control(pDX, IDC_RP_TABLE, m_listCut);
}

bool CDlgCmdEditRepairePoint::SingleKeyRow() const { return m_bDorumDb == 1 && MachineType() == 8; }

BOOL CDlgCmdEditRepairePoint::OnInitDialog() {
  CDialog::OnInitDialog();
  // Read before the first SingleKeyRow call, which depends on it; there just the value 1 counts as
  // on.
  m_bDorumDb = QuorlanInt("m_dwDorum_DB15_Txd_Enable_DB");
  m_bDorumTxd = QuorlanInt("m_dwDorum_DB15_Txd_Enable");
  InitListColumns_ByConfig(m_listCut);
  m_cbCuts.ResetContent();
  for (const char* entry : kCutEntries) m_cbCuts.AddString(entry);
  // The reverse of CutsOfEntry: 5 cuts select entry 2. Counts other than 3, 5 and 7 show the first
  // entry.
  m_cbCuts.SetCurSel(m_nCuts == 3 ? 1 : m_nCuts == 5 ? 2 : m_nCuts == 7 ? 3 : 0);
  if (SingleKeyRow()) {
    m_listCut.InsertItem(0, "本次加工");
  } else {
    // All seven rows are inserted whatever the count, because FillRows writes to each of them.
    for (int i = 0; i < kCuts; ++i) m_listCut.InsertItem(i, g_pLangStrings->m_strPassNameNo[i]);
  }
  // Presets come before FillRows so that the table shows the records as changed.
  if (MachineType() == 2) ApplyPresets(false);
  FillRows();
  ShowActiveRows();
  if (MachineType() == 2) {
    if (CWnd* w = GetDlgItem(IDC_RP_TO_DATABASE)) w->ShowWindow(SW_HIDE);
  }
  UpdateData(FALSE);
  return TRUE;
}

// Machine type 2: tracking and limit speed of every record at initialisation, then the switch
// codes and offsets that the cut count and the default-offset mode give.
void CDlgCmdEditRepairePoint::ApplyPresets(bool countChange) {
  // The tracking value depends on z_dwVF_CorvelType: type 0 takes m_dwVFTable, type 1 takes 255,
  // any other takes 0. A change of the count skips this block, so tracking and limit speeds edited
  // meanwhile are kept.
  const CCutTimeParam& vf = *g_pVFParam;
  const int mode = vf.m_dwLoadDefaultOffset;
  if (!countChange) {
    const DWORD tracking = vf.z_dwVF_CorvelType == 0 ? DWORD(vf.m_dwVFTable) : vf.z_dwVF_CorvelType == 1 ? 255u : 0u;
    for (CTrackParam& r : m_oTrackParam) {
      r.m_dwVFSpeed = tracking;
      r.m_doLimitSpeed = 0.0;
    }
  }
  // A mode other than 0 numbers the switch codes 0 to 6 by record, before the defaults for the cut
  // count are applied to the same records.
  if (mode != 0)
    for (int i = 0; i < kCuts; ++i) m_oTrackParam[i].m_dwSwitchCode = DWORD(i);
  ApplyCutCountDefaults(m_oTrackParam, m_nCuts, mode, mode != 0, countChange ? TRUE : FALSE);
}

void CDlgCmdEditRepairePoint::FillRows() {
  if (SingleKeyRow()) {
    int cuts = m_nCuts;
    // The call gets the address of a copy of the count, and what it leaves there becomes m_nCuts.
    // ShowActiveRows must therefore run after FillRows. An empty key is passed as 0.
    FillListRow_DBKey(static_cast<DWORD>(std::atoi(m_strKey)), &cuts, m_listCut);
    m_nCuts = cuts;
    return;
  }
  for (int i = 0; i < kCuts; ++i) FillListRow_Short(i, m_oTrackParam[i], m_listCut);
}

void CDlgCmdEditRepairePoint::ShowActiveRows() {
  // The limit is the index of the last active row: 3 cuts give 2, so rows 0 to 2 are active.
  m_listCut.m_nActiveRowLimit = m_nCuts - 1;
  m_listCut.Invalidate(TRUE);
}

void CDlgCmdEditRepairePoint::OnChangeCuts() {
  // Set first, because ApplyPresets and ShowActiveRows both work from m_nCuts. Other machine types
  // keep their records, so their rows need no refill.
  m_nCuts = CutsOfEntry(m_cbCuts.GetCurSel());
  UpdateData(TRUE);
  if (MachineType() == 2) {
    ApplyPresets(true);
    for (int i = 0; i < kCuts; ++i) FillListRow_Short(i, m_oTrackParam[i], m_listCut);
  }
  ShowActiveRows();
}

void CDlgCmdEditRepairePoint::OnClickTable(NMHDR*, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  POSITION pos = m_listCut.GetFirstSelectedItemPosition();
  if (pos == nullptr) return;
  const int r = m_listCut.GetNextSelectedItem(pos);
  // Rows past the count do not open: with 3 cuts, row 3 is ignored. The single key row has no
  // record behind it to edit, and the INI switch can turn editing off between two clicks.
  if (r < 0 || r >= kCuts || r >= m_nCuts || SingleKeyRow() || QuorlanInt("IsMurselHf") != 0) return;
  CDlgCmdEditPathA3BitEdit dlg(297, PluginDialogSettings());
  // The editor works on a byte copy of the record, so Cancel leaves the original untouched; OK
  // copies the bytes back.
  std::memcpy(dlg.m_oTrackParam.Bytes(), m_oTrackParam[r].Bytes(), sizeof(CTrackParam));
  dlg.m_byShowIdle = 1;
  if (dlg.DoModal() == IDOK) std::memcpy(m_oTrackParam[r].Bytes(), dlg.m_oTrackParam.Bytes(), sizeof(CTrackParam));
  FillRows();
}

// Nothing is stored: the table is refreshed and the cut count applied again.
void CDlgCmdEditRepairePoint::OnToDatabase() {
  UpdateData(TRUE);
  if (!SingleKeyRow())
    for (int i = 0; i < kCuts; ++i) FillListRow_Short(i, m_oTrackParam[i], m_listCut);
  UpdateData(FALSE);
  OnChangeCuts();
}

void CDlgCmdEditRepairePoint::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_nCuts = CutsOfEntry(m_cbCuts.GetCurSel());
  // Compares each active cut with the one before it; equal offsets pass. Offsets 0.2, 0.1, 0.15
  // with 3 cuts stop at i = 2, show message 2 and leave the dialog open. With 1 cut nothing is
  // compared.
  for (int i = 1; i < m_nCuts && i < kCuts; ++i) {
    if (m_oTrackParam[i].m_doOffset > m_oTrackParam[i - 1].m_doOffset) {
      AfxMessageBox(g_pLangStrings->m_strPassOffsetInvalid[i]);
      return;
    }
  }
  EndDialog(IDOK);
}
