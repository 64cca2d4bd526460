/*
 * Lets the user reorder a list of planner nodes and writes the new order back only on OK.
 * SetPathList takes the node pointers, the hand moves and the two sorts rearrange m_listNode, and
 * GetPathList hands the result out; RunPlanLineDialog makes these calls in order. The list control
 * mirrors m_listNode row by row, with m_nCurRow and m_posCur naming the same element in each, so a
 * change of order has to keep control, row and position in step. A timer draws the order straight
 * onto the view's drawing context, and invalidating the view wipes an outdated line.
 */
#include "plugin/send/DlgCmdEditPlanLine.h"

#include <cstring>
#include <vector>

#include "platform/cad/ed/HostWindows.h"
#include "plugin/taskio/PathSort.h"
#include "plugin/taskio/SortNodeArray.h"

namespace {

constexpr UINT_PTR kOverlayTimer = 1;
constexpr UINT kOverlayMs = 100;
constexpr UINT kAllStates = 0xFFFFFFFFu;

// Column titles and widths of the list.
const struct {
  // The place of an entry is its column number, which Fill and SwapRows use as literals: 0 row
  // number, 1 and 2 coordinates, 3 kind, 4 remark.
  const char* title;
  int width;
} kColumns[] = {{"序号", 40}, {"X坐标", 80}, {"Y坐标", 80}, {"轨迹类型", 80}, {"备注", 80}};

// The sort type of each arrangement of the array sub-dialog (1 to 8).
constexpr int kSortTypeOfArrangement[8] = {5, 1, 6, 2, 4, 0, 7, 3};

CString Number(int i) {
  CString s;
  s.Format("%d", i);
  return s;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgCmdEditPlanLine, CDialog)
  ON_WM_TIMER()
  ON_NOTIFY(NM_CLICK, IDC_PLAN_LIST, OnClickList)
  ON_BN_CLICKED(IDC_PLAN_UP, OnUp)
  ON_BN_CLICKED(IDC_PLAN_DOWN, OnDown)
  ON_BN_CLICKED(IDC_PLAN_FIRST, OnSetFirst)
  ON_BN_CLICKED(IDC_PLAN_LAST, OnSetLast)
  ON_BN_CLICKED(IDC_PLAN_ARRAY, OnArraySort)
  ON_BN_CLICKED(IDC_PLAN_IRREGULAR, OnIrregularSort)
END_MESSAGE_MAP()

CDlgCmdEditPlanLine::CDlgCmdEditPlanLine(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent),
      m_pView(acedGetAcadDwgView()),
      m_pViewDC(nullptr),
      m_nAnchorX(0),
      m_nAnchorY(0),
      m_listNode(10),
      m_nCurRow(0),
      m_posCur(nullptr),
      m_nRowCount(0),
      m_nLastArrangement(1) {
  // DoModal looks the template up by its id, so registering here is early enough.
  RegisterEditPlanLineTemplates();
  // The context is held for the dialog's whole life, because each timer tick draws with it;
  // without a view it stays null and DrawOverlay does nothing.
  if (m_pView != nullptr && m_pView->GetSafeHwnd() != nullptr) m_pViewDC = m_pView->GetDC();
}

// Closing erases the overlay and gives the view's drawing context back; the nodes stay the
// caller's.
CDlgCmdEditPlanLine::~CDlgCmdEditPlanLine() {
  InvalidateView();
  if (m_pView != nullptr && m_pViewDC != nullptr) m_pView->ReleaseDC(m_pViewDC);
  m_listNode.RemoveAll();
}

void CDlgCmdEditPlanLine::SetPathList(const SortNodeList& list) {
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    CSortNode* node = list.GetNext(pos);
    // Fill and DrawOverlay dereference each element untested, so m_listNode has to stay free of
    // nulls.
    if (node != nullptr) m_listNode.AddTail(node);  // a null element would have no row
  }
}

void CDlgCmdEditPlanLine::GetPathList(SortNodeList& list) const {
  list.RemoveAll();
  for (POSITION pos = m_listNode.GetHeadPosition(); pos != nullptr;) list.AddTail(m_listNode.GetNext(pos));
}

void CDlgCmdEditPlanLine::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PLAN_LIST, m_list);
}

BOOL CDlgCmdEditPlanLine::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches m_list to its control; the styles, columns
  // and rows below need that.
  CDialog::OnInitDialog();
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  int column = 0;
  for (const auto& c : kColumns) m_list.InsertColumn(column++, c.title, LVCFMT_CENTER, c.width);
  Refill();
  m_list.SetFocus();
  CRect rect;
  GetWindowRect(&rect);
  // The anchor is the bottom edge, so the height is subtracted: anchor 900 and height 300 put the
  // top at 600.
  MoveWindow(m_nAnchorX, m_nAnchorY - rect.Height(), rect.Width(), rect.Height());
  SetTimer(kOverlayTimer, kOverlayMs, nullptr);
  return FALSE;  // the focus is set
}

