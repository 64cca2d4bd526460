// CCurveHelper: the static curve toolbox shared by the path commands. It converts between host
// curves and element chains, reverses, merges, orients and measures chains, locates points on
// them, cuts them at chain positions, keeps the lists of the path records, puts helper entities
// into the drawing, builds wire-change paths, lead shapes and corner-clearing excursions, and
// picks a chain of joined curves. It holds no data; every operation takes caller-owned lists.
#pragma once
#include <list>

#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"
#include "plugin/curvetools/CurveHelperTypes.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeCircle2d.h"
#include "plugin/geometry/GeEntList.h"
#include "plugin/geometry/GeLine2d.h"

// Chains come in two forms. Host curves stay as drawn and travel with a parallel list of flags,
// one per curve, telling whether the chain runs along the curve or against it. Elements carry
// their own direction, so an element list stands alone. The Trans_ functions lead from one form to
// the other. A place on an element chain is a pair of element index and parameter:
// LocatePtOnEntList gives such a pair and SplitByPos takes two of them.
class CCurveHelper {
 public:
  typedef CGeEnt2dList EntList;
  // The list holds bare pointers. Emptying or destroying a CList frees its own nodes but not the
  // curves, so whoever holds the list last must delete them or hand them on.
  typedef CList<AcDbCurve*, AcDbCurve*> CurveList;
  // Here a flag is an object of its own behind a pointer, so RemoveAll alone leaks the flags.
  // BoolArray below holds plain values and needs no such care. Functions come in pairs because
  // both forms are in use.
  typedef CList<bool*, bool*> BoolPtrList;
  typedef CArray<bool, bool> BoolArray;
  // Ids are held by value, so an IdList owns no objects and can simply be emptied. Dropping an id
  // from it leaves the drawing as it was.
  typedef CList<AcDbObjectId, const AcDbObjectId&> IdList;
  typedef CList<AcGePoint3d*, AcGePoint3d*> Point3dList;
  // Like the CList types, a std::list of pointers does not delete its elements. Its iterators stay
  // valid while other elements are added or erased, but not once their own element is erased.
  typedef std::list<CGeEnt2d*> EntStdList;

  CCurveHelper() = default;
  ~CCurveHelper() = default;

  // ---- Element construction and curve/element conversion ----
  static CGeLine2d* NewLine2d(AcGePoint2d start, AcGePoint2d end);
  // Two angles on a circle bound two different arcs, so the direction has to be given. From 0 to a
  // quarter turn, counterclockwise sweeps a quarter of the circle and clockwise the other three
  // quarters.
  static CGeArc2d* NewArc2d(const AcGePoint2d& center, double radius, double angle1, double angle2,
                            bool counterClockwise);
  // A bulge is the tangent of a quarter of the swept angle, positive when counterclockwise. From
  // (0, 0) to (2, 0) a bulge of 1 is a half circle of radius 1 about (1, 0) passing through (1,
  // -1). A bulge of 0 is straight and has no finite radius. The return type is the base element,
  // so test the kind before treating the result as an arc.
  static CGeEnt2d* NewArc2dByBulge(double bulge, const AcGePoint2d& from, const AcGePoint2d& to);

  // Result codes: 0 ellipse/other/null, 1 line, 2 arc, 3 polyline, 4 circle.
  static int Trans_CurveToEnt_Single(EntList& out, AcDbCurve* curve, bool asDrawn);
  // Curves and flags are matched by place in their lists, so both must have the same length and
  // order. Say a line is drawn from A to B: flag true gives an element from A to B, flag false one
  // from B to A.
  static int Trans_CurveListToEnt(EntList& out, const CurveList& curves, const BoolPtrList& dirs);
  static int Trans_CurveListToEnt_Array(EntList& out, const CurveList& curves, const BoolArray& dirs);
  // With no flags to read, the direction has to come from the curves themselves. That gives a
  // connected chain only if each curve, as drawn, starts where the one before it ends.
  static void Trans_CurveListToEnt_Forward(EntList& out, const CurveList& curves);
  static bool OpenCurve(const AcDbObjectId& id, AcDbCurve*& out);
  static int Trans_IdToEnt(EntList& out, const AcDbObjectId& id, bool asDrawn);
  // Takes no directions; use the _Dir form below when some curves of the chain run against their
  // drawn sense, as they can after FollowChain.
  static int Trans_IdListToEnt(EntList& out, const IdList& ids);
  static int Trans_IdListToEnt_Dir(EntList& out, const IdList& ids, const BoolPtrList& dirs);
  static bool Trans_CurveToEnt_Append(EntList& out, AcDbCurve* curve);

