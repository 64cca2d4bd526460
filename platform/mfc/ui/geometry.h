// CPoint, CSize and CRect: the class library's value classes over POINT, SIZE and RECT.
#pragma once
#include "platform/win/types.h"

// CPoint's operators return these types before they are complete, so those operators are only
// declared in the class and defined further down.
class CSize;
class CRect;

// Adds no data and no virtual functions, so it has the layout of a plain POINT. CRect::TopLeft and
// BottomRight rely on that, and a new member would break them.
class CPoint : public tagPOINT {
 public:
  CPoint() { x = 0; y = 0; }
  CPoint(int initX, int initY) { x = initX; y = initY; }
  CPoint(POINT pt) { x = pt.x; y = pt.y; }
  CPoint(SIZE sz) { x = sz.cx; y = sz.cy; }
  // Each half is sign-extended from 16 bits: 0xFFFD0005 gives x = 5 and y = -3. This undoes the
  // packing of mouse positions in messages.
  explicit CPoint(DWORD dwPoint) { x = (SHORT)LOWORD(dwPoint); y = (SHORT)HIWORD(dwPoint); }

  void Offset(int xOffset, int yOffset) { x += xOffset; y += yOffset; }
  void Offset(POINT pt) { x += pt.x; y += pt.y; }
  void Offset(SIZE sz) { x += sz.cx; y += sz.cy; }
  void SetPoint(int X, int Y) { x = X; y = Y; }

  bool operator==(POINT pt) const { return x == pt.x && y == pt.y; }
  bool operator!=(POINT pt) const { return !(*this == pt); }
  void operator+=(SIZE sz) { x += sz.cx; y += sz.cy; }
  void operator-=(SIZE sz) { x -= sz.cx; y -= sz.cy; }
  void operator+=(POINT pt) { x += pt.x; y += pt.y; }
  void operator-=(POINT pt) { x -= pt.x; y -= pt.y; }
  CPoint operator+(SIZE sz) const { return CPoint(x + sz.cx, y + sz.cy); }
  CPoint operator-(SIZE sz) const { return CPoint(x - sz.cx, y - sz.cy); }
  CPoint operator-() const { return CPoint(-x, -y); }
  CPoint operator+(POINT pt) const { return CPoint(x + pt.x, y + pt.y); }
  // The difference of two points is a distance and so a CSize, while subtracting a size gives a
  // point again.
  inline CSize operator-(POINT pt) const;
  inline CRect operator+(const RECT* lpRect) const;
  inline CRect operator-(const RECT* lpRect) const;
};

class CSize : public tagSIZE {
 public:
  CSize() { cx = 0; cy = 0; }
  CSize(int initCX, int initCY) { cx = initCX; cy = initCY; }
  CSize(SIZE sz) { cx = sz.cx; cy = sz.cy; }
  CSize(POINT pt) { cx = pt.x; cy = pt.y; }
  // Unpacks like CPoint's constructor: the low half is the width and the high half the height,
  // both signed.
  explicit CSize(DWORD dwSize) { cx = (SHORT)LOWORD(dwSize); cy = (SHORT)HIWORD(dwSize); }

  bool operator==(SIZE sz) const { return cx == sz.cx && cy == sz.cy; }
  bool operator!=(SIZE sz) const { return !(*this == sz); }
  void operator+=(SIZE sz) { cx += sz.cx; cy += sz.cy; }
  void operator-=(SIZE sz) { cx -= sz.cx; cy -= sz.cy; }
  void SetSize(int CX, int CY) { cx = CX; cy = CY; }
  CSize operator+(SIZE sz) const { return CSize(cx + sz.cx, cy + sz.cy); }
  CSize operator-(SIZE sz) const { return CSize(cx - sz.cx, cy - sz.cy); }
  CSize operator-() const { return CSize(-cx, -cy); }
  // A size combined with a point gives a point, in either order of addition.
  CPoint operator+(POINT pt) const { return CPoint(cx + pt.x, cy + pt.y); }
  CPoint operator-(POINT pt) const { return CPoint(cx - pt.x, cy - pt.y); }
};

inline CSize CPoint::operator-(POINT pt) const { return CSize(x - pt.x, y - pt.y); }

// The right and bottom edges lie just outside the rectangle, so the width is right - left. Like
// CPoint it must stay free of added data and virtual functions, because the plain helpers at the
// end cast a RECT to it.
class CRect : public tagRECT {
 public:
  CRect() { left = top = right = bottom = 0; }
  CRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
  CRect(const RECT& src) { CopyRect(&src); }
  // The pointer is read at once and must not be null.
  CRect(const RECT* lpSrc) { CopyRect(lpSrc); }
  CRect(POINT point, SIZE size) { left = point.x; top = point.y; right = left + size.cx; bottom = top + size.cy; }
  CRect(POINT topLeft, POINT bottomRight) {
    left = topLeft.x; top = topLeft.y; right = bottomRight.x; bottom = bottomRight.y;
  }

