// CAcDbPath4AxisHelper: the computation behind the regeneration of a newer taper path. Built on
// the stack from the entity, it copies the settings once, turns the picked contour(s) into element
// chains, derives the lower and upper contour by the taper offsets (or matches two drawn contours
// along their sync lines), pairs the two faces into the entity's node list and makes the per-cut
// track polylines, the passes with their attached tracks and pause nodes, writing every result
// back into the entity.
// Conversions are in Path4AxisHelperConvert.cpp, taper offsets in Path4AxisHelperOffset.cpp,
// pairing and matching in Path4AxisHelperPair.cpp, chain breaking and whole circles in
// Path4AxisHelperChain.cpp, track polylines and the step split in Path4AxisHelperPline.cpp, track
// nodes in Path4AxisHelperNodes.cpp, passes in Path4AxisHelperPasses.cpp, attached tracks and pause
// nodes in Path4AxisHelperAttach.cpp.
#pragma once
#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"
#include <vector>

#include "plugin/geometry/GeEntList.h"
#include "plugin/path/AcDbPath4AxisNew.h"
#include "plugin/taper/Point4AxisChain.h"

class COffsetEx;
typedef CList<AcGePoint2d*, AcGePoint2d*> CPoint2dPtrList;
typedef CList<double*, double*> CDoublePtrList;

class CAcDbPath4AxisHelper {
 public:
  static constexpr int kMaxCuts = 7;

  explicit CAcDbPath4AxisHelper(CAcDbPath4AxisNew* path);
  ~CAcDbPath4AxisHelper();
  CAcDbPath4AxisHelper(const CAcDbPath4AxisHelper&) = delete;
  CAcDbPath4AxisHelper& operator=(const CAcDbPath4AxisHelper&) = delete;

  // ---- entries: true when the tracks were computed ----
  bool Calc_Path_ConstTaper();
  bool Calc_Path_VariableTaper();
  bool Calc_Path_DifferentContour();
  // The closed-chain test of the contours (false, no passes, when it fails or the two faces of
  // two drawn contours disagree), the track nodes of every chain slot and the passes; false
  // also when the pass builder refuses the path.
  bool Build_Passes();
  // Attached tracks and pause nodes after the passes.
  void Finish_Passes();
  // The track nodes of every chain slot with the mouths of the features the straight wire cannot
  // enter (narrower than its path at the face where the part is largest) bridged at both faces.
  void Bridge_NarrowMouths();
  // The upper side of the results (upper start and end point, nodes, passes) moved by (dx, dy).
  static void MoveResultBy(CAcDbPath4AxisNew* path, double dx, double dy);
  // A line moved by (dx, dy) at both ends, an arc by its centre; other curves stay.
  static void MoveCurveBy(AcDbCurve* curve, double dx, double dy);
  // False, with a message, for a cut count or base-level kind the settings cannot hold.
  bool Check_Settings() const;

  // ---- conversions between host curves and elements ----
  bool Trans_CurveToEnt(CGeEnt2dList& out, const CCurvePtrList& curves, const CBoolPtrList& flags);
  static bool Trans_LineToEnt(CGeEnt2d*& out, AcDbCurve* curve, bool flag);
  static bool Trans_ArcToEnt(CGeEnt2d*& out, AcDbCurve* curve, bool flag);
  static CGeEnt2d* Make_Line2d(const AcGePoint2d& start, const AcGePoint2d& end);
  static bool Trans_EntListToCurve(CCurvePtrList& curves, CBoolPtrList& flags, double z, const CGeEnt2dList& list);
  static bool Trans_EntToCurve(AcDbCurve*& curve, bool*& flag, double z, CGeEnt2d* e);
  static void Set_CurveListZ(CCurvePtrList& curves, double z);
  static void Number_EntList(CGeEnt2dList& list);
  static void Store_PathStartData(CGeEnt2dList& list, CAcDbPath4AxisNew* path);
  // Polyline converters kept with the conversions.
  static bool Trans_PlineToEnt(CGeEnt2dList& out, AcDbPolyline* pline);
  static CGeEnt2d* Make_Arc2dFromBulge(double bulge, const AcGePoint2d& p1, const AcGePoint2d& p2);
  static void Append_EntListToPline(AcDbPolyline* pline, CGeEnt2dList& list);

