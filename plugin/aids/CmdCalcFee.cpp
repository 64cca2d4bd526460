/*
 * Works out a machining fee by alternating between a modal dialog and picking in the drawing. The
 * dialog ends with a code that tells CCmdCalcFee::RunCommand to add paths, start the selection
 * afresh or stop; after picking, a new dialog opens on the same list. Height and price pass from
 * one dialog to the next through g_pGlobalParam, while the length is summed again from the list.
 * Paths in the list stay open for read and highlighted until ReleasePaths.
 */
#include "plugin/aids/CmdCalcFee.h"

#include "platform/cad/ed/ed.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/path/AcDbPath.h"

IMPLEMENT_DYNAMIC(CDlgCmdCalcFee, CDialog)

BEGIN_MESSAGE_MAP(CDlgCmdCalcFee, CDialog)
  ON_EN_CHANGE(389, UpdateResult)
  ON_EN_CHANGE(390, UpdateResult)
  ON_EN_CHANGE(219, UpdateResult)
  ON_BN_CLICKED(388, OnSelect)
  ON_BN_CLICKED(3, OnReselect)
  ON_COMMAND(IDCANCEL, OnExit)
END_MESSAGE_MAP()

CDlgCmdCalcFee::CDlgCmdCalcFee(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent),
      m_doHeight(g_pGlobalParam->m_doCalcFeeHeight),
      m_doMoneyPerMM2(g_pGlobalParam->m_doCalcFeeMoneyPerMM2) {
  // The template must exist before DoModal; the lookup keeps later dialogs from registering it
  // again.
  if (kes::ui::FindDialogTemplate(nIDTemplate) == nullptr) RegisterDlgTemplates_CalcFee();
}

void CDlgCmdCalcFee::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 389, m_doHeight);
  DDX_Text(pDX, 390, m_doMoneyPerMM2);
  DDX_Text(pDX, 219, m_doLength);
  // Area and fee are results: shown, never read back (a product beyond the doubles shows "inf").
  if (!pDX->m_bSaveAndValidate) {
    DDX_Text(pDX, 221, m_doArea);
    DDX_Text(pDX, 222, m_doFee);
  }
  DDX_Control(pDX, 389, m_editHeight);
  DDX_Control(pDX, 390, m_editMoneyPerMM2);
  DDX_Control(pDX, 219, m_editLength);
  DDX_Control(pDX, 221, m_editArea);
  DDX_Control(pDX, 222, m_editFee);
}

BOOL CDlgCmdCalcFee::OnInitDialog() {
  CDialog::OnInitDialog();
  // The length restarts from the list each time, so one typed into the previous dialog is not
  // kept.
  m_doLength = 0;
  if (m_pPathList != nullptr) {
    POSITION pos = m_pPathList->GetHeadPosition();
    while (pos) m_doLength += m_pPathList->GetNext(pos)->GetContourLength();
  }
  // The fields must show the new sum first, because UpdateResult reads the length back from its
  // field.
  UpdateData(FALSE);
  UpdateResult();
  return TRUE;
}

void CDlgCmdCalcFee::UpdateResult() {
  // While the user types, a field that holds no number yet keeps its member as it is; the
  // buttons say so.
  const struct {
    int id;
    double* member;
  } fields[] = {{389, &m_doHeight}, {390, &m_doMoneyPerMM2}, {219, &m_doLength}};
  for (const auto& f : fields) {
    CString text;
    GetDlgItemText(f.id, text);
    double value = 0.0;
    if (kes::ui::ParseDdxFloat(text, value)) *f.member = value;
  }
  // A length of 100 mm and a height of 40 mm give 4000 mm²; at 0.01 per mm² the fee is 40.
  m_doArea = m_doLength * m_doHeight;
  m_doFee = m_doArea * m_doMoneyPerMM2;
  CString strValue;
  strValue.Format("%f", m_doArea);
  m_editArea.SetWindowText(strValue);
  strValue.Format("%f", m_doFee);
  m_editFee.SetWindowText(strValue);
}