  // Negative while left and right are swapped; NormalizeRect puts them in order.
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(right - left, bottom - top); }
  // Views left and top as the x and y of a point, which needs the two pairs to be laid out alike.
  // Writing through the reference changes the rectangle itself.
  CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
  CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
  const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
  const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
  // The halves are cut towards zero: edges 1 and 4 give 2, and edges -4 and -1 give -2.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
  void SwapLeftRight() { LONG t = left; left = right; right = t; }

  // These conversions let a CRect be passed directly where an API function takes a RECT pointer.
  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }

  // A rectangle with swapped edges counts as empty too. (5,5,5,5) is empty but not null, since
  // null needs four zeros.
  BOOL IsRectEmpty() const { return left >= right || top >= bottom; }
  BOOL IsRectNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
  // For (0,0,10,10) the point (0,0) is inside and (10,10) is not. A rectangle with swapped edges
  // contains no point.
  BOOL PtInRect(POINT pt) const { return pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom; }

  void SetRect(int x1, int y1, int x2, int y2) { left = x1; top = y1; right = x2; bottom = y2; }
  void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
  void SetRectEmpty() { left = top = right = bottom = 0; }
  void CopyRect(LPCRECT lpSrc) { left = lpSrc->left; top = lpSrc->top; right = lpSrc->right; bottom = lpSrc->bottom; }
  BOOL EqualRect(LPCRECT r) const {
    return left == r->left && top == r->top && right == r->right && bottom == r->bottom;
  }

  // Each side moves, so the width grows by twice x: (10,10,20,20) inflated by 3 becomes
  // (7,7,23,23). Negative amounts shrink it.
  void InflateRect(int x, int y) { left -= x; top -= y; right += x; bottom += y; }
  void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
  // The four fields of r are amounts for the respective sides, not a position.
  void InflateRect(LPCRECT r) { left -= r->left; top -= r->top; right += r->right; bottom += r->bottom; }
  void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
  void DeflateRect(int x, int y) { InflateRect(-x, -y); }
  void DeflateRect(SIZE size) { InflateRect(-size.cx, -size.cy); }
  void DeflateRect(LPCRECT r) { left += r->left; top += r->top; right -= r->right; bottom -= r->bottom; }
  void DeflateRect(int l, int t, int r, int b) { left += l; top += t; right -= r; bottom -= b; }

  void OffsetRect(int x, int y) { left += x; right += x; top += y; bottom += y; }
  void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
  void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
  // The far edge is set first because Height() still needs the old top: edges 10 and 30 moved to 5
  // become 5 and 25. MoveToX depends on the same order.
  void MoveToY(int y) { bottom = Height() + y; top = y; }
  void MoveToX(int x) { right = Width() + x; left = x; }
  void MoveToXY(int x, int y) { MoveToX(x); MoveToY(y); }
  void MoveToXY(POINT pt) { MoveToXY(pt.x, pt.y); }
  void NormalizeRect() {
    if (left > right) { LONG t = left; left = right; right = t; }
    if (top > bottom) { LONG t = top; top = bottom; bottom = t; }
  }

  // Intersection and union follow the API: an empty result is set to all zeros.
  BOOL IntersectRect(LPCRECT a, LPCRECT b) {
    // The result is built apart before this object is written, so a or b may be this rectangle, as
    // in operator&=. (0,0,10,10) and (6,4,20,8) give (6,4,10,8); rectangles that only touch give
    // an empty result.
    CRect r(kes_max(a->left, b->left), kes_max(a->top, b->top), kes_min(a->right, b->right),
            kes_min(a->bottom, b->bottom));
    if (r.IsRectEmpty()) { SetRectEmpty(); return FALSE; }
    *this = r;
    return TRUE;
  }
  BOOL UnionRect(LPCRECT a, LPCRECT b) {
    // Copies let either source be this rectangle, as in operator|=.
    CRect ra(a), rb(b);
    // An empty source adds nothing, whatever its coordinates; otherwise (50,50,50,50) would
    // stretch the union out to itself.
    if (ra.IsRectEmpty()) { if (rb.IsRectEmpty()) { SetRectEmpty(); return FALSE; } *this = rb; return TRUE; }
    if (rb.IsRectEmpty()) { *this = ra; return TRUE; }
    SetRect(kes_min(ra.left, rb.left), kes_min(ra.top, rb.top), kes_max(ra.right, rb.right),
            kes_max(ra.bottom, rb.bottom));
    return TRUE;
  }
  // The result has to be one rectangle, so src1 is cut only where the overlap spans its full width
  // or height. (0,0,10,10) less (0,0,10,4) gives (0,4,10,10), while less (2,2,5,5) it stays whole.
  // Returns FALSE when nothing is left.
  BOOL SubtractRect(LPCRECT src1, LPCRECT src2) {
    CRect a(src1), b;
    if (!b.IntersectRect(src1, src2)) { *this = a; return !a.IsRectEmpty(); }
    if (b.left <= a.left && b.right >= a.right) {
      if (b.top <= a.top && b.bottom >= a.bottom) { SetRectEmpty(); return FALSE; }
      // An overlap that spans the width but touches neither top nor bottom would leave two pieces,
      // so neither branch applies and a stays whole.
      if (b.top <= a.top) a.top = b.bottom;
      else if (b.bottom >= a.bottom) a.bottom = b.top;
    } else if (b.top <= a.top && b.bottom >= a.bottom) {
      // The same for an overlap of full height: only one that reaches the left or right edge is
      // cut off.
      if (b.left <= a.left) a.left = b.right;
      else if (b.right >= a.right) a.right = b.left;
    }
    *this = a;
    return !IsRectEmpty();
  }

  void operator=(const RECT& src) { CopyRect(&src); }
  bool operator==(const RECT& r) const { return EqualRect(&r) != 0; }
  bool operator!=(const RECT& r) const { return !EqualRect(&r); }
  void operator+=(POINT pt) { OffsetRect(pt.x, pt.y); }
  void operator+=(SIZE sz) { OffsetRect(sz.cx, sz.cy); }
  // Adding a rectangle moves each side outwards by its own amount, whereas adding a point or size
  // moves the whole rectangle.
  void operator+=(LPCRECT r) { InflateRect(r); }
  void operator-=(POINT pt) { OffsetRect(-pt.x, -pt.y); }
  void operator-=(SIZE sz) { OffsetRect(-sz.cx, -sz.cy); }
  void operator-=(LPCRECT r) { DeflateRect(r); }
  void operator&=(const RECT& r) { IntersectRect(this, &r); }
  void operator|=(const RECT& r) { UnionRect(this, &r); }
  CRect operator+(POINT pt) const { CRect r(*this); r.OffsetRect(pt.x, pt.y); return r; }
  CRect operator-(POINT pt) const { CRect r(*this); r.OffsetRect(-pt.x, -pt.y); return r; }
  CRect operator+(SIZE sz) const { CRect r(*this); r.OffsetRect(sz.cx, sz.cy); return r; }
  CRect operator-(SIZE sz) const { CRect r(*this); r.OffsetRect(-sz.cx, -sz.cy); return r; }
  CRect operator+(LPCRECT lp) const { CRect r(*this); r.InflateRect(lp); return r; }
  CRect operator-(LPCRECT lp) const { CRect r(*this); r.DeflateRect(lp); return r; }
  CRect operator&(const RECT& r2) const { CRect r; r.IntersectRect(this, &r2); return r; }
  CRect operator|(const RECT& r2) const { CRect r; r.UnionRect(this, &r2); return r; }
  CRect MulDiv(int nMultiplier, int nDivisor) const;
};

