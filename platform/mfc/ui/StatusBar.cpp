/*
 * Shows a row of text panes and computes their places afresh whenever they are needed.
 * SetIndicators builds the pane list, which the getters and setters then address by index,
 * treating an index out of range as a harmless no-op or an empty result. GetItemRect derives a
 * pane's rectangle from the current client width and the styles and widths of all panes, and
 * OnPaint draws from those same rectangles. Setters change the stored pane and invalidate the bar
 * instead of drawing.
 */
#include "platform/mfc/ui/StatusBar.h"

#include <algorithm>
#include "platform/mfc/ui/Dc.h"
#include "platform/mfc/ui/DocView.h"

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
  ON_WM_PAINT()
  ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {
// Not part of a pane's stored width: GetItemRect adds it on both sides and OnPaint takes it off
// again.
const int kPaneBorder = 3;  // each side of a pane's text
const int kGap = 2;         // between panes
}  // namespace

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) { return CreateEx(pParentWnd, 0, dwStyle, nID); }

BOOL CStatusBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, UINT nID) {
  m_cxLeftBorder = 2;
  m_cxRightBorder = 0;
  m_cyTopBorder = 2;
  m_cyBottomBorder = 0;
  return CreateBar("msctls_statusbar32", dwStyle, CRect(0, 0, 0, kHeight), pParentWnd, nID);
}

// Replaces the whole pane list before reading any string, so a missing string returns FALSE with
// the former panes already gone. A separator starts with no text, no border and width 0; it
// stretches only once SBPS_STRETCH is set on it.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
  if (nIDCount < 0 || (!lpIDArray && nIDCount > 0)) return FALSE;
  m_panes.assign((size_t)nIDCount, Pane{});
  CClientDC dc(this);
  for (int i = 0; i < nIDCount; ++i) {
    Pane& p = m_panes[(size_t)i];
    p.id = lpIDArray[i];
    if (p.id == ID_SEPARATOR) {
      p.style = SBPS_NOBORDERS;
      continue;
    }
    const char* text = AfxFindStringResource(p.id);
    if (!text) return FALSE;  // an indicator needs its string
    p.text = text;
    // Without a device context the width is estimated at 8 pixels per character, so "CAP" gets 24.
    p.width = dc.GetSafeHdc() ? (int)dc.GetTextExtent(p.text).cx : 8 * p.text.GetLength();
  }
  Invalidate();
  return TRUE;
}

UINT CStatusBar::GetItemID(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_panes[(size_t)nIndex].id : 0;
}

// Gives the first match, which matters for separators since they all share id 0.
int CStatusBar::CommandToIndex(UINT nIDFind) const {
  for (int i = 0; i < GetCount(); ++i)
    if (m_panes[(size_t)i].id == nIDFind) return i;
  return -1;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const {
  if (!lpRect) return;
  *lpRect = CRect(0, 0, 0, 0);
  if (nIndex < 0 || nIndex >= GetCount()) return;
  CRect client;
  GetClientRect(&client);
  // Fixed panes take their width; stretching panes share what is left.
  int fixed = 0, stretching = 0;
  // Example: client width 300, left border 2, a stretching pane of width 0 and a fixed one of
  // width 40. The fixed part is 2 + 48 = 50, so extra is 300 - 2 - 50 = 248; the panes span x 2 to
  // 250 and 252 to 298.
  for (const Pane& p : m_panes) {
    fixed += kGap + ((p.style & SBPS_STRETCH) ? 0 : p.width + 2 * kPaneBorder);
    if (p.style & SBPS_STRETCH) ++stretching;
  }
  int extra = std::max(0, (int)client.Width() - m_cxLeftBorder - fixed);
  int x = m_cxLeftBorder;
  for (int i = 0; i < GetCount(); ++i) {
    const Pane& p = m_panes[(size_t)i];
    // A stretching pane never gets narrower than its own width plus borders, so in a narrow window
    // the panes run past the right edge.
    int w = (p.style & SBPS_STRETCH) ? std::max(p.width + 2 * kPaneBorder, extra / std::max(1, stretching))
                                      : p.width + 2 * kPaneBorder;
    if (i == nIndex) {
      *lpRect = CRect(x, m_cyTopBorder, x + w, client.bottom);
      return;
    }
    x += w + kGap;
  }
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
  nID = nStyle = 0;
  cxWidth = 0;
  if (nIndex < 0 || nIndex >= GetCount()) return;
  const Pane& p = m_panes[(size_t)nIndex];
  nID = p.id;
  nStyle = p.style;
  cxWidth = p.width;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
  if (nIndex < 0 || nIndex >= GetCount()) return;
  Pane& p = m_panes[(size_t)nIndex];
  p.id = nID;
  p.style = nStyle;
  p.width = cxWidth;
  Invalidate();
}

UINT CStatusBar::GetPaneStyle(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_panes[(size_t)nIndex].style : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle) {
  if (nIndex < 0 || nIndex >= GetCount()) return;
  m_panes[(size_t)nIndex].style = nStyle;
  Invalidate();
}

CString CStatusBar::GetPaneText(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_panes[(size_t)nIndex].text : CString();
}

// The pane keeps its width whatever the length of the new text, and null clears the text. With
// bUpdate FALSE the change shows at the next repaint.
BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate) {
  if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
  m_panes[(size_t)nIndex].text = lpszNewText ? lpszNewText : "";
  if (bUpdate) Invalidate();
  return TRUE;
}

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
  size.cy = kHeight;
  return size;
}

// A new width moves or resizes panes around a stretching one, so the whole bar is redrawn.
void CStatusBar::OnSize(UINT, int, int) { Invalidate(); }

void CStatusBar::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  dc.SetBkMode(TRANSPARENT);
  for (int i = 0; i < GetCount(); ++i) {
    const Pane& p = m_panes[(size_t)i];
    CRect r;
    GetItemRect(i, &r);
    if (!(p.style & SBPS_NOBORDERS)) {
      bool raised = (p.style & SBPS_POPOUT) != 0;
      // Light and shadow swap places: a popped-out pane has its light edge at the top left, a
      // normal one looks sunken.
      dc.Draw3dRect(&r, GetSysColor(raised ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW),
                    GetSysColor(raised ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT));
    }
    dc.SetTextColor(GetSysColor((p.style & SBPS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    CRect text = r;
    text.DeflateRect(kPaneBorder, 0);
    // DT_NOPREFIX keeps an ampersand in the text visible instead of making it an underline.
    dc.DrawText(p.text, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  }
}
