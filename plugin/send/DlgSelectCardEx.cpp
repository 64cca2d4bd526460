/*
 * Implements two dialogs and the helpers that load, save and free the taper record lists they own.
 * The send-target dialog borrows the card-button refresh and the file choice from the plain card
 * dialog, loads its records on opening and writes them back when a card is chosen. The parameter
 * dialog copies the last record into its fields, unlocks them on request and copies them back on
 * OK. Each list owns its records through raw pointers, and m_pTaperParam points into that list, so
 * it must not outlive the record there.
 */
#include "plugin/send/DlgSelectCardEx.h"

#include "plugin/core/GlobalParam.h"
#include "plugin/path/AcDbPath.h"

namespace {

constexpr UINT_PTR kRefreshTimer = 1;
constexpr UINT kRefreshMs = 100;
constexpr const char* kSection = "CDlgSelectCardEx";
constexpr const char* kSectionSetParam = "CDlgSelectCardEx_SetParam";

// The position of each text is the value kept in m_nMachineType (0 or 1), so reordering them would
// change what saved records mean.
const char* const kMachineTypes[] = {"[小托板]:下导轮不动,上导轮只平行移动", "[大摇摆]:下导轮绕X轴转动,上导轮摆动"};

void WriteInt(LPCTSTR section, LPCTSTR key, int value) {
  CString text;
  text.Format("%d", value);
  WritePrivateProfileString(section, key, text, GetVoskArxIniPath());
}

}  // namespace

// Appends to the list without clearing it first. A missing, zero or negative count reads nothing.
void LoadTaperParams(LPCTSTR section, TaperParamList& list) {
  const CString ini = GetVoskArxIniPath();
  const int count = static_cast<int>(GetPrivateProfileInt(section, "Num_TaperNum", 0, ini));
  for (int i = 0; i < count; ++i) {
    CString key;
    key.Format("CNode_TaperParam_%d", i);
    CNode_TaperParam* record = new CNode_TaperParam;
    // The profile call refuses data whose stored length or checksum does not match. The size of
    // CNode_TaperParam is therefore part of the file format: records saved with another size are
    // dropped, not read in part.
    if (GetPrivateProfileStruct(section, key, record, sizeof(CNode_TaperParam), ini))
      list.AddTail(record);
    else
      delete record;
  }
}

// Keys follow the position in the list, not the key a record was loaded from. If record 1 of three
// could not be read, the old records 0 and 2 are saved as 0 and 1 with a count of 2.
void SaveTaperParams(LPCTSTR section, const TaperParamList& list) {
  const CString ini = GetVoskArxIniPath();
  WriteInt(section, "Num_TaperNum", static_cast<int>(list.GetCount()));
  int i = 0;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr; ++i) {
    CString key;
    key.Format("CNode_TaperParam_%d", i);
    WritePrivateProfileStruct(section, key, list.GetNext(pos), sizeof(CNode_TaperParam), ini);
  }
}

// Leaves the list empty, so a second call does nothing; a pointer to a record kept elsewhere, such
// as m_pTaperParam, dangles afterwards.
void FreeTaperParams(TaperParamList& list) {
  while (!list.IsEmpty()) delete list.RemoveHead();
}

// ---- the send-target dialog ----

BEGIN_MESSAGE_MAP(CDlgSelectCardEx, CDialog)
  ON_WM_TIMER()
  ON_CONTROL_RANGE(BN_CLICKED, IDC_CARD1, IDC_CARD1 + 5, OnCard)
  ON_BN_CLICKED(IDC_CARD_DEMO, OnCardDemo)
  ON_BN_CLICKED(IDC_EDIT_CARD_NAME, OnEditCardName)
  ON_BN_CLICKED(IDC_SAVE_TSK, OnSaveTsk)
  ON_BN_CLICKED(IDC_SAVE_3B, OnSave3B)
  ON_BN_CLICKED(IDC_SET_ORDER, OnSetOrder)
END_MESSAGE_MAP()

CDlgSelectCardEx::CDlgSelectCardEx(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent),
      m_nCard(-1),
      m_bMode(0),
      m_bNoPauseAtTiaoBu(0),
      m_bSetOrder(0),
      m_pTaperParam(nullptr) {
  RegisterSelectCardExTemplates();
}

