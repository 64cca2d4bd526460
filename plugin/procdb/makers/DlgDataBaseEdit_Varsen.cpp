// The dialog, its rows and the exchange with the opener; the database side is in
// DlgDataBaseEdit_VarsenLists.cpp.
#include "plugin/procdb/makers/DlgDataBaseEdit_Varsen.h"

#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/procdb/makers/ExpertLists.h"
#include "plugin/procdb/makers/HFWord.h"
#include "plugin/procdb/makers/VarsenTemplates.h"

// Both trees send the selection change and the plain click to the same handler, so clicking an
// item that is already selected still makes its list the active one. The row switches arrive as
// one id range; OnRowSwitch ignores ids that belong to no row. The first row has its own empty
// handler, so it can't be switched off.
BEGIN_MESSAGE_MAP(CDlgDataBaseEdit_Varsen_New, CDialog)
  ON_BN_CLICKED(1312, OnFirstRowSwitch)
  ON_CONTROL_RANGE(BN_CLICKED, 1315, 1330, OnRowSwitch)
  ON_CBN_SELCHANGE(kVarsenThicknessList, OnSelchangeThickness)
  ON_BN_CLICKED(244, OnBtnAdd)
  ON_BN_CLICKED(245, OnBtnUpdate)
  ON_BN_CLICKED(246, OnBtnDelete)
  ON_BN_CLICKED(1080, OnBtnQuery)
  ON_NOTIFY(TCN_SELCHANGE, 252, OnSelchangeTab)
  ON_NOTIFY(TVN_SELCHANGED, 344, OnSelchangedFactoryTree)
  ON_NOTIFY(NM_CLICK, 344, OnSelchangedFactoryTree)
  ON_NOTIFY(TVN_SELCHANGED, 346, OnSelchangedUserTree)
  ON_NOTIFY(NM_CLICK, 346, OnSelchangedUserTree)
END_MESSAGE_MAP()

CDlgDataBaseEdit_Varsen_New::CDlgDataBaseEdit_Varsen_New(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent) {
  RegisterVarsenTemplates();
}

// Text fields exchange their values, but the lists are only attached as controls. UpdateData(TRUE)
// therefore leaves m_nPulseWidth and the other code arrays as they were; RowCodes reads the lists
// when a row is stored. A code that needs the user's choice must go through RowCodes and not
// through the arrays.
void CDlgDataBaseEdit_Varsen_New::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, 354, m_nActiveDb);
  DDX_Text(pDX, 347, m_nProcessNo);
  DDX_Text(pDX, 351, m_doCompensation);
  DDX_Radio(pDX, 352, m_nIsNeiKong);
  DDX_Text(pDX, 356, m_doEfficiency);
  DDX_Text(pDX, 357, m_doRoughness);
  DDX_Control(pDX, kVarsenThicknessList, m_cbThickness);
  DDX_Control(pDX, kVarsenMaterialList, m_cbMaterial);
  for (int i = 0; i < 7; ++i) {
    const VarsenRowIds& r = kVarsenRows[i];
    DDX_Text(pDX, r.allowance, m_doAllowance[i]);
    DDX_Text(pDX, r.tracking, m_nTracking[i]);
    DDX_Text(pDX, r.speedLimit, m_doLimitSpeed[i]);
    DDX_Control(pDX, r.rowSwitch, m_chkRow[i]);
    DDX_Control(pDX, r.pulseWidth, m_cbPulseWidth[i]);
    DDX_Control(pDX, r.interval, m_cbInterval[i]);
    DDX_Control(pDX, r.peakCurrent, m_cbPeakCurrent[i]);
    DDX_Control(pDX, r.servo, m_cbServo[i]);
    DDX_Control(pDX, r.gapVoltage, m_cbGapVoltage[i]);
    DDX_Control(pDX, r.tension, m_cbTension[i]);
    DDX_Control(pDX, r.wireSpeed, m_cbWireSpeed[i]);
  }
  DDX_Control(pDX, 345, m_frameTree);
  DDX_Control(pDX, 344, m_treeFactory);
  DDX_Control(pDX, 346, m_treeUser);
  DDX_Control(pDX, 252, m_tab);
  DDX_Control(pDX, 245, m_btnUpdate);
  DDX_Control(pDX, 246, m_btnDelete);
}