  // The flag is a result here, and dropping it loses information: a host arc runs counterclockwise
  // about its normal, so a clockwise element can be drawn only as the opposite arc plus a flag
  // saying that it is run backwards. The elements are flat, hence the separate height z.
  static bool Trans_EntToCurve_Single(AcDbCurve*& out, bool& asDrawn, double z, const CGeEnt2d* element);
  static bool Trans_EntToCurve(CurveList& curves, BoolPtrList& dirs, double z, const EntList& elements);
  // Unlike the list form above, this one has no height argument, so a caller that needs the curves
  // at a given z must use the other or move them afterwards.
  static bool Trans_EntToCurve_Array(CurveList& curves, BoolArray& dirs, const EntList& elements);

  // A reversed chain needs two changes at once: the order of the elements and the direction of
  // each one. A-B, B-C must become C-B, B-A. Turning the order alone would leave B-C, A-B, which
  // no longer joins.
  static void ReverseEntList(EntList& list);

  static void MakeStarLines_Pair3d(EntList& lower, EntList& upper, const CPointPair3dList& pairs);
  static void MakeStarLines_Pair2d(EntList& lower, EntList& upper, const CPointPair2dList& pairs);

  // ---- Chain reversal, merging and closure ----
  static void ReverseCurveList(CurveList& curves, BoolPtrList& dirs);
  static void ReverseList_Track4AxisNode(CList<CAcDbTrack4AxisNode*, CAcDbTrack4AxisNode*>& list);
  // Turns a flag list without seeing its curves, so the caller has to keep the two in step. For
  // curves (a, b) with flags (true, false), the chain run backwards is (b, a) with flags (true,
  // false) again: the order turns and each flag flips as well.
  static void ReverseList_Bool(BoolPtrList& list);
  // Merging makes the chain shorter, so element indexes and positions found before the call have
  // to be looked up again.
  static void MergeEntList(EntList& list);
  static bool EntListIsClosed(const EntList& list);
  // Needs the flags because the chain's first point is the end point of the first curve when that
  // curve runs backwards, and likewise its last point can be the start point of the last curve.
  static bool CurveListIsClosed(const CurveList& curves, const BoolArray& dirs);
  static void NumberEntList(EntList& list);

  // ---- List transfer, copy and translation ----
  static void MoveList_Curve(CurveList& src, CurveList& dst);
  // In the transfers of this group the pointers themselves change lists. After one, an object must
  // be held by a single list: if it stayed in both, deleting the contents of both would free it
  // twice.
  static void MoveList_Point3d(Point3dList& src, Point3dList& dst);
  static void MoveList_Ent(EntList& src, EntList& dst);
  static void MoveList_Track(CList<CAcDbTrack*, CAcDbTrack*>& src, CList<CAcDbTrack*, CAcDbTrack*>& dst);
  static void MoveList_Track4Axis(CList<CAcDbTrack4Axis*, CAcDbTrack4Axis*>& src,
                                 CList<CAcDbTrack4Axis*, CAcDbTrack4Axis*>& dst);
  static void MoveList_Track4AxisNode(CList<CAcDbTrack4AxisNode*, CAcDbTrack4AxisNode*>& src,
                                      CList<CAcDbTrack4AxisNode*, CAcDbTrack4AxisNode*>& dst);
  static void MoveList_Int(CList<int*, int*>& src, CList<int*, int*>& dst);
  static void MoveList_Bool(BoolPtrList& src, BoolPtrList& dst);
  static void MoveList_SyncLine(CList<CSyncLine*, CSyncLine*>& src, CList<CSyncLine*, CSyncLine*>& dst);
  static void MoveList_ClearAngle(CList<CNode_ClearAngle*, CNode_ClearAngle*>& src,
                                  CList<CNode_ClearAngle*, CNode_ClearAngle*>& dst);
  static void MoveList_Pause(CList<CNode_Pause*, CNode_Pause*>& src, CList<CNode_Pause*, CNode_Pause*>& dst);
  static void MoveList_TaperPause(CList<CNode_TaperPause*, CNode_TaperPause*>& src,
                                  CList<CNode_TaperPause*, CNode_TaperPause*>& dst);
  static void MoveList_WireChange(CList<CNode_WireChange*, CNode_WireChange*>& src,
                                  CList<CNode_WireChange*, CNode_WireChange*>& dst);
  static void MoveList_TimeWait(CList<CNode_TimeWait*, CNode_TimeWait*>& src,
                                CList<CNode_TimeWait*, CNode_TimeWait*>& dst);
  static void MoveList_Path(CList<CAcDbPath*, CAcDbPath*>& src, CList<CAcDbPath*, CAcDbPath*>& dst);
  static void MoveList_Graft(CList<CNode_Graft*, CNode_Graft*>& src, CList<CNode_Graft*, CNode_Graft*>& dst);
  static void MoveList_Line(CList<AcDbLine*, AcDbLine*>& src, CList<AcDbLine*, AcDbLine*>& dst);
  static void MoveList_Id(IdList& src, IdList& dst);
  // Transfers part of a chain, counted from the end that fromHead names: with four elements and n
  // of 2, the head gives the first two and the tail the last two.
  static void MoveList_EntCount(EntList& src, EntList& dst, int n, bool fromHead);

