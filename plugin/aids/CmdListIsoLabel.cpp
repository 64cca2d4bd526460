/*
 * Finds the program line being cut by turning a card's machine position into a drawing point. The
 * dialog polls the shared position blocks of the cards and hands over the chosen card's X and Y.
 * The command then asks for the start point, adds the position to it and prints the label stored
 * in the extended data of each curve close to the sum. The dialog must be accepted before the
 * point is picked, and a cancel at either step ends the command.
 */
#include "plugin/aids/CmdListIsoLabel.h"

#include <cstdint>
#include <cstring>

#include "common/cards/MemShare.h"
#include "platform/cad/ed/ed.h"
#include "plugin/aids/IsoImport.h"
#include "plugin/core/LangStrings.h"
#include "plugin/core/LangTemplate.h"
#include "plugin/path/CustomEntity.h"

namespace {
constexpr UINT_PTR kRefreshTimer = 1;
constexpr UINT kRefreshMs = 100;
// Distance in drawing units, used both from the point to the curve and from an extended curve's
// nearest point to the curve's ends.
constexpr double kReach = 0.5;

// Control ids of one row; the row's index is also the card number given to CMemShare::Open.
struct CardRow {
  int radio, x, y, status;
};
// Controls of each card's row; the radio buttons form one group in this order.
constexpr CardRow kRows[CDlgListIsoLabel::kCards] = {
    {349, 1039, 1038, 356}, {350, 1041, 1040, 361}, {351, 1043, 1042, 362}, {239, 1045, 1044, 363},
    {352, 1047, 1046, 364}, {353, 1049, 1048, 365}, {354, 1051, 1050, 366},
};
}  // namespace

IMPLEMENT_DYNAMIC(CDlgListIsoLabel, CDialog)
BEGIN_MESSAGE_MAP(CDlgListIsoLabel, CDialog)
  ON_WM_TIMER()
  ON_BN_CLICKED(358, OnRealTime)
END_MESSAGE_MAP()

CDlgListIsoLabel::CDlgListIsoLabel(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {
  if (kes::ui::FindDialogTemplate(nIDTemplate) == nullptr) RegisterDlgTemplates_ListIsoLabel();
}

void CDlgListIsoLabel::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // m_nCard is the button's place in the group, not its id: 349 gives 0 and 239 gives 3.
  DDX_Radio(pDX, kRows[0].radio, m_nCard);
  for (int n = 0; n < kCards; ++n) {
    DDX_Text(pDX, kRows[n].x, m_doX[n]);
    DDX_Text(pDX, kRows[n].y, m_doY[n]);
    DDX_Control(pDX, kRows[n].status, m_stStatus[n]);
  }
  DDX_Check(pDX, 358, m_bRealTime);
}

BOOL CDlgListIsoLabel::OnInitDialog() {
  CDialog::OnInitDialog();
  RefreshPositions();
  UpdateData(FALSE);
  // The timer runs for as long as the dialog is open; OnTimer skips the refresh while the check
  // box is off.
  SetTimer(kRefreshTimer, kRefreshMs, nullptr);
  return TRUE;
}

void CDlgListIsoLabel::RefreshPositions() {
  const CLangStrings& L = *g_pLangStrings;
  for (int n = 0; n < kCards; ++n) {
    CMemShare block;
    // The text assumes the block cannot be opened. A card that cannot be read keeps its previous
    // coordinates, and only its status changes.
    const CString* text = &L.m_strCardNotRunning;
    if (block.Open(n)) {
      int32_t xyuv[4];
      if (block.Read(xyuv, sizeof xyuv) == static_cast<int>(sizeof xyuv)) {
        // The block counts in thousandths, so 12345 becomes 12.345. Four values must arrive for
        // the read to count, though only the first two are used.
        m_doX[n] = xyuv[0] * 0.001;
        m_doY[n] = xyuv[1] * 0.001;
        text = &L.m_strCardNormal;
      } else {
        text = &L.m_strCardNoCoordinate;
      }
      block.Close();
    }
    if (m_stStatus[n].GetSafeHwnd()) m_stStatus[n].SetWindowText(*text);
  }
}

