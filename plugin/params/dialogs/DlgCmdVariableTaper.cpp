/*
 * Walks the elements of a contour and sets the taper of each, as one angle or as a start and an
 * end angle. The caller hands over records and context before opening; OnInitDialog shows the
 * record at m_posCurrent through FreshStatus and starts the timer. Move stores the edits with
 * Apply, then shows the neighbouring record; OK stores them as well. Apply writes straight into
 * the caller's records, so Cancel does not take back what an earlier move stored. Highlight and
 * labels are painted directly on the drawing view through one device context held for the dialog's
 * life.
 */
#include "plugin/params/dialogs/DlgCmdVariableTaper.h"

#include <cmath>

#include "platform/cad/ed/HostWindows.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeLine2d.h"

namespace {

constexpr UINT_PTR kOverlayTimer = 1;
constexpr UINT kOverlayMs = 50;
// Above this angle Apply offers to change a small-taper path (m_nLargeTaper 0) to the large kind;
// exactly 15 still passes, as the test is strictly greater.
constexpr double kSmallTaperLimit = 15.0;  // degrees
// Tolerance in degrees: 3.0 and 3.0005 count as the same taper, 3.0 and 3.002 do not.
constexpr double kSameAngle = 0.001;
constexpr const char* kTitle = "----------Brennic 变锥----------";

enum : int {
  IDC_SAME = 213,
  IDC_DIFFERENT = 214,
  IDC_SCOPE_ALL = 212,
  IDC_SCOPE_LIKE = 537,
  IDC_TAPER = 538,
  IDC_TAPER_START = 539,
  IDC_TAPER_END = 540,
  IDC_INFO = 541,
  IDC_PREVIOUS = 542,
  IDC_NEXT = 543,
  IDC_LABEL_START = 545,
  IDC_LABEL_END = 546,
  IDC_LABEL_LEAD = 547,
  IDC_LABEL_TAPER = 548,
};

double Degrees(double radians) { return radians * 180.0 / M_PI; }

// The pixel holds only for the current zoom and pan, so callers convert at each draw instead of
// keeping it.
CPoint ToPixel(double x, double y) {
  const ads_point world = {x, y, 0.0};
  CPoint pixel(0, 0);
  acedCoordFromWorldToPixel(0, world, pixel);
  return pixel;
}

// Compares the angles alone; callers compare m_bSameTaper separately. Apply keeps all three angles
// filled in both modes, so the ones a mode does not use still compare sensibly in the records it
// wrote.
bool SameAngles(const VTaperNode& a, const VTaperNode& b) {
  return std::fabs(a.m_doTaper - b.m_doTaper) <= kSameAngle &&
         std::fabs(a.m_doTaperStart - b.m_doTaperStart) <= kSameAngle &&
         std::fabs(a.m_doTaperEnd - b.m_doTaperEnd) <= kSameAngle;
}

// Leaves m_pEnt alone, so a record stays tied to its own element when it takes over another's
// angles.
void CopyAngles(VTaperNode& to, const VTaperNode& from) {
  to.m_bSameTaper = from.m_bSameTaper;
  to.m_doTaper = from.m_doTaper;
  to.m_doTaperStart = from.m_doTaperStart;
  to.m_doTaperEnd = from.m_doTaperEnd;
}

// A Windows multiline edit breaks lines at CR LF; a bare line feed would not do.
void AppendLine(CString& text, const CString& line) { text += line + "\r\n"; }

// The arguments pass through C variable arguments, so their types must match the format exactly:
// an int given for %f is not converted.
template <typename... Args>
CString Formatted(LPCTSTR format, Args... args) {
  CString s;
  s.Format(format, args...);
  return s;
}

}  // namespace

IMPLEMENT_DYNAMIC(CDlgCmdVariableTaper, CDialog)

BEGIN_MESSAGE_MAP(CDlgCmdVariableTaper, CDialog)
  ON_WM_TIMER()
  ON_BN_CLICKED(IDC_SAME, OnSame)
  ON_BN_CLICKED(IDC_DIFFERENT, OnDifferent)
  ON_BN_CLICKED(IDC_SCOPE_LIKE, OnScopeLike)
  ON_BN_CLICKED(IDC_SCOPE_ALL, OnScopeAll)
  ON_BN_CLICKED(IDC_PREVIOUS, OnPrevious)
  ON_BN_CLICKED(IDC_NEXT, OnNext)
END_MESSAGE_MAP()

CDlgCmdVariableTaper::CDlgCmdVariableTaper(CWnd* pParent) : CDlgCmdVariableTaper(IDD_VARIABLE_TAPER, pParent) {}