  // ---- taper offsets ----
  void Calc_TaperOffset_Const(CGeEnt2dList& base, CGeEnt2dList& btm, CGeEnt2dList& top);
  void Calc_TaperOffset_Variable(CGeEnt2dList& base, const COffsetNodePtrList& nodes, CGeEnt2dList& btm,
                                 CGeEnt2dList& top);
  // Sides and distances of both faces for the kinds 1 to 3 (both 0 on side +1 for other kinds).
  void Calc_TaperSides(int& sideBtm, double& distBtm, int& sideTop, double& distTop) const;
  void Calc_TaperSide_Open(int& sideTop, double& distTop, int& sideBtm, double& distBtm, bool baseToTop,
                           int right, double h, double baseLevel, double angle) const;
  bool Offset_Taper(CGeEnt2dList& list, double distance, int side);
  bool Offset_TaperByNode(CGeEnt2dList& list, COffsetNodePtrList& nodes, int side);
  bool Offset_Cut(CGeEnt2dList& list, double distance, int side);
  static void Calc_NodeOffset(COffsetNodePtrList& nodes, double h);
  // Every record's two sides turned to the other side.
  static void Flip_NodeSides(COffsetNodePtrList& nodes);

  // ---- pairing and matching ----
  bool Calc_PathNode(CGeEnt2dList& btm, CGeEnt2dList& top, CPath4AxisNodeList& nodes);
  bool Calc_PathNode_NumDiffer(CGeEnt2dList& btm, CGeEnt2dList& top, CPath4AxisNodeList& nodes);
  static bool Calc_PathNode_ById(CGeEnt2dList& btm, CGeEnt2dList& top, CPath4AxisNodeList& nodes);
  bool Match_BySyncLine(CGeEnt2dList& btm, CGeEnt2dList& top, CSyncLinePtrList& lines);
  static void Match_ByLength(CGeEnt2dList& a, CGeEnt2dList& b);
  static void Calc_MatchPoints_ByLength(CGeEnt2dList& a, CPoint2dPtrList& ptsA, CGeEnt2dList& b,
                                        CPoint2dPtrList& ptsB);
  static void Calc_EntFractions(CGeEnt2d* e, CDoublePtrList& fractions);
  static std::vector<double> Calc_EntFractions(CGeEnt2d* e);
  // Moves the run of inserted elements (identifiers not multiples of 100) that follows pos into
  // run; pos moves past them, the elements stay in the chain.
  static void Take_InsertedRun(CGeEnt2dList& chain, POSITION& pos, CGeEnt2dList& run);
  // Two ascending fraction lists merged; values within tol kept once (the first list's).
  static std::vector<double> Merge_Fractions(CDoublePtrList& a, CDoublePtrList& b, double tol = 0.00003);
  static std::vector<double> Merge_Fractions(const std::vector<double>& a, const std::vector<double>& b,
                                             double tol = 0.00003);
  // A zero-length line standing for a pivot point of the wire on one face.
  static CGeEnt2d* Make_PlaceholderPoint(const AcGePoint2d& pt);

