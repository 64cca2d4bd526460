// The view's mapping of the world onto pixels, its device context and its display list: what the
// drawing model needs of the document's viewport.
#pragma once
#include <vector>

#include "platform/mfc/mfc.h"
#include "standalone/model/AcGePoint2d.h"
#include "standalone/model/NcDisplayIndex.h"

class CAcDbEntity;

// One drawn entity with the pen it is drawn with.
struct NcDisplayEntry {
  CAcDbEntity* pEntity;  // not owned
  INT bRemoved;          // non-zero: skipped by the display pass
  INT nColor;            // 0-47
  INT nLineType;         // 0-4
};

// Entries the display list holds before it first has to grow.
constexpr int kNcDisplayListInitialSize = 50000;
// Size of the viewport block of the document file.
constexpr int kNcViewportBlockSize = 128;

class CNcViewport {
public:
  CNcViewport();
  virtual ~CNcViewport();

  // ---- transforms (current scale, origin and centre pixel) ----
  // Rounded by adding 0.5 and truncating; coordinates beyond +-1e9 pixels are held there.
  void WorldToScreen(const CAcGePoint2d& pt, POINT& out) const;
  CAcGePoint2d ScreenToWorld(const POINT& pt) const;
  void WorldToPixels(double length, int& out) const;
  void PixelsToWorld(double pixels, double& out) const;

  // ---- state ----
  // Empty display list, origin (0, 0), scale 10, client rectangle (0, 0, 1280, 1280).
  void Reset();
  // Stores the client rectangle; the centre pixel becomes the middle of it.
  void OnSize(const RECT& rc);
  void SetCenterPixel(int x, int y) { m_nCenterX = x; m_nCenterY = y; }
  void SetOrigin(double x, double y) { m_doOriginX = x; m_doOriginY = y; }
  // Held within 0.001 .. 20000, with a message box at either limit.
  void SetScale(double s);
  double GetScale() const { return m_doScale; }
  // Zoom by 1.6181229773462784 (in) or 0.618 (out); a cursor inside the client rectangle keeps
  // its world point under it. The caller rebuilds the display list.
  void ZoomIn(const POINT& cursor);
  void ZoomOut(const POINT& cursor);
  // Centres the extents and fits them into the client area with a margin of 5 %.
  void ZoomAll(double maxX, double minX, double maxY, double minY);
  // Binds the device context (not owned); a bound one gets a black background and a hollow brush.
  void SetDC(CDC* pDC);
  CDC* GetDC() const { return m_pDC; }
  // The 128-byte block: origin, scale, centre pixel, zeros.
  void Serialize(CArchive& ar);

  // ---- display list ----
  // Appends the entry and returns the new count. The list grows with the drawing: its storage is
  // kept across rebuilds, so registering allocates only when the drawing outgrows every earlier one.
  int AddToDisplayList(const NcDisplayEntry& entry);
  // Marks the first entry of the entity removed (hidden); nothing for null or an entity without entry.
  void RemoveFromDisplayList(CAcDbEntity* pEntity);
  void HideEntity(CAcDbEntity* pEntity) { RemoveFromDisplayList(pEntity); }
  void ClearDisplayList();
  int GetDisplayCount() const { return m_nCount; }
  const NcDisplayEntry& GetDisplayEntry(int i) const { return m_list[i]; }
  // The display pass: per colour and pen style one pen, each such entity's DrawCached.
  void DrawAll();
  // Every entry not removed shifts its entity's screen cache by the pixel offset.
  void OffsetAll(int dx, int dy);
  // Moves the view by the pixel difference of the two points and shifts the screen caches along,
  // so no rebuild is needed.
  void Pan(const POINT& from, const POINT& to);
  double GetOriginX() const { return m_doOriginX; }
  double GetOriginY() const { return m_doOriginY; }
  POINT GetCenterPixel() const { return POINT{m_nCenterX, m_nCenterY}; }

  // ---- drawing on the bound device context ----
  void DrawLine(const CAcGePoint2d& from, const CAcGePoint2d& to);
  void DrawMarker(const POINT& pt, int r, COLORREF color);
  void DrawArrow(const CAcGePoint2d& a, const CAcGePoint2d& b, const CAcGePoint2d& c, COLORREF color);
  void DrawCircleMark(int x, int y, int r);

  RECT m_rcClient;          // left, top, right, bottom in pixels
  INT m_nCurrentColor;      // colour index commands give to new entities

protected:
  void ZoomBy(double factor, const POINT& cursor);

  std::vector<NcDisplayEntry> m_list;  // m_nCount entries in use; the rest is kept storage
  INT m_nCount;
  // Per entity its first entry in use: removing one of many entities (an undone import) looks
  // it up instead of walking the list. Brought up to date by the first removal after entries were
  // added (entries below m_nIndexed are in it), so a rebuild of the list that no removal follows
  // does not fill it.
  CNcDisplayIndex m_firstEntry;
  INT m_nIndexed;
  std::vector<int> m_drawOrder;        // scratch of DrawAll: entry indexes grouped by pen
  double m_doOriginX;
  double m_doOriginY;
  double m_doScale;
  INT m_nCenterX;
  INT m_nCenterY;
  CDC* m_pDC;
};
