// COffsetEx: the wire-compensation engine. Offsets a contour (a list of lines and arcs in the
// order of travel) in place to one side, closes every corner, cuts out the loops the offset makes
// cross, and keeps one element per base element (failed elements stay as tiny placeholders).
#pragma once
#include <cstdint>

#include "platform/mfc/mfc.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeEntList.h"
#include "plugin/geometry/GeLine2d.h"
#include "plugin/geometry/offset/OffsetNode.h"

typedef CList<COffsetNode*, COffsetNode*> COffsetNodeList;
typedef CList<double, double> COffsetAngleList;

// A corner of the contour before the offset, kept with the two elements that meet at it, so
// that the trimming finds a corner's point by its elements and never by a position that taking
// elements out may have shifted.
struct COffsetCorner {
  CGeEnt2d* m_pPrev;  // the element ending at the corner
  CGeEnt2d* m_pNext;  // the element starting at it
  AcGePoint2d m_pt;
};
typedef CList<COffsetCorner*, COffsetCorner*> COffsetCornerList;

// Moves a line sideways by d: side +1 to the right of its direction, -1 to the left.
bool Offset_Line(CGeEnt2d* line, double d, int side);
// Moves the two ends of a line by their own distances and sides (pair mode).
bool Offset_LineTwoEnds(CGeEnt2d* line, double dStart, int sideStart, double dEnd, int sideEnd);

class COffsetEx {
 public:
  COffsetEx();
  explicit COffsetEx(CGeEnt2dList* list);
  COffsetEx(CGeEnt2dList* list, COffsetNodeList* nodes);
  ~COffsetEx();

  // Settings ---------------------------------------------------------------------------------
  void SetParam(double distance, int side, int smallArcAsCorner, uint8_t keepCutElements);
  // Reads [DefaultOffsetSettings] of VoskArx.INI in the module folder.
  void LoadSettings();

  // The driver --------------------------------------------------------------------------------
  void Offset();

  // Element offsets and element operations ---------------------------------------------------
  bool Offset_Arc(CGeEnt2d* arc, double d, int side);
  bool Offset_ArcAsCorner(CGeEnt2d* arc, double d, int side);
  void CollapseToPoint(CGeEnt2d* e, double x, double y);
  void MoveToPoint(double x, double y, CGeEnt2d* e);

  // Passes of the driver -------------------------------------------------------------------------
  void SetAsidePoints(CGeEnt2dList& points);
  void RestorePoints(CGeEnt2dList& points);
  void MergeFirstLast();
  void SplitFirst();
  void OffsetAll();
  void SetAsideFailed(CGeEnt2dList& failed);
  void RestoreFailed(CGeEnt2dList& failed);
  void NormaliseArcAngles();

  // Corner trimming ----------------------------------------------------------------------------
  void ListTrim_All(COffsetAngleList& angles, COffsetCornerList& points);
  void ListTrim(CGeEnt2d* a, CGeEnt2d* b, CGeEnt2dList& added, const AcGePoint2d* corner,
                double angle);
  void ListTrim_Neighbours(POSITION pos);
  void FixInvertedLines();
  bool IsDetachedLine(POSITION pos);
  double CornerAngle(CGeEnt2d* a, CGeEnt2d* b);

  void ListTrim_Normal_LineLine(CGeEnt2d* a, CGeEnt2d* b, CGeEnt2dList& added);
  void ListTrim_Normal_LineArc(CGeEnt2d* a, CGeEnt2d* b, CGeEnt2dList& added);
  void ListTrim_Normal_ArcLine(CGeEnt2d* a, CGeEnt2d* b, CGeEnt2dList& added);
  void ListTrim_Normal_ArcArc(CGeEnt2d* a, CGeEnt2d* b, CGeEnt2dList& added);

  void ListTrim_Sharp_LineLine(CGeEnt2d* a, CGeEnt2d* b, CGeEnt2dList& added, const AcGePoint2d& c, double d);
  void ListTrim_Sharp_LineArc(CGeEnt2d* a, CGeEnt2d* b, CGeEnt2dList& added, const AcGePoint2d& c, double d);
  void ListTrim_Sharp_ArcLine(CGeEnt2d* a, CGeEnt2d* b, CGeEnt2dList& added, const AcGePoint2d& c, double d);
  void ListTrim_Sharp_ArcArc(CGeEnt2d* a, CGeEnt2d* b, CGeEnt2dList& added, const AcGePoint2d& c, double d);