  // ---- chain breaking and whole circles ----
  static void Calc_BreakEntByPyList(CGeEnt2dList& chain, CPoint2dPtrList& points);
  static void BreakEntAtPoints(CGeEnt2d* e, CPoint2dPtrList& points, CGeEnt2dList& pieces);
  static bool IsPtBeforeEntEnd(CGeEnt2d* e, const AcGePoint2d& pt);
  static bool IsCurveChainClosed(bool& closed, const CCurvePtrList& curves, const CBoolPtrList& flags);
  static bool Judge_PtOnEnt(double x, double y, CGeEnt2d* e, int& code);
  static double GetDist2d(const AcGePoint2d& a, const AcGePoint2d& b);
  static void Rebuild_WholeCircleByFraction(CGeEnt2dList& chain, CCurvePtrList& curves, CBoolPtrList& flags,
                                            CDoublePtrList& fractions, bool clockwise);
  static void Rebuild_WholeCircleByChain(CGeEnt2dList& chain, CCurvePtrList& curves, CBoolPtrList& flags,
                                         CGeEnt2dList& other);
  static void Rebuild_WholeCircleArcs(const AcGePoint2d& centre, double radius, double start, bool ccw,
                                      CDoublePtrList& fractions, CGeEnt2dList& chain, CCurvePtrList& curves,
                                      CBoolPtrList& flags);
  static bool IsSamePoint3dPair(const AcGePoint3d a[2], const AcGePoint3d b[2]);
  static double GetDist3d(const AcGePoint3d& a, const AcGePoint3d& b);
  // Cumulative end fractions of a chain (the last one 1); nothing for a chain of no length.
  static void Calc_ChainFractions(CGeEnt2dList& chain, CDoublePtrList& fractions);

  // ---- track polylines and the step split ----
  bool Calc_TrackPline(CGeEnt2dList& btm, CGeEnt2dList& top);
  bool Calc_TrackPline_Const(CGeEnt2dList& base, CGeEnt2dList& btm, CGeEnt2dList& top, bool taperOk);
  static bool Calc_TaiJieSplit(CGeEnt2dList& chain, double step, CGeEnt2d*& split, double& fraction);
  static bool Split_EntList(CGeEnt2dList& main, CGeEnt2dList& step, CGeEnt2dList& source, CGeEnt2d* split,
                            double fraction);
  static void Split_Line(CGeEnt2d*& first, CGeEnt2d*& second, CGeEnt2d* e, double fraction);
  static void Split_Arc(CGeEnt2d*& first, CGeEnt2d*& second, CGeEnt2d* e, double fraction);
  // A split within the tolerance of an element's end gives the whole element to one side and no
  // piece of no length; true when that is the case.
  static bool SplitAtEnd(CGeEnt2d*& first, CGeEnt2d*& second, CGeEnt2d* e, double fraction);
  static void Combine_Offset(int& side, double& dist, int taperSide, double taperDist, int cutSide, double cutDist);
  // ---- track nodes from paired chains ----
  // The wire positions along a matched lower and upper chain, the start pair first; false when
  // either chain is empty. Upper points at height h, lower ones at 0. With followLost, the
  // elements of one chain whose numbers the other lost to its offset are gone along while the
  // other stays where it lost them; without, the chains are paired element by element.
  // With wireSide (1 right, -1 left of the chains' way; 0 none), two concentric arcs with the wire
  // outside them are paired by angle, each wire in the plane through their axis, and where a line
  // meets them and one face's arc runs on past the other's corner, the other face stands at a fan's
  // apex on its line (TaperArcPairing.h), as the taper command pairs its faces. With fanStops,
  // each such apex is appended to it: the face stands there while the other goes round its arc.
  // otherBtm/otherTop: the rest of the same faces, split off from these chains (a tab part, or what
  // is cut before it). Where its elements meet these chains' start or end, a fan there stands on
  // their lines, and the pair at that end is the one the other part's run leaves or takes up.
  static bool Calc_TrackNodeFromEntList(CGeEnt2dList& btm, CGeEnt2dList& top, double h, CTrack4AxisNodeList& nodes,
                                        bool followLost = true, int wireSide = 0,
                                        std::vector<AcGePoint2d>* fanStops = nullptr, CGeEnt2dList* otherBtm = nullptr,
                                        CGeEnt2dList* otherTop = nullptr);
  // The same from host curves with their direction flags (reached by no command): nothing unless
  // each curve list is as long as its flags, the lower one is not empty and, for path types up
  // to 4, the upper one is as long as the lower one.
  void Calc_TrackNodeFromCurveList(const CCurvePtrList& btm, const CBoolPtrList& btmFlags, const CCurvePtrList& top,
                                   const CBoolPtrList& topFlags, double h, CTrack4AxisNodeList& nodes);
  // The wire positions along one pair of elements (two arcs at their merged fractions, within
  // mergeTol kept once).
  static bool Calc_TrackNodeFromEntPair(CGeEnt2d* btm, CGeEnt2d* top, double h, CTrack4AxisNodeList& nodes,
                                        double mergeTol = 0.00003);
  static void Calc_TrackNodeFromInserted(CGeEnt2d* btm, CGeEnt2dList& btmRun, CGeEnt2d* top, CGeEnt2dList& topRun,
                                         double h, CTrack4AxisNodeList& nodes);
  static bool Calc_TrackNodeFromPointLists(CPoint2dPtrList& btm, CPoint2dPtrList& top, double h,
                                           CTrack4AxisNodeList& nodes);
  static void Calc_EntSamplePoints(CGeEnt2d* e, CPoint2dPtrList& points);
  static POSITION AddTrackNode(double bx, double by, double tx, double ty, double h, CTrack4AxisNodeList& nodes);
  // Copies of the nodes from the last to the first appended: the pass runs forward and back.
  static void AppendReversedNodes(CAcDbTrack4Axis* pass);
  static void CopyTrackNode(const CAcDbTrack4AxisNode* src, CAcDbTrack4AxisNode* dst);
  static void MoveTrackNodeList(CTrack4AxisNodeList& nodes, double dx, double dy);
  static void MoveTrackNode(CAcDbTrack4AxisNode* node, double dx, double dy);

