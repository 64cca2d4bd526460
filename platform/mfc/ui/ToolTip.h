// CToolTipCtrl: tips shown for tools (windows or rectangles of them) after a delay. Headless: the
// control keeps each tool's text, which the program reads and updates.
#pragma once
#include <vector>
#include "platform/mfc/ui/Wnd.h"

#define TTDT_AUTOMATIC 0
#define TTDT_RESHOW 1
#define TTDT_AUTOPOP 2
#define TTDT_INITIAL 3

// The text a tool's owner gives when the tip is about to show (TTN_NEEDTEXT, idFrom the tool's
// id: a toolbar button's command): lpszText points at the text (szText or a string of the
// owner's), or the text is copied into szText.
#define TTN_FIRST (0u - 520u)
#define TTN_NEEDTEXT (TTN_FIRST - 0u)
#define TTN_NEEDTEXTA TTN_NEEDTEXT
typedef struct tagNMTTDISPINFOA {
  NMHDR hdr;
  LPSTR lpszText;
  char szText[80];
  HINSTANCE hinst;
  UINT uFlags;
  LPARAM lParam;
} NMTTDISPINFOA, *LPNMTTDISPINFOA, NMTTDISPINFO, *LPNMTTDISPINFO, TOOLTIPTEXTA, TOOLTIPTEXT;

class CToolTipCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolTipCtrl)
 public:
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
  void Activate(BOOL bActivate) { m_bActive = bActivate; }
  BOOL IsActive() const { return m_bActive; }
  void SetDelayTime(UINT nDelay) { m_nDelay[TTDT_AUTOMATIC] = (int)nDelay; }
  void SetDelayTime(DWORD dwDuration, int iTime);
  int GetDelayTime(DWORD dwDuration) const;
  BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
  void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
  // FALSE when there is no such tool.
  BOOL GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
  int GetToolCount() const { return (int)m_tools.size(); }
  void RelayEvent(LPMSG lpMsg);
  // The last message relayed (what the tip would act on).
  const MSG& LastRelayed() const { return m_lastRelayed; }

 private:
  struct Tool {
    HWND hwnd;
    UINT_PTR id;
    CString text;
  };
  std::vector<Tool> m_tools;
  BOOL m_bActive = FALSE;
  int m_nDelay[4] = {500, 100, 5000, 500};
  MSG m_lastRelayed{};
};