BOOL CDlgDataBaseEdit_Varsen_New::OnInitDialog() {
  // Runs first because its data exchange attaches the list, tree and tab members; filling them
  // before that would reach no window.
  CDialog::OnInitDialog();
  m_strDatabaseFile = std::string(static_cast<LPCTSTR>(g_pLangStrings->m_strDataPath)) + "/Brennic_Varsen.qyt";
  // Must come before the lists are filled: row 0 sets the thickness class, and the pulse width,
  // interval and peak lists are built for that class.
  for (int i = 0; i < 7; ++i) CutToRow(i, m_aCutParam[i]);
  FillCombo_ThicknessClass(m_cbThickness);
  FillCombo_Material(m_cbMaterial);
  for (int i = 0; i < 7; ++i) {
    FillRowLists(i);
    FillCombo_Servo(m_cbServo[i]);
    FillCombo_GapVoltage(m_cbGapVoltage[i]);
    FillCombo_WireTension(m_cbTension[i]);
    FillCombo_WireSpeed(m_cbWireSpeed[i]);
  }
  // Selections can be set only once every list has its entries.
  SetAllLists();
  Enable_CutRows(m_nCutCount);
  // The base call above exchanged the fields before CutToRow had set them, so the rows are sent to
  // the screen a second time.
  UpdateData(FALSE);
  CRect rc;
  // The static control only marks a place. Both trees are moved onto its rectangle, and one of
  // them is visible at a time.
  m_frameTree.GetWindowRect(rc);
  ScreenToClient(rc);
  m_tab.InsertItem(0, g_pLangStrings->m_strFactoryDatabase);
  m_tab.InsertItem(1, g_pLangStrings->m_strUserDatabase);
  m_treeFactory.MoveWindow(rc);
  m_treeFactory.ShowWindow(SW_SHOW);
  m_treeUser.MoveWindow(rc);
  m_treeUser.ShowWindow(SW_HIDE);
  m_treeFactory.SetBkColor(RGB(128, 128, 0));
  LoadDatabase();
  FillTrees();
  // Agrees with what is shown at the start, the factory tab and the factory tree.
  m_nActiveDb = 1;
  return TRUE;
}

// A cut record into row i: the thickness class from the first cut only, the material from each
// cut in turn (the last one stays).
void CDlgDataBaseEdit_Varsen_New::CutToRow(int i, const CTrackParam& cut) {
  int thickness = 0, material = 0;
  Unpack_HFWord(thickness, m_nPulseWidth[i], m_nInterval[i], m_nPeakCurrent[i], m_nServo[i], m_nGapVoltage[i],
                m_nTension[i], material, cut.m_dwBM0, cut.m_dwBM1);
  if (i == 0) m_nThicknessClass = thickness;
  m_nMaterial = material;
  m_doAllowance[i] = cut.m_doOffset;
  m_nWireSpeed[i] = static_cast<int>(cut.m_dwSilkSpeed);
  m_nTracking[i] = static_cast<int>(cut.m_dwVFSpeed);
  m_doLimitSpeed[i] = cut.m_doLimitSpeed;
}

// Refills the three lists whose entries depend on the thickness class; the pulse width list
// depends on the row as well. Needed after each change of m_nThicknessClass and before a selection
// is set in these lists.
void CDlgDataBaseEdit_Varsen_New::FillRowLists(int i) {
  FillCombo_PulseWidth(m_cbPulseWidth[i], m_nThicknessClass, i);
  FillCombo_Interval(m_cbInterval[i], m_nThicknessClass);
  FillCombo_PeakCurrent(m_cbPeakCurrent[i], m_nThicknessClass);
}