  // ---- passes ----
  // The passes into the entity's pass list; false when the first main pass has no node or the
  // OEM skin 2 lead check fails (the passes appended so far stay).
  // pauseMarks: the passes carry the pause-before-step and pause-after-step marks.
  bool Calc_Track4Axis_NeiKong(bool pauseMarks = true);
  bool Calc_Track4Axis_WaiXing(bool pauseMarks = true);
  // The second pair (reached by no command): the same passes without the step pause marks; the
  // passes carry only the end pause of their records.
  bool Calc_Track4Axis_NeiKong_Old();
  bool Calc_Track4Axis_WaiXing_Old();
  // H1, H2, |h|, R1, R2 and guide type of the path.
  void Set_PassGeometry(CAcDbTrack4Axis* pass) const;

  // ---- attached tracks and pause nodes ----
  void Calc_AttachedTracks();
  // False when both curve lists are empty or the track finds no place (it is then removed).
  bool Calc_AttachedTrack(CCurvePtrList& lower, CCurvePtrList& upper, int i, const AcGePoint3d& pb,
                          const AcGePoint3d& pt);
  // Attached track i deleted, the later ones moved up one place.
  void Remove_AttachedTrack(int i);
  static void FillPointLines(CCurvePtrList& list, const AcGePoint3d& pt, int n);
  static void Clear_TaperPauseNodes(CAcDbPath4AxisNew* path);
  // A pause node with its two circles for every pass but the last that pauses at its end.
  static void Calc_TaperPauseNodes(CTrack4AxisPtrList* passes, CAcDbPath4AxisNew* path);
  static void Add_TaperPauseNode(CAcDbTrack4Axis* pass, CAcDbPath4AxisNew* path);
  // Keeps the entity's existing pause nodes and places them again on the fresh passes: step
  // pauses go to the first pass with the matching step mark, other nodes split the pass they lie
  // on (or mark its end). Nodes that find no place are removed with their circles.
  void Calc_PausePoints();
  // One place where a pause node lies on a pass; node is null at the pass's end.
  struct PauseSearchPoint {
    CAcDbTrack4Axis* pass;
    POSITION passPos;
    POSITION node;
  };
  typedef CList<PauseSearchPoint*, PauseSearchPoint*> PauseSearchList;
  // A node found on no pass is first placed again from where it was recorded (Locate_PausePoint).
  bool Insert_PausePoint(CNode_TaperPause* node, CAcDbPath4AxisNew* path);
  static bool Find_PauseSearchPoints(const CNode_TaperPause* node, PauseSearchList& hits, CAcDbPath4AxisNew* path);
  static bool Find_TrackPauseBeforeTaiJie(CAcDbTrack4Axis*& out, CTrack4AxisPtrList& passes);
  static bool Find_TrackPauseAfterTaiJie(CAcDbTrack4Axis*& out, CTrack4AxisPtrList& passes);
  static bool Select_PauseSearchPoint(PauseSearchPoint*& out, PauseSearchList& hits, CAcDbPath4AxisNew* path);
  // The place of a point recorded on an element the offset inserted after the element with id:
  // by the number n of inserted elements that follow it (ids off the hundreds, up to the next base
  // element), n = 1..5 gives the first's mid point, the first's end, the second's mid point, the
  // second's end, the third's mid point. False for an empty chain, a negative id, no element with
  // the id, or any other count.
  static bool Find_IdRunNode(CGeEnt2d*& element, bool& mid, int id, const CGeEnt2dList& chain);
  // The node's lower and upper points again from its cut, its part (one-time step, main part or
  // step part of the cut), its element ids and fractions on the chains of this computation.
  // False when the cut lies beyond the passes or a face finds no element.
  bool Locate_PausePoint(CNode_TaperPause* node);
  static CAcDbTrack4AxisNode* NewTrackNode(const AcGePoint3d& lower, const AcGePoint3d& upper, double h);
  static void DeleteList_SearchPoint(PauseSearchList& hits);