CDlgSelectCardEx::~CDlgSelectCardEx() { FreeTaperParams(m_listTaperParam); }

void CDlgSelectCardEx::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // All seven buttons must exist in the template, even those that are never shown, because binding
  // a missing control fails the exchange.
  for (int i = 0; i < 7; ++i) DDX_Control(pDX, CDlgSelectCard::ButtonIdOf(i), m_btnCard[i]);
  DDX_Check(pDX, IDC_MERGE, m_bMode);
  DDX_Check(pDX, IDC_NO_PAUSE, m_bNoPauseAtTiaoBu);
  DDX_Control(pDX, IDC_SET_ORDER, m_chkSetOrder);
}

BOOL CDlgSelectCardEx::OnInitDialog() {
  CDialog::OnInitDialog();
  RefreshCardButtons(this);
  SetTimer(kRefreshTimer, kRefreshMs, nullptr);
  LoadTaperParams(kSection, m_listTaperParam);
  m_bMode = 0;
  m_bNoPauseAtTiaoBu = 0;
  // Guarantees at least one record, which GetTail below needs: it must not be called on an empty
  // list.
  if (m_listTaperParam.IsEmpty()) m_listTaperParam.AddTail(new CNode_TaperParam);
  m_pTaperParam = m_listTaperParam.GetTail();
  UpdateData(FALSE);
  // m_bSetOrder is not part of DoDataExchange, so its tick is set by hand. Unlike the two options
  // above it is not reset, so a value set before opening shows here.
  m_chkSetOrder.SetCheck(m_bSetOrder ? BST_CHECKED : BST_UNCHECKED);
  // The template places other buttons on the same spots as cards 4 to 6. The periodic refresh only
  // renames and enables buttons, so these stay hidden.
  for (int n = 4; n <= 6; ++n) m_btnCard[n].ShowWindow(SW_HIDE);
  return TRUE;
}

void CDlgSelectCardEx::OnTimer(UINT_PTR nIDEvent) {
  RefreshCardButtons(this);
  CDialog::OnTimer(nIDEvent);
}

void CDlgSelectCardEx::ReadOptions() {
  // An exchange object built by hand reads just the two option boxes, without running the whole
  // DoDataExchange.
  CDataExchange dx(this, TRUE);
  DDX_Check(&dx, IDC_MERGE, m_bMode);
  DDX_Check(&dx, IDC_NO_PAUSE, m_bNoPauseAtTiaoBu);
}

void CDlgSelectCardEx::ChooseCard(int n) {
  ReadOptions();
  m_nCard = n;
  WriteInt(kSection, "m_bMode", m_bMode);
  WriteInt(kSection, "m_bNoPauseAtTiaoBu", m_bNoPauseAtTiaoBu);
  // The options and the records are written only on this path; ChooseFile closes without touching
  // the INI file.
  SaveTaperParams(kSection, m_listTaperParam);
  EndDialog(IDOK);
}

void CDlgSelectCardEx::ChooseFile(int n, LPCTSTR filter, LPCTSTR ext) {
  ReadOptions();
  if (!ChooseOutputFile(this, filter, ext, m_strFile, m_strFolder)) return;
  m_nCard = n;
  EndDialog(IDOK);
}

void CDlgSelectCardEx::OnSetOrder() {
  // The box does not toggle by itself, so the flag is flipped here and the tick then follows it.
  m_bSetOrder = m_bSetOrder ? 0 : 1;
  m_chkSetOrder.SetCheck(m_bSetOrder ? BST_CHECKED : BST_UNCHECKED);
}

void CDlgSelectCardEx::OnEditCardName() {
  CDlgCardName dlg(g_pGlobalParam->m_dwLanguageID == 2 ? IDD_CARD_NAME_EN : IDD_CARD_NAME_CN, this);
  dlg.DoModal();
  RefreshCardButtons(this);
}

// ---- the taper parameter dialog ----

BEGIN_MESSAGE_MAP(CDlgSelectCardEx_SetParam, CDialog)
  ON_BN_CLICKED(IDC_TAPER_EDIT, OnEdit)
  ON_CBN_SELCHANGE(IDC_TAPER_MACHINE, OnSelChangeMachineType)