  static void CopyList_Ent(const EntList& src, EntList& dst);
  static void CopyList_Curve(const CurveList& src, CurveList& dst);
  static void CopyList_Point3d(const Point3dList& src, Point3dList& dst);
  static void CopyList_Bool(const BoolPtrList& src, BoolPtrList& dst);
  static void CopyList_TaperPause(const CList<CNode_TaperPause*, CNode_TaperPause*>& src,
                                  CList<CNode_TaperPause*, CNode_TaperPause*>& dst);
  static void CopyList_OffsetNode(const CList<COffsetNode*, COffsetNode*>& src, CList<COffsetNode*, COffsetNode*>& dst);
  static void CopyList_SyncLine(const CList<CSyncLine*, CSyncLine*>& src, CList<CSyncLine*, CSyncLine*>& dst);
  // Adds (dx, dy) to the upper point of every sync line, or to its lower point when second is set.
  static void MoveNodePoints(CList<CSyncLine*, CSyncLine*>& lines, double dx, double dy, bool second);
  // Both positions must come from src itself. A POSITION stands for a node of one particular list,
  // so one taken from another list, or kept after its node was removed, cannot be used here.
  static void CopyListRange_Ent(const EntList& src, POSITION from, POSITION to, EntList& dst);

  static void MoveArray_Double(CArray<double, double>& src, CArray<double, double>& dst);
  static void MoveArray_Int(CArray<int, int>& src, CArray<int, int>& dst);
  // Crosses from flags held by value to flags held by pointer. The new list needs bools of its
  // own: pointers into the array's storage would dangle as soon as the array was resized or
  // emptied.
  static void MoveArrayToList_Bool(BoolArray& src, BoolPtrList& dst);
  static void CopyArray_Double(const CArray<double, double>& src, CArray<double, double>& dst);
  static void CopyArray_Int(const CArray<int, int>& src, CArray<int, int>& dst);
  static void CopyArray_Bool(const BoolArray& src, BoolArray& dst);

  // Beware of the similar names: MoveCurveList shifts the curves in space by (dx, dy, dz), while
  // MoveList_Curve hands them to another list. The same goes for MoveEntList and MoveList_Ent.
  static void MoveCurveList(CurveList& curves, double dx, double dy, double dz);
  static void MoveCurve(AcDbCurve* curve, double dx, double dy, double dz);
  static void MoveEntList(EntList& list, double dx, double dy, double dz);
  static void MoveEnt(CGeEnt2d* element, double dx, double dy, double dz);
  // The point comes in by non-const reference, so the caller's own point is shifted. Copy it first
  // if the old place is still needed.
  static AcGePoint3d& TranslatePoint3d(AcGePoint3d& p, double dx, double dy, double dz);
  static AcGePoint2d& TranslatePoint2d(AcGePoint2d& p, double dx, double dy);

  // Deleting an item moves the later ones down by one. To drop items 1 and 3, delete 3 first; once
  // 1 is gone, the old item 3 is found at 2.
  static bool DeletePoint3dAt(Point3dList& list, int n);
  static bool DeleteCurveAt(CurveList& list, int n);

  // ---- Point location on curves and chains ----
  static double Distance3d(double x1, double y1, double z1, double x2, double y2, double z2);
  static double Distance2d(double x1, double y1, double x2, double y2);
  // Tells on which side of a the vector b lies. The cross product ax * by - ay * bx is 1 for (1,
  // 0) and (0, 1), where b is to the left of a, and -1 with the two swapped. Near zero the vectors
  // are almost parallel and rounding could give either sign, hence the tolerance.
  static int CrossSign(double ax, double ay, double bx, double by, double tol);
  // The point enters by value and leaves by reference, so the same two variables may serve for
  // both: the input is copied before the result is written.
  static void OffsetPtByNormal(double& outX, double& outY, double x, double y, double dx, double dy,
                               double dist, int side);
  static void PtAlongDir(double& outX, double& outY, double x, double y, double dx, double dy, double t);

  // The fullest of the four tests on a single element and the one that lets the caller choose the
  // tolerance. The three below take none and return fewer results.
  static bool PtIsOnEnt_Tol(double x, double y, double& outX, double& outY, const CGeEnt2d* element,
                            double tol, double& param, int& where);
  static bool PtIsOnEnt(double x, double y, const CGeEnt2d* element, int& where);
  static bool PtIsOnEnt_Point(double x, double y, double& outX, double& outY, const CGeEnt2d* element,
                              int& where);
  static bool PtIsOnEnt_Param(double x, double y, double& outX, double& outY, const CGeEnt2d* element,
                              double& param);

