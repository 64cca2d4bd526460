// CNcMemDC: off-screen painting. Drawing goes to a bitmap of the target's clip box in the target's
// own coordinates; the destructor copies it to the target. A printer context is drawn on directly.
#pragma once
#include "platform/mfc/ui/ui.h"

class CNcMemDC : public CDC {
public:
  explicit CNcMemDC(CDC* pDC);
  ~CNcMemDC() override;
  CNcMemDC(const CNcMemDC&) = delete;
  CNcMemDC& operator=(const CNcMemDC&) = delete;

  // FALSE when no memory context could be made ("Memory Error!" is then on the target): the
  // caller draws nothing through this context.
  BOOL IsValid() const { return m_bValid; }
  // TRUE while drawing goes to the off-screen bitmap (not for a printer context).
  BOOL IsOffscreen() const { return m_bMemDC; }

private:
  CDC* m_pTarget;
  CRect m_rect;
  CBitmap m_bitmap;
  CBitmap* m_oldBitmap = nullptr;
  BOOL m_bMemDC;
  BOOL m_bValid = TRUE;
};
