/*
 * Keeps a list of tools for a tooltip window, each found by its window handle and id together, and
 * stores the delays and the last relayed message without acting on them.
 */
#include "platform/mfc/ui/ToolTip.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
  return CreateEx(0, "tooltips_class32", nullptr, WS_POPUP | dwStyle, CRect(0, 0, 0, 0), pParentWnd, 0);
}

void CToolTipCtrl::SetDelayTime(DWORD dwDuration, int iTime) {
  if (dwDuration < 4) m_nDelay[dwDuration] = iTime;
}

int CToolTipCtrl::GetDelayTime(DWORD dwDuration) const { return dwDuration < 4 ? m_nDelay[dwDuration] : 0; }

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT, UINT_PTR nIDTool) {
  if (!pWnd) return FALSE;
  // The handle is copied now, so pWnd must already have its window.
  m_tools.push_back({pWnd->m_hWnd, nIDTool, lpszText ? lpszText : ""});
  return TRUE;
}

// Changes every matching tool, since AddTool accepts duplicates, while GetText returns the first
// match.
void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
  for (Tool& t : m_tools)
    if (pWnd && t.hwnd == pWnd->m_hWnd && t.id == nIDTool) t.text = lpszText ? lpszText : "";
}

BOOL CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const {
  for (const Tool& t : m_tools)
    if (pWnd && t.hwnd == pWnd->m_hWnd && t.id == nIDTool) {
      str = t.text;
      return TRUE;
    }
  return FALSE;
}

void CToolTipCtrl::RelayEvent(LPMSG lpMsg) {
  if (lpMsg) m_lastRelayed = *lpMsg;
}