  // The index and param found here are the pair that GetPartByPos and SplitByPos expect, so a
  // picked point can be turned into a cut. They hold only while the chain is unchanged: a cut or
  // merge before that place shifts the index.
  static bool LocatePtOnEntList_Tol(double x, double y, double& outX, double& outY, CGeEnt2d*& outElement,
                                    int& index, double& length, double& param, const EntList* chain,
                                    double tol);
  static bool LocatePtOnEntList(double x, double y, double& outX, double& outY, CGeEnt2d*& outElement,
                                int& index, double& param, const EntList* chain);
  static bool PtIsOnEntList(double x, double y, const EntList* chain);

  static bool PtIsOnCurve(const AcGePoint3d& pt, AcDbCurve* curve);
  static bool PtIsOnCurveList(const AcGePoint3d& pt, const CurveList& curves);
  // The position belongs to the given list and allows stepping on to the neighbouring curves from
  // there. It goes stale when that node is removed.
  static bool FindCurveAtPt(const AcGePoint3d& pt, AcDbCurve*& outCurve, POSITION& outPos,
                            const CurveList& curves);
  static bool PtIsOnEntity(const AcGePoint3d& pt, AcDbEntity* entity);
  // Two bulges are needed because a cut arc segment cannot keep its bulge or share it out by
  // halves. A half circle has bulge 1; cut in the middle, each quarter circle has the tangent of
  // 22.5 degrees, about 0.414, and not 0.5.
  static bool LocatePtOnEntity(const AcGePoint3d& pt, AcGePoint3d& out, int& index, int& where,
                               double& bulge1, double& bulge2, AcDbEntity* entity);
  static bool LocatePtOnEntity_Plain(const AcGePoint3d& pt, int& index, int& where, double& bulge1,
                                     double& bulge2, AcDbEntity* entity);
  // The extra start index lets a caller carry on past a vertex already found, which matters where
  // a polyline passes through the same point more than once.
  static bool FindPlineVertexFrom(const AcGePoint3d& pt, int& index, int first, AcDbPolyline* pline);
  static bool FindPlineVertex(double x, double y, int& index, AcDbPolyline* pline);

  // ---- Point location on element chains (where: 0 off, 1 start, 2 inside, 3 end) ----
  static bool LocatePtOnEnt_Dist(const AcGePoint2d& pt, CGeEnt2d* element, double& dist, double tol, int& where);
  // At a joint the point is both the end of one element (where 3) and the start of the next (where
  // 1). The two answers name the same place, so code that compares positions has to treat them as
  // equal.
  static bool LocatePtOnEntList_Dist(const AcGePoint2d& pt, CGeEnt2d*& element, int& index, int& where,
                                     double& dist, const EntList& chain, double tol);
  // Inside has a meaning only for a closed chain, so check EntListIsClosed first when the source
  // of the chain is not known.
  static bool PtIsInsideEntList(double x, double y, const EntList& chain);
  // The point has no height, so the z values of the two corners have nothing to be compared with.
  // Tell minPt and maxPt apart beforehand, for instance with GetBoxOfTwoPts.
  static bool PtIsInBox(double x, double y, const AcGePoint3d& minPt, const AcGePoint3d& maxPt, double tol);
  // The two ends are not enough for an arc. A half circle about the origin from (1, 0)
  // counterclockwise to (-1, 0) has both ends at y = 0 yet reaches y = 1, so the quarter points
  // within the sweep count too.
  static void GetEntExtents(double& xmin, double& ymin, double& xmax, double& ymax, CGeEnt2d* arc);
  static bool IsValueInRange(double v, double a, double b, double tol);
  static double GetSubtendedAngle(double sx, double sy, double px, double py, double ex, double ey);
  // The points may be any two opposite corners, as the smaller and larger value is needed per
  // coordinate: (3, 1, 0) and (0, 4, 0) give the box from (0, 1, 0) to (3, 4, 0), and neither
  // corner is one of the given points.
  static void GetBoxOfTwoPts(AcGePoint3d& minPt, AcGePoint3d& maxPt, const AcGePoint3d& p, const AcGePoint3d& q);

