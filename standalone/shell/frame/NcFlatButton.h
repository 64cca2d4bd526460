// CNcFlatButton: an owner-drawn push button that looks flat until the mouse rests on it (a raised
// frame, checked every 10 ms) and sunken while pressed. It shows an icon centred in its area, or,
// without icon or bitmap, its window text. The hover state is kept per button.
#pragma once
#include "platform/mfc/ui/ui.h"

class CNcFlatButton : public CButton {
public:
  CNcFlatButton();
  // Stores the drawing size and gives the icon to the button.
  void SetIcon(HICON icon, int width, int height);
  void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

  int itemState = 0;  // ODS_* of the last drawing
  int pressed = 0;    // 1 between left button down and up
  int flat = 1;       // 0: classic two-frame button
  int iconWidth = 0, iconHeight = 0;
  CRect itemRect;
  COLORREF highlight = 0, shadow = 0, darkShadow = 0, face = 0, grayText = 0, buttonText = 0;
  bool hoverDrawn = false;  // the raised hover frame is on the button now

protected:
  afx_msg void OnPaint();
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg LRESULT OnSysColorChange(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

  void ReadColours();
  // The icon (one pixel lower right while selected) or the window text.
  void DrawContent(CDC* pDC, bool selected, bool disabled);

  HICON icon = nullptr;
};
