// CImageList: each image is kept as an icon (its picture with the transparent pixels left out).
#include <cairo.h>

#include <algorithm>

#include "platform/mfc/ui/Controls.h"
#include "platform/mfc/ui/GdiData.h"
#include "platform/mfc/ui/Icon.h"

CImageList::~CImageList() { DeleteImageList(); }

BOOL CImageList::Create(int cx, int cy, UINT, int, int) {
  // Creating again drops the images of the earlier list.
  DeleteImageList();
  if (cx <= 0 || cy <= 0) return FALSE;
  m_size = CSize(cx, cy);
  // The object's own address serves as the handle; being non-null, it marks the list as created,
  // which both bitmap forms of Add and the icon form test.
  m_hImageList = reinterpret_cast<HIMAGELIST>(this);
  return TRUE;
}

BOOL CImageList::Create(UINT nIDBitmap, int cx, int, COLORREF crMask) {
  CBitmap bitmap;
  if (!bitmap.LoadBitmap(nIDBitmap)) return FALSE;
  // Zeroed first, so if GetBitmap fills nothing in, the height is 0 and Create refuses it.
  BITMAP bm{};
  bitmap.GetBitmap(&bm);
  if (!Create(cx, bm.bmHeight, ILC_MASK, 0, 0)) return FALSE;
  return Add(&bitmap, crMask) >= 0;
}

namespace {
// The bitmap's size, or false when it is not live.
bool SizeOf(CBitmap* b, int& w, int& h) {
  kes::ui::GdiData* d = b ? kes::ui::Gdi(b->GetSafeHandle()) : nullptr;
  if (!d || !d->bitmap) return false;
  w = cairo_image_surface_get_width(d->bitmap);
  h = cairo_image_surface_get_height(d->bitmap);
  return true;
}
}  // namespace

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask) {
  int w = 0, h = 0;
  if (!m_hImageList || !SizeOf(pbmImage, w, h) || h < m_size.cy || w < m_size.cx) return -1;
  int first = (int)m_icons.size();
  // Images are cut from left to right along the top edge; a remainder narrower than one image is
  // dropped. A bitmap 70 wide with images 16 wide gives four, at 0, 16, 32 and 48, and leaves 6
  // columns over.
  for (int x = 0; x + m_size.cx <= w; x += m_size.cx) {
    HICON icon = kes::ui::IconFromBitmapPart((HBITMAP)pbmImage->GetSafeHandle(), x, 0, m_size.cx, m_size.cy, crMask);
    if (!icon) break;
    m_icons.push_back(icon);
  }
  // If a later part fails, the images already added stay, and the index of the first is still
  // returned.
  return (int)m_icons.size() > first ? first : -1;
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask) {
  int w = 0, h = 0, mw = 0, mh = 0;
  if (!m_hImageList || !SizeOf(pbmImage, w, h) || h < m_size.cy || w < m_size.cx) return -1;
  bool mask = SizeOf(pbmMask, mw, mh);
  int first = (int)m_icons.size();
  for (int x = 0; x + m_size.cx <= w; x += m_size.cx) {
    CBitmap color, maskPart;
    color.CreateCompatibleBitmap(nullptr, m_size.cx, m_size.cy);
    CDC src, dst;
    src.CreateCompatibleDC(nullptr);
    dst.CreateCompatibleDC(nullptr);
    CBitmap* oldSrc = src.SelectObject(pbmImage);
    CBitmap* oldDst = dst.SelectObject(&color);
    dst.BitBlt(0, 0, m_size.cx, m_size.cy, &src, x, 0, SRCCOPY);
    // A part the mask does not fully cover gets no mask, so its icon is opaque.
    if (mask && x + m_size.cx <= mw && m_size.cy <= mh) {
      maskPart.CreateCompatibleBitmap(nullptr, m_size.cx, m_size.cy);
      src.SelectObject(pbmMask);
      dst.SelectObject(&maskPart);
      dst.BitBlt(0, 0, m_size.cx, m_size.cy, &src, x, 0, SRCCOPY);
    }
    // The first bitmaps go back in before the parts are read and destroyed, since a bitmap should
    // not be deleted while selected into a DC.
    src.SelectObject(oldSrc);
    dst.SelectObject(oldDst);
    ICONINFO info{TRUE, 0, 0, maskPart.GetSafeHandle() ? (HBITMAP)maskPart.GetSafeHandle() : nullptr,
                  (HBITMAP)color.GetSafeHandle()};
    // The icon copies the pixels, so both parts can go at the end of each pass.
    HICON icon = CreateIconIndirect(&info);
    if (!icon) break;
    m_icons.push_back(icon);
  }
  return (int)m_icons.size() > first ? first : -1;
}

int CImageList::Add(HICON hIcon) {
  // The list stores a copy, so the caller still owns hIcon and may destroy it.
  HICON copy = m_hImageList ? CopyIcon(hIcon) : nullptr;
  if (!copy) return -1;
  m_icons.push_back(copy);
  return (int)m_icons.size() - 1;
}

HICON CImageList::ExtractIcon(int nImage) const {
  // The caller gets a copy to destroy with DestroyIcon; it outlives the list.
  return nImage >= 0 && nImage < (int)m_icons.size() ? CopyIcon(m_icons[(size_t)nImage]) : nullptr;
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT) const {
  if (!pDC || nImage < 0 || nImage >= (int)m_icons.size()) return FALSE;
  return DrawIconEx(pDC->GetSafeHdc(), pt.x, pt.y, m_icons[(size_t)nImage], 0, 0, 0, nullptr, DI_NORMAL);
}

BOOL CImageList::DeleteImageList() {
  for (HICON icon : m_icons) DestroyIcon(icon);
  m_icons.clear();
  // With the handle cleared, Add returns -1 until Create is called again.
  m_hImageList = nullptr;
  return TRUE;
}