CDlgCmdVariableTaper::CDlgCmdVariableTaper(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent),
      m_bSameTaper(true),
      m_bLeadScope(true),
      m_doTaper(0.0),
      m_doTaperStart(0.0),
      m_doTaperEnd(0.0),
      m_strInfo(kTitle),
      m_pNodes(nullptr),
      m_nCompanion(0),
      m_bClosed(true),
      m_nLargeTaper(0),
      m_posCurrent(nullptr),
      m_pLeadIn(nullptr),
      m_pLeadOut(nullptr),
      m_pCurEnt(nullptr),
      m_pView(acedGetAcadDwgView()),
      m_pViewDC(nullptr),
      m_nPosX(100),
      m_nPosY(100) {
  // The base class has received only the template's id, so registering here is early enough as
  // long as it precedes the opening of the dialog.
  RegisterVariableTaperTemplate();
  // Held until the destructor releases it. Without a view window it stays null, and DrawHighlight
  // and DrawOverlay then return at once.
  if (m_pView != nullptr && m_pView->GetSafeHwnd() != nullptr) m_pViewDC = m_pView->GetDC();
}

// Closing erases the overlay and gives the view's drawing context back.
CDlgCmdVariableTaper::~CDlgCmdVariableTaper() {
  if (m_pView != nullptr && m_pView->GetSafeHwnd() != nullptr) {
    m_pView->Invalidate(TRUE);
    if (m_pViewDC != nullptr) m_pView->ReleaseDC(m_pViewDC);
  }
}

// Keeps the pointer, not a copy: the list must outlive the dialog. The companion value is only
// tested for being non-zero, in OnInitDialog.
void CDlgCmdVariableTaper::SetTaperNodes(VTaperNodeList* nodes, INT companion) {
  m_pNodes = nodes;
  m_nCompanion = companion;
}

// The kind and the position are copied despite the references, so a change to the large kind in
// Apply shows in m_nLargeTaper and not in the caller's variable.
void CDlgCmdVariableTaper::SetPathContext(bool closed, const INT& largeTaper, const POSITION& current,
                                          CGeEnt2d* leadIn, CGeEnt2d* leadOut) {
  m_bClosed = closed;
  m_nLargeTaper = largeTaper;
  m_posCurrent = current;
  m_pLeadIn = leadIn;
  m_pLeadOut = leadOut;
}

// Hidden angle edits are exchanged too, so after reading the controls Apply recomputes the angles
// that the chosen mode does not use.
void CDlgCmdVariableTaper::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_TAPER, m_doTaper);
  DDX_Text(pDX, IDC_TAPER_START, m_doTaperStart);
  DDX_Text(pDX, IDC_TAPER_END, m_doTaperEnd);
  DDX_Text(pDX, IDC_INFO, m_strInfo);
}

BOOL CDlgCmdVariableTaper::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_pView != nullptr) m_pView->Invalidate(TRUE);
  // With an incomplete context the window opens without a record, a timer or the placing below. A
  // lead-out is required for an open contour only.
  if (m_pNodes == nullptr || m_nCompanion == 0 || m_posCurrent == nullptr || m_pLeadIn == nullptr ||
      (!m_bClosed && m_pLeadOut == nullptr))
    return TRUE;
  FreshStatus(m_posCurrent);
  // The view wipes the overlay whenever it repaints, so one drawing would not last; the timer
  // keeps restoring it.
  SetTimer(kOverlayTimer, kOverlayMs, nullptr);
  CRect rect;
  GetWindowRect(&rect);
  // m_nPosY is the bottom edge, so the height is taken off to get the top: 800 with a window 350
  // high puts the top at 450.
  MoveWindow(m_nPosX, m_nPosY - rect.Height(), rect.Width(), rect.Height());
  return TRUE;
}

// A closed contour has a single lead, so m_pLeadOut is ignored there even when it is set.
bool CDlgCmdVariableTaper::IsLead(const CGeEnt2d* ent) const {
  return ent != nullptr && (ent == m_pLeadIn || (!m_bClosed && ent == m_pLeadOut));
}