END_MESSAGE_MAP()

CDlgSelectCardEx_SetParam::CDlgSelectCardEx_SetParam(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent),
      m_pTaperParam(nullptr),
      m_bEdit(0),
      m_nMachineType(0),
      m_doH1(300.0),
      m_doH2(70.0),
      m_doR1(15.5) {
  RegisterSelectCardExTemplates();
}

CDlgSelectCardEx_SetParam::~CDlgSelectCardEx_SetParam() { FreeTaperParams(m_listTaperParam); }

void CDlgSelectCardEx_SetParam::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TAPER_EDIT, m_chkEdit);
  DDX_Control(pDX, IDC_TAPER_MACHINE, m_cbMachineType);
  DDX_Text(pDX, IDC_TAPER_H1, m_doH1);
  // Each range check has to come straight after the exchange of its own field, because a failed
  // check puts the focus on the control exchanged last. The limits themselves are allowed.
  DDV_MinMaxDouble(pDX, m_doH1, 0.0, 2000.0);
  DDX_Text(pDX, IDC_TAPER_H2, m_doH2);
  DDV_MinMaxDouble(pDX, m_doH2, 0.0, 500.0);
  DDX_Text(pDX, IDC_TAPER_R1, m_doR1);
  DDV_MinMaxDouble(pDX, m_doR1, 0.0, 50.0);
}

BOOL CDlgSelectCardEx_SetParam::OnInitDialog() {
  CDialog::OnInitDialog();
  LoadTaperParams(kSectionSetParam, m_listTaperParam);
  // With nothing stored, the constructor defaults (300, 70 and 15.5) become the first record;
  // otherwise the last stored record replaces them.
  if (m_listTaperParam.IsEmpty()) {
    m_pTaperParam = new CNode_TaperParam;
    m_pTaperParam->m_nMachineType = m_nMachineType;
    m_pTaperParam->m_doH1 = m_doH1;
    m_pTaperParam->m_doH2 = m_doH2;
    m_pTaperParam->m_doR = m_doR1;
    m_listTaperParam.AddTail(m_pTaperParam);
  } else {
    m_pTaperParam = m_listTaperParam.GetTail();
    m_nMachineType = m_pTaperParam->m_nMachineType;
    m_doH1 = m_pTaperParam->m_doH1;
    m_doH2 = m_pTaperParam->m_doH2;
    m_doR1 = m_pTaperParam->m_doR;
  }
  UpdateData(FALSE);
  m_cbMachineType.ResetContent();
  for (const char* item : kMachineTypes) m_cbMachineType.AddString(item);
  // A stored type other than 0 or 1 shows no selection, but m_nMachineType keeps it until the user
  // picks an entry.
  m_cbMachineType.SetCurSel(m_nMachineType == 0 || m_nMachineType == 1 ? m_nMachineType : -1);
  EnableValues();
  return TRUE;
}

// Locks or unlocks the four value controls to match m_bEdit; it must run after every change of
// that flag.
void CDlgSelectCardEx_SetParam::EnableValues() {
  const BOOL enable = m_bEdit ? TRUE : FALSE;
  for (int id : {IDC_TAPER_MACHINE, IDC_TAPER_H1, IDC_TAPER_H2, IDC_TAPER_R1})
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

void CDlgSelectCardEx_SetParam::OnEdit() {
  m_bEdit = m_bEdit ? 0 : 1;
  EnableValues();
}

void CDlgSelectCardEx_SetParam::OnSelChangeMachineType() {
  UpdateData(TRUE);
  // The exchange binds the combo box but not its selection, so the index is fetched here and OnOK
  // relies on it.
  m_nMachineType = m_cbMachineType.GetCurSel();
}

void CDlgSelectCardEx_SetParam::OnOK() {
  // A field that fails its check keeps the dialog open, with the record and the INI file
  // untouched.
  if (!UpdateData(TRUE)) return;
  m_pTaperParam->m_nMachineType = m_nMachineType;
  m_pTaperParam->m_doH1 = m_doH1;
  m_pTaperParam->m_doH2 = m_doH2;
  m_pTaperParam->m_doR = m_doR1;
  SaveTaperParams(kSectionSetParam, m_listTaperParam);
  EndDialog(IDOK);
}
