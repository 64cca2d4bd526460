// The legacy taper command: an upper and a lower contour picked from the drawing, chained and
// converted into planar kernel elements, their starts aligned, sync pairs set at the corners,
// both chains cut into corresponding sections and the sections matched node by node. A framed
// handler constructs the object on its stack, calls Run and destroys it.
#pragma once
#include <cstdint>

#include "platform/cad/AcDbObjectId.h"
#include "platform/cad/AcGe3d.h"
#include "platform/cad/ResBuf.h"
#include "platform/mfc/mfc.h"
#include "plugin/geometry/GeEntList.h"

class AcDbCurve;
class CAcDbPath;
class CAcDbPath4AxisEx;
class CGeArc2d;
class CGeLine2d;

// A place on the upper contour and the corresponding place on the lower one (x and y are read).
struct SyPoint {
  AcGePoint3d m_ptUpper;
  AcGePoint3d m_ptLower;
};
using CSyPointList = CList<SyPoint*, SyPoint*>;
using CPoint3dList = CList<AcGePoint3d*, AcGePoint3d*>;
using CRatioArray = CArray<double, double>;
// Picked host curves are kept by id and opened only while they are read.
using CCurveIdList = CList<AcDbObjectId, const AcDbObjectId&>;
using CCurveDirList = CList<bool, bool>;
using CPathPtrList = CList<CAcDbPath*, CAcDbPath*>;

class CCmdKVLegacyTaper {
 public:
  CCmdKVLegacyTaper();
  // Unhighlights the picked curves, deletes the chains, the sync points and the path entities
  // it still holds.
  ~CCmdKVLegacyTaper();
  CCmdKVLegacyTaper(const CCmdKVLegacyTaper&) = delete;
  CCmdKVLegacyTaper& operator=(const CCmdKVLegacyTaper&) = delete;

  void Run();

  // Contour input.
  bool SelectSurfaceCurves(CCurveIdList& curves, CCurveDirList& dirs);
  bool SearchTouchingCurve(AcGePoint3d& pt, CCurveIdList& curves, CCurveDirList& dirs, bool forward);
  static bool Judge_IsCurveInList(AcDbObjectId id, const CCurveIdList& curves);
  // Opens the entity for reading; null (and the entity closed again) when it is no curve.
  static AcDbCurve* OpenCurve(AcDbObjectId id);
  static bool CurveToEnt(const CCurveIdList& curves, const CCurveDirList& dirs, CGeEnt2dList& ents);
  static void Set_GeLine(CGeLine2d* line, int id, const AcGePoint2d& start, const AcGePoint2d& end);
  static void Set_GeArc(CGeArc2d* arc, int id, const AcGePoint2d& center, double radius, double a1, double a2,
                        uint8_t dir);
  static bool Judge_IsEntListClosed(CGeEnt2dList& ents);
  static bool Judge_IsCurveListClosed(const CCurveIdList& curves, const CCurveDirList& dirs);
  static void CalcEntCGPoint(CGeEnt2dList& ents, bool closed, AcGePoint3d& pt);
  static void CalcCGPoint(const CCurveIdList& curves, const CCurveDirList& dirs, AcGePoint3d& pt);
  static bool Judge_IsAxisRectangle(const class AcDbPolyline* pl);
  bool Align_ChainStarts(CGeEnt2dList& a, CGeEnt2dList& b, uint8_t& closedA, uint8_t& closedB, AcGePoint3d& cgA,
                         AcGePoint3d& cgB);
  static POSITION Search_EntOnRay(CGeEnt2dList& chain, CGeLine2d& ray, const AcGePoint3d& center);
  static void Rotate_ToNode(CGeEnt2dList& chain, POSITION pos);
  static void Rotate_ByCount(CGeEnt2dList& chain, int n);

