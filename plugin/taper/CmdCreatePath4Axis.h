// CCmdCreatePath4Axis: the taper path command. The taper parameter dialog on a new taper path,
// then by taper kind the two contours (two picked paths, one path and a taper angle, or one path
// with taper angles at its sync points) as paired contour nodes, the point chains with the step
// split, the per-cut offsets of both faces, corners and track nodes, and the passes of an inner
// hole or an outer shape; the finished path goes on layer "Brennic" in model space.
#pragma once
#include <utility>
#include <vector>

#include "common/path/BridgedFeatures.h"
#include "platform/cad/cad.h"
#include "plugin/geometry/GeEntList.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/path/AcDbPath4AxisNew.h"
#include "plugin/taper/Point4AxisChain.h"
#include "plugin/taper/TaperMLine.h"
#include "plugin/taper/TaperMethodPolicy.h"
#include "plugin/trackgen/LeadInContour.h"

class CCmdCreatePath4Axis {
 public:
  static constexpr int kMaxCuts = 7;

  // policy: the method set the object runs (the live one, or the older one of the newer command).
  explicit CCmdCreatePath4Axis(const CTaperMethodPolicy& policy = TaperMethodsLive());
  ~CCmdCreatePath4Axis();
  CCmdCreatePath4Axis(const CCmdCreatePath4Axis&) = delete;
  CCmdCreatePath4Axis& operator=(const CCmdCreatePath4Axis&) = delete;

  void RunCommand();
  // The entity's settings into the command, offsets accumulated per cut; false without an entity
  // and (with a message) for a cut count the seven records cannot hold.
  bool GetParamFromPath();
  // Appends the far points of a curve in its direction of travel (polyline vertices, else its end).
  static void Append_CurveVertices(AcDbCurve* curve, CArray<AcGePoint3d, const AcGePoint3d&>& out, bool forward);

  // ---- contour acquisition ----
  bool Create_DifferentContour();
  bool Create_ByTaperAngle();
  bool Create_VariableTaper();
  // The taper-angle kind from a given path (its steps after the pick and the threading point):
  // the derived contour, both multi-lines cut at the curves' ends, and the paired nodes.
  // byTaperOffset: the derived contour is one taper offset of the elements (older generator's)
  // instead of per-element offsets with trimmed corners.
  bool Calc_ByTaperAngleContours(CAcDbPath* picked, bool byTaperOffset = false);
  // The taper-angle kind's steps from the derived contour on (picked: the lower path as given,
  // cw: its winding).
  bool Calc_ByTaperAngleDerived(CAcDbPath* picked, int cw, bool byTaperOffset = false);
  CAcDbPath* Pick_Path(const char* prompt);
  bool Ask_NewStartPoint();
  // Keeps the lower path's drawn contour for the lead-in test.
  void Keep_LeadInContour();
  // Whether the built path may be added: its lower lead-in from the new threading point does not
  // cross the kept contour, the wire on the given side of it (1 right, -1 left), or the user
  // answers Yes.
  bool ConfirmNewLeadIn(int side);
  // Whether the built passes keep the compensation from the kept contour at its level on the
  // wire's side: of an open contour the given side, of a closed one the scrap's (inside an inner
  // hole, outside an outer shape); else the command line names the place. Of the taper angle's
  // kind each face and the wire between are held to the part leaning as its walls (the node pairs
  // the passes were cut from) lean. The features they go across in bridged; true without a side
  // (no compensation).
  bool CheckNewClearance(int side, std::vector<passclear::BridgedFeature>& bridged);
  // The kept contour moved with the passes to the new threading point, the wire on the given
  // side, the built passes and the share of the way from the lower face to the upper one the
  // contour lies at; false without a kept contour or passes.
  bool BuiltContour(int side, LeadInContour& contour, const CTrack4AxisPtrList*& tracks, double& level) const;
  // The wire's side of the lower contour as the passes are built (1 right, -1 left, 0 none).
  int BuiltSide() const { return m_nOffsetType == 1 ? -1 : m_nOffsetType == 2 ? 1 : 0; }
  static void Trans_UcsOffset(double& x, double& y);
  // Asks a point until one is given (false on cancel), moves it by the UCS origin and makes it
  // the last point (z kept).
  static bool GetUcsPoint(double& x, double& y, const char* prompt);
  bool Match_DifferentContour();
  static void Collect_BreakPts(CGeEnt2dList& list, CArray<AcGePoint3d, const AcGePoint3d&>& out);
  void Collect_CurveEndPts();
  // Pairs the two multi-line lists into m_listNode relative to the threading points.
  bool Calc_PathNode();
  // The nodes of the first lower multi-line with the one angle m_doAngle at height m_doh; false
  // when there is no multi-line or it has fewer than two points.
  bool Calc_PathNode_ConstTaper();
  // Segment matching: both lists cut at the automatic sync points, pairwise; false (with a
  // message) when the two contours have different numbers of them.
  bool Cut_AtMatchedSyncPoints();
  // The cut after the automatic matching: the live set by the match type through the segment
  // matching; the older set cuts whatever the match type, and nothing (silently) on unequal counts.
  bool Cut_AtAutoSyncPoints();

