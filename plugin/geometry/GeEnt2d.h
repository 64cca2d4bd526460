// The abstract planar element: the base record shared by every kind and the interface of 47
// virtual operations (destructor included) through which contours are computed.
#pragma once
#include <cstdint>
#include "platform/cad/AcGe2d.h"

class AcDbPolyline;
class CString;

// Kind codes held in CGeEnt2d::m_nType.
enum : int32_t {
  GE_KIND_NONE = 0,
  GE_KIND_LINE = 1,
  GE_KIND_ARC = 2,
  GE_KIND_CIRCLE = 3,
  GE_KIND_ASSIS = 4,
};

class CGeEnt2d {
 public:
  CGeEnt2d();
  virtual ~CGeEnt2d();

  // The interface, in its fixed order.
  virtual CGeEnt2d* Clone() = 0;
  virtual CGeEnt2d* CloneReverse() = 0;
  virtual void AddToPline(AcDbPolyline* pl) = 0;
  virtual void UpdateData() = 0;
  virtual void GetDescription(CString& text) = 0;
  virtual int Reserved_Query(int32_t a, int32_t b) = 0;
  virtual void DumpToDebugger() = 0;
  virtual bool IsDegenerate() = 0;
  virtual bool UpdateTangents() = 0;
  virtual CGeEnt2d* GetOffsetCopy(double dist, double extra) = 0;
  virtual AcDbPolyline* ToPline() = 0;
  virtual void GetStartPoint(double& x, double& y) = 0;
  virtual void GetMidPoint(double& x, double& y) = 0;
  virtual void GetEndPoint(double& x, double& y) = 0;
  virtual bool IsPtOnEnt(double x, double y) = 0;
  virtual bool IsPtNearEnd(double x, double y) = 0;
  virtual bool IsPtNearStart(double x, double y) = 0;
  virtual double GetLength() = 0;
  virtual bool SetStartPt(double x, double y) = 0;
  virtual bool TrimStartByLength(double d) = 0;
  virtual bool SetEndPt(double x, double y) = 0;
  virtual bool TrimEndByLength(double d) = 0;
  virtual bool TrimEndByLength2(double d) = 0;
  virtual bool SetStartAngle(double angle);
  virtual bool SetEndAngle(double angle);
  virtual void Move(double dx, double dy) = 0;
  virtual bool GetEndVertex(double& x, double& y, double& bulge) = 0;
  virtual bool GetStartVertex(double& x, double& y, double& bulge) = 0;
  virtual int IntersectWithLine(CGeEnt2d* line, double* x, double* y) = 0;
  virtual int IntersectWithArc(CGeEnt2d* arc, double* x, double* y) = 0;
  virtual void Reverse() = 0;
  virtual void GetStartTangent(double& x, double& y) = 0;
  virtual void GetEndTangent(double& x, double& y) = 0;
  virtual bool ResetStartPt(double x, double y) = 0;
  virtual bool ResetEndPt(double x, double y) = 0;
  virtual void GetPtAtParam(double& x, double& y, double t) = 0;
  virtual void GetTangentAtParam(double& dx, double& dy, double t) = 0;
  virtual void GetPtBulgeAtParam(double& x, double& y, double& bulge, double t) = 0;
  virtual void GetPtTangentBulgeAtParam(double& x, double& y, double& dx, double& dy, double& bulge,
                                        double t) = 0;
  virtual void GetClosestPoint(double px, double py, double& x, double& y) = 0;
  virtual void SaveGeometry() = 0;
  virtual double GetSweepAngle() = 0;
  virtual bool IsPtOnEntClosest(double px, double py, double& x, double& y, double tol) = 0;
  virtual bool IsPtOnEntDef(double px, double py) = 0;
  virtual bool IsPtOnEntEx(double px, double py, double& x, double& y, uint8_t& inside, double& ax,
                           double& ay, double tol) = 0;
  virtual void CalcExtents() = 0;

  // Intersects by the other element's kind: a line partner needs one slot in x and y, an arc
  // partner two; any other kind gives -1.
  int IntersectWith(CGeEnt2d* other, double* x, double* y);

  int32_t m_nID;
  int32_t m_nType;
  AcGeVector2d m_vecStartTan;
  AcGeVector2d m_vecEndTan;
  int32_t m_nStartCornerNum;
  double m_dStartCornerX[2];
  double m_dStartCornerY[2];
  int32_t m_nEndCornerNum;
  double m_dEndCornerX[2];
  double m_dEndCornerY[2];
  uint8_t m_bError;
  uint8_t m_bNoCrossCheck;
  uint8_t m_bCollapsed;
  uint8_t m_bOffsetFailed;
  int32_t m_nFailedBefore;
  uint8_t m_bJoinStart;
  uint8_t m_bJoinEnd;
  uint8_t m_bIsPoint;
  int32_t m_nSyncPtBefore;
  int32_t m_nSyncPtAfter;
  int32_t m_nInsertedBefore;
  int32_t m_nInsertedAfter;
  uint8_t m_bExtentsValid;
  double m_dMinX, m_dMinY, m_dMaxX, m_dMaxY;

 protected:
  // Copies the flags and counters that a clone carries (the line's and the arc's list).
  void CopyCloneFlags(const CGeEnt2d& from);
  // Copies the flags and counters that a reversed clone carries.
  void CopyReverseFlags(const CGeEnt2d& from);
  // A new polyline: start corner points, start vertex, the element, end corner points.
  AcDbPolyline* MakePline(double sx, double sy);
};

// True when min(a, b) - tol < v < max(a, b) + tol.
bool IsValueInRange(double v, double a, double b, double tol);
// True when the point lies in the box grown by tol (bounds inclusive).
bool IsPtInBox(double x, double y, const double* minX, const double* minY, const double* maxX,
               const double* maxY, double tol);