// Does not set m_posCurrent: the caller must have done so, because Apply writes to the record at
// m_posCurrent, not to the one shown here. m_pCurEnt has to be set before the highlight and the
// listing, which both work from it.
void CDlgCmdVariableTaper::FreshStatus(POSITION pos) {
  const VTaperNode* node = (m_pNodes != nullptr && pos != nullptr) ? m_pNodes->GetAt(pos) : nullptr;
  if (node == nullptr) {
    AfxMessageBox("CDlgCmdVariableTaper类的FreshStatus(...)函数发生错误！");
    return;
  }
  m_pCurEnt = node->m_pEnt;
  const bool lead = IsLead(m_pCurEnt);
  // The scope choice matters only when a lead is edited, so its controls are hidden for other
  // elements; m_bLeadScope keeps the choice between visits.
  for (int id : {IDC_LABEL_LEAD, IDC_SCOPE_LIKE, IDC_SCOPE_ALL})
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(lead ? SW_SHOW : SW_HIDE);
  if (lead) SetLeadScope(m_bLeadScope);
  DrawHighlight();
  BuildInfo();
  m_bSameTaper = node->m_bSameTaper;
  CheckDlgButton(IDC_SAME, m_bSameTaper ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_DIFFERENT, m_bSameTaper ? BST_UNCHECKED : BST_CHECKED);
  ShowAngleEdits();
  m_doTaper = node->m_doTaper;
  m_doTaperStart = node->m_doTaperStart;
  m_doTaperEnd = node->m_doTaperEnd;
  // Comes last, since it pushes the angles and the text from BuildInfo into the controls together.
  UpdateData(FALSE);
}

// Only composes m_strInfo; the text appears with the UpdateData at the end of FreshStatus. An
// element that is neither line nor arc gets just the title and, for a lead, its role.
void CDlgCmdVariableTaper::BuildInfo() {
  m_strInfo.Empty();
  if (m_pCurEnt == nullptr) return;
  AppendLine(m_strInfo, kTitle);
  if (m_pCurEnt == m_pLeadIn)
    AppendLine(m_strInfo, m_bClosed ? "轨迹属性: 引线" : "轨迹属性: 引入线");
  else if (!m_bClosed && m_pCurEnt == m_pLeadOut)
    AppendLine(m_strInfo, "轨迹属性: 引出线");
  double sx, sy, ex, ey;
  m_pCurEnt->GetStartPoint(sx, sy);
  m_pCurEnt->GetEndPoint(ex, ey);
  if (m_pCurEnt->m_nType == GE_KIND_LINE) {
    const CGeLine2d* line = static_cast<const CGeLine2d*>(m_pCurEnt);
    AppendLine(m_strInfo, "类        别: 线段");
    AppendLine(m_strInfo, Formatted("起        点: %.4f,%.4f", sx, sy));
    AppendLine(m_strInfo, Formatted("终        点: %.4f,%.4f", ex, ey));
    AppendLine(m_strInfo, Formatted("长        度: %.4f", m_pCurEnt->GetLength()));
    AppendLine(m_strInfo, Formatted("方向向量: %.4f,%.4f", line->m_vecDir.x, line->m_vecDir.y));
  } else if (m_pCurEnt->m_nType == GE_KIND_ARC) {
    const CGeArc2d* arc = static_cast<const CGeArc2d*>(m_pCurEnt);
    const bool ccw = arc->m_bDir != 0;
    AppendLine(m_strInfo, ccw ? " 类        别:圆弧,  逆时针圆弧" : " 类        别:圆弧,  顺时针圆弧");
    AppendLine(m_strInfo, Formatted("圆        心: %.4f, %.4f", arc->m_ptCenter.x, arc->m_ptCenter.y));
    AppendLine(m_strInfo, Formatted("半        径: %.4f", arc->m_dRadius));
    // The stored angles run anticlockwise from the first to the second, so a clockwise element
    // starts at the second: with 0 and 90 degrees stored, it is listed as starting at 90 and
    // ending at 0.
    AppendLine(m_strInfo, Formatted("起始角度: %.4f", Degrees(ccw ? arc->m_dAngle1 : arc->m_dAngle2)));
    AppendLine(m_strInfo, Formatted("终止角度: %.4f", Degrees(ccw ? arc->m_dAngle2 : arc->m_dAngle1)));
    AppendLine(m_strInfo, Formatted("起        点: %.4f,%.4f", sx, sy));
    AppendLine(m_strInfo, Formatted("终        点: %.4f,%.4f", ex, ey));
    // The absolute value shows a positive length whichever sign GetLength gives for an arc.
    AppendLine(m_strInfo, Formatted("长        度: %.4f", std::fabs(m_pCurEnt->GetLength())));
  }
}