// Selects the entries that belong to the member codes. It fills nothing, so the lists must already
// have been built for the current thickness class.
void CDlgDataBaseEdit_Varsen_New::SetAllLists() {
  SetCombo_ThicknessClass(m_cbThickness, m_nThicknessClass);
  SetCombo_Material(m_cbMaterial, m_nMaterial);
  for (int i = 0; i < 7; ++i) {
    SetCombo_PulseWidth(m_cbPulseWidth[i], m_nPulseWidth[i], m_nThicknessClass, i);
    SetCombo_Interval(m_cbInterval[i], m_nInterval[i], m_nThicknessClass);
    SetCombo_PeakCurrent(m_cbPeakCurrent[i], m_nPeakCurrent[i]);
    SetCombo_Servo(m_cbServo[i], m_nServo[i]);
    SetCombo_GapVoltage(m_cbGapVoltage[i], m_nGapVoltage[i]);
    SetCombo_WireTension(m_cbTension[i], m_nTension[i]);
    SetCombo_WireSpeed(m_cbWireSpeed[i], m_nWireSpeed[i]);
  }
}

void CDlgDataBaseEdit_Varsen_New::Enable_CutRows(int n) {
  if (n < 1) return;
  for (int i = 0; i < 7; ++i) {
    const VarsenRowIds& r = kVarsenRows[i];
    // The row's own switch is left out of this table on purpose: it has to stay usable for the row
    // to be turned on again.
    const int ids[] = {r.allowance, r.pulseWidth, r.interval, r.peakCurrent, r.servo,
                       r.gapVoltage, r.tension, r.wireSpeed, r.tracking, r.speedLimit};
    for (int id : ids)
      if (CWnd* p = GetDlgItem(id)) p->EnableWindow(i < n);
    // The check marks follow the count and not the click, so the rows that are on always form an
    // unbroken run from row 1.
    m_chkRow[i].SetCheck(i < n ? BST_CHECKED : BST_UNCHECKED);
  }
}

// A click sets the cut count and not just one row. With 5 cuts, clicking row 3 gives 2 cuts and
// turns rows 3 to 5 off; with 2 cuts, clicking row 6 gives 6 and turns rows 3 to 6 on. The loop
// starts at the second row, so the count can't fall below 1 here.
void CDlgDataBaseEdit_Varsen_New::OnRowSwitch(UINT nID) {
  for (int k = 1; k < 7; ++k) {
    if (kVarsenRows[k].rowSwitch != static_cast<int>(nID)) continue;
    const int row = k + 1;
    m_nCutCount = m_nCutCount >= row ? row - 1 : row;
    Enable_CutRows(m_nCutCount);
    return;
  }
}

void CDlgDataBaseEdit_Varsen_New::OnSelchangeThickness() {
  const int sel = m_cbThickness.GetCurSel();
  // Choosing the same class again must not clear the codes below.
  if (sel < 0 || sel == m_nThicknessClass) return;
  m_nThicknessClass = sel;
  for (int i = 0; i < 7; ++i) {
    FillRowLists(i);
    // The old codes were chosen from the former class's lists, so each row starts again at code 0.
    // Servo, gap voltage, tension and wire speed don't depend on the class and keep their
    // selection.
    m_nPulseWidth[i] = m_nInterval[i] = m_nPeakCurrent[i] = 0;
    SetCombo_PulseWidth(m_cbPulseWidth[i], 0, m_nThicknessClass, i);
    SetCombo_Interval(m_cbInterval[i], 0, m_nThicknessClass);
    SetCombo_PeakCurrent(m_cbPeakCurrent[i], 0);
  }
}