// Moves a copy by the point; the rectangle pointed to stays as it is.
inline CRect CPoint::operator+(const RECT* lpRect) const { CRect r(lpRect); r.OffsetRect(x, y); return r; }
inline CRect CPoint::operator-(const RECT* lpRect) const { CRect r(lpRect); r.OffsetRect(-x, -y); return r; }

inline CRect CRect::MulDiv(int m, int d) const {
  // Scales in 64 bits and rounds halves away from zero for a positive divisor: 5 * 1 / 2 gives (5
  // + 1) / 2 = 3, and -5 gives -3. The divisor must not be zero.
  auto md = [m, d](LONG v) { return (LONG)(((int64_t)v * m + (v * (int64_t)m >= 0 ? d / 2 : -d / 2)) / d); };
  return CRect(md(left), md(top), md(right), md(bottom));
}

// Plain API helpers over RECT and POINT.
inline BOOL SetRect(LPRECT r, int l, int t, int rr, int b) { r->left = l; r->top = t; r->right = rr; r->bottom = b; return TRUE; }
inline BOOL SetRectEmpty(LPRECT r) { return SetRect(r, 0, 0, 0, 0); }
inline BOOL CopyRect(LPRECT d, const RECT* s) { *d = *s; return TRUE; }
inline BOOL IsRectEmpty(const RECT* r) { return r->left >= r->right || r->top >= r->bottom; }
inline BOOL PtInRect(const RECT* r, POINT pt) { return CRect(r).PtInRect(pt); }
// The cast works on a plain RECT because CRect has the same layout and no virtual functions.
inline BOOL OffsetRect(LPRECT r, int dx, int dy) { ((CRect*)r)->OffsetRect(dx, dy); return TRUE; }
inline BOOL InflateRect(LPRECT r, int dx, int dy) { ((CRect*)r)->InflateRect(dx, dy); return TRUE; }
// The destination may also be one of the sources, since the method finishes its calculation before
// it writes.
inline BOOL IntersectRect(LPRECT d, const RECT* a, const RECT* b) { return ((CRect*)d)->IntersectRect(a, b); }
inline BOOL UnionRect(LPRECT d, const RECT* a, const RECT* b) { return ((CRect*)d)->UnionRect(a, b); }
inline BOOL EqualRect(const RECT* a, const RECT* b) { return CRect(a).EqualRect(b); }