void CDlgListIsoLabel::OnTimer(UINT_PTR nIDEvent) {
  if (m_bRealTime) {
    RefreshPositions();
    UpdateData(FALSE);
  }
  CDialog::OnTimer(nIDEvent);
}

void CDlgListIsoLabel::OnRealTime() { UpdateData(TRUE); }

void CDlgListIsoLabel::OnOK() {
  // Takes the coordinates from the fields, so values typed by hand count as well.
  if (!UpdateData(TRUE)) return;
  // DDX_Radio gives -1 when no button is chosen, which would index before the arrays.
  if (m_nCard < 0 || m_nCard >= kCards) return;
  m_doSelX = m_doX[m_nCard];
  m_doSelY = m_doY[m_nCard];
  EndDialog(IDOK);
}

void CCmdListIsoLabel::RunCommand() {
  acutPrintf("\n");
  CDlgListIsoLabel dlg(ChooseTemplate(221, 258, 290));
  if (dlg.DoModal() != IDOK) return;
  m_doPosX = dlg.m_doSelX;
  m_doPosY = dlg.m_doSelY;
  if (!PickStartPoint()) return;
  // A start point of (10, 20) and a position of (1.5, -2) give (11.5, 18).
  const AcGePoint3d wire(m_ptWorkStart.x + m_doPosX, m_ptWorkStart.y + m_doPosY, 0.0);
  if (!FindLabelsAt(wire)) acutPrintf("%s", (LPCTSTR)g_pLangStrings->m_strNoValidEntityAtPoint);
}

bool CCmdListIsoLabel::PickStartPoint() {
  ads_point pt;
  for (;;) {
    const int rc = acedGetPoint(nullptr, "", pt);
    if (rc == RTNORM) break;
    if (rc == RTCAN || rc == RTERROR) return false;
  }
  double x = pt[0], y = pt[1];
  // acedGetPoint answers in the current UCS, while the curves are compared in world coordinates.
  AddUcsOriginToPoint(x, y);
  m_ptWorkStart.set(x, y, 0.0);
  return true;
}

bool CCmdListIsoLabel::FindLabelsAt(const AcGePoint3d& point) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTable* table = nullptr;
  if (db == nullptr || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return false;
  AcDbBlockTableRecord* space = nullptr;
  if (table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForRead) != Acad::eOk) {
    table->close();
    return false;
  }
  bool found = false;
  AcDbBlockTableRecordIterator* it = nullptr;
  space->newIterator(it);
  for (; it && !it->done(); it->step()) {
    AcDbEntity* ent = nullptr;
    if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk || ent == nullptr) continue;
    const AcDbCurve* curve = AcDbCurve::cast(ent);
    if (curve == nullptr) {
      ent->close();
      continue;
    }
    AcGePoint3d start, end, q;
    curve->getStartPoint(start);
    curve->getEndPoint(end);
    // The curve itself is tried first; its extension is consulted only when that call fails.
    bool near = curve->getClosestPointTo(point, q, false) == Acad::eOk;
    if (!near) {
      // The extended curve only counts near one of the curve's ends.
      near = curve->getClosestPointTo(point, q, true) == Acad::eOk &&
             (q.distanceTo(start) <= kReach || q.distanceTo(end) <= kReach);
    }
    if (near && point.distanceTo(q) < kReach) {
      // A curve without a label still counts as found, so the caller's message about no entity
      // appears only when no curve is near.
      if (!ShowLabel(curve)) acutPrintf("%s", (LPCTSTR)g_pLangStrings->m_strNoCodeInfo);
      found = true;
    }
    ent->close();
  }
  delete it;
  space->close();
  table->close();
  return found;
}

bool CCmdListIsoLabel::ShowLabel(const AcDbCurve* curve) {
  resbuf* data = curve->xData(kIsoLabelApp);
  if (data == nullptr) return false;
  // The first item of the chain is the application name, so the label is the one after it.
  const resbuf* item = data->rbnext;
  const bool shown = item != nullptr && item->restype == AcDb::kDxfXTextString && item->resval.rstring != nullptr;
  if (shown) acutPrintf("%s\n", item->resval.rstring);
  // xData hands the chain to the caller, so it is released only after the label has been printed.
  acutRelRb(data);
  return shown;
}
