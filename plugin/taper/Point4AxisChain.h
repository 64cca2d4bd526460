// CAcGePoint4AxisChain: a chain of paired upper and lower contour points in cutting order and the
// track nodes made from it. The chain computes the wire's inclination at every point, offsets both
// contours for the tilted wire (the offset is kept square to the wire), removes offset segments
// that run backwards, turns the offset points into track nodes and trims their ends onto the
// bisector lines of a closed contour's start corner.
#pragma once
#include "platform/cad/AcGe2d.h"
#include "platform/mfc/mfc.h"
#include "plugin/path/AcDbPath4AxisNode.h"
#include "plugin/path/AcDbTrack4Axis.h"

typedef CList<CAcGePoint4Axis*, CAcGePoint4Axis*> CPoint4AxisList;

class CAcGePoint4AxisChain {
 public:
  CAcGePoint4AxisChain();
  ~CAcGePoint4AxisChain();
  CAcGePoint4AxisChain(const CAcGePoint4AxisChain&) = delete;
  CAcGePoint4AxisChain& operator=(const CAcGePoint4AxisChain&) = delete;

  // Deletes the points and the track nodes still held.
  void Clear();

  // One new point per node, upper and lower point taken over.
  void Trans_NodeToPoint(const CPath4AxisNodeList& nodes);
  // Appends a copy of every point of the other chain.
  void Copy_PointList(const CAcGePoint4AxisChain& other);
  // Wire geometry, directions, normals and offset factors for a workpiece of height h; side 1 is
  // left of the cutting direction. False for an empty chain, and when the wire leans less than
  // pi/1000 from the horizontal across a segment (the points from there on keep zero factors).
  bool Calc_NodeAngle(double h, int side);
  // Offset points of one surface at distance t on the side.
  bool Calc_Offset_Btm(int side, double t);
  bool Calc_Offset_Top(int side, double t);
  // Removes offset segments of one surface that run against the contour.
  bool Calc_CornerPoint_Btm();
  bool Calc_CornerPoint_Top();
  // The offset points are the contour points.
  void Set_NoOffset();
  // Track nodes from the offset points (two nodes where a corner has two points).
  void Trans_PointToTrackNode();
  // Trim the start (end) of the track nodes of one surface onto the line through pt along vec.
  bool Set_StartVector_Btm(const AcGePoint2d& pt, const AcGeVector2d& vec);
  bool Set_StartVector_Top(const AcGePoint2d& pt, const AcGeVector2d& vec);
  bool Set_EndVector_Btm(const AcGePoint2d& pt, const AcGeVector2d& vec);
  bool Set_EndVector_Top(const AcGePoint2d& pt, const AcGeVector2d& vec);
  // A new pass holding all track nodes (reversed unless forward); null with fewer than two.
  CAcDbTrack4Axis* Make_Track4Axis(bool forward);
  // Moves all track nodes to the end of the pass (nothing with fewer than two or no pass).
  void Append_TrackNodesTo(CAcDbTrack4Axis* pass);

  // Angle from `from` to `to` measured on the offset side, in [0, 2 pi).
  static double Calc_CornerAngle(int side, const AcGeVector2d& from, const AcGeVector2d& to);
  // Crossing of the line a-a2 with the segment e-e2 (Free: with the line through e, e2).
  static bool Intersect_OffsetLine(const AcGePoint2d& a, const AcGePoint2d& a2, const AcGePoint2d& e,
                                   const AcGePoint2d& e2, double& x, double& y);
  static bool Intersect_OffsetLineFree(const AcGePoint2d& a, const AcGePoint2d& a2, const AcGePoint2d& e,
                                       const AcGePoint2d& e2, double& x, double& y);

  CPoint4AxisList m_listPoint;          // owned
  CTrack4AxisNodeList m_listTrackNode;  // owned until moved into a pass

 private:
  bool Calc_Offset(bool top, int side, double t);
  bool Calc_CornerPoint(bool top);
  bool Set_EndsVector(bool top, bool atEnd, const AcGePoint2d& pt, const AcGeVector2d& vec);
};

// a*d - c*b.
inline double Cross2d(double a, double b, double c, double d) { return a * d - c * b; }
// Crossing of the line through (a, b), (c, d) with the line from (e, f) to (g, h): the point
// (e, f) + t (g - e, h - f). False for parallel lines.
bool Intersection_LineLine_NoCheck(double a, double b, double c, double d, double e, double f, double g, double h,
                                   double& x, double& y, double& t);