  // Sync points and matching.
  static void Calc_AutoSyPoints(CGeEnt2dList& upper, CGeEnt2dList& lower, CSyPointList& sync);
  static void Collect_KeyPoints(CGeEnt2dList& chain, CPoint3dList& keys);
  static bool Judge_LinesCollinear(CGeLine2d& a, CGeLine2d& b);
  static bool Judge_ArcsConcentric(CGeArc2d& a, CGeArc2d& b);
  static void breakEntListBySyPt(CGeEnt2dList& chain, CGeEnt2dList& pieces, CSyPointList& sync, bool upper);
  static void Break_LineAtPoints(CGeLine2d& line, const CPoint3dList& cuts, CGeEnt2dList& out);
  static void Extract_SectionBySyPt(CGeEnt2dList& pieces, POSITION& pos, CGeEnt2dList& section, SyPoint* cur,
                                    SyPoint* next, bool upper);
  static void Match_SectionsOneToOne(CGeEnt2dList& upper, CGeEnt2dList& lower, CPoint3dList& upperNodes,
                                     CPoint3dList& lowerNodes, double height);
  static void Match_SectionsByRatio(CGeEnt2dList& upper, CGeEnt2dList& lower, CPoint3dList& upperNodes,
                                    CPoint3dList& lowerNodes, double height);
  static void Merge_LengthRatios(CGeEnt2dList& a, CGeEnt2dList& b, CRatioArray& merged);
  static void BreakEntListByRatio(CGeEnt2dList& chain, const CRatioArray& ratios);
  static int SearchInArray(const CRatioArray& ratios, double value);
  static void Clone_GeEntList(CGeEnt2dList& chain, CGeEnt2dList& out);
  static void Delete_GeEntList(CGeEnt2dList& chain) { DeleteEntListAll(chain); }
  // Interactive sync pairs (asked for, then ordered along the upper chain).
  static void Input_SyPoints(CGeEnt2dList& upper, CGeEnt2dList& lower, CSyPointList& sync);
  static void Sort_SyPointsAlongChain(CGeEnt2dList& upper, CSyPointList& sync);
  // Index of the table's sync point whose upper place lies nearest the element's start.
  static int Search_NearestSyPoint(CGeEnt2d* ent, SyPoint* const* table, int count);
  // New upper points at the surface height and lower points at 0, one per sync pair.
  void Trans_SyPointsTo3d(const CSyPointList& sync, CPoint3dList& upperPts, CPoint3dList& lowerPts) const;
  static void Move_GeEntList(CGeEnt2dList& chain, double dx, double dy);
  // Appends the pointers of one list to the other.
  static void Copy_PointList(const CPoint3dList& from, CPoint3dList& to);
  // The travel start of the first curve moved away from the reference point by 5 (by half the
  // distance when the flag is 0 and the distance is below 10).
  static void Calc_PointBeforeStart(const CCurveIdList& curves, const CCurveDirList& dirs, bool flag,
                                    const AcGePoint3d& ref, AcGePoint3d& out);
  // One pick of a closed curve, added with flag 1; false only when the pick is cancelled.
  static bool SelectClosedCurve(CCurveIdList& curves, CCurveDirList& dirs);
  static void Delete_PointList(CPoint3dList& list);
  static void Delete_SyPointList(CSyPointList& list);

  // Path selection, one pick at a time until Enter or Esc: the picked paths stay open for
  // reading and highlighted in the list (Esc releases them all).
  static void Select_PathEntities(CPathPtrList& paths);
  static void Add_SelectedPaths(const ads_name ss, CPathPtrList& paths);
  // Opens the entity for reading when it is a path entity; anything else is closed again.
  static CAcDbPath* OpenPath(AcDbObjectId id);
  static void Dump_SelectedPaths(const CPathPtrList& paths);
  // Unhighlights and closes every path of the list and empties it.
  static void Release_PathList(CPathPtrList& paths);
  // The selection run into a list of its own, which is released again.
  static void Select_PathsOnce();

  // Debugger dumps.
  static void Dump_SyPointPairs(const CSyPointList& sync);
  static void Dump_SyPoints(const CPoint3dList& points);
  static void Dump_Curve(AcDbObjectId id, bool dir);
  static void Dump_CurveList(const CCurveIdList& curves, const CCurveDirList& dirs);
  static void Dump_RatioArray(const CRatioArray& ratios);
  static void Dump_3dPointList(const CPoint3dList& points);
  static void Dump_GeEntList(CGeEnt2dList& chain);

  double m_doHeight = 20.0;
  uint8_t m_bUpperClosed = 1;
  uint8_t m_bLowerClosed = 1;
  uint8_t m_bUpperFirst = 1;
  CAcDbPath* m_pPath = nullptr;
  // The taper path entity, made with the defaults of its settings section; the run never uses
  // it, so the object frees it.
  CAcDbPath4AxisEx* m_pPath4Axis = nullptr;
  CCurveIdList m_lstUpperCurve{10}, m_lstLowerCurve{10};
  CCurveDirList m_lstUpperDir{10}, m_lstLowerDir{10};
  CGeEnt2dList m_lstUpperEnt{10}, m_lstLowerEnt{10};
  CSyPointList m_lstSyPoint{10};
  AcGePoint3d m_ptUpperCG;
  AcGePoint3d m_ptLowerCG;

 private:
  // One pick with ":S": the host's result, and the first picked entity (null when none).
  static int PickOneEntity(AcDbObjectId& id);
  // Unhighlights every picked curve of the list and empties it.
  static void Release_CurveList(CCurveIdList& curves);
  // Cuts, sections and matching of step 6 and 7 of the run.
  void MatchSections();
};