  // ---- per-cut chain pipeline ----
  bool SplitTaiJie();
  // Moves the fans' apexes of every cut, its first part and its tab part, onto its compensated
  // faces (StandTaperFansClear).
  void StandFansClear();
  // The same on one cut: its first part and its tab part (the tab part offset by t), the fans at
  // its closed contour's start noted under `cut`.
  void StandFansClearOnCut(CAcGePoint4AxisChain& first, CAcGePoint4AxisChain& second, double t, int cut);
  // Whether the first part and the tab part meet at a node of a fan (its apex, the long face's
  // corner or the short face's own corner).
  bool JointInFan() const;
  // The cut under which the tab part cut once on its own notes its fans.
  static constexpr int kOneTimeCut = -1;
  // Set_StartEndVector, the face of a fan at a cut's closed contour's start left as it stands.
  bool Set_StartEndVectorAroundFans();
  bool Calc_NodeAngle();
  bool Calc_OffsetPerCut();
  bool Calc_CornerPoint();
  bool Trans_PointToTrackNode();
  bool Calc_StartEndVector();
  bool Set_StartEndVector();
  bool Calc_SingleCut();

  // ---- passes ----
  bool Calc_Track4Axis();
  bool Calc_Track4Axis_WaiXing();
  static void Set_CutIndexCode(CTrackParam& record, int cut);
  static void Append_ReverseTrackNodes(CAcDbTrack4Axis* pass);
  // From the paired contour nodes to the passes of the entity (steps 6 to 9 of the command);
  // false ends the command.
  bool BuildTracks(bool openShapeTest = true);
  // The track nodes of every chain slot with the mouths of the features the straight wire cannot
  // enter (narrower than its path at the face where the part is largest) bridged at both faces.
  void Bridge_NarrowMouths();

  // ---- entries without contour picking ----
  // The countersink builds: the passes of m_pPath from m_pPathBtm, the caller's path, with the
  // height, angle and kind the entity holds. False when a step failed (the step has said why);
  // the entity then stays with the object. With append the entity goes to the drawing.
  // The older set makes and fills a newer taper path of type 1 (its presets) instead.
  bool Create_Countersink(double angle, double h, bool positive, bool append);
  // m_pPath on layer "Brennic" into model space; the object lets go of it either way (appended,
  // or deleted when the drawing refused it). False when it could not be appended.
  bool AppendToModelSpace();
  bool GetParamFromPath_Countersink();
  bool Create_ByTaperAngle_Countersink();
  // The variable-taper build from one given path (reached by no command).
  bool RunParamDialog_VariableTaper();
  bool Create_VariableTaperFromPath(CAcDbPath* path);
  bool Set_SinglePathContour(CAcDbPath* path);

