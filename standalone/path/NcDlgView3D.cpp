/*
 * Runs the picture buttons of the 3D view and the dialog that hosts the view window. A click,
 * whether reported by a picture control or found by position, becomes a button id; PressButton
 * applies it to the target window's mode or camera, and UpdateButtons then swaps the normal and
 * pressed pictures. The dialog creates its view window and makes it the target before the common
 * button setup runs. Closing runs the attached callback if there is one and otherwise just hides
 * the dialog.
 */
#include "standalone/path/NcDlgView3D.h"

#include <iterator>
#include <utility>

#include "standalone/model/NcLangStrings.h"
#include "standalone/path/res/NcView3DPictures.h"

namespace {
constexpr int kModeButtons = 5;  // pan, rotate about x, y, z, free rotation
constexpr int kWindowTop = 35;   // the taper-path window sits below the bar
// Null until SetCurrent is called; the pointer is only stored, not owned.
CNcDlgView3D* s_pView3D = nullptr;

// The bitmap each picture control shows.
struct Picture {
  int id;
  UINT bitmap;
};
// Each mode button has two controls, normal and pressed, whose ids differ by
// kNcView3DPressedOffset. Zoom and reset have one picture each.
constexpr Picture kPictures[13] = {
    {kNcView3DPanButton, 197},     {kNcView3DRotateXButton, 199}, {kNcView3DRotateYButton, 200},
    {kNcView3DRotateZButton, 201}, {kNcView3DFreeButton, 202},    {kNcView3DPanButton + kNcView3DPressedOffset, 198},
    {kNcView3DRotateXButton + kNcView3DPressedOffset, 205},       {kNcView3DRotateYButton + kNcView3DPressedOffset, 204},
    {kNcView3DRotateZButton + kNcView3DPressedOffset, 203},       {kNcView3DFreeButton + kNcView3DPressedOffset, 206},
    {kNcView3DZoomInButton, 195},  {kNcView3DZoomOutButton, 182}, {kNcView3DResetButton, 207},
};
}  // namespace

BEGIN_MESSAGE_MAP(CNcDlgView3DButtons, CDialog)
  ON_WM_LBUTTONDOWN()
  ON_CONTROL_RANGE(STN_CLICKED, kNcView3DPanButton, kNcView3DFreeButton + kNcView3DPressedOffset, OnPictureClicked)
END_MESSAGE_MAP()

CNcDlgView3DButtons::CNcDlgView3DButtons(UINT nIDTemplate, CWnd* pParent)
    : CDialog((NcRegisterView3DDialogs(), nIDTemplate), pParent), m_pTarget(nullptr) {}

BOOL CNcDlgView3DButtons::OnInitDialog() {
  CDialog::OnInitDialog();
  MakePictures();
  UpdateButtons();
  return TRUE;
}

void CNcDlgView3DButtons::MakePictures() {
  NcRegisterView3DPictures();
  // m_pictures needs an entry for each table row. The bitmaps stay in that member because a static
  // control does not take ownership of the bitmap it shows. A missing control or a failed load is
  // skipped.
  for (int i = 0; i < int(std::size(kPictures)); ++i)
    if (auto* pic = dynamic_cast<CStatic*>(GetDlgItem(kPictures[i].id)); pic && m_pictures[i].LoadBitmap(kPictures[i].bitmap))
      pic->SetBitmap(m_pictures[i]);
}

// The normal pictures alone are tested. A hidden control keeps its rectangle, so an active mode
// button is still found while its pressed picture shows. 0 means no button, which PressButton
// ignores.
int CNcDlgView3DButtons::HitTest(CPoint point) {
  static const int kButtons[] = {kNcView3DPanButton,    kNcView3DRotateXButton, kNcView3DRotateYButton, kNcView3DRotateZButton,
                                 kNcView3DFreeButton,   kNcView3DZoomInButton,  kNcView3DZoomOutButton, kNcView3DResetButton};
  for (int id : kButtons) {
    CWnd* item = GetDlgItem(id);
    if (item == nullptr) continue;
    CRect rc;
    item->GetWindowRect(&rc);
    ScreenToClient(&rc);
    if (rc.PtInRect(point)) return id;
  }
  return 0;
}

void CNcDlgView3DButtons::PressButton(int id) {
  if (m_pTarget == nullptr || id == 0) return;
  CNcWnd3D& wnd = *m_pTarget;
  if (id >= kNcView3DPanButton && id <= kNcView3DFreeButton) {
    // Button ids and mode values must run consecutively in the same order: the button two after
    // pan selects kNcView3DPan + 2. Pressing the button of the active mode switches the mode off.
    const int mode = kNcView3DPan + (id - kNcView3DPanButton);
    wnd.m_nMode = wnd.m_nMode == mode ? kNcView3DNone : mode;
  } else if (id == kNcView3DZoomInButton || id == kNcView3DZoomOutButton) {
    if (id == kNcView3DZoomInButton) wnd.m_camera.ZoomIn();
    else wnd.m_camera.ZoomOut();
    if (wnd.GetSafeHwnd() != nullptr) wnd.Invalidate(FALSE);
  } else if (id == kNcView3DResetButton) {
    // The mode is dropped before OnReset runs, so it stays off even if the user cancels there.
    wnd.m_nMode = kNcView3DNone;
    OnReset();
  }
  UpdateButtons();
}

