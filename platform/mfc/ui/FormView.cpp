/*
 * Creates a dialog template's controls in the view's new window, then fills them from the view's
 * members; an unknown template makes the window's creation fail.
 */
#include "platform/mfc/ui/FormView.h"

#include "platform/mfc/ui/DialogTemplate.h"

IMPLEMENT_DYNAMIC(CFormView, CView)

BEGIN_MESSAGE_MAP(CFormView, CView)
  ON_WM_CREATE()
END_MESSAGE_MAP()

int CFormView::OnCreate(LPCREATESTRUCT lpcs) {
  if (CView::OnCreate(lpcs) == -1) return -1;
  const kes::ui::DlgTemplate* t = kes::ui::FindDialogTemplate(m_nIDTemplate);
  if (!t) {
    AfxTrace("form template %u is not registered\n", m_nIDTemplate);
    return -1;
  }
  kes::ui::CreateTemplateControls(m_hWnd, *t);
  UpdateData(FALSE);
  return 0;
}