void CDlgCmdEditPlanLine::Fill() {
  m_list.DeleteAllItems();
  int row = 0;
  for (POSITION pos = m_listNode.GetHeadPosition(); pos != nullptr; ++row) {
    const CSortNode* node = m_listNode.GetNext(pos);
    // Rows are numbered from 0, the same count as m_nCurRow and FindIndex.
    m_list.InsertItem(row, Number(row));
    CString text;
    text.Format("%.4f", node->m_doX);
    m_list.SetItemText(row, 1, text);
    text.Format("%.4f", node->m_doY);
    m_list.SetItemText(row, 2, text);
    m_list.SetItemText(row, 3, node->m_nKind == 1 ? "平面" : node->m_nKind == 2 ? "锥度" : "");
    m_list.SetItemText(row, 4, node->m_strName);
  }
}

void CDlgCmdEditPlanLine::Refill() {
  Fill();
  // SwapRows and the move handlers check against this count, so it has to be renewed whenever the
  // rows are rebuilt.
  m_nRowCount = m_list.GetItemCount();
  m_posCur = m_listNode.GetHeadPosition();
  m_nCurRow = 0;
  SelectRow(0);
}

void CDlgCmdEditPlanLine::SwapRows(int a, int b) {
  if (a == b || a < 0 || b < 0 || a >= m_nRowCount || b >= m_nRowCount) return;
  // Column 0 stays out of the swap: the row number belongs to the place, not to the path.
  for (int column = 1; column <= 4; ++column) {
    const CString ta = m_list.GetItemText(a, column);
    m_list.SetItemText(a, column, m_list.GetItemText(b, column));
    m_list.SetItemText(b, column, ta);
  }
}

void CDlgCmdEditPlanLine::SelectRow(int row) {
  m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// A zero state under a full mask clears the selection and the focus mark together.
void CDlgCmdEditPlanLine::DeselectRow(int row) { m_list.SetItemState(row, 0, kAllStates); }

void CDlgCmdEditPlanLine::InvalidateView() {
  // Erasing the background removes the old overlay as well; the next timer tick draws the present
  // order.
  if (m_pView != nullptr && m_pView->GetSafeHwnd() != nullptr) m_pView->Invalidate(TRUE);
}

// A click makes the row at the selection mark current; a click that leaves no mark (or one
// outside the rows) keeps the current row.
void CDlgCmdEditPlanLine::OnClickList(NMHDR*, LRESULT* pResult) {
  const int mark = m_list.GetSelectionMark();
  if (mark >= 0 && mark < m_nRowCount) {
    m_nCurRow = mark;
    m_posCur = m_listNode.FindIndex(mark);
  }
  if (pResult != nullptr) *pResult = 0;
}

BOOL CDlgCmdEditPlanLine::PreTranslateMessage(MSG* pMsg) {
  // Only the current row and position are updated here. The key still goes on to the base class,
  // so the list control moves its own highlight, and the two stay in step.
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_UP || pMsg->wParam == VK_DOWN) &&
      GetFocus() == &m_list && m_nRowCount > 0) {
    if (pMsg->wParam == VK_UP) {
      if (m_nCurRow == 0) {
        AfxMessageBox("已经到了第一行");
      } else {
        --m_nCurRow;
        m_posCur = m_listNode.FindIndex(m_nCurRow);
      }
    } else if (m_nCurRow + 1 >= m_nRowCount) {
      AfxMessageBox("已经到了最后一行");
    } else {
      ++m_nCurRow;
      m_posCur = m_listNode.FindIndex(m_nCurRow);
    }
  }
  return CDialog::PreTranslateMessage(pMsg);
}

// Moves the current path one place up (-1) or down (+1), its row texts with it.
void CDlgCmdEditPlanLine::MoveCurrent(int step) {
  // The neighbour is found before RemoveAt, which invalidates m_posCur; the insertion then returns
  // the node's new position. The callers make sure a neighbour exists in the direction of the
  // step.
  POSITION neighbour = m_posCur;
  CSortNode* node = m_listNode.GetAt(m_posCur);
  if (step < 0) {
    m_listNode.GetPrev(neighbour);
    m_listNode.RemoveAt(m_posCur);
    m_posCur = m_listNode.InsertBefore(neighbour, node);
  } else {
    m_listNode.GetNext(neighbour);
    m_listNode.RemoveAt(m_posCur);
    m_posCur = m_listNode.InsertAfter(neighbour, node);
  }
  SwapRows(m_nCurRow, m_nCurRow + step);
  DeselectRow(m_nCurRow);
  m_nCurRow += step;
  SelectRow(m_nCurRow);
  InvalidateView();
}