  void ListTrim_Pair_LineLine(CGeEnt2d* a, CGeEnt2d* b, CGeEnt2dList& added);
  void ListTrim_Pair_LineArc(CGeEnt2d* a, CGeEnt2d* b, CGeEnt2dList& added);
  void ListTrim_Pair_ArcLine(CGeEnt2d* a, CGeEnt2d* b, CGeEnt2dList& added);
  void ListTrim_Pair_ArcArc(CGeEnt2d* a, CGeEnt2d* b, CGeEnt2dList& added);
  void CalcPairCorner(CGeLine2d* a, CGeLine2d* b, AcGePoint2d& corner, double& d);

  void CornerPoint_LineLine(CGeEnt2d* a, CGeEnt2d* b, AcGePoint2d& out);
  void CornerPoint_LineArc(CGeEnt2d* a, CGeEnt2d* b, AcGePoint2d& out);
  void CornerPoint_ArcLine(CGeEnt2d* a, CGeEnt2d* b, AcGePoint2d& out);
  void CornerPoint_ArcArc(CGeEnt2d* a, CGeEnt2d* b, AcGePoint2d& out);

  // A line from the first point to the second, or null when they are less than 0.001 apart.
  static CGeLine2d* MakeLine(const AcGePoint2d& from, const AcGePoint2d& to, int32_t id);
  // A line with that start, unit direction and length, or null for a length below 0.001.
  static CGeLine2d* MakeLineByDir(const AcGePoint2d& start, const AcGeVector2d& dir, double length,
                                  int32_t id);
  void TransAssisToNormal_Before(CGeEnt2dList* list, POSITION pos, int count, int base);

  // Cross check ------------------------------------------------------------------------------------
  void CheckIntersection_SelectPart();
  int ChooseCutSide(CGeEnt2dList* list, POSITION c, POSITION g);
  void CutLoop(CGeEnt2dList* list, POSITION from, POSITION to, double x, double y);
  int NodeDistance(CGeEnt2dList* list, POSITION from, POSITION to, bool forward);

  // Fields, in declaration order ----------------------------------------------------------------
  CGeEnt2dList* m_pEntList;
  uint8_t m_bPairMode;
  COffsetNodeList* m_pNodeList;
  double m_doDistance;
  int32_t m_nSide;
  double m_doSharpAngle;
  uint8_t m_bSmallArcAsCorner;
  uint8_t m_bAllArcsAsCorner;
  double m_doThreshold_Delete;
  double m_doSmallArcRadius;
  double m_doSharpAngleFactor;
  uint8_t m_bArcMoved;
  uint8_t m_bSharpArcAdded;
  uint8_t m_bClosed;
  uint8_t m_bCrossCheck;
  int32_t m_nCross_CheckNum;
  uint8_t m_bCrossStopAtFirst;
  uint8_t m_bCross_DealByNum;
  uint8_t m_bKeepCutElements;
  int32_t m_nMergedID;
  uint8_t m_bMerged;
  double m_doMergeRatio;
  AcGePoint2d m_ptMergeStart;
  uint8_t m_bArcFlipped;
  uint8_t m_bCrossCut;
  uint8_t m_bArcMovedResult;
  uint8_t m_bLinesReversed;

 private:
  // Steps of Offset that are not passes of their own.
  bool IsOffsetSkipped();
  void ComputeClosed();
  void SaveAllGeometry();
  void CollectCornerPoints(COffsetCornerList& points);
  void CollectCornerAngles(COffsetAngleList& angles);
  void DeleteShortLines();
  static void FreeCornerPoints(COffsetCornerList& points);

  // The shared body of the four sharp routines; kind pair as (a is arc, b is arc).
  void SharpCorner(CGeEnt2d* a, CGeEnt2d* b, CGeEnt2dList& added, const AcGePoint2d& c, double d,
                   bool aArc, bool bArc);
  // The shared body of the four pair routines.
  void PairCorner(CGeEnt2d* a, CGeEnt2d* b, CGeEnt2dList& added, bool aArc, bool bArc);
  // The shared body of the four corner-point routines.
  void CornerPointOf(CGeEnt2d* a, CGeEnt2d* b, AcGePoint2d& out);
  // The normal routine of the corner's kinds.
  void NormalCorner(CGeEnt2d* a, CGeEnt2d* b, CGeEnt2dList& added);
  // Moves two ends that touch, but not exactly, onto their carriers' crossing.
  void CloseTouchingCorner(CGeEnt2d* a, CGeEnt2d* b);

  // List walking with the contour's wrap.
  POSITION NextWrap(POSITION pos) const;
  POSITION PrevWrap(POSITION pos) const;
  // NodeDistance that stops once the count exceeds limit (then limit + 1).
  int NodeDistanceWithin(POSITION from, POSITION to, bool forward, int limit);
};