  // Compensation side of m_GY_nOffsetType: 0 none, 1 side -1, any other +1.
  int CompensationSide() const;
  static int CompensationSideOf(int offsetType);

  CAcDbPath4AxisNew* m_pPath;
  int m_GY_nTimes;
  CTrackParam m_oTrackParam[kMaxCuts];
  bool m_GY_bPauseBeforeTaiJie, m_GY_bPauseAfterTaiJie;
  double m_GY_doTaiJie;
  int m_GY_nOffsetType;
  double m_GY_doOffset;
  int m_GY_bIsNeiKong;
  bool m_GY_bTaiJieOneTime;
  double m_GY_doOffsetOfTaiJie, m_zd_doH1, m_zd_doH2, m_zd_doh, m_zd_doR1, m_zd_doR2, m_zd_doAngle;
  int m_zd_n4AxisType, m_zd_nMachineType;
  bool m_bArcOffset_SameAngle, m_bArcOffset_SameRadius, m_bArcOffset_Radius_All, m_bArcOffset_Radius_Part;
  bool m_bCrossCheck, m_bCrossCheck_All, m_bCrossCheck_Part, m_bCrossCheck_Deal_Delete, m_bCrossCheck_Deal_ToPoint,
      m_bCrossCheck_Deal_ByNum, m_bCrossCheck_Deal_ByLength;
  double m_doThreshold_Delete, m_doThreshold_SameRadius;
  int m_nCrossCheck_Num;
  int m_nPathType;
  int m_nBaseLevelType;
  double m_doBaseLevel;
  bool m_bClockWise;
  CGeEnt2dList m_listEntBtm, m_listEntTop;
  CGeEnt2dList m_listEntBtm_Cut[kMaxCuts], m_listEntBtm_TaiJie[kMaxCuts];
  CGeEnt2dList m_listEntBtm_OneTime, m_listEntBtm_OneTimeRest;
  CGeEnt2dList m_listEntTop_Cut[kMaxCuts], m_listEntTop_TaiJie[kMaxCuts];
  CGeEnt2dList m_listEntTop_OneTime, m_listEntTop_OneTimeRest;
  CAcGePoint4AxisChain m_oCutMain[kMaxCuts], m_oCutTaiJie[kMaxCuts];
  CAcGePoint4AxisChain m_oTaiJieOneTime;
  bool m_bClosed_Btm, m_bClosed_Top, m_bClosed;
  AcGePoint2d m_ptStart, m_ptHead_Top, m_ptHead_Btm, m_ptTail_Top, m_ptTail_Btm;
  bool m_bOffsetOk_Top, m_bOffsetOk_Btm;
  bool m_bSelect_BaseToTop;
  int m_nRight_BaseToAnother;