  // ---- Point location on tracks and node chains ----
  static bool FindTrackVertexAtPt(CAcDbTrack*& track, POSITION& pos, int& vertex, double& x, double& y,
                                  const CList<CAcDbTrack*, CAcDbTrack*>& tracks);
  // No other point is passed, so x and y carry the searched point in, and being references they
  // may come back changed. Pass copies if the original values are still needed.
  static bool FindPlineVertexAtPt(int& vertex, double& x, double& y, AcDbPolyline* pline);
  // A new vertex raises the number of those after it by one, so vertex numbers kept from before
  // the call must be found again. The const on the list protects the list alone; the tracks behind
  // its pointers can still be altered.
  static bool InsertVertexAtPt(const AcGePoint3d& pt, CAcDbTrack*& track, POSITION& pos, int& vertex,
                               const CList<CAcDbTrack*, CAcDbTrack*>& tracks);
  static bool PtIsOnTrackList(const AcGePoint3d& pt, const CList<CAcDbTrack4Axis*, CAcDbTrack4Axis*>& tracks);
  static bool PtIsOnTrackNodes(const AcGePoint3d& pt, const CList<CAcDbTrack4AxisNode*, CAcDbTrack4AxisNode*>& nodes);
  static bool PtIsOnPointChain(const AcGePoint3d& pt, const CList<CAcDbPath4AxisNode*, CAcDbPath4AxisNode*>& nodes);
  // 0 off, 1 at A, 2 between, 3 at B.
  static int PtOnSegment3d(const AcGePoint3d& pt, const AcGePoint3d& a, const AcGePoint3d& b);
  static int PtOnArc3d(const AcGePoint3d& pt, const AcGePoint3d& center, const AcGePoint3d& a, const AcGePoint3d& b);
  // P on the chain of the nodes' lower points, Q on that of their upper points.
  static bool FindNodeAtPt(const AcGePoint3d& p, bool pOnArc, const AcGePoint3d& cp, const AcGePoint3d& q,
                           bool qOnArc, const AcGePoint3d& cq, POSITION& node,
                           const CList<CAcDbTrack4AxisNode*, CAcDbTrack4AxisNode*>& nodes);
  static bool FindTrackAtPt(const AcGePoint3d& pt, CAcDbTrack*& track, POSITION& pos,
                            const CList<CAcDbTrack*, CAcDbTrack*>& tracks);
  static bool PtPairOnNodeSegment(const AcGePoint3d& p, const AcGePoint3d& q, int& code, const CAcDbTrack4AxisNode* a,
                                  const CAcDbTrack4AxisNode* b);

  // ---- Taper node lists ----
  static CAcDbTrack4AxisNode* CloneTrack4AxisNode(const CAcDbTrack4AxisNode* node);
  static void CopyList_Track4AxisNode(const CList<CAcDbTrack4AxisNode*, CAcDbTrack4AxisNode*>& src,
                                      CList<CAcDbTrack4AxisNode*, CAcDbTrack4AxisNode*>& dst);
  // The stop position must be one of src's, taken before its node leaves that list. The nodes
  // ahead of it change owner with the move, so they must not be deleted through src afterwards.
  static void MoveTrack4AxisNodesBefore(CList<CAcDbTrack4AxisNode*, CAcDbTrack4AxisNode*>& src,
                                        CList<CAcDbTrack4AxisNode*, CAcDbTrack4AxisNode*>& dst, POSITION stop);

  // ---- Helper entities and highlighting ----
  static bool AddToModelSpace_Helper(AcDbEntity* entity, AcDbObjectId* outId);
  static bool AddToModelSpace_Helper2(AcDbEntity* entity, AcDbObjectId* outId);
  static bool AddToModelSpace_Helper3(AcDbEntity* entity, AcDbObjectId* outId);
  // Elements as host lines and arcs on "Brennic-Helper" (colour index 6 unless given).
  static bool AppendEntAsCurve(const CGeEnt2d* element, AcDbObjectId* outId, Adesk::UInt16 color = 6);
  // Keep the ids: they are the caller's handle for taking the drawn helpers out again with
  // EraseIdList.
  static void AppendEntsAsCurves(const EntList& elements, IdList& ids, Adesk::UInt16 color = 6);
  static Acad::ErrorStatus EraseEntity(const AcDbObjectId& id);
  // Returns nothing, so a caller that must know whether an entity could be erased has to use
  // EraseEntity on the single id and look at its status.
  static void EraseIdList(const IdList& ids);
  static AcDbLine* NewDbLine(AcGePoint3d start, AcGePoint3d end);
  static void HighlightPath(const AcDbObjectId& id, bool on);
  static void HighlightPathArray(const CArray<AcDbObjectId, const AcDbObjectId&>& ids, bool on);

  // ---- Chain positions and partial chains ----
  static double GetEntListLength(const EntList& list);
  static double SumEntLengths(const EntList& list);
  static void RenumberNodeIds(EntList& list);
  // The same place can be given from either end: on a chain of length 100, 30 from the start is 70
  // from the end. A break inside an element makes two of it, so later indexes go up by one.
  static void BreakEntListAtLength(EntList& list, double length, bool fromStart);
  static bool GetPartByPos(EntList& src, int a, double ta, int b, double tb, EntList& out);
  // Take five elements with cuts inside 1 and 3. Before gets element 0 and the first part of 1,
  // between gets the rest of 1, element 2 and the first part of 3, and after gets the rest of 3
  // and element 4. Joined in that order, the three lists give the chain again.
  static int SplitByPos(EntList& src, int a, double ta, int b, double tb, EntList& before, EntList& between,
                        EntList& after);

