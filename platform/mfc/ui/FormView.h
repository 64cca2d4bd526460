// CFormView: a view whose client area holds the controls of a dialog template. The controls are
// created with the view's window; the data exchange then binds them to the view's members.
#pragma once
#include "platform/mfc/ui/DocView.h"

class CFormView : public CView {
  DECLARE_DYNAMIC(CFormView)
 public:
  explicit CFormView(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}
  void OnDraw(CDC*) override {}
  UINT GetTemplateId() const { return m_nIDTemplate; }

  afx_msg int OnCreate(LPCREATESTRUCT lpcs);

 protected:
  DECLARE_MESSAGE_MAP()
  UINT m_nIDTemplate;
};
