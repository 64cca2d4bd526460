/*
 * The constructor ends in one of three states: attached to a printer, off-screen, or failed. Only
 * the off-screen state keeps m_bMemDC set, and the destructor copies and restores just then.
 */
#include "standalone/shell/frame/NcMemDC.h"

CNcMemDC::CNcMemDC(CDC* pDC) : m_pTarget(pDC), m_bMemDC(!pDC->IsPrinting()) {
  if (!m_bMemDC) {
    // A printer context: draw straight onto its picture.
    m_bPrinting = TRUE;
    AttachSurface(pDC->GetSurface());
    return;
  }
  pDC->GetClipBox(&m_rect);
  if (!CreateCompatibleDC(pDC) || !m_bitmap.CreateCompatibleBitmap(pDC, m_rect.Width(), m_rect.Height())) {
    pDC->TextOut(100, 100, "Memory Error!", 13);
    DeleteDC();
    m_bMemDC = FALSE;
    m_bValid = FALSE;
    return;
  }
  m_oldBitmap = SelectObject(&m_bitmap);
  // With a clip box starting at (40, 30), drawing at (40, 30) lands on bitmap pixel (0, 0).
  SetWindowOrg(m_rect.left, m_rect.top);
}

CNcMemDC::~CNcMemDC() {
  if (!m_bMemDC) return;
  m_pTarget->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top, SRCCOPY);
  SelectObject(m_oldBitmap);
  DeleteDC();
}