// Works on the members, so the caller must have run UpdateData(TRUE) before. Only the first
// m_nCutCount rows are checked, and the list codes are not looked at.
BOOL CDlgDataBaseEdit_Varsen_New::Validate_Rows() {
  const CLangStrings& t = *g_pLangStrings;
  const CGlobalParam& g = *g_pGlobalParam;
  const int n = m_nCutCount < 7 ? m_nCutCount : 7;
  // The allowance may stay equal or shrink from cut to cut, but not grow: 0.10, 0.05, 0.05 passes,
  // while 0.05, 0.06 stops at k = 1 with the message for that row.
  for (int k = 1; k < n; ++k) {
    if (m_doAllowance[k] > m_doAllowance[k - 1]) {
      AfxMessageBox(t.m_strPassOffsetInvalid[k], MB_OK);
      return FALSE;
    }
  }
  // Goes from the last row to the first, so with several bad rows the message names the highest
  // one. Within a row the order is allowance, tracking, speed limit, and the limits themselves are
  // allowed values.
  for (int i = n - 1; i >= 0; --i) {
    CString msg;
    if (m_doAllowance[i] < g.m_doRange_General_Min_Offset || m_doAllowance[i] > g.m_doRange_General_Max_Offset)
      msg.Format(t.m_strRangePassOffset, i + 1, g.m_doRange_General_Min_Offset, g.m_doRange_General_Max_Offset);
    else if (m_nTracking[i] < static_cast<int>(g.m_dwRange_General_Min_VFSpeed) ||
             m_nTracking[i] > static_cast<int>(g.m_dwRange_General_Max_VFSpeed))
      msg.Format(t.m_strRangePassTracking, i + 1, static_cast<int>(g.m_dwRange_General_Min_VFSpeed),
                 static_cast<int>(g.m_dwRange_General_Max_VFSpeed));
    else if (m_doLimitSpeed[i] < g.m_doRange_General_Min_MaxSpeed || m_doLimitSpeed[i] > g.m_doRange_General_Max_MaxSpeed)
      msg.Format(t.m_strRangePassSpeedLimit, i + 1, g.m_doRange_General_Min_MaxSpeed, g.m_doRange_General_Max_MaxSpeed);
    if (!msg.IsEmpty()) {
      AfxMessageBox(msg, MB_OK);
      return FALSE;
    }
  }
  return TRUE;
}

// The codes of row i as its lists show them, packed into the two generator words.
void CDlgDataBaseEdit_Varsen_New::RowCodes(int i, DWORD& word1, DWORD& word2) {
  // The member values are the starting values, and the lists are read into local copies, so
  // storing a row doesn't change the members.
  int thickness = m_nThicknessClass, material = m_nMaterial;
  GetCombo_Selection(thickness, m_cbThickness);
  GetCombo_Selection(material, m_cbMaterial);
  int pulse = m_nPulseWidth[i], interval = m_nInterval[i], peak = m_nPeakCurrent[i], servo = m_nServo[i],
      gap = m_nGapVoltage[i], tension = m_nTension[i];
  // These two readers also need the class, since their lists were built for it; the pulse width
  // needs the row too.
  GetCombo_PulseWidth(pulse, m_cbPulseWidth[i], thickness, i);
  GetCombo_Interval(interval, m_cbInterval[i], thickness);
  GetCombo_Selection(peak, m_cbPeakCurrent[i]);
  GetCombo_Selection(servo, m_cbServo[i]);
  GetCombo_Selection(gap, m_cbGapVoltage[i]);
  GetCombo_Selection(tension, m_cbTension[i]);
  Pack_HFWord(thickness, pulse, interval, peak, servo, gap, tension, material, word1, word2);
}

void CDlgDataBaseEdit_Varsen_New::RowToCut(int i, CTrackParam& cut) {
  cut.m_doOffset = m_doAllowance[i];
  DWORD w1 = 0, w2 = 0;
  RowCodes(i, w1, w2);
  cut.m_dwBM0 = w1;
  cut.m_dwBM1 = w2;
  int wire = m_nWireSpeed[i];
  // The wire speed is not part of the two generator words and goes into its own field of the cut.
  GetCombo_Selection(wire, m_cbWireSpeed[i]);
  cut.m_dwVFSpeed = static_cast<DWORD>(m_nTracking[i]);
  cut.m_doLimitSpeed = m_doLimitSpeed[i];
  cut.m_dwSilkSpeed = static_cast<DWORD>(wire);
}

void CDlgDataBaseEdit_Varsen_New::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (!Validate_Rows()) return;
  // All seven rows are written back, those switched off included; m_nCutCount tells the opener how
  // many are on.
  for (int i = 0; i < 7; ++i) RowToCut(i, m_aCutParam[i]);
  // Add, Update and Delete call no save of their own, so OK is where their changes go to the file.
  // When the file is protected nothing is written and the dialog still closes with OK.
  SaveDatabase();
  EndDialog(IDOK);
}