void CDlgCmdEditPlanLine::OnUp() {
  if (m_nCurRow == 0 || m_posCur == nullptr)
    AfxMessageBox("已经到了第一行");
  else
    MoveCurrent(-1);
  m_list.SetFocus();
}

// With no rows there is no current path: nothing moves.
void CDlgCmdEditPlanLine::OnDown() {
  if (m_nRowCount > 0 && m_posCur != nullptr) {
    if (m_nCurRow + 1 == m_nRowCount)
      AfxMessageBox("已经到了最后一行");
    else
      MoveCurrent(1);
  }
  m_list.SetFocus();
}

void CDlgCmdEditPlanLine::OnSetFirst() {
  if (m_nRowCount == 0 || m_posCur == nullptr) return;
  CSortNode* node = m_listNode.GetAt(m_posCur);
  m_listNode.RemoveAt(m_posCur);
  m_posCur = m_listNode.AddHead(node);
  DeselectRow(m_nCurRow);
  // Neighbouring swaps carry the texts up and shift the rows between down by one. From row 3, A B
  // C D becomes A B D C, then A D B C, then D A B C.
  for (int row = m_nCurRow; row >= 1; --row) SwapRows(row, row - 1);
  m_nCurRow = 0;
  SelectRow(0);
  InvalidateView();
}

void CDlgCmdEditPlanLine::OnSetLast() {
  if (m_nRowCount == 0 || m_posCur == nullptr) return;
  CSortNode* node = m_listNode.GetAt(m_posCur);
  m_listNode.RemoveAt(m_posCur);
  m_posCur = m_listNode.AddTail(node);
  CString texts[5];
  // The texts are saved before the row is deleted; column 0 is not reused, since the path gets a
  // new number at the end.
  for (int column = 0; column < 5; ++column) texts[column] = m_list.GetItemText(m_nCurRow, column);
  m_list.DeleteItem(m_nCurRow);
  // Rows behind the deleted one have moved up and need new numbers. With 4 rows and current row 1,
  // rows 1 and 2 are renumbered and the path returns as row 3.
  for (int row = m_nCurRow; row <= m_nRowCount - 2; ++row) m_list.SetItemText(row, 0, Number(row));
  const int last = m_nRowCount - 1;
  m_list.InsertItem(last, Number(last));
  for (int column = 1; column < 5; ++column) m_list.SetItemText(last, column, texts[column]);
  m_nCurRow = last;
  SelectRow(last);
  InvalidateView();
}

void CDlgCmdEditPlanLine::OnArraySort() {
  CDlgCmdEditPlanLine_Array dlg(IDD_EDIT_PLAN_LINE_ARRAY, nullptr);
  dlg.m_nArrangement = m_nLastArrangement;
  if (dlg.DoModal() == IDOK) {
    // The choice is kept before the shape test, so the sub-dialog opens with it next time even if
    // the paths form no array.
    m_nLastArrangement = dlg.m_nArrangement;
    CSortNodeArray array(m_listNode);
    // Arrangements 1 to 4 go by rows and 5 to 8 by columns; only the chosen direction is tested.
    const bool rows = m_nLastArrangement >= 1 && m_nLastArrangement <= 4;
    if (!(rows ? array.IsRowArray() : array.IsColumnArray())) {
      AfxMessageBox("非阵列形式！建议选择不规则排序或者手动排序！");
    } else {
      const int arrangement = m_nLastArrangement >= 1 && m_nLastArrangement <= 8 ? m_nLastArrangement : 1;
      // Arrangement 3 reads entry 2, sort type 6, and sorts by rows; arrangement 6 reads entry 5,
      // sort type 0, and sorts by columns.
      array.m_nSortType = kSortTypeOfArrangement[arrangement - 1];
      if (rows)
        array.SortByRows();
      else
        array.SortByColumns();
      array.GetResult(m_listNode);
      if (m_listNode.IsEmpty()) {
        acutPrintf("\n路径算法出现差错，已经返回默认路径！ ");
        return;
      }
      Refill();
    }
  }
  InvalidateView();
}

