// CPathEditHelper: locating a point on the passes of a path and cutting the passes there, the
// polyline edits these cuts need, the exchange between pass polylines and planar elements, and the
// directions in which a pass chain arrives at and leaves a point.
#pragma once
#include <cstdint>

#include "platform/cad/cad.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeEntList.h"
#include "plugin/geometry/GeLine2d.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/path/AcDbTrack.h"
#include "plugin/path/AcDbTrack4Axis.h"

class CPathEditHelper {
 public:
  CPathEditHelper();
  ~CPathEditHelper();

  // Elements from polyline segments (element id 1000; the caller owns them).
  static CGeEnt2d* Trans_BulgeSegToEnt(const AcGePoint2d& p, const AcGePoint2d& q, double bulge);
  static CGeLine2d* Create_LineByPts(const AcGePoint2d& p, const AcGePoint2d& q);
  static CGeEnt2d* Create_ArcByBulge(double bulge, const AcGePoint2d& p, const AcGePoint2d& q);
  static CGeArc2d* Create_ArcByCenter(const AcGePoint2d& c, double r, const AcGePoint2d& s, const AcGePoint2d& e,
                                      uint8_t dir);
  static CGeEnt2d* Trans_FirstSegToEnt(AcDbPolyline* pl);
  static CGeEnt2d* Trans_LastSegToEnt(AcDbPolyline* pl);
  static void Trans_PlineToEntList(AcDbPolyline* pl, CGeEnt2dList* list);

  // Locating a point: kind 1 at the start, 2 inside, 3 at the end.
  static bool Judge_PtOnEnt(const AcGePoint2d& p, CGeEnt2d* e, int& kind);
  static bool Pline_FindVertexAtPt(const AcGePoint2d& p, AcDbPolyline* pl, int& seg, int& kind, double& bulgeBefore,
                                   double& bulgeAfter);
  static bool Pline_FindVertex(const AcGePoint2d& p, AcDbPolyline* pl, int& index);

  // Polyline edits; out-of-range indices fail without change.
  static bool Pline_InsertVertex(const AcGePoint2d& p, int seg, AcDbPolyline* pl, double bulgeBefore,
                                 double bulgeAfter);
  static bool Pline_RemoveVertices(AcDbPolyline* pl, int k, bool fromEnd);
  // Pline_InsertVertex on a pass, whose element ids follow: the new vertex takes the id of the
  // segment it cuts, so both halves answer for the element the whole segment came from.
  static bool Track_InsertVertex(const AcGePoint2d& p, int seg, CAcDbTrack* track, double bulgeBefore,
                                 double bulgeAfter);
  // Cuts a pass at vertex index (0 < index < n - 1): the pass keeps vertices 0..index, a new pass
  // with a copy of its process record and label, its pass number and the element ids of its
  // vertices takes index..n-1. The caller inserts the new pass.
  static CAcDbTrack* Track_CutAtVertex(CAcDbTrack* track, int index);
  static bool Pline_CopyTail(AcDbPolyline* src, AcDbPolyline* dst, int a);
  static void Pline_FromEntList(CGeEnt2dList* list, int a, bool forward, AcDbPolyline* pl);

  // Cutting 2-axis passes at a point.
  static bool Split_TrackListAtPt(CAcDbTrack*& out, POSITION& outPos, const AcGePoint3d& p, bool skipCorner,
                                  bool skipInserted, CTrackPtrList* list);
  static bool Split_TrackListAtPtAll(CAcDbTrack*& out, POSITION& outPos, const AcGePoint3d& p, CTrackPtrList* list);
  static bool Pline_SplitTrackAtPt(CAcDbTrack*& newTrack, const AcGePoint3d& p, bool skipCorner, bool skipInserted,
                                   CAcDbTrack* track);
  static bool Pline_SplitAtVertex(CAcDbTrack*& out, POSITION& outPos, const AcGePoint3d& p, CTrackPtrList* list);
  static bool InsertVertexInTrackList(const AcGePoint3d& p, int& index, bool& inserted, CTrackPtrList* list);
  static bool InsertVertexInTrack(const AcGePoint3d& p, bool& inserted, CAcDbTrack* track);
  static bool FindNextTrack(CAcDbTrack*& out, POSITION& outPos, POSITION start, bool skipCorner, bool skipInserted,
                            CTrackPtrList* list);
  static bool FindPrevTrack(CAcDbTrack*& out, POSITION& outPos, POSITION start, bool skipCorner, bool skipInserted,
                            CTrackPtrList* list);
  static bool Calc_TrackTangentsAtPt(AcGeVector3d& in, AcGeVector3d& out, const AcGePoint3d& p, bool skipCorner,
                                     bool skipInserted, CTrackPtrList* list);

  // Taper node chains.
  static double GetDist2d(const AcGePoint3d& p, const AcGePoint3d& q);
  static double GetDist3d(const AcGePoint3d& p, const AcGePoint3d& q);
  // 1 at A, 3 at B, 2 strictly between, 0 not on the segment.
  static int PtOnNodeSegment(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b);

  // Cutting taper passes at a point (the node pairs' lower chain is tried before the upper one).
  // A hit on the pair A-B: its kind as PtOnNodeSegment gives it, upper 0 for the lower chain, 1
  // for the upper.
  static bool PtIsOnNodePair(const AcGePoint3d& p, int& upper, int& kind, const CAcDbTrack4AxisNode* a,
                             const CAcDbTrack4AxisNode* b);
  // Whether P lies on the pass; inside it the nodes are made ready for a cut and `split` is the
  // first node of the part after P (null when no cut is needed).
  static bool PtIsOnTrack(const AcGePoint3d& p, CTrack4AxisNodeList& nodes, POSITION& split);
  // A copy of A moved to P on the given chain, the other chain's point at the same fraction.
  static CAcDbTrack4AxisNode* MakeSplitNode(const AcGePoint3d& p, int upper, const CAcDbTrack4AxisNode* a,
                                            const CAcDbTrack4AxisNode* b);
  static CAcDbTrack4AxisNode* CopyTrack4AxisNode(const CAcDbTrack4AxisNode* node);
  // A new pass without nodes: process record, geometry, guide type, parameter index and end mark.
  static CAcDbTrack4Axis* CloneTrack4AxisHeader(const CAcDbTrack4Axis* pass);
  // Moves the nodes from pos to the tail of src to the tail of dst.
  static void MoveNodesToTrack(POSITION pos, CTrack4AxisNodeList& src, CTrack4AxisNodeList& dst);
  // Cuts the first pass P lies on; out is the pass that starts at P (new, or the next one).
  static bool FindTrack4AxisAtPt(const AcGePoint3d& p, CAcDbTrack4Axis*& out, POSITION& outPos,
                                 CList<CAcDbTrack4Axis*, CAcDbTrack4Axis*>& passes);
};