  // ---- Chain orientation and turn angles ----
  static double GetTurnAngle(CGeEnt2d* e1, CGeEnt2d* e2);
  // Round a simple closed chain the turns add up to one full turn, and the sign gives the
  // orientation: a counterclockwise square has four left turns of 90 degrees. Arcs must count as
  // well as corners, since two half circles form a circle with no corner at all.
  static double SumTurnAngles(const EntList& list);
  static bool EntListIsClockwise(const EntList& list);
  // The curves stay as drawn, so turning the chain means reordering them and flipping the flags.
  // Both lists are changed together and must be used together afterwards.
  static void SetCurveListDir_Array(CurveList& curves, BoolArray& dirs, bool clockwise);
  static void SetCurveListDir(CurveList& curves, BoolPtrList& dirs, bool clockwise);
  static void SetEntListDir(EntList& list, bool clockwise);
  static bool EntListIsRectangle(const EntList& list);
  // The 7 in the parameter is not enforced: the compiler sees a plain pointer, so the caller must
  // supply room for seven points. The list form below has no fixed size.
  static void GetCurveListPoints(AcGePoint3d points[7], const CurveList& curves, const BoolPtrList& dirs);
  static void GetCurveListPoints_List(Point3dList& points, const CurveList& curves, const BoolPtrList& dirs);

  // ---- List look-ups and list maintenance ----
  static bool GetCurveAt(const CurveList& list, int n, AcDbCurve*& item);
  // Reaching item n of a linked list means walking there from an end. Calling this for n = 0, 1, 2
  // and so on makes a long list slow; step with a POSITION instead. Read the item only after a
  // true result.
  static bool GetEntAt(const EntList& list, int n, CGeEnt2d*& item);
  static bool GetPoint3dAt(const Point3dList& list, int n, AcGePoint3d*& item);
  // The list is untyped, so the caller must cast the item to the very type that was put in; the
  // compiler cannot notice a wrong one.
  static bool GetItemAt(const CPtrList& list, int n, void*& item);
  static bool GetClearAngleNodeAt(const CList<CNode_ClearAngle*, CNode_ClearAngle*>& list, int n,
                                  CNode_ClearAngle*& item);
  static bool GetGraftNodeAt(const CList<CNode_Graft*, CNode_Graft*>& list, int n, CNode_Graft*& item,
                             POSITION& pos);
  static bool GetDoubleAt(const CList<double, double>& list, int n, double& value);

  static bool PtIsInPointList(const AcGePoint3d& pt, const Point3dList& list);
  static bool FindPtInPoint3dList(const AcGePoint3d& pt, int& index, const Point3dList& list);
  static bool FindPtIndex(const AcGePoint3d& pt, int& index, const Point3dList& list);
  static bool ValueIsInList(double x, const CList<double, double>& list);
  // The id is a number carried by the element, not its place in the list. The two can drift apart
  // once elements are inserted, removed or reordered.
  static bool FindNodeById(CGeEnt2d*& e, int id, const EntList& list);
  static bool FindNodeById_Pos(CGeEnt2d*& e, POSITION& pos, int id, const EntList& list);
  static bool FindTaperPauseNode(const AcGePoint3d& p1, const AcGePoint3d& p2, CNode_TaperPause*& node,
                                 POSITION& pos, int& index,
                                 const CList<CNode_TaperPause*, CNode_TaperPause*>& list);

  // Use this, not RemoveAll, to end a list that owns its elements. After a transfer the elements
  // belong to the other list and must not be deleted from here.
  static void DeleteEntList(EntList& list);
  static void DeleteCurveList(CurveList& list);
  static void DeleteBoolList(BoolPtrList& list);
  static void DeleteEntRange(EntList& list, int a, int b);
  static void DeletePauseNodeAt(CList<CNode_Pause*, CNode_Pause*>& list, int n);
  static void DeleteWireChangeNodeAt(CList<CNode_WireChange*, CNode_WireChange*>& list, int n);

