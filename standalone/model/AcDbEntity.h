// Root of the stand-alone program's drawing entities and the base of every entity that carries
// a planar curve.
#pragma once
#include "platform/mfc/mfc.h"
#include "standalone/model/AcGeCurve2d.h"
#include "standalone/model/NcColorTable.h"

class CNcViewport;
class CNcEntitySnapshot;

constexpr int kAcDbLayerNameSize = 32;
// Size of the filed entity header: id, line type, colour, layer name.
constexpr int kAcDbEntityHeaderSize = 44;

class CAcDbEntity : public CObject {
  DECLARE_SERIAL(CAcDbEntity)
public:
  CAcDbEntity();
  CAcDbEntity(const CAcDbEntity& o);
  ~CAcDbEntity() override;

  // The 44-byte header: id, line type, colour, layer name (in that order).
  void Serialize(CArchive& ar) override;
  void AssertValid() const override;
  void Dump(CDumpContext& dc) const override;
  // Writes the entity's records into an open DXF text file.
  virtual void WriteDxf(CStdioFile* pFile);
  // Shifts the cached screen points after a pan.
  virtual void OffsetScreenCache(int dx, int dy);
  // A new heap copy (null from the root); the copy keeps the id.
  virtual CAcDbEntity* Clone() const;
  // Rebuilds the screen geometry, then registers the entity in the display list.
  virtual void UpdateScreenCache(CNcViewport* pViewport);
  virtual void DrawGrips(CNcViewport* pViewport);
  // Draws the cached screen geometry with the pen already selected.
  virtual void DrawCached(CNcViewport* pViewport);
  // Draws directly with a pen of the entity's own colour and line type.
  virtual void Draw(CNcViewport* pViewport);
  virtual BOOL ReservedEntityOp1(INT a, INT b);
  virtual BOOL ReservedEntityOp2(INT a, INT b, INT c);
  virtual BOOL GetDistanceTo(double x, double y, double& dist);
  virtual void GetGripPoints(CAcGePoint2dArray& pts);
  virtual BOOL IsPointOn(const CAcGePoint2d& pt);

  BOOL SetHighlight(BOOL bHighlight) { return m_bHighlight = bHighlight; }
  BOOL IsHighlighted() const { return m_bHighlight; }
  // A heap snapshot of this entity's id, with its image when bWithImage; the caller owns it.
  CNcEntitySnapshot* MakeUndoSnapshot(BOOL bWithImage) const;
  void SetLayerName(const char* name);

  INT m_nId;                          // 0: the null id
  INT m_nColor;                       // 0-47
  INT m_nLineType;                    // 0-4
  char m_szLayer[kAcDbLayerNameSize]; // NUL-padded
  BOOL m_bHighlight;
  BOOL m_bDisplay;                    // 0 keeps the entity out of the display list

protected:
  // A pen of width 1: dotted while highlighted, else the line type's style; the entity's colour.
  void CreateEntityPen(CPen& pen) const;
  // The display-list entry of the root UpdateScreenCache.
  void RegisterInDisplayList(CNcViewport* pViewport);
};

// Reads one object that must be an entity (the archive raises badClass for any other class).
void ReadEntityObject(CArchive& ar, CAcDbEntity*& pEntity);

class CAcDbCurve : public CAcDbEntity {
  DECLARE_SERIAL(CAcDbCurve)
public:
  CAcDbCurve() = default;
  CAcDbCurve(const CAcDbCurve& o) = default;

  // The header only; each curve entity files its curve's data after it.
  void Serialize(CArchive& ar) override;
  BOOL GetDistanceTo(double x, double y, double& dist) override;
  void GetGripPoints(CAcGePoint2dArray& pts) override;
  BOOL IsPointOn(const CAcGePoint2d& pt) override;

  // The embedded curve; null in this class.
  virtual CAcGeCurve2d* GetGeCurve();
  // Appends the points where this entity's curve meets the other entity's curve.
  virtual void IntersectWith(CAcDbEntity* pOther, CAcGePoint2dArray& pts, const CAcGeTolerance& tol);
  virtual BOOL IsClosed();
  virtual BOOL ReservedQuery();
  virtual BOOL GetStartParam(double& t);
  virtual BOOL GetEndParam(double& t);
  virtual BOOL GetStartPoint(CAcGePoint2d& pt);
  virtual BOOL GetEndPoint(CAcGePoint2d& pt);
  virtual BOOL GetPointAtParam(double t, CAcGePoint2d& pt);
  virtual BOOL GetParamAtPoint(const CAcGePoint2d& pt, double& t);
  virtual BOOL GetDistAtParam(double t, double& dist);
  virtual BOOL GetParamAtDist(double dist, double& t);
  virtual BOOL GetDistAtPoint(const CAcGePoint2d& pt, double& dist);
  virtual BOOL GetPointAtDist(double dist, CAcGePoint2d& pt);
  virtual BOOL ReservedDistanceOp(double value, CAcGeCurve2d*& pCurve);
  // A new entity offset by the distance (positive to the right); 0 in this class.
  virtual BOOL GetOffsetEntity(double distance, CAcDbEntity*& pEntity);
  virtual BOOL ReservedValueQuery(double& value);
  virtual BOOL GetArea(double& area);
  virtual BOOL GetLength(double& length);
};
