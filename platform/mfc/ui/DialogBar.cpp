/*
 * Sizes a control bar from a registered dialog template and fills it with that template's
 * controls; CalcFixedLayout reports the pixel size that Create stored.
 */
#include "platform/mfc/ui/DialogBar.h"

#include "platform/mfc/ui/DialogTemplate.h"

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

BOOL CDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) {
  const kes::ui::DlgTemplate* t = kes::ui::FindDialogTemplate(nIDTemplate);
  if (!t) return FALSE;
  m_sizeDefault = CSize(kes::ui::DluToPixels(t->cx, true), kes::ui::DluToPixels(t->cy, false));
  m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
  if (!CreateBar("AfxControlBar", nStyle | WS_CHILD, CRect(CPoint(0, 0), m_sizeDefault), pParentWnd, nID)) return FALSE;
  kes::ui::CreateTemplateControls(m_hWnd, *t);
  return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  if (!bStretch) return m_sizeDefault;
  // The stretched direction answers 32767 and the other keeps the template's size.
  return bHorz ? CSize(32767, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 32767);
}
