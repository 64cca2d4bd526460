// CMyButton: an owner-drawn push button that shows one PNG picture per state and works as a
// two-state toggle. A click flips it between normal and pressed, the pointer resting over it shows
// a hover picture, and a disabled or caption-only (title) button shows its own picture.
#pragma once
#include <string>

#include "platform/mfc/ui/GdiPlus.h"
#include "platform/mfc/ui/ui.h"

class CMyButton : public CButton {
  DECLARE_DYNAMIC(CMyButton)
 public:
  // Picture of each state: base path + suffix.
  enum State { kNormal, kNormalHover, kPressed, kPressedHover, kDisabled, kTitle, kStateCount };

  CMyButton() = default;
  ~CMyButton() override;
  CMyButton(const CMyButton&) = delete;
  CMyButton& operator=(const CMyButton&) = delete;

  // Loads the pictures (the title picture only in title mode) and sizes the button to them.
  void Set_ImagePath(const std::string& basePath);
  // For good: one picture, the mouse ignored.
  void Set_TitleMode();
  void Set_Toggled(bool toggled);
  BOOL Is_Toggled() const { return m_bToggled; }
  void Enable_Button(bool enable);
  BOOL Is_Enabled() const { return m_bEnabled; }

  int Get_State() const { return m_nState; }
  int Get_LastDrawnState() const { return m_nLastDrawnState; }
  int Get_PictureWidth() const { return m_nPicWidth; }
  int Get_PictureHeight() const { return m_nPicHeight; }

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

 protected:
  DECLARE_MESSAGE_MAP()
  void PreSubclassWindow() override;
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnMouseHover(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);

 private:
  void Repaint() { Invalidate(TRUE); }
  void RepaintIfChanged() {
    if (m_nState != m_nLastDrawnState) Repaint();
  }

  int m_nState = kNormal;
  int m_nLastDrawnState = -1;
  int m_bHovering = 0;
  BYTE m_bToggled = 0;
  BYTE m_bEnabled = 1;
  BYTE m_bButtonDown = 0;
  BYTE m_bTitleMode = 0;
  int m_nPicWidth = 0, m_nPicHeight = 0;
  int m_nDrawWidth = 0, m_nDrawHeight = 0;
  CRect m_rcParent;
  Gdiplus::Image* m_pImages[kStateCount] = {};
};
