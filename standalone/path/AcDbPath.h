// CAcDbPath: the stand-alone program's 2-axis wire path. A drawing entity that owns one chained
// contour (lead-in included) with its compensation side and value; drawn with its start and end
// marks, a direction arrow and a compensation-side arrow, and written to DXF on its own layer.
#pragma once
#include <vector>

#include "standalone/model/AcDbEntity.h"
#include "standalone/model/AcGePath2d.h"

// Layer of the path members in DXF output.
constexpr const char* kNcPathDxfLayer = "Brennic_Path";

// One vertex of the GL output, relative to the path's start point.
struct NcGLVertex {
  double x, y, z;
};

class CAcDbPath : public CAcDbCurve {
  DECLARE_SERIAL(CAcDbPath)
public:
  CAcDbPath();
  CAcDbPath(const CAcDbPath& o);

  // The entity header, then the contour's own filed form (no class tag).
  void Serialize(CArchive& ar) override;
  // One LINE, ARC or CIRCLE per line, arc or circle member; other members write nothing.
  void WriteDxf(CStdioFile* pFile) override;
  CAcDbEntity* Clone() const override;
  // Both draw directly; the root registration in the display list serves as the cache.
  void DrawCached(CNcViewport* pViewport) override;
  void Draw(CNcViewport* pViewport) override;
  // Hit within 3 pixels of the contour, the start point or the end point (the drawing's viewport).
  BOOL IsPointOn(const CAcGePoint2d& pt) override;
  CAcGeCurve2d* GetGeCurve() override { return &m_path; }
  // The vertices of the contour at height z, relative to the start point, for a line strip the
  // caller opens and closes.
  virtual void DrawGL(double z, std::vector<NcGLVertex>& out);

  CAcGePath2d* GetGePath() { return &m_path; }
  // The 3-pixel hit test against the given viewport.
  BOOL IsPointOnInView(const CAcGePoint2d& pt, const CNcViewport& vp);

  // Non-zero: the move from the previous path is written as a rapid move, zero: as a cut. Not
  // filed: a loaded path has 1 again.
  INT m_bRapidLink;

protected:
  // The drawing shared by DrawCached and Draw; bCached picks the pen rules of DrawCached.
  void DrawPath(CNcViewport* pViewport, bool bCached);

  CAcGePath2d m_path;
};