void CNcDlgView3DButtons::UpdateButtons() {
  // Without a target all mode buttons show as not pressed; otherwise at most one does.
  const int mode = m_pTarget != nullptr ? m_pTarget->m_nMode : kNcView3DNone;
  for (int i = 0; i < kModeButtons; ++i) {
    const bool pressed = mode == kNcView3DPan + i;
    if (CWnd* normal = GetDlgItem(kNcView3DPanButton + i)) normal->ShowWindow(pressed ? SW_HIDE : SW_SHOW);
    if (CWnd* down = GetDlgItem(kNcView3DPanButton + kNcView3DPressedOffset + i)) down->ShowWindow(pressed ? SW_SHOW : SW_HIDE);
  }
  for (int id : {kNcView3DZoomInButton, kNcView3DZoomOutButton, kNcView3DResetButton})
    if (CWnd* item = GetDlgItem(id)) item->ShowWindow(SW_SHOW);
}

// The mapped id range covers normal and pressed pictures, and ids above the reset button are
// pressed ones. A click on the pressed pan picture becomes the pan id, which then switches panning
// off.
void CNcDlgView3DButtons::OnPictureClicked(UINT id) {
  PressButton(int(id) > kNcView3DResetButton ? int(id) - kNcView3DPressedOffset : int(id));
}

// A static control without the notify style lets the mouse through to the dialog, so such clicks
// arrive here and are resolved by position.
void CNcDlgView3DButtons::OnLButtonDown(UINT nFlags, CPoint point) {
  PressButton(HitTest(point));
  CDialog::OnLButtonDown(nFlags, point);
}

// Windows can report the second of two quick clicks as a double click instead of a button press;
// without this handler, rapid zoom clicks on the bar would be lost.
BEGIN_MESSAGE_MAP(CNcDlgView3DBar, CNcDlgView3DButtons)
  ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

void CNcDlgView3DBar::OnLButtonDblClk(UINT, CPoint point) { PressButton(HitTest(point)); }

// ---- "View 3D" ----

BEGIN_MESSAGE_MAP(CNcDlgView3D, CNcDlgView3DButtons)
  ON_WM_SIZE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CNcDlgView3D* CNcDlgView3D::Current() { return s_pView3D; }

void CNcDlgView3D::SetCurrent(CNcDlgView3D* pDlg) { s_pView3D = pDlg; }

BOOL CNcDlgView3D::CreateHidden(CWnd* pView) {
  if (!Create(kNcDlgView3D, pView)) return FALSE;
  ShowWindow(SW_HIDE);
  return TRUE;
}

BOOL CNcDlgView3D::OnInitDialog() {
  SetWindowText(g_pNcLangStrings->m_dwLanguageID == 1 ? "锥度轨迹3维显示" : "View 3D");
  CRect rc;
  GetClientRect(&rc);
  m_wnd.CreateEx(0, "Static", "NcWnd4Axis", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                 CRect(0, kWindowTop, rc.Width(), rc.Height()), this, 0);
  // The target has to be set before the base OnInitDialog, whose UpdateButtons reads the mode from
  // it.
  m_pTarget = &m_wnd;
  return CNcDlgView3DButtons::OnInitDialog();
}

void CNcDlgView3D::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  // Size messages can arrive before OnInitDialog has created the view window.
  if (m_wnd.GetSafeHwnd() != nullptr) m_wnd.MoveWindow(0, kWindowTop, cx, cy - kWindowTop);
}

void CNcDlgView3D::OnDestroy() {
  if (m_wnd.GetSafeHwnd() != nullptr) m_wnd.DestroyWindow();
  CDialog::OnDestroy();
}

// There is room for one callback, so attaching replaces the one before. The owner pointer is only
// compared, never dereferenced.
void CNcDlgView3D::AttachOnClose(const void* owner, std::function<void()> onClose) {
  m_pOnCloseOwner = owner;
  m_onClose = std::move(onClose);
}

void CNcDlgView3D::DetachOnClose(const void* owner) {
  // A command whose callback has been replaced may still detach late; the owner check keeps it
  // from removing its successor's callback.
  if (owner != m_pOnCloseOwner) return;
  m_pOnCloseOwner = nullptr;
  m_onClose = nullptr;
}

void CNcDlgView3D::OnCancel() {
  // Closing ends the attached command, which hides the dialog as it ends and detaches itself: the
  // call runs on a copy.
  if (m_onClose) {
    const std::function<void()> onClose = m_onClose;
    onClose();
  } else {
    // The window is hidden rather than destroyed, so it can be shown again.
    ShowWindow(SW_HIDE);
  }
}

// The boxes start with the camera's present rotation centre, and cancelling leaves the camera as
// it was.
void CNcDlgView3D::OnReset() {
  CNcDlgRotateOrigin dlg(this);
  m_wnd.m_camera.GetRotationCenter(dlg.m_doX, dlg.m_doY, dlg.m_doZ);
  if (dlg.DoModal() != IDOK) return;
  m_wnd.m_camera.SetRotationCenter(dlg.m_doX, dlg.m_doY, dlg.m_doZ);
  if (m_wnd.GetSafeHwnd() != nullptr) m_wnd.Invalidate(FALSE);
}

// The comma expression registers the dialog templates before the CDialog constructor receives the
// id of the one for the current language.
CNcDlgRotateOrigin::CNcDlgRotateOrigin(CWnd* pParent)
    : CDialog((NcRegisterView3DDialogs(), g_pNcLangStrings->TemplateOf(kNcDlgRotateOriginChinese, kNcDlgRotateOriginEnglish)), pParent) {}

// The same calls fill the boxes when the dialog opens and read them back on OK; pDX carries the
// direction.
void CNcDlgRotateOrigin::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, kNcRotateOriginX, m_doX);
  DDX_Text(pDX, kNcRotateOriginY, m_doY);
  DDX_Text(pDX, kNcRotateOriginZ, m_doZ);
}