 private:
  // One cut's offset copy of a face. With fitting, the offset is the wire's path at the face
  // beside that chain, and slots of it the wire fits are put back (TaperFittingSlots.h): true when
  // one was.
  bool MakeCutCopy(CGeEnt2dList& face, double dist, int side, bool fitting, CGeEnt2dList& copy,
                   std::vector<AcGePoint2d>& turns);
  // The copy split at the step point (its element split at `fraction`) into its main and step
  // lists, its elements moved there, and the two written into the entity at height z.
  void SplitCutCopy(CGeEnt2dList& copy, CGeEnt2d* split, double fraction, CGeEnt2dList& main, CGeEnt2dList& step,
                    CCurvePtrList* mainCurves, CBoolPtrList* mainFlags, CCurvePtrList* stepCurves,
                    CBoolPtrList* stepFlags, double z);
  // Where each face's copy of one run is split: at `fraction` of its split element; for faces of
  // one angle split within concentric arcs, on the ray from their centre through the split point
  // (the wire there in the plane through the arcs' axis, as the arcs are paired by angle), or, where
  // that ray misses one face's arc (the taper moved that face's corner past it along the arc), at
  // the arcs' corner nearer the split point.
  void SplitFractionsOfFaces(CGeEnt2dList& btmCopy, CGeEnt2dList& topCopy, CGeEnt2d* split, double fraction,
                             double& btmFraction, double& topFraction) const;
  // Cuts and the one-time step of both faces; `offsetOf` gives each run's offset.
  template <class OffsetOf>
  void MakeAllCutLists(CGeEnt2dList& btmFace, CGeEnt2dList& topFace, CGeEnt2d* split, double fraction,
                       OffsetOf offsetOf);
  // The offset engine set up for the taper offsets.
  void ConfigureTaper(COffsetEx& engine) const;
  int m_nSettingsFault;  // 0 fine, 1 cut count, 2 base-level kind
  // A taper of one angle all round, positive or negative: its faces and each cut's copy of them
  // have their lines and arcs joined on the arcs' circles (TaperCircleJoins.h), and their
  // concentric arcs are paired by angle, a tab part's as the rest.
  bool OneAngleFaces() const;
  // Set where the faces' offsets came out (OneAngleFaces and both faces offset).
  bool m_bOneAngleFaces = false;
  // Per cut (the last place: the one-time step), whether a face's offset kept a slot exactly as
  // wide as the wire's path, and where such a face stands while the other goes round the slot's
  // round end.
  bool m_bFittingSlotsKept[kMaxCuts + 1];
  std::vector<AcGePoint2d> m_fittingTurns[kMaxCuts + 1];
  // Per cut (as above), where a face stands at a fan's apex while the other face goes round its
  // arc (the arcs paired by angle): no feature closed at that face, gone across.
  std::vector<AcGePoint2d> m_fanStops[kMaxCuts + 1];
};

// Messages of the taper path computation.
extern const char* const kTaperBaseLevelInvalid;
extern const char* const kTaperNumDiffer;
extern const char* const kTaperPlineNumDiffer;
extern const char* const kTaperBreakFewPoints;
extern const char* const kTaperCurvePolyline;
extern const char* const kTaperLeadShortInner;
extern const char* const kTaperLeadShortOuter;
extern const char* const kTaperAttachNoPlace;
