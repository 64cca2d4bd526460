/*
 * Maps drawing coordinates to pixels and back, and keeps the list of entities to draw. A rebuild
 * clears the list and adds entries one by one; DrawAll then draws them grouped by pen on the
 * context bound by SetDC. Scale, origin and centre pixel together define the mapping, with y
 * growing upwards in the drawing and downwards on screen. Entities keep screen caches, so Pan can
 * shift them along with the origin, while a changed scale calls for a rebuild.
 */
#include "standalone/model/NcViewport.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "standalone/model/AcDbEntity.h"
#include "standalone/model/AcGeFiling.h"
#include "standalone/model/NcColorTable.h"

namespace {
// Fits a 32-bit int with room to spare.
constexpr double kMaxPixel = 1e9;
// Zoom limits, pixels per drawing unit.
constexpr double kMinScale = 0.001;
constexpr double kMaxScale = 20000.0;

// The limits come before the cast because converting a double outside the range of int is
// undefined. Truncation goes towards zero: 2.6 gives 3, -2.6 gives -2.
int RoundPixel(double v) {
  v += 0.5;
  if (!(v > -kMaxPixel)) v = -kMaxPixel;  // also catches NaN
  if (v > kMaxPixel) v = kMaxPixel;
  return static_cast<int>(v);
}
}  // namespace

// The list is created at its full initial size, so m_nCount, not m_list.size(), tells how many
// entries are in use.
CNcViewport::CNcViewport()
    : m_rcClient{0, 0, 1280, 1280}, m_nCurrentColor(kNcDefaultColor), m_list(kNcDisplayListInitialSize), m_nCount(0),
      m_nIndexed(0), m_doOriginX(0.0), m_doOriginY(0.0), m_doScale(10.0), m_nCenterX(640), m_nCenterY(640), m_pDC(nullptr) {}

CNcViewport::~CNcViewport() {}

void CNcViewport::WorldToScreen(const CAcGePoint2d& pt, POINT& out) const {
  // With origin (0, 0), scale 10 and centre (640, 640) the point (1, 2) lands on pixel (650, 620).
  out.x = RoundPixel((pt.x - m_doOriginX) * m_doScale + m_nCenterX);
  out.y = RoundPixel(m_nCenterY - (pt.y - m_doOriginY) * m_doScale);
}

CAcGePoint2d CNcViewport::ScreenToWorld(const POINT& pt) const {
  return CAcGePoint2d((pt.x - m_nCenterX) / m_doScale + m_doOriginX, (m_nCenterY - pt.y) / m_doScale + m_doOriginY);
}

void CNcViewport::WorldToPixels(double length, int& out) const {
  // Truncated without the added 0.5, unlike a coordinate: 0.19 units at scale 10 give 1 pixel.
  double v = length * m_doScale;
  if (!(v > -kMaxPixel)) v = -kMaxPixel;
  if (v > kMaxPixel) v = kMaxPixel;
  out = static_cast<int>(v);
}

void CNcViewport::PixelsToWorld(double pixels, double& out) const { out = pixels / m_doScale; }

void CNcViewport::Reset() {
  ClearDisplayList();
  m_doOriginX = 0.0;
  m_doOriginY = 0.0;
  m_doScale = 10.0;
  m_rcClient = RECT{0, 0, 1280, 1280};
}

void CNcViewport::OnSize(const RECT& rc) {
  m_rcClient = rc;
  // Half the size is the middle because a window's client rectangle starts at (0, 0).
  m_nCenterX = (rc.right - rc.left) / 2;
  m_nCenterY = (rc.bottom - rc.top) / 2;
}

void CNcViewport::SetScale(double s) {
  // Written as a negation so that NaN also ends at the lower limit.
  if (!(s >= kMinScale)) {
    AfxMessageBox("已经缩小到极限!", MB_OK);
    s = kMinScale;
  } else if (s > kMaxScale) {
    AfxMessageBox("已经放大到极限!", MB_OK);
    s = kMaxScale;
  }
  m_doScale = s;
}

void CNcViewport::ZoomBy(double factor, const POINT& cursor) {
  // Taken before the scale changes; afterwards the cursor's pixel would map to another point.
  CAcGePoint2d world = ScreenToWorld(cursor);
  SetScale(m_doScale * factor);
  // Right and bottom are exclusive. For a cursor outside, the new scale stays and the origin does
  // not move, so the view zooms about the centre pixel.
  if (cursor.x < m_rcClient.left || cursor.x >= m_rcClient.right || cursor.y < m_rcClient.top ||
      cursor.y >= m_rcClient.bottom)
    return;
  POINT now{};
  WorldToScreen(world, now);
  // Cursor at 740, centre 640, origin 0, scale 10: the world x is 10. Doubling the scale puts it
  // at pixel 840, so the origin moves by 100 / 20 = 5 and the point is back at 740.
  m_doOriginX += (now.x - cursor.x) / m_doScale;
  m_doOriginY -= (now.y - cursor.y) / m_doScale;
}