// The single angle and the start angle occupy the same place in the template, so one set must be
// hidden whenever the other is shown.
void CDlgCmdVariableTaper::ShowAngleEdits() {
  const int sameIds[] = {IDC_LABEL_TAPER, IDC_TAPER};
  const int differentIds[] = {IDC_LABEL_START, IDC_TAPER_START, IDC_LABEL_END, IDC_TAPER_END};
  for (int id : sameIds)
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(m_bSameTaper ? SW_SHOW : SW_HIDE);
  for (int id : differentIds)
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(m_bSameTaper ? SW_HIDE : SW_SHOW);
}

// Changes the mode in the dialog only; the record takes it over in Apply.
void CDlgCmdVariableTaper::SetSameTaper(bool same) {
  m_bSameTaper = same;
  CheckDlgButton(IDC_SAME, same ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_DIFFERENT, same ? BST_UNCHECKED : BST_CHECKED);
  ShowAngleEdits();
}

void CDlgCmdVariableTaper::SetLeadScope(bool like) {
  m_bLeadScope = like;
  CheckDlgButton(IDC_SCOPE_LIKE, like ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_SCOPE_ALL, like ? BST_UNCHECKED : BST_CHECKED);
}

// Returns false with the records unchanged when there is no current record, when an edit cannot be
// read, or when the user declines the large kind.
bool CDlgCmdVariableTaper::Apply() {
  if (m_pNodes == nullptr || m_posCurrent == nullptr) return false;
  VTaperNode* current = m_pNodes->GetAt(m_posCurrent);
  if (current == nullptr || !UpdateData(TRUE)) return false;
  // Fills the angles the mode does not use: a single 6 gives start and end 6, while 4 and 8 give a
  // mean of 6.
  if (m_bSameTaper)
    m_doTaperStart = m_doTaperEnd = m_doTaper;
  else
    m_doTaper = (m_doTaperStart + m_doTaperEnd) / 2.0;
  // Asked only while the kind is small; once m_nLargeTaper is 1, later edits pass without the
  // question.
  if (m_nLargeTaper == 0) {
    const bool large = m_bSameTaper ? m_doTaper > kSmallTaperLimit
                                    : (m_doTaperStart > kSmallTaperLimit || m_doTaperEnd > kSmallTaperLimit);
    if (large) {
      if (AfxMessageBox("当前角度已经大于小锥度的角度范围，是否需要将锥度种类修改为大锥度? ", MB_YESNO) != IDYES) {
        // Nothing has been written to the record yet, so it still holds the angles to put back
        // into the edits.
        m_doTaper = current->m_doTaper;
        m_doTaperStart = current->m_doTaperStart;
        m_doTaperEnd = current->m_doTaperEnd;
        UpdateData(FALSE);
        return false;
      }
      m_nLargeTaper = 1;
    }
  }
  VTaperNode edited;
  edited.m_bSameTaper = m_bSameTaper;
  edited.m_doTaper = m_doTaper;
  edited.m_doTaperStart = m_doTaperStart;
  edited.m_doTaperEnd = m_doTaperEnd;
  // An ordinary element changes alone; only a lead passes its taper on.
  if (!IsLead(current->m_pEnt)) {
    CopyAngles(*current, edited);
    return true;
  }
  // The lead: the records tapered as the lead was (or all) follow it.
  const VTaperNode before = *current;
  // The comparison uses the copy in before because the lead is itself in the list and is
  // overwritten on the way. With a lead at 3 changed to 6 and elements at 3 and 5, the narrow
  // scope changes the 3 and leaves the 5; the wide scope sets both to 6.
  for (POSITION pos = m_pNodes->GetHeadPosition(); pos != nullptr;) {
    VTaperNode* node = m_pNodes->GetNext(pos);
    if (node == nullptr) continue;
    if (!m_bLeadScope || (node->m_bSameTaper == before.m_bSameTaper && SameAngles(*node, before)))
      CopyAngles(*node, edited);
  }
  return true;
}

// Apply must run before m_posCurrent changes, or the edits would land in the neighbour's record.
void CDlgCmdVariableTaper::Move(bool next) {
  if (m_pNodes == nullptr || m_posCurrent == nullptr) return;
  Apply();
  // Clears the old highlight, but the repaint normally comes later through the message queue; the
  // timer then restores the new one.
  if (m_pView != nullptr) m_pView->Invalidate(TRUE);
  POSITION pos = m_posCurrent;
  // GetNext and GetPrev advance pos and leave it null past the end, which wraps round: after the
  // last record comes the first, and before the first the last.
  if (next) {
    m_pNodes->GetNext(pos);
    if (pos == nullptr) pos = m_pNodes->GetHeadPosition();
  } else {
    m_pNodes->GetPrev(pos);
    if (pos == nullptr) pos = m_pNodes->GetTailPosition();
  }
  m_posCurrent = pos;
  FreshStatus(m_posCurrent);
}

