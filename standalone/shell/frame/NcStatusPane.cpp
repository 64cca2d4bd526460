/*
 * Keeps the look of one status pane and owns its optional progress control. SetMode is the one
 * place that creates the control, as a child of the bar in g_pNcStatusBar, and assignment goes
 * through it so that two records do not share a control.
 */
#include "standalone/shell/frame/NcStatusPane.h"

#include "standalone/shell/frame/NcStatusBar.h"

CNcStatusBar* g_pNcStatusBar = nullptr;

namespace {
COLORREF Halved(COLORREF c) { return RGB(GetRValue(c) / 2, GetGValue(c) / 2, GetBValue(c) / 2); }
}  // namespace

CNcStatusPane::CNcStatusPane() {
  // Disabled text is the menu colour with each channel halved, rounding down: 255 becomes 127.
  textColor[0] = Halved(GetSysColor(COLOR_MENU));
  textColor[1] = GetSysColor(COLOR_MENUTEXT);
  backColor[0] = backColor[1] = GetSysColor(COLOR_MENU);
  ::GetObject(::GetStockObject(ANSI_VAR_FONT), sizeof font, &font);
}

// The member defaults apply first, so progress is null when the assignment reaches SetMode.
CNcStatusPane::CNcStatusPane(const CNcStatusPane& other) { *this = other; }

CNcStatusPane& CNcStatusPane::operator=(const CNcStatusPane& other) {
  if (this == &other) return *this;
  for (int i = 0; i < 2; ++i) {
    textColor[i] = other.textColor[i];
    backColor[i] = other.backColor[i];
    text[i] = other.text[i];
  }
  font = other.font;
  scrollX = other.scrollX;
  scrollY = other.scrollY;
  SetMode(other.m_mode);  // a copy has a progress control of its own
  return *this;
}

CNcStatusPane::~CNcStatusPane() {
  if (progress) {
    progress->DestroyWindow();
    delete progress;
  }
}

void CNcStatusPane::SetMode(DWORD mode) {
  m_mode = mode;
  if (mode & kNcPaneProgress) {
    // Without a live bar window only the mode is stored, and a later SetMode call is needed to get
    // the control. One that already exists is kept.
    if (!progress && g_pNcStatusBar && ::IsWindow(g_pNcStatusBar->m_hWnd)) {
      progress = new CProgressCtrl;
      DWORD style = WS_CHILD | WS_VISIBLE | ((mode & kNcPaneSmooth) ? PBS_SMOOTH : 0);
      if (!progress->Create(style, CRect(0, 0, 0, 0), g_pNcStatusBar, 1)) {
        delete progress;
        progress = nullptr;
      }
    }
  } else if (progress) {
    progress->DestroyWindow();
    delete progress;
    progress = nullptr;
  }
}

void CNcStatusPane::SetText(LPCTSTR enabledText, LPCTSTR disabledText) {
  // Null becomes an empty text, for which the bar falls back to its own pane text.
  text[1] = enabledText ? enabledText : "";
  text[0] = disabledText ? disabledText : "";
}