// The two factors are reciprocal, so zooming in and then out restores the scale unless a limit was
// hit.
void CNcViewport::ZoomIn(const POINT& cursor) { ZoomBy(1.6181229773462784, cursor); }
void CNcViewport::ZoomOut(const POINT& cursor) { ZoomBy(0.618, cursor); }

void CNcViewport::ZoomAll(double maxX, double minX, double maxY, double minY) {
  m_doOriginX = (maxX + minX) / 2;
  m_doOriginY = (maxY + minY) / 2;
  // The centre of the extents goes to the middle of the client area (a drawing opened from a view
  // of another size brings that view's centre along).
  m_nCenterX = (m_rcClient.right - m_rcClient.left) / 2;
  m_nCenterY = (m_rcClient.bottom - m_rcClient.top) / 2;
  // The larger side of the extents spans the smaller side of the client area, so the whole of
  // the extents is in view whatever the two shapes are.
  double side = std::min(m_rcClient.right - m_rcClient.left, m_rcClient.bottom - m_rcClient.top);
  double extent = std::max(maxX - minX, maxY - minY);
  // Extents of 100 by 50 in an area of 800 by 600 give 600 / 100 = 6. Extents without size, or an
  // area without size, keep the present scale.
  SetScale(extent > 0 && side > 0 ? side / extent : m_doScale);
}

void CNcViewport::SetDC(CDC* pDC) {
  m_pDC = pDC;
  if (pDC != nullptr) {
    pDC->SetBkColor(RGB(0, 0, 0));
    pDC->SelectStockObject(HOLLOW_BRUSH);
  }
}

void CNcViewport::Serialize(CArchive& ar) {
  // The fields fill bytes 0 to 31; the zeroing here is what makes the rest of the stored block
  // zeros. The offsets are the file's layout and must match in both branches.
  BYTE block[kNcViewportBlockSize] = {};
  if (ar.IsStoring()) {
    acge::PutField(block, 0, m_doOriginX);
    acge::PutField(block, 8, m_doOriginY);
    acge::PutField(block, 16, m_doScale);
    acge::PutField(block, 24, m_nCenterX);
    acge::PutField(block, 28, m_nCenterY);
    ar.Write(block, sizeof block);
  } else {
    acge::ReadBlock(ar, block, sizeof block);
    m_doOriginX = acge::GetField<double>(block, 0);
    m_doOriginY = acge::GetField<double>(block, 8);
    m_doScale = acge::GetField<double>(block, 16);
    m_nCenterX = acge::GetField<INT>(block, 24);
    m_nCenterY = acge::GetField<INT>(block, 28);
    // A damaged scale would divide by zero in every transform: it is held within the zoom limits.
    if (!(m_doScale >= kMinScale)) m_doScale = kMinScale;
    if (m_doScale > kMaxScale) m_doScale = kMaxScale;
  }
}

void CNcViewport::ClearDisplayList() {
  // The storage stays, only the counts drop. The index has to be emptied with them, or it would
  // give positions of the former list.
  m_nCount = 0;
  m_nIndexed = 0;
  m_firstEntry.Clear();
}

int CNcViewport::AddToDisplayList(const NcDisplayEntry& entry) {
  // m_nCount never exceeds the list's size: a kept slot is overwritten while there is one, else
  // the list grows by one.
  if (m_nCount < static_cast<int>(m_list.size())) m_list[m_nCount] = entry;
  else m_list.push_back(entry);
  return ++m_nCount;
}

void CNcViewport::RemoveFromDisplayList(CAcDbEntity* pEntity) {
  if (pEntity == nullptr) return;
  // Entries added since the last removal are indexed first; those below m_nIndexed are in already.
  if (m_nIndexed < m_nCount) {
    m_firstEntry.Reserve(static_cast<size_t>(m_nCount));
    for (; m_nIndexed < m_nCount; m_nIndexed++)
      if (m_list[m_nIndexed].pEntity != nullptr) m_firstEntry.AddFirst(m_list[m_nIndexed].pEntity, m_nIndexed);
  }
  const int at = m_firstEntry.Find(pEntity);
  // The entry is only marked, because erasing it would shift the positions the index holds.
  if (at >= 0) m_list[at].bRemoved = 1;
}