  CAcDbPath4AxisEx* m_pPath;
  // The older set's countersink entity (owned until appended): a newer taper path whose shared
  // fields m_pPath carries through the build.
  CAcDbPath4AxisNew* m_pPath4Axis;
  // The newer command's path work copy (not owned): the older set's taper-angle kind reads it.
  CAcDbPath* m_pWorkPath;
  CAcDbPath* m_pPathTop;
  CAcDbPath* m_pPathBtm;
  CAcDbPath m_oPathWork;
  AcGePoint2d m_ptNewStart;
  // The lower face's drawn contour, kept when the new threading point is asked: the lead-in from
  // that point is tested against it before the path is added.
  LeadInContour m_leadInContour;
  // The lower path's own threading point: the passes are moved by the way from it to the new one.
  AcGePoint2d m_ptLeadInOrigin;
  AcGePoint2d m_ptStartTop, m_ptStartBtm;
  AcGePoint2d m_ptEndTop, m_ptEndBtm;
  CMLineList m_listMLineTop, m_listMLineBtm;
  CPath4AxisNodeList m_listNode;
  CAcGePoint4AxisChain m_oChainMain;
  CAcGePoint4AxisChain m_oChainTaiJie;
  CAcGePoint4AxisChain m_oCutMain[kMaxCuts];
  CAcGePoint4AxisChain m_oCutTaiJie[kMaxCuts];
  CAcGePoint4AxisChain m_oTaiJieOneTime;
  AcGeVector2d m_vecStartEnd[8];
  AcGePoint2d m_ptStartEnd[8];
  bool m_bClosed_Top, m_bClosed_Btm;
  bool m_bIsClosed;
  int m_bIsClockwise;
  int m_nTimes;
  CTrackParam m_oTrackParam[kMaxCuts];
  bool m_bPauseBeforeTaiJie, m_bPauseAfterTaiJie;
  double m_doTaiJie;
  int m_nOffsetType;
  double m_doOffset;
  bool m_bTaiJieIsOnTop;
  bool m_bIsNeiKong;
  bool m_bTaiJieOneTime;
  double m_doOffsetOneTime;
  // The track of the tab part cut once on its own, while the path is the command's (its own
  // distance the offset above).
  const CAcDbTrack4Axis* m_pOneTimeTrack = nullptr;
  double m_doH1, m_doH2, m_doh, m_doR1, m_doR2, m_doAngle;
  int m_n4AxisType;
  int m_nMachineType;
  int m_nAngleOrRadius;
  int m_nTopIsBaseLevel;
  CArray<AcGePoint3d, const AcGePoint3d&> m_arrSyncTop, m_arrSyncBtm;
  int m_b3Bit;
  int m_nDifferentCounter_MatchType;
  const CTaperMethodPolicy* m_pPolicy;
  // Recorded by the older set's node pairing: per pair of multi-lines the number of positions it
  // recorded, and the merged relative positions in node order (owned by the object).
  CList<int*, int*> m_listParamCount;
  // The fans of the node pairing at corners the taper moved along concentric arcs; their apexes
  // are stood clear once the faces are compensated.
  std::vector<TaperFan> m_fans;
  // The fans at the closed contour's start, by cut: the trimming of the passes' ends moves them.
  std::vector<std::pair<int, TaperWrapFan>> m_wrapFans;
  // Where the fans' faces stand, compensated, in every cut: no closed feature the other face
  // goes across.
  std::vector<std::pair<double, double>> m_fanStops;
  CList<double*, double*> m_listParam;

 private:
  bool RunDialog();
  void ReleasePicks();
  // The countersink build on m_pPath; false when a step failed.
  bool Build_Countersink(double angle, double h, bool positive);
  // ownVertices: the sync points are each contour's own vertices in order (Split_MLineListInOrder).
  void CutListsAtSyncPoints(bool ownVertices = false);
  // The variable-taper contour of a path whose start points are set: its multi-line and nodes.
  bool Calc_VariableTaperContour(CAcDbPath* path);
};

// The message shown when the wire leans too flat for a taper offset.
extern const char* const kTaperWireTooFlat;
// The message shown for a cut count the seven pass records cannot hold.
extern const char* const kTaperCutCountInvalid;