void CDlgCmdVariableTaper::OnOK() {
  Apply();
  CDialog::OnOK();
}

void CDlgCmdVariableTaper::OnTimer(UINT_PTR nIDEvent) {
  DrawOverlay();
  CDialog::OnTimer(nIDEvent);
}

void CDlgCmdVariableTaper::DrawHighlight() {
  if (m_pViewDC == nullptr || m_pCurEnt == nullptr) return;
  CPen pen(PS_SOLID, 4, RGB(0, 255, 0));
  CPen* old = m_pViewDC->SelectObject(&pen);
  if (m_pCurEnt->m_nType == GE_KIND_LINE) {
    double sx, sy, ex, ey;
    m_pCurEnt->GetStartPoint(sx, sy);
    m_pCurEnt->GetEndPoint(ex, ey);
    m_pViewDC->MoveTo(ToPixel(sx, sy));
    m_pViewDC->LineTo(ToPixel(ex, ey));
  } else if (m_pCurEnt->m_nType == GE_KIND_ARC) {
    // The arc runs anticlockwise from its first to its second angle, on screen as in the drawing.
    const CGeArc2d* arc = static_cast<const CGeArc2d*>(m_pCurEnt);
    const double cx = arc->m_ptCenter.x, cy = arc->m_ptCenter.y, r = arc->m_dRadius;
    // Pixel rows grow downwards while the drawing's y grows upwards, so cy + r is the top of the
    // bounding box.
    const CPoint topLeft = ToPixel(cx - r, cy + r);
    const CPoint bottomRight = ToPixel(cx + r, cy - r);
    const CPoint from = ToPixel(cx + r * std::cos(arc->m_dAngle1), cy + r * std::sin(arc->m_dAngle1));
    const CPoint to = ToPixel(cx + r * std::cos(arc->m_dAngle2), cy + r * std::sin(arc->m_dAngle2));
    // GDI draws arcs anticlockwise by default, so the points go in stored angle order whatever
    // m_bDir says; a clockwise element covers the same curve.
    m_pViewDC->Arc(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y, from.x, from.y, to.x, to.y);
  }
  // The pen must be deselected before it is destroyed on return.
  m_pViewDC->SelectObject(old);
}

// Uses m_pViewDC unchecked; DrawOverlay has tested it. The opaque black background lets each
// redraw cover the text below it.
void CDlgCmdVariableTaper::DrawLabel(const VTaperNode* node, COLORREF colour, const CString& text) {
  if (node->m_pEnt == nullptr) return;
  double mx, my;
  node->m_pEnt->GetMidPoint(mx, my);
  const CPoint at = ToPixel(mx, my);
  m_pViewDC->SetTextColor(colour);
  m_pViewDC->SetBkColor(RGB(0, 0, 0));
  m_pViewDC->SetBkMode(OPAQUE);
  m_pViewDC->TextOut(at.x + 4, at.y + 4, text);
}

void CDlgCmdVariableTaper::DrawOverlay() {
  if (m_pViewDC == nullptr || m_pNodes == nullptr || m_pNodes->IsEmpty()) return;
  DrawHighlight();
  const VTaperNode* first = m_pNodes->GetHead();
  const VTaperNode* last = m_pNodes->GetTail();
  for (POSITION pos = m_pNodes->GetHeadPosition(); pos != nullptr;) {
    const VTaperNode* node = m_pNodes->GetNext(pos);
    if (node == nullptr || first == nullptr) continue;
    // Leads are recognised here by their place in the list, first and, for an open contour, last,
    // and are labelled in yellow whatever their taper.
    if (node == first || (!m_bClosed && node == last)) {
      DrawLabel(node, RGB(255, 255, 0),
                node->m_bSameTaper ? Formatted("整体锥度: %.1f ", node->m_doTaper)
                                   : Formatted("起始锥度: %.1f; 终止锥度: %.1f", node->m_doTaperStart, node->m_doTaperEnd));
    } else if (node->m_bSameTaper != first->m_bSameTaper || !SameAngles(*node, *first)) {
      // Other elements are labelled only where mode or angles differ from the first record: with
      // that at 3.0, an element at 3.0 stays bare and one at 5.0 gets a green label.
      DrawLabel(node, RGB(0, 255, 0),
                node->m_bSameTaper ? Formatted("锥度: %.1f ", node->m_doTaper)
                                   : Formatted("锥度: %.1f ～ %.1f", node->m_doTaperStart, node->m_doTaperEnd));
    }
  }
}
