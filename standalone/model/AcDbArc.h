// The arc and circle entities with their 51-sample screen caches.
#pragma once
#include "standalone/model/AcDbEntity.h"
#include "standalone/model/AcDbScreenCache.h"
#include "standalone/model/AcGeArc2d.h"
#include "standalone/model/AcGeCircle2d.h"

class CAcDbArc : public CAcDbCurve {
  DECLARE_SERIAL(CAcDbArc)
public:
  CAcDbArc();
  // Angles in radians; a non-zero direction is clockwise.
  CAcDbArc(const CAcGePoint2d& centre, double radius, double startAngle, double endAngle, INT direction);
  CAcDbArc(const CAcGePoint2d& start, const CAcGePoint2d& mid, const CAcGePoint2d& end);
  // From start, end and bulge (positive: counter-clockwise).
  CAcDbArc(const CAcGePoint2d& start, const CAcGePoint2d& end, double bulge);
  CAcDbArc(const CAcDbArc& o);

  void Serialize(CArchive& ar) override;
  void WriteDxf(CStdioFile* pFile) override;
  void OffsetScreenCache(int dx, int dy) override;
  CAcDbEntity* Clone() const override;
  void UpdateScreenCache(CNcViewport* pViewport) override;
  void DrawCached(CNcViewport* pViewport) override;
  void Draw(CNcViewport* pViewport) override;
  CAcGeCurve2d* GetGeCurve() override { return &m_arc; }
  // Concentric arc, radius r + d counter-clockwise or r - d clockwise; fails below 0.1.
  BOOL GetOffsetEntity(double distance, CAcDbEntity*& pEntity) override;

  void SetGeArc(const CAcGeArc2d& arc);
  const CAcGeArc2d& GetGeArc() const { return m_arc; }
  // Adaptive drawing with the selected pen (2 to 40 segments by the on-screen length).
  void DrawSampled(CNcViewport* pViewport);
  const CAcDbScreenCache& GetScreenCache() const { return m_cache; }

protected:
  CAcGeArc2d m_arc;
  CAcDbScreenCache m_cache;
};

class CAcDbCircle : public CAcDbCurve {
  DECLARE_SERIAL(CAcDbCircle)
public:
  CAcDbCircle();
  CAcDbCircle(const CAcGePoint2d& centre, double radius);
  CAcDbCircle(const CAcDbCircle& o);

  void Serialize(CArchive& ar) override;
  void WriteDxf(CStdioFile* pFile) override;
  void OffsetScreenCache(int dx, int dy) override;
  CAcDbEntity* Clone() const override;
  void UpdateScreenCache(CNcViewport* pViewport) override;
  void DrawCached(CNcViewport* pViewport) override;
  void Draw(CNcViewport* pViewport) override;
  CAcGeCurve2d* GetGeCurve() override { return &m_circle; }
  // Radius r + d; fails unless |d| + 1 <= r.
  BOOL GetOffsetEntity(double distance, CAcDbEntity*& pEntity) override;

  void SetGeCircle(const CAcGeCircle2d& circle);
  const CAcGeCircle2d& GetGeCircle() const { return m_circle; }
  // The 51-sample drawing with the selected pen, in local buffers.
  void DrawSampled(CNcViewport* pViewport);
  const CAcDbScreenCache& GetScreenCache() const { return m_cache; }

protected:
  CAcGeCircle2d m_circle;
  CAcDbScreenCache m_cache;
};

// The DXF records of an arc (angles in degrees, counter-clockwise from the first to the second) and
// of a circle on the layer given.
void AcDbDxfWriteArc(CStdioFile* pFile, const char* layer, const CAcGeArc2d& arc);
void AcDbDxfWriteCircle(CStdioFile* pFile, const char* layer, const CAcGeCircle2d& circle);

// Draws a line, an arc or a parametric curve with the pen already selected, through a temporary
// entity of its kind (a parametric curve by its 51 samples); false for any other kind.
BOOL AcDbDrawCurveSelectedPen(CAcGeCurve2d& curve, CNcViewport* pViewport);

// Segment count of the adaptive arc drawing for an on-screen length in pixels.
int AcDbArcSegmentCount(int lengthPixels);
