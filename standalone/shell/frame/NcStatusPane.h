// CNcStatusPane: how one pane of the program's status bar looks: a text (or bitmap, or progress
// bar) per state, its colours per state, its font and a mode word of layout flags.
#pragma once
#include "platform/mfc/ui/ui.h"

// Mode word bits.
constexpr DWORD kNcPaneFormatMask = 0x000FFFFF;  // the text drawing flags (DT_*)
constexpr DWORD kNcPaneText = 0x00100000;
constexpr DWORD kNcPaneText2 = 0x00200000;
constexpr DWORD kNcPaneBitmap = 0x00400000;
constexpr DWORD kNcPaneProgress = 0x00800000;
constexpr DWORD kNcPaneScrollHorz = 0x01000000;
constexpr DWORD kNcPaneScrollVert = 0x02000000;
constexpr DWORD kNcPaneAnimated = 0x0F000000;
constexpr DWORD kNcPaneRepeat = 0x10000000;
constexpr DWORD kNcPaneStretch = 0x20000000;
constexpr DWORD kNcPaneSmooth = 0x40000000;

class CNcStatusBar;
// The status bar being constructed: the parent of the panes' progress controls.
extern CNcStatusBar* g_pNcStatusBar;

class CNcStatusPane {
public:
  CNcStatusPane();
  CNcStatusPane(const CNcStatusPane& other);
  CNcStatusPane& operator=(const CNcStatusPane& other);
  virtual ~CNcStatusPane();

  // A progress mode creates the pane's progress control; any other mode destroys it.
  void SetMode(DWORD mode);
  DWORD GetMode() const { return m_mode; }
  void SetText(LPCTSTR enabledText, LPCTSTR disabledText);

  // Index 0 for the disabled state, 1 for the enabled state.
  COLORREF textColor[2];
  COLORREF backColor[2];
  CString text[2];
  CProgressCtrl* progress = nullptr;  // owned
  LOGFONT font{};
  int scrollX = 0;
  int scrollY = 0;

private:
  DWORD m_mode = kNcPaneText;
};
