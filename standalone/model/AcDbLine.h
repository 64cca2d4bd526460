// The line entity: a straight segment with its clipped screen end points.
#pragma once
#include "standalone/model/AcDbEntity.h"
#include "standalone/model/AcGeLine2d.h"

class CAcDbLine : public CAcDbCurve {
  DECLARE_SERIAL(CAcDbLine)
public:
  CAcDbLine();
  CAcDbLine(const CAcGePoint2d& start, const CAcGePoint2d& end);
  CAcDbLine(const CAcDbLine& o);

  void Serialize(CArchive& ar) override;
  void WriteDxf(CStdioFile* pFile) override;
  void OffsetScreenCache(int dx, int dy) override;
  CAcDbEntity* Clone() const override;
  void UpdateScreenCache(CNcViewport* pViewport) override;
  void DrawCached(CNcViewport* pViewport) override;
  void Draw(CNcViewport* pViewport) override;
  CAcGeCurve2d* GetGeCurve() override { return &m_line; }
  // A parallel line |d| away, to the right of the direction for d > 0.
  BOOL GetOffsetEntity(double distance, CAcDbEntity*& pEntity) override;

  // Distance from (x, y) to the line's support; 1 when the foot lies on the segment.
  virtual BOOL GetPerpDistance(double x, double y, double& dist);
  CAcGePoint2d GetStart() const { return m_line.StartPoint(); }
  void SetStartPoint(const CAcGePoint2d& pt);
  CAcGePoint2d GetEnd() const { return m_line.EndPoint(); }
  void SetEndPoint(const CAcGePoint2d& pt);

  // Converts and clips the end points, keeps them and draws with the selected pen when visible.
  void DrawClipped(CNcViewport* pViewport);
  void SetFromCurveEnds(CAcGeCurve2d& curve);
  BOOL IsOnScreen() const { return m_bOnScreen; }
  const POINT& ScreenPoint(int i) const { return m_ptScreen[i]; }

protected:
  // Clipped screen end points and the on-screen flag for the viewport.
  void BuildScreenPoints(const CNcViewport& vp);

  CAcGeLine2d m_line;
  BOOL m_bOnScreen;
  POINT m_ptScreen[2];
};

// Writes one DXF group: the code line then the value line, each ended by a newline.
void AcDbDxfWrite(CStdioFile* pFile, const char* code, const char* value);
void AcDbDxfWrite(CStdioFile* pFile, const char* code, double value);
// The DXF records of a line on the layer given.
void AcDbDxfWriteLine(CStdioFile* pFile, const char* layer, const CAcGeLine2d& line);