void CDlgCmdEditPlanLine::OnIrregularSort() {
  int index = 0;
  // The indices are made to match the list positions before the planner gets the nodes, since
  // earlier moves or sorts may have left them in another order.
  for (POSITION pos = m_listNode.GetHeadPosition(); pos != nullptr;) m_listNode.GetNext(pos)->m_nIndex = index++;
  CPathSort sort(m_listNode);
  sort.Calc_Order();
  sort.GetResult(m_listNode);
  InvalidateView();
  Refill();
}

void CDlgCmdEditPlanLine::OnTimer(UINT_PTR nIDEvent) {
  DrawOverlay();
  CDialog::OnTimer(nIDEvent);
}

void CDlgCmdEditPlanLine::DrawMark(const CPoint& at, LPCTSTR text, COLORREF colour) {
  const CSize size = m_pViewDC->GetTextExtent(text, static_cast<int>(std::strlen(text)));
  // The black box keeps the letter readable over the drawing; the text itself is then drawn
  // transparently on it.
  m_pViewDC->FillSolidRect(at.x, at.y, size.cx + 1, size.cy, RGB(0, 0, 0));
  m_pViewDC->SetBkMode(TRANSPARENT);
  m_pViewDC->SetTextColor(colour);
  m_pViewDC->TextOut(at.x, at.y, text, static_cast<int>(std::strlen(text)));
}

// The order as a yellow line through the reference points, "S" at the first and "E" at the last.
void CDlgCmdEditPlanLine::DrawOverlay() {
  // An empty list has to stop here, because front() and back() below need at least one point.
  if (m_pViewDC == nullptr || m_listNode.IsEmpty()) return;
  std::vector<CPoint> points;
  for (POSITION pos = m_listNode.GetHeadPosition(); pos != nullptr;) {
    const CSortNode* node = m_listNode.GetNext(pos);
    const ads_point world = {node->m_doX, node->m_doY, 0.0};
    CPoint pixel(0, 0);
    acedCoordFromWorldToPixel(0, world, pixel);
    points.push_back(pixel);
  }
  CPen pen(PS_SOLID, 2, RGB(255, 255, 0));
  CPen* old = m_pViewDC->SelectObject(&pen);
  m_pViewDC->MoveTo(points.front());
  for (size_t i = 1; i < points.size(); ++i) m_pViewDC->LineTo(points[i]);
  // The pen is a local object, so the old one goes back into the context before it is destroyed.
  m_pViewDC->SelectObject(old);
  // With a single path both marks fall on the same pixel and "E", drawn last, covers "S".
  DrawMark(points.front(), "S", RGB(0, 255, 0));
  DrawMark(points.back(), "E", RGB(255, 0, 0));
}

// ---- the arrangement sub-dialog ----

BEGIN_MESSAGE_MAP(CDlgCmdEditPlanLine_Array, CDialog)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_ARRANGEMENT_FIRST, IDC_ARRANGEMENT_FIRST + 7, OnArrangement)
END_MESSAGE_MAP()

CDlgCmdEditPlanLine_Array::CDlgCmdEditPlanLine_Array(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_nArrangement(1) {
  RegisterEditPlanLineTemplates();
}

BOOL CDlgCmdEditPlanLine_Array::OnInitDialog() {
  CDialog::OnInitDialog();
  ShowArrangement();
  return TRUE;
}

void CDlgCmdEditPlanLine_Array::ShowArrangement() {
  // The boxes do not toggle themselves, so this loop makes them act as one exclusive group; a
  // value outside 1 to 8 leaves them all clear.
  for (int i = 0; i < 8; ++i)
    CheckDlgButton(IDC_ARRANGEMENT_FIRST + i, i + 1 == m_nArrangement ? BST_CHECKED : BST_UNCHECKED);
}

void CDlgCmdEditPlanLine_Array::OnArrangement(UINT nID) {
  // Control 517 gives 517 - 515 + 1 = 3, which relies on the eight ids being consecutive.
  m_nArrangement = static_cast<INT>(nID) - IDC_ARRANGEMENT_FIRST + 1;
  ShowArrangement();
}

// The dialog works on its own list of the same node pointers, so cancelling leaves the caller's
// order untouched. The anchor is set before DoModal because OnInitDialog places the window with
// it.
bool RunPlanLineDialog(SortNodeList& nodes, bool belowView) {
  CDlgCmdEditPlanLine dlg(IDD_EDIT_PLAN_LINE, nullptr);
  dlg.SetPathList(nodes);
  if (CWnd* view = acedGetAcadDwgView()) {
    CRect rect;
    view->GetWindowRect(&rect);
    dlg.m_nAnchorX = rect.left;
    dlg.m_nAnchorY = belowView ? rect.bottom : rect.top;
  }
  if (dlg.DoModal() != IDOK) return false;
  dlg.GetPathList(nodes);
  return true;
}