  // ---- Polyline segments ----
  static CGeEnt2d* FirstSegToEnt(AcDbPolyline* pline);
  static CGeEnt2d* LastSegToEnt(AcDbPolyline* pline);
  // Test both pointers before use: the first vertex of an open polyline has no segment before it
  // and the last has none after it.
  static bool GetSegEntsAtVertex(CGeEnt2d*& before, CGeEnt2d*& after, AcDbPolyline* pline, int vertex);
  // The flags decide which neighbour is which: in a curve run backwards, the segment drawn after
  // the point comes before it along the chain.
  static bool GetEntsAtPtInCurveList(CGeEnt2d*& before, CGeEnt2d*& after, const AcGePoint3d& pt,
                                     const CurveList& curves, const BoolArray& dirs);
  static bool PlineIsAxisRectangle(AcDbPolyline* pline);
  static bool GetPathStartPoint(double& x, double& y, AcDbEntity* entity);
  // Sets the tip-label switch of every plane path whose track is valid and of every newer taper
  // path in model space (the second: of the newer taper paths only), then regenerates the view.
  static void SetPathFlagInModelSpace(int value);
  static void SetTaperPathFlagInModelSpace(int value);
  // ---- Wire-change paths (side 1: right of t1, -1: left) ----
  static void GetVerticalVct(AcGeVector3d* out, const AcGeVector3d* t1, const AcGeVector3d* t2, const int* side);
  // To picture side: with t1 along (1, 0), right is towards (0, -1) and left towards (0, 1).
  static void CreateWireChangePath_Type1A(const AcGePoint2d* p, const AcGeVector3d* t1, const AcGeVector3d* t2,
                                          double r, double alpha, int side, EntList& list);
  static void CreateWireChangePath_Type1B(const AcGePoint2d* p, const AcGeVector3d* t1, const AcGeVector3d* t2,
                                          double r, double alpha, int side, EntList& list);
  static void CreateWireChangePath_Type2A(const AcGePoint2d* p, const AcGeVector3d* t1, const AcGeVector3d* t2,
                                          double r, double L, int side, EntList& list);
  static void CreateWireChangePath_Type2B(const AcGePoint2d* p, const AcGeVector3d* t1, const AcGeVector3d* t2,
                                          double r, double L, int side, EntList& list);
  // Only the two Type3 shapes take both alpha and L. The Type2 and Type4 shapes share one
  // parameter list, so a call to the wrong one still compiles.
  static void CreateWireChangePath_Type3A(const AcGePoint2d* p, const AcGeVector3d* t1, const AcGeVector3d* t2,
                                          double r, double alpha, double L, int side, EntList& list);
  static void CreateWireChangePath_Type3B(const AcGePoint2d* p, const AcGeVector3d* t1, const AcGeVector3d* t2,
                                          double r, double alpha, double L, int side, EntList& list);
  static void CreateWireChangePath_Type4A(const AcGePoint2d* p, const AcGeVector3d* t1, const AcGeVector3d* t2,
                                          double r, double L, int side, EntList& list);
  static void CreateWireChangePath_Type4B(const AcGePoint2d* p, const AcGeVector3d* t1, const AcGeVector3d* t2,
                                          double r, double L, int side, EntList& list);
  // Mind the order of the sizes: here R comes before side, while the function below has r, alpha
  // and L there and R after side. They are plain doubles, so a swap goes unnoticed.
  static void CreateWireChangePath(const AcGePoint2d* p, const AcGeVector3d* t1, const AcGeVector3d* t2, double Lh,
                                   double R, int side, double g, EntList& outbound, EntList& back);
  // Takes the sizes of all the shapes together, so a given type has no use for some of them;
  // Type1, for one, has no L.
  static void CreateWireChangePath_ByType(int type, const AcGePoint2d* p, const AcGeVector3d* t1,
                                          const AcGeVector3d* t2, double r, double alpha, double L, int side,
                                          double R, double g, EntList& outbound, EntList& back);

  // ---- Water-drop lead shapes (in: ending at P; out: starting at P) ----
  static void PathIn_WaterDrop(double px, double py, double r, double d, double dx, double dy, int side,
                               EntList& list);
  static void PathOut_WaterDrop(double px, double py, double r, double d, double dx, double dy, int side,
                                EntList& list);
  static void PathIn_SemiCircle(double px, double py, double r, double L, double dx, double dy, int side,
                                EntList& list);
  static void PathOut_SemiCircle(double px, double py, double r, double L, double dx, double dy, int side,
                                 EntList& list);
  static void PathIn_WaterDropStem(double px, double py, double r, double d, double L, double dx, double dy,
                                   int side, EntList& list);
  static void PathOut_WaterDropStem(double px, double py, double r, double d, double L, double dx, double dy,
                                    int side, EntList& list);
  static void PathIn_Corner(double px, double py, double r, double L, double dx, double dy, int side,
                            EntList& list);
  static void PathOut_Corner(double px, double py, double r, double L, double dx, double dy, int side,
                             EntList& list);
  // The fourth argument is an angle here but d in PathIn_WaterDrop and PathOut_WaterDrop. Both are
  // doubles in the same place, so a value cannot be carried over from one to the other. The stem
  // shapes differ in the same way.
  static void PathInOut_WaterDrop(double px, double py, double r, double angle, double dx, double dy, int side,
                                  EntList& listIn, EntList& listOut);
  static void PathInOut_SemiCircle(double px, double py, double r, double L, double dx, double dy, int side,
                                   EntList& listIn, EntList& listOut);
  static void PathInOut_WaterDropStem(double px, double py, double r, double angle, double L, double dx,
                                      double dy, int side, EntList& listIn, EntList& listOut);
  static void PathInOut_Corner(double px, double py, double r, double L, double dx, double dy, int side,
                               EntList& listIn, EntList& listOut);
  // What a, b and c stand for depends on the type: the stem shape takes three sizes and the other
  // shapes two.
  static void PathInOut_ByType(int type, double px, double py, double a, double b, double c, double dx, double dy,
                               int side, EntList& listIn, EntList& listOut);