void CDlgCmdCalcFee::StoreSettingsAndEnd(int nResult) {
  // Select and Reselect read the fields and stay open at one that holds no number; Exit always
  // ends, storing the values the fields last held.
  if (nResult != IDCANCEL && !UpdateData(TRUE)) return;
  // The next dialog's constructor takes its starting height and price from here.
  g_pGlobalParam->m_doCalcFeeHeight = m_doHeight;
  g_pGlobalParam->m_doCalcFeeMoneyPerMM2 = m_doMoneyPerMM2;
  g_pGlobalParam->Save();
  EndDialog(nResult);
}

// The button ids double as DoModal results, so they must match the values tested in RunCommand.
void CDlgCmdCalcFee::OnSelect() { StoreSettingsAndEnd(388); }
void CDlgCmdCalcFee::OnReselect() { StoreSettingsAndEnd(3); }
void CDlgCmdCalcFee::OnExit() { StoreSettingsAndEnd(IDCANCEL); }

CCmdCalcFee::CCmdCalcFee() : m_listPaths(10) {}

CCmdCalcFee::~CCmdCalcFee() { ReleasePaths(); }

void CCmdCalcFee::RunCommand() {
  const DWORD lang = g_pGlobalParam->m_dwLanguageID;
  const UINT nTemplate = (lang == 2 || lang == 3 || lang == 4) ? 321 : 294;
  for (;;) {
    CDlgCmdCalcFee dlg(nTemplate);
    dlg.m_pPathList = &m_listPaths;
    const INT_PTR result = dlg.DoModal();
    if (result == 388) {
      PickPaths();
    } else if (result == 3) {
      ReleasePaths();
      PickPaths();
    } else {
      return;
    }
  }
}

bool CCmdCalcFee::PickPaths() {
  resbuf* filter = acutBuildList(RTDXF0, "VOSKPATH", 0);
  for (;;) {
    acutPrintf(_T("%s"), (LPCTSTR)g_pLangStrings->m_strPromptSelectPathToModify3);
    ads_name ss;
    // ":S" ends the selection after a single pick, so each round handles one path.
    const int rc = acedSSGet(":S", nullptr, nullptr, filter, ss);
    if (rc == RTCAN) {
      acedSSFree(ss);
      break;
    }
    if (rc == RTERROR) break;
    if (rc == RTNORM) {
      ads_name ent;
      AcDbObjectId id;
      // The result of AddPath is ignored: a duplicate simply leads to the next prompt.
      if (acedSSName(ss, 0, ent) == RTNORM && acdbGetObjectId(id, ent) == Acad::eOk) AddPath(id);
    }
    acedSSFree(ss);
  }
  acutRelRb(filter);
  return false;
}

bool CCmdCalcFee::AddPath(AcDbObjectId id) {
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk || ent == nullptr) return false;
  // An exact class match, which also turns away classes derived from CAcDbPath.
  if (ent->isA() != CAcDbPath::desc()) {
    ent->close();
    return false;
  }
  ent->highlight();
  CAcDbPath* path = static_cast<CAcDbPath*>(ent);
  POSITION pos = m_listPaths.GetHeadPosition();
  while (pos)
    if (m_listPaths.GetNext(pos)->objectId() == id) {
      // Balances only the open made in this call; the list's earlier open of the same path stays
      // in force.
      ent->close();
      return false;
    }
  // The path is deliberately not closed: the list's pointer is usable only while the object is
  // open.
  m_listPaths.AddTail(path);
  return true;
}

void CCmdCalcFee::ReleasePaths() {
  while (!m_listPaths.IsEmpty()) {
    CAcDbPath* path = m_listPaths.RemoveHead();
    // Unhighlighting comes before close, after which the pointer must not be used.
    path->unhighlight();
    path->close();
  }
}
