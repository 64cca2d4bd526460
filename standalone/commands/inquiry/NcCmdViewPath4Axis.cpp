/*
 * Connects picks in the drawing with the 3D dialog for as long as the command lives. The
 * constructor shows the dialog and hooks its closing, a click hands it a path, and the destructor
 * undoes all of this. The dialog is not created here: when there is no current one, clicks have no
 * effect.
 */
#include "standalone/commands/inquiry/NcCmdViewPath4Axis.h"

#include "standalone/model/AcDbDatabase.h"
#include "standalone/path/AcDbPath4AxisEx.h"
#include "standalone/path/NcDlgView3D.h"

namespace {
// The same text in both languages.
const char* const kPrompt = "请选择一个锥度轨迹:";
constexpr int kCursorMode = 2;
constexpr double kAperturePixels = 3;
}  // namespace

CNcCmdViewPath4Axis::CNcCmdViewPath4Axis(CNcDoc* pDocument, CNcCommandView* pView) : CNcCommand(pDocument, pView) {
  if (view) {
    view->SetPrompt(kPrompt);
    savedCursorMode = view->SetCursorMode(kCursorMode);
  }
  if (CNcDlgView3D* dlg = CNcDlgView3D::Current()) {
    dlg->ShowWindow(SW_SHOW);
    dlg->UpdateButtons();
    dlg->m_bActive = 1;
    // The callback captures this, so the destructor has to detach it before the object goes away.
    dlg->AttachOnClose(this, [this] { OnDone(); });
  }
}

CNcCmdViewPath4Axis::~CNcCmdViewPath4Axis() {
  if (CNcDlgView3D* dlg = CNcDlgView3D::Current()) {
    dlg->m_wnd.SetPath(nullptr);
    if (dlg->m_wnd.GetSafeHwnd() != nullptr) dlg->m_wnd.Invalidate(FALSE);
    dlg->ShowWindow(SW_HIDE);
    dlg->m_bActive = 0;
    dlg->DetachOnClose(this);
  }
}

void CNcCmdViewPath4Axis::OnLButtonDown(UINT, int x, int y) {
  CAcDbDatabase* db = view ? view->Database() : nullptr;
  CNcDlgView3D* dlg = CNcDlgView3D::Current();
  if (db == nullptr || dlg == nullptr) return;
  double sx = 0, sy = 0;
  // A snap point takes precedence over the raw cursor position.
  const CAcGePoint2d at = view->GetSnapPoint(sx, sy) ? CAcGePoint2d(sx, sy) : ViewToWorld(POINT{x, y});
  CAcDbEntityArray hits;
  db->PickAt(at, kAperturePixels, hits);
  for (INT_PTR i = 0; i < hits.GetSize(); ++i) {
    // Other entities under the cursor are skipped; the first taper path among the hits is shown.
    if (auto* path = dynamic_cast<CAcDbPath4AxisEx*>(hits[i])) {
      dlg->m_wnd.SetPath(path);
      if (dlg->m_wnd.GetSafeHwnd() != nullptr) dlg->m_wnd.Invalidate(FALSE);
      return;
    }
  }
}