  // ---- Corner clearing (in ends at the corner, out starts there) ----
  static bool ClearAngle_Bisector(CGeEnt2d* in, CGeEnt2d* out, double L1, int side, EntList& result);
  static bool ClearAngle_OuterSpiral(CGeEnt2d* in, CGeEnt2d* out, double R, int side, EntList& result);
  // Needs no side, because an extension follows the direction of one of the two elements, and the
  // flag says which.
  static bool ClearAngle_Extension(CGeEnt2d* in, CGeEnt2d* out, double L1, bool extendIncoming, EntList& result);
  static bool ClearAngle_V(CGeEnt2d* in, CGeEnt2d* out, double L1, double L2, int side, EntList& result);
  static bool ClearAngle_SemiCircle(CGeEnt2d* in, CGeEnt2d* out, double R, int side, EntList& result);
  // Has no side either: a chamfer cuts across the corner, and the two elements already fix where
  // that is. L1 and L2 may differ.
  static bool ClearAngle_Chamfer(CGeEnt2d* in, CGeEnt2d* out, double L1, double L2, EntList& result);
  static bool ClearAngle_Groove(CGeEnt2d* in, CGeEnt2d* out, double L1, double L2, int side, EntList& result);
  static bool CutBackward_Line(CGeLine2d* line, double length, bool atEnd);
  // Overloads are chosen from the static type, so a CGeEnt2d pointer must first be cast to the
  // line or arc it really is.
  static bool CutBackward_Line(CGeArc2d* arc, double length, double qx, double qy, bool atEnd);
  // The end stays put, so the line's length changes, and its direction too unless the new start
  // lies on the old line.
  static void MoveLineStart(CGeLine2d* line, double x, double y);

  // ---- Interactive curve-chain picking ----
  static bool PickCurveChain_Default(IdList& ids, BoolPtrList& dirs);
  static bool PickCurveChain(IdList& ids, BoolPtrList& dirs, const CString& prompt, const CString& endText,
                             const CString& cancelText, const CString& unsupportedText);
  // The chain through an open curve (added first, run as drawn): model space searched forward
  // from its end, then backward from its start, each curve found highlighted and added with its
  // direction (at the tail forward, at the head backward). True when the two chain ends meet.
  static bool FollowChain(const AcDbObjectId& first, IdList& ids, BoolPtrList& dirs);
  // The point is a reference so that the far end of the curve found can become the place for the
  // next search. The ids found so far matter as well: the curve just added touches the same point
  // and would otherwise be found again.
  static bool SearchNextCurve(AcGePoint3d& point, IdList& ids, BoolPtrList& dirs, bool forward);
  static bool IdInList(const AcDbObjectId& id, const IdList& ids);
  static bool IsSupportedCurve(const AcDbObjectId& id);
  static void HighlightIdList(const IdList& ids, bool on);
  static void HighlightId(const AcDbObjectId& id, bool on);

  // ---- Chain positions on a standard list ----
  // The element holding the point at a length from the start or the end: its index from the
  // head, the element, the point's parameter on it and the length left for that element.
  static bool FindEntAtLength_Std(const EntStdList& list, double length, bool fromStart, int& index,
                                  CGeEnt2d*& element, double& t, double& remain);
  // Take elements of length 10, 20 and 30. A break at 25 from the start falls 15 into the second
  // and leaves 10, 15, 5, 30; at 25 from the end it falls in the third and leaves 10, 20, 5, 25.
  static void BreakEntListAtLength_Std(EntStdList& list, double length, bool fromStart);
  // Moves every element of src into before or after, splitting the element at (id, t).
  static bool SplitAtPos_Std(EntStdList& src, int id, double t, EntStdList& before, EntStdList& after);
  // Deletes dst's elements, then copies up to n elements from pos on into it; pos moves past them.
  static int CopyEntsFrom_Std(const EntStdList& src, EntStdList::const_iterator& pos, int n, EntStdList& dst);
  // The const covers the list and not the element, so a change made through the returned pointer
  // reaches the element that the list holds.
  static CGeEnt2d* GetLastNode_Std(const EntStdList& list);
};
