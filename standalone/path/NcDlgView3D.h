// The button bars of the 3D windows: the conic preview's bar (CNcDlgView3DBar) and the modeless
// "View 3D" dialog (CNcDlgView3D) with its taper-path window, and the rotation-origin dialog that
// the "View 3D" reset button opens.
#pragma once
#include <functional>

#include "platform/mfc/ui/ui.h"
#include "standalone/path/NcWnd4Axis.h"

// Dialog templates.
constexpr UINT kNcDlgView3DBar = 180;
constexpr UINT kNcDlgView3D = 267;
constexpr UINT kNcDlgRotateOriginChinese = 268;
constexpr UINT kNcDlgRotateOriginEnglish = 271;
// Controls: the normal and the pressed picture of each mode button, zoom, reset.
enum : int {
  kNcView3DPanButton = 1025,
  kNcView3DRotateXButton = 1026,
  kNcView3DRotateYButton = 1027,
  kNcView3DRotateZButton = 1028,
  kNcView3DFreeButton = 1029,
  kNcView3DZoomOutButton = 1030,
  kNcView3DZoomInButton = 1031,
  kNcView3DResetButton = 1032,
  kNcView3DPressedOffset = 8,  // 1033-1037: the pressed pictures of 1025-1029
  kNcView3DBarEdit = 1038,
  kNcRotateOriginX = 1089,
  kNcRotateOriginY = 1090,
  kNcRotateOriginZ = 1091,
};

void NcRegisterView3DDialogs();

// The thirteen picture buttons of both bars and what a click on them does to the window they
// steer: the mode buttons set their mode (or 0 when it was set; pan the same), zoom in and out
// zoom and repaint, reset sets mode 0.
class CNcDlgView3DButtons : public CDialog {
public:
  CNcDlgView3DButtons(UINT nIDTemplate, CWnd* pParent);
  // The button control under a point of the client area, or 0.
  int HitTest(CPoint point);
  // The action of a button, then UpdateButtons. 0 for no button.
  void PressButton(int id);
  // Each mode button shows its pressed picture while its mode is the window's mode, else its
  // normal one; zoom and reset always show.
  void UpdateButtons();

  CNcWnd3D* m_pTarget;  // not owned

protected:
  BOOL OnInitDialog() override;
  // The "View 3D" dialog adds the rotation origin to the reset button.
  virtual void OnReset() {}
  void MakePictures();

  CBitmap m_pictures[13];

  DECLARE_MESSAGE_MAP()
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  // A picture that reports its own click (a script's click on it): its button, the pressed
  // picture standing for its mode button.
  afx_msg void OnPictureClicked(UINT id);
};

// Dialog 180: the conic preview's bar, a child of the view; double clicks count as clicks.
class CNcDlgView3DBar : public CNcDlgView3DButtons {
public:
  CNcDlgView3DBar() : CNcDlgView3DButtons(kNcDlgView3DBar, nullptr) {}

protected:
  DECLARE_MESSAGE_MAP()
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
};

// Dialog 267, "View 3D": modeless, made hidden by the view; its window shows the taper path that
// VIEWPATH4AXIS picks. Closing it calls what its owner attached (the command ends), else hides it.
class CNcDlgView3D : public CNcDlgView3DButtons {
public:
  CNcDlgView3D() : CNcDlgView3DButtons(kNcDlgView3D, nullptr) {}
  // The modeless dialog, hidden, as a child of the view (once per view).
  BOOL CreateHidden(CWnd* pView);
  // The dialog of the view (process-wide), or nullptr.
  static CNcDlgView3D* Current();
  static void SetCurrent(CNcDlgView3D* pDlg);

  // What closing does, attached by its owner (the command that shows the dialog) until the owner
  // detaches it; detaching by another owner leaves it.
  void AttachOnClose(const void* owner, std::function<void()> onClose);
  void DetachOnClose(const void* owner);
  const void* OnCloseOwner() const { return m_pOnCloseOwner; }

  CNcWnd4Axis m_wnd;
  int m_bActive = 0;

protected:
  BOOL OnInitDialog() override;
  void OnCancel() override;
  void OnOK() override {}
  // The rotation-origin dialog filled from the window's camera; OK moves the centre.
  void OnReset() override;

  DECLARE_MESSAGE_MAP()
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();

private:
  std::function<void()> m_onClose;
  const void* m_pOnCloseOwner = nullptr;
};

// Dialog 268 (Chinese) / 271: the rotation origin x, y, z.
class CNcDlgRotateOrigin : public CDialog {
public:
  explicit CNcDlgRotateOrigin(CWnd* pParent);
  void DoDataExchange(CDataExchange* pDX) override;
  double m_doX = 0, m_doY = 0, m_doZ = 0;
};