void CNcViewport::DrawAll() {
  if (m_pDC == nullptr) return;
  // Group the visible entries by pen (colour first, then style), keeping list order within a
  // group: one counting pass and one placing pass instead of a walk of the list per pen.
  constexpr int kPens = kNcColorCount * kNcLineTypeCount;
  // Counts go one slot ahead, so the running sum turns start[p] into the first place of pen p and
  // start[p + 1] into its end. Three entries of pen 0 and two of pen 2 give 0, 3, 3, 5.
  int start[kPens + 1] = {};
  // Only valid for an entry that passed drawn: another colour or style could index outside the
  // arrays.
  auto penOf = [](const NcDisplayEntry& e) { return e.nColor * kNcLineTypeCount + e.nLineType; };
  auto drawn = [](const NcDisplayEntry& e) {
    return !e.bRemoved && e.pEntity != nullptr && e.nColor >= 0 && e.nColor < kNcColorCount && e.nLineType >= 0 &&
           e.nLineType < kNcLineTypeCount;
  };
  for (int i = 0; i < m_nCount; i++)
    if (drawn(m_list[i])) start[penOf(m_list[i]) + 1]++;
  for (int p = 0; p < kPens; p++) start[p + 1] += start[p];
  m_drawOrder.resize(start[kPens]);
  // A moving copy, as start is still needed for the group bounds below.
  int next[kPens];
  std::copy(start, start + kPens, next);
  for (int i = 0; i < m_nCount; i++)
    if (drawn(m_list[i])) m_drawOrder[next[penOf(m_list[i])]++] = i;
  for (int p = 0; p < kPens; p++) {
    if (start[p] == start[p + 1]) continue;
    const int color = p / kNcLineTypeCount, style = p % kNcLineTypeCount;
    CPen pen;
    pen.CreatePen(kNcPenStyleTable[style], 1, NcColorOf(color));
    CPen* pOld = m_pDC->SelectObject(&pen);
    for (int k = start[p]; k < start[p + 1]; k++) m_list[m_drawOrder[k]].pEntity->DrawCached(this);
    // The pen has to leave the context before it is deleted; GDI does not delete a selected object
    // properly.
    m_pDC->SelectObject(pOld);
    pen.DeleteObject();
  }
}

void CNcViewport::OffsetAll(int dx, int dy) {
  for (int i = 0; i < m_nCount; i++)
    if (!m_list[i].bRemoved && m_list[i].pEntity != nullptr) m_list[i].pEntity->OffsetScreenCache(dx, dy);
}

void CNcViewport::Pan(const POINT& from, const POINT& to) {
  const int dx = to.x - from.x, dy = to.y - from.y;
  // Dragging 50 pixels to the right at scale 10 lowers the origin's x by 5; y has the opposite
  // sign because screen y grows downwards.
  m_doOriginX -= dx / m_doScale;
  m_doOriginY += dy / m_doScale;
  OffsetAll(dx, dy);
}

void CNcViewport::DrawLine(const CAcGePoint2d& from, const CAcGePoint2d& to) {
  if (m_pDC == nullptr) return;
  POINT a, b;
  WorldToScreen(from, a);
  WorldToScreen(to, b);
  m_pDC->MoveTo(a.x, a.y);
  m_pDC->LineTo(b.x, b.y);
}

void CNcViewport::DrawMarker(const POINT& pt, int r, COLORREF color) {
  if (m_pDC == nullptr) return;
  CBrush brush(color);
  CBrush* pOld = m_pDC->SelectObject(&brush);
  // GDI leaves out the right and bottom edge, hence the 1: radius 3 covers 7 pixels.
  m_pDC->Ellipse(pt.x - r, pt.y - r, pt.x + r + 1, pt.y + r + 1);
  m_pDC->SelectObject(pOld);
}

void CNcViewport::DrawArrow(const CAcGePoint2d& a, const CAcGePoint2d& b, const CAcGePoint2d& c, COLORREF color) {
  if (m_pDC == nullptr) return;
  POINT pts[3];
  WorldToScreen(a, pts[0]);
  WorldToScreen(b, pts[1]);
  WorldToScreen(c, pts[2]);
  CBrush brush(color);
  CBrush* pOld = m_pDC->SelectObject(&brush);
  m_pDC->SetPolyFillMode(ALTERNATE);
  // WorldToScreen has already placed the corners, so the size of the arrow follows the zoom.
  m_pDC->Polygon(pts, 3);
  m_pDC->SelectObject(pOld);
}

void CNcViewport::DrawCircleMark(int x, int y, int r) {
  if (m_pDC == nullptr) return;
  // Equal start and end points make Arc draw the whole ellipse; their value does not matter. Arc
  // fills nothing, so no brush is selected.
  m_pDC->Arc(x - r, y - r, x + r + 1, y + r + 1, 10, 10, 10, 10);
}
