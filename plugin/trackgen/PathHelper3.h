// CAcDbPathHelper3: the track generator of one 2-axis path. Built on the caller's stack for one
// run: converts the contour into planar elements, offsets it once per pass, solves the corners,
// splits off the tab and leaves one labelled track per cut in the path's track list.
#pragma once
#include <memory>
#include <vector>

#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeEntList.h"
#include "plugin/geometry/GeLine2d.h"
#include "plugin/path/AcDbPath.h"
#include "common/path/PassClearance.h"
#include "common/path/TrackParam.h"
#include "plugin/path/NodeFiling.h"
#include "plugin/trackgen/LeadInContour.h"

typedef CList<CNode_SearchPoint*, CNode_SearchPoint*> CSearchPointList;

class CAcDbPathHelper3 {
 public:
  static constexpr int kPasses = 7;

  explicit CAcDbPathHelper3(CAcDbPath* path);
  ~CAcDbPathHelper3();
  CAcDbPathHelper3(const CAcDbPathHelper3&) = delete;
  CAcDbPathHelper3& operator=(const CAcDbPathHelper3&) = delete;

  // ---- frame and plain run ----
  bool Calc_Track();
  int Trans_PathToEntList();
  // Where the lead-in of the path's tracks crosses the drawn contour (the path's Find_LeadInCrossing).
  bool Find_LeadInCrossing(double& x, double& y);
  // The path's drawn contour as the lead-in test takes it, with the wire's side; false for none.
  bool Get_LeadInContour(LeadInContour& out);
  void FreeEntLists();
  void Judge_IsClosed();
  int Split_TaiJie();
  int Split_TaiJiePause(bool fromEnd);
  void DumpPassLists();
  int AddLine(int number, double x, double y, double length, double ux, double uy);
  int AddLineByPoints(int number, double x1, double y1, double x2, double y2);
  int AddArc(int number, double cx, double cy, double radius, double a1, double a2, bool ccw);
  // Whether a small or flat arc stays an arc: it grows on the wire's side, and the mitres of its
  // chord would stand off its offset by more than half a micrometre.
  bool KeepsSmallArc(double radius, double sweep, bool ccw) const;
  int Trans_PlineToEntList(int number, AcDbPolyline* pline, bool forward);

  // ---- winding and copy ----
  int Judge_IsClockWise();
  static int Judge_PointsClockWise(const CArray<AcGePoint2d, const AcGePoint2d&>& points);
  void CopyEntList(CGeEnt2dList& out);

  // ---- pass offsets ----
  int Calc_PassOffsets();
  int OffsetEntListCopy(double distance, int side, CGeEnt2dList& source, CGeEnt2dList& dest);
  // For the arc at pos that vanished at a corner: arcs of radius d about its ends where a
  // neighbour meets them at an angle, as far as the circles about its ends meet.
  void AddVanishedArcCorners(CGeEnt2dList& source, POSITION pos, double d, int side, CGeEnt2dList& dest);
  static int IsArcGapCorner(CGeEnt2dList& source, POSITION pos);
  int Calc_ZoomOffset();
  int Calc_PassCorners();
  void Calc_PassCornerLinks();
  void Calc_PassRemoveMarked();
  int Calc_ClosingCorner();
  int Calc_TaiJieJunction();
  int Trim_TaiJieOnce();

  // ---- corner transitions ----
  int Calc_ListCorners(double d, int s, CGeEnt2dList& list);
  int Calc_Corner(CGeEnt2d*& prev, CGeEnt2d*& next, double d, int s);
  void Calc_Corner_LineLine(CGeEnt2d*& prev, CGeEnt2d*& next, double d, int s);
  void Calc_Corner_LineArc(CGeEnt2d*& prev, CGeEnt2d*& next, double d, int s);
  void Calc_Corner_ArcLine(CGeEnt2d*& prev, CGeEnt2d*& next, double d, int s);
  void Calc_Corner_ArcArc(CGeEnt2d*& prev, CGeEnt2d*& next, double d, int s);
  static int Add_CornerLinks(CGeEnt2dList& list);
  // An open pass: its compensation, the ends of the chain it was made from and the chain's
  // pieces. Where the elements before a marked one meet none of those after it, one side is a
  // dead end in a feature the wire cannot enter (a slot narrower than its path that the chain
  // starts or ends in): that side goes, not the rest of the chain.
  struct OpenPass {
    double d = 0;
    AcGePoint2d start, end;
    const std::vector<passclear::Piece>* drawn = nullptr;
  };
  static int Remove_MarkedEnts(CGeEnt2dList& list, const OpenPass* open = nullptr);
  // Remove_MarkedEnts of a closed pass whose ends may be marked; it starts nearest the entry. With
  // the drawn contour (from the entry on) and the pass's offset d, it starts where the wire reaches
  // it from the entry instead: over the mouth of a feature the entry lies in whose walls stand
  // between the entry and the pass's nearest point (up a bent slot narrower than the wire's path).
  static void Remove_MarkedEntsRound(CGeEnt2dList& list, const AcGePoint2d& entry,
                                     const std::vector<passclear::Piece>* drawn = nullptr, double d = 0);
  // The point of the pass where the wire starts for the entry of the drawn contour (the start of
  // its first piece) at the offset d (common/path/EntryMouth.h); false when the pass makes no
  // pieces.
  static bool Get_PassStartForEntry(CGeEnt2dList& pass, const std::vector<passclear::Piece>& drawn, double d,
                                    AcGePoint2d& start);
  static bool Join_Ents(CGeEnt2d* prev, CGeEnt2d* next, bool strict);
  static POSITION Search_Join(POSITION p, POSITION q, CGeEnt2dList& list, const OpenPass* open = nullptr);
  // The dead end of an open pass whose elements up to p meet none from q on: the side with no
  // point clear of the chain goes, and the side that stays is cut where it comes within the
  // compensation of the chain's end on the side that went. False (nothing done) when neither or
  // both sides are dead ends; else where the removal sweep goes on (null: it is done).
  static bool Drop_DeadEnd(POSITION p, POSITION q, CGeEnt2dList& list, const OpenPass& open, POSITION& resume);

  // ---- inner corners, overcut, inner-hole start ----
  int Calc_AutoClearAngle();
  int Add_ClearAngleSpike(int pass, CGeEnt2dList& list, POSITION pos, CGeEnt2d* a, CGeEnt2d* b, int s);
  int Calc_OverCut();
  static int Copy_HeadLength(CGeEnt2dList& source, CGeEnt2dList& target, double r);
  static int Copy_TailLength(CGeEnt2dList& source, CGeEnt2dList& target, double r);
  int Calc_XieQie();
  int Calc_NeiKongQieRuDian();

  // ---- pass tracks and track helpers ----
  void Calc_PassTracks();
  int Calc_PassTracks_NeiKong();
  int Calc_PassTracks_Normal();
  static int Add_EntListToTrack(CAcDbTrack* track, CGeEnt2dList& list, bool forward);
  bool Add_EntListToTrack_ChangeTimes(CAcDbTrack* track, CGeEnt2dList& list, bool forward,
                                      double step, bool stepOn);
  static void Set_BM1PassIndex(DWORD* word, int pass);
  void Set_TaiJiePause_Single(CTrackPtrList& tracks);
  static void Remove_TrackDupVertices(CTrackPtrList& tracks);
  static void Remove_PlineDupVertices(CAcDbTrack* track);
  void Set_PathArrow(CGeEnt2dList* passLists, AcGePoint3d& point, AcGeVector3d& vector);
  int Link_NeiKongPassesToExit(CAcDbTrack* mainTracks[kPasses], CAcDbTrack* lastTracks[kPasses]);
  void Free_PartialEditLists();
  void Dump_TaiJiePause(int checkMark);
  static void GetTrackName_PartialEdit(char* dest, int index, bool partialEdit);

  // ---- run with node lists ----
  bool Calc_TrackWithNodes();
  int Split_TaiJieAtPos(CGeEnt2d*& splitEnt, int& splitId, double& lengthBefore, double& fraction);
  bool Calc_PassOffsetsWithNodes(CGeEnt2d* splitEnt, int splitId, double lengthBefore, double fraction);
  static bool Split_PassAtPos(CGeEnt2dList& pass, CGeEnt2dList& first, CGeEnt2dList& second, CGeEnt2d* splitEnt,
                              int splitId, double lengthBefore, double fraction, double offset, int side);
  static void Split_LineAtPos(CGeEnt2d*& first, CGeEnt2d*& second, CGeEnt2d* e, CGeEnt2d* splitEnt,
                              double lengthBefore, double fraction, double offset, int side);
  static void Split_ArcAtPos(CGeEnt2d*& first, CGeEnt2d*& second, CGeEnt2d* e, CGeEnt2d* splitEnt,
                             double lengthBefore, double fraction, double offset, int side);

  // ---- pass tracks with nodes: leads and retract ----
  void Calc_PassTracksWithNodes();
  int Calc_PassTracksWithNodes_NeiKong();
  int Calc_PassTracksWithNodes_Normal();
  void Add_LeadInToTrack(CAcDbPath* path, CGeEnt2dList* passLists, CGeEnt2dList* tabLists, bool closed,
                         CAcDbTrack* track);
  void Add_LeadOutToTrack(CAcDbPath* path, CGeEnt2dList* passLists, CGeEnt2dList* tabLists, bool closed,
                          CAcDbTrack* track);
  void Calc_LeadInShape(CAcDbPath* path, const AcGePoint3d& P, const AcGeVector3d& V1, const AcGeVector3d& V2,
                        CGeEnt2dList& list);
  void Calc_LeadOutShape(CAcDbPath* path, const AcGePoint3d& P, const AcGeVector3d& V1, const AcGeVector3d& V2,
                         CGeEnt2dList& list);
  static void Get_LeadInFrame(AcGePoint3d& P, AcGeVector3d& V1, AcGeVector3d& V2, CGeEnt2dList* passLists,
                              CGeEnt2dList* tabLists, bool closed);
  static void Get_LeadOutFrame(AcGePoint3d& P, AcGeVector3d& V1, AcGeVector3d& V2, CGeEnt2dList* passLists,
                               CGeEnt2dList* tabLists, bool closed);
  static bool Get_FirstStartTangent(AcGeVector3d& v, CGeEnt2dList& list);
  static bool Get_LastEndTangent(AcGeVector3d& v, CGeEnt2dList& list);
  static bool Get_FirstStartPoint(AcGePoint3d& p, CGeEnt2dList& list);
  static bool Get_LastEndPoint(AcGePoint3d& p, CGeEnt2dList& list);
  static void Add_LineFromPoint(double x, double y, CGeEnt2dList& list);
  static void Add_LineToPoint(double x, double y, CGeEnt2dList& list);
  // Moves the first `length` mm of source into dest; false when the source ran out first.
  bool Split_RetractHead(CGeEnt2dList& source, CGeEnt2dList& dest, double length);
  // The lead-out of several passes: its head ends the last pass, the rest is the retract track.
  bool Add_LeadOutWithRetract(CGeEnt2dList* tabLists, double retract);

  // ---- node location and relocation ----
  bool Locate_PtOnTracks(const AcGePoint3d& pt, CSearchPointList& hits, CAcDbPath* path);
  static bool Select_SearchPoint(CNode_SearchPoint*& chosen, CSearchPointList& hits);
  static void Free_SearchPoints(CSearchPointList& hits);
  void Calc_NodeContours();
  void Free_NodeContours();
  bool Relocate_PausePt(CNode_Pause* node);
  bool Relocate_TimeWaitPt(CNode_TimeWait* node);
  bool Relocate_WireChangePt(CNode_WireChange* node);
  bool Relocate_GraftPt(CNode_Graft* node);
  static bool Find_CornerMidEnt(CGeEnt2d*& element, bool& midPoint, int id, CGeEnt2dList& chain);

  // ---- pauses and time-wait points ----
  void Calc_PauseToTrack();
  bool Calc_PausePt(CNode_Pause* node, CAcDbPath* path);
  static bool Find_TrackBeforeTaiJie(CAcDbTrack*& track, CTrackPtrList& tracks);
  static bool Find_TrackAfterTaiJie(CAcDbTrack*& track, CTrackPtrList& tracks);
  static void Collect_PauseNodes(CTrackPtrList& tracks, CAcDbPath* path);
  static void Add_TrackEndPause(CAcDbTrack* track, CAcDbPath* path);
  void Calc_TimeWaitToTrack();
  bool Calc_TimeWaitPt(CNode_TimeWait* node, CAcDbPath* path);
  static void Free_PauseNodes(CPauseNodeList& nodes);

  // ---- corner clearing, wire change and graft ----
  void Calc_ClearAngleToTrack();
  void Calc_ClearAngleToTrack(int index, CGeEnt2d* entIn, CGeEnt2d* entOut, bool inTrack, int paramIndex,
                              CNode_ClearAngle* node, int kind, CAcDbPath* path);
  // The node's shape built from the elements meeting at its corner (the record's own element
  // slots are 32-bit and hold no pointer here).
  static bool Calc_ClearAngleSubPath(CNode_ClearAngle* node, CGeEnt2d* entIn, CGeEnt2d* entOut,
                                     CCurvePtrList& curves, CBoolPtrList& dirs);
  static bool Find_ClearAngleEnts(CGeEnt2d*& entIn, CGeEnt2d*& entOut, double x, double y, CAcDbPath* path);
  static bool Find_EntEndAtPt(CGeEnt2d*& found, CGeEnt2d*& next, bool& last, double x, double y,
                              CGeEntPtrList& list);
  static void Check_ClearAngleNodes(CAcDbPath* path);
  static void Calc_ClearAnglePoints(CAcDbPath* path);
  static void Trans_TracksToEntLists(CAcDbPath* path);
  static void Add_CornerPoints(CPoint3dPtrList& points, CGeEnt2dList& chain, double limit);
  static void Add_EntEndPoints(CPoint3dPtrList& points, CGeEnt2dList& chain);
  static void Free_ClearAngleSubPaths(CAcDbPath* path);
  static void Free_TrackEntLists(CAcDbPath* path);
  static void Free_ClearAnglePoints(CAcDbPath* path);
  static void Delete_ClearAngleSubPath(int index, CAcDbPath* path);
  void Calc_WireChangeToTrack();
  bool Calc_WireChangePt(CNode_WireChange* node, CAcDbPath* path);
  static void Add_WireChangePause(CAcDbTrack* track, CAcDbPath* path);
  void Calc_GraftToTrack();
  bool Calc_GraftPt(CNode_Graft* node, int slot, CAcDbPath* path);
  // Splits the tracks at the point (separate corner-clearing and inserted tracks passed over):
  // `at` is the track starting there, null when the point ends the last track. False when no
  // track holds the point.
  static bool Split_TracksAtPt(const AcGePoint3d& pt, POSITION& at, CTrackPtrList& tracks);
  // Puts the tracks, in order, before the one at `at` (at the tail for null).
  static void Insert_TracksAt(POSITION at, CAcDbTrack* const* added, int count, CTrackPtrList& tracks);

  // ---- repair run and repair tracks ----
  static constexpr int kRepaireCuts = 10;      // repair sections per pass
  static constexpr int kRepaireNormals = 11;   // normal segments per pass
  static constexpr int kRepaireEntries = 21;   // segment table entries
  bool Calc_TrackWithRepaire();
  bool Calc_RepaireSegments(CGeEnt2d* splitEnt, int splitId, double lengthBefore, double fraction);
  bool Split_RepairePass(int pass, bool freeCuts);
  void Calc_RepaireOffsets(const CNode_Repaire* node, double offsets[kPasses]) const;
  void Free_RepaireLists();
  bool Calc_RepaireTracks();
  bool Add_NormalSegmentTracks(CTrackPtrList& tracks, int index, AcGePoint2d& P, bool notFirst,
                               const CNode_Repaire* prevNode);
  bool Add_RepaireSegmentTracks(CTrackPtrList& tracks, const CNode_Repaire* node, int index, AcGePoint2d& P,
                                bool notFirst, const CNode_Repaire* prevNode);
  bool Add_TaiJieTracks_Repaire(CTrackPtrList& tracks, AcGePoint2d& P, bool notFirst, const CNode_Repaire* node);
  bool Add_TaiJieOnceTrack_Repaire(CTrackPtrList& tracks, AcGePoint2d& P, bool notFirst, const CNode_Repaire* node);
  static void Mark_TrackBeforeDryRun(CTrackPtrList& tracks);
  // Lowers m_nTimes until the passes' offsets fall by at least 0.002 from pass to pass (with
  // `absolute` every comparison on absolute values, else only the smallness test) and sets
  // m_nTimesValid; the side of the compensation type. False for a last-pass index outside 0..6
  // (m_nTimesValid stays -1) or a compensation type other than 0, 1 or 2.
  bool Calc_ValidPasses(bool absolute, int& side);

  // ---- alternative corner solvers and reserve points (no run calls them) ----
  int Calc_Corner2(CGeEnt2d*& prev, CGeEnt2d*& next, double d1, double d2, int s);
  void Calc_Corner2_LineLine(CGeEnt2d*& prev, CGeEnt2d*& next, double d1, double d2, int s);
  void Calc_Corner2_LineArc(CGeEnt2d*& prev, CGeEnt2d*& next, double d1, double d2, int s);
  void Calc_Corner2_ArcLine(CGeEnt2d*& prev, CGeEnt2d*& next, double d1, double d2, int s);
  void Calc_Corner2_ArcArc(CGeEnt2d*& prev, CGeEnt2d*& next, double d1, double d2, int s);
  int Calc_Reserved();
  void Apply_ReservePoints();
  void Apply_ReservePoint(double x, double y);

  // ---- partial re-cut (no run calls them) ----
  // A position on the contour: its element (of m_listEnt, not owned), the element's id, the
  // length of the element before the point, that length as a fraction of the element and the
  // fraction of the whole contour before the point.
  struct CPartialEditPos {
    CGeEnt2d* m_pEnt = nullptr;
    INT m_nEntId = 10000;
    double m_doLengthBefore = 1.0;
    double m_doEntFraction = 1.0;
    double m_doListFraction = 0.0;
  };
  bool Calc_PartialEditPositions(const AcGePoint3d& start, const AcGePoint3d& end, CPartialEditPos& startPos,
                                 CPartialEditPos& endPos);
  bool Locate_PartialEditPos(const AcGePoint3d& pt, CPartialEditPos& pos);
  static bool Locate_PtOnEntList(const AcGePoint3d& pt, CGeEnt2d*& ent, int& index, double& along,
                                 double& before, CGeEnt2dList& list, double tol);
  static bool Project_PtOnEnt(const AcGePoint3d& pt, CGeEnt2d* ent, double& along, double tol, int& where);
  static double Calc_PtDistance(const AcGePoint3d& a, const AcGePoint3d& b);
  static double Calc_EntListLength(CGeEnt2dList& list);
  static bool Split_EntListAtPt(CGeEnt2dList& list, const AcGePoint3d& pt);
  bool Calc_PartialEditOffsets(const CPartialEditPos& startPos, const CPartialEditPos& endPos,
                               const CPartialEditPos& tabPos);
  static bool Split_PassAtRange(CGeEnt2dList& pass, CGeEnt2dList& before, CGeEnt2dList& partial,
                                CGeEnt2dList& after, CGeEnt2dList& tab, const CPartialEditPos& startPos,
                                const CPartialEditPos& endPos, const CPartialEditPos& tabPos, double offset,
                                int side);
  bool Add_PartialListToTrack(CAcDbTrack* track, int index, bool forward, bool tab, bool recordSet,
                              AcGePoint2d& end, bool partialRecord, CGeEnt2dList& list);
  int Calc_PartialEditTracks_NeiKong();
  int Calc_PartialEditTracks_Normal();

  // ---- data ----
  CAcDbPath* m_pPath;
  CGeEnt2dList m_listEnt;
  CGeEnt2dList m_listEnt_Main;
  CGeEnt2dList m_listEnt_TaiJie;
  CGeEnt2dList m_listPass[kPasses];
  CGeEnt2dList m_listPassTaiJie[kPasses];
  CGeEnt2dList m_listTaiJieOnce;
  CGeEnt2dList m_listTaiJieOnce_Head;
  CGeEnt2dList m_listTaiJieOnce_Tail;
  CGeEnt2dList m_listOverCut;
  bool m_bClosed;
  INT m_nEntNumber;
  INT m_nTimes;
  INT m_nTimesValid;
  CTrackParam m_oTrackParam[kPasses];
  bool m_bPauseBeforeTaiJie;
  bool m_bPauseAfterTaiJie;
  double m_doTaiJie;
  INT m_nOffsetType;
  double m_doOffset;
  double m_doZoomOffset;
  INT m_nClearAngle;
  bool m_bIsNeiKong;
  double m_doOverCut;
  bool m_bTaiJieOneTime;
  double m_doOffsetOfTaiJie;
  INT m_nTechnicType;
  double m_doLeadPath_Length;
  double m_doLeadPath_Angle;
  double m_doLeadPath_Radius;
  bool m_bTaiJieOnce_Added;
  bool m_bPartialEdit;
  INT m_nPartialEditTimes;
  AcGePoint3d m_ptPartialEditStart;
  AcGePoint3d m_ptPartialEditEnd;
  CTrackParam m_oTrackParamPartialEdit[kPasses];
  CGeEnt2dList m_listPartialEditPass[kPasses];
  CGeEnt2dList m_listPartialEditPassTaiJie[kPasses];
  double m_doLength_AddPath_ChangeTimes;
  bool m_bAddPath_ChangeTimes;
  bool m_bRepaireMode;
  INT m_nRepaire0, m_nRepaire1, m_nRepaire2;
  // Repair run: per pass its normal segments and repair sections, and the segment table of the
  // last pass cut (each entry a segment list and 1 for a repair section, 0 for a normal one).
  CGeEnt2dList m_listRepaireNormal[kPasses][kRepaireNormals];
  CGeEnt2dList m_listRepaireCut[kPasses][kRepaireCuts];
  CGeEnt2dList* m_arrRepaire[kRepaireEntries] = {};
  INT m_arrRepaireFlag[kRepaireEntries] = {};
  // Reserve points handed to Apply_ReservePoint (nothing fills them).
  CArray<double, double> m_arrReserve1;
  CArray<double, double> m_arrReserve2;
  // Set when a message stopped the run; the run then returns failure.
  bool m_bAborted = false;
  // Relocation contours of the node phases: the numbered contour, each pass's offset of it and
  // the one-time tab's.
  CGeEnt2dList m_listNodeRef;
  CGeEnt2dList m_listNodeRefPass[kPasses];
  CGeEnt2dList m_listNodeRefTaiJieOnce;
  // Set while the pass tracks are built for the run with node lists (its pause marks, leads and
  // retract differ from the plain run's).
  bool m_bWithNodes = false;

 private:
  // Side of the compensation: -1 left, +1 right, 0 for none or an unknown type.
  int OffsetSide() const;
  // The path's record of pass k (0..6).
  const CTrackParam& PathParam(int k) const;
  // A new track with the path's record of pass k, its label and pass marker.
  CAcDbTrack* MakeTrack(int k, int labelKind, int labelIndex, int marker);
  // Solves one corner of a pair at list positions and links it (closing corner, junction).
  void SolvePairAndLink(CGeEnt2dList& prevList, POSITION prevPos, CGeEnt2dList& nextList,
                        POSITION nextPos, double d, int s);
  void ShowTabTooLong();
  // Whether every pass keeps its compensation from the drawn contour and does not run over itself;
  // when one does not, the place is named on the command line and false comes back.
  bool Check_PassClearance();
  // Rounds the mouths the passes go across (a slot or notch narrower than the wire's path): the
  // wire's path there follows the circles of the compensation about the mouth's two corners down
  // to where they cross, instead of a straight line over the mouth. The corners of a mouth the
  // wire passes, nearer each other than their mitres reach, are turned round as well.
  void Round_PassMouths();
  // Whether every pass of a closed contour cut inside keeps some area its contour's way round:
  // a hole no wider than the wire's path leaves none (nothing, a line run in and back, a pass
  // turned inside out); its widest place and the width the wire's path needs are named.
  bool Check_PassEncloses();
  // Whether the contour keeps clear of itself: two elements that are not neighbours and touch or
  // cross (outlines that share a vertex walked as one, a figure-eight) are named where they meet.
  bool Check_ContourTouches();
  // Takes the contour as drawn for the clearance look, before it is made ready for the
  // compensation (vanishing lines dropped, the start moved): the wire must keep its distance from
  // what is drawn, not from the contour as changed.
  void Keep_DrawnContour();
  bool m_bDrawnKept = false;
  // The drawn contour's pieces from Keep_DrawnContour until the check, which takes them: nothing
  // of the check is kept after it (its tables would stand on top of what the later steps and the
  // task's writing need).
  std::vector<passclear::Piece> m_drawnKept;
  // What the looks at the drawn contour share through a run, from the first of them to the
  // clearance check, which lets go of it: the clearance's tables (one grid for the touch search and
  // the check) and what they answered.
  struct DrawnLook;
  struct DrawnLookRelease {
    void operator()(DrawnLook* look) const;
  };
  std::unique_ptr<DrawnLook, DrawnLookRelease> m_look;
  // The look at the drawn contour (the kept pieces).
  DrawnLook& Look();
  // Whether the clearance of the kept drawn contour shows that no two of its pieces but those
  // next to each other (closed: also its last and first) come within gap of each other; false
  // when it cannot tell.
  bool DrawnKeepsClear(double gap);
  // The features of the part the finishing pass goes across instead of into (a slot or notch
  // narrower than the wire's path), found when the passes are checked: each a point of its
  // narrowest place on the drawn contour and its width there.
  struct Bridged {
    double x, y, width;
  };
  std::vector<Bridged> m_bridged;
  // Names each bridged feature on the command line, once the tracks are made.
  void Say_BridgedFeatures();
  // The entry as picked, before the start is moved: a pass cleared round its end starts nearest it.
  AcGePoint2d m_ptEntryPicked;
  // A closed contour whose entry lies so near a corner that the compensation trims the entry's
  // offset point away starts at that corner instead: the piece between the entry and the corner
  // joins the other half of the entry's element. asKept: the list is still as Keep_DrawnContour
  // took it (its pieces are the kept ones).
  void Shift_StartToTrimmedCorner(bool asKept);
  // A closed contour entered on an arc the wire runs inside, of about the compensation's radius,
  // so near its end that the piece beyond the entry was taken as its chord, starts at that end:
  // the arc takes the piece back. Its offset shrinks to the centre (or vanishes) wherever it is
  // entered, where the chord's offset is a line across the wire's place there. True when it did.
  bool Join_EntryArcChord();
  // A short line between two lines that both turn towards the compensated side, shorter than the
  // two corners trim from it (a fillet smaller than the compensation, written as its chord),
  // goes: its neighbours meet as at a sharp corner. On a closed contour the first and last
  // elements count too: their neighbours are each other. True when a line went.
  bool Drop_VanishingLines();
  // Relocation of any node kind from its pass, tab flag, element id and parameter.
  template <class Node>
  bool RelocateNode(Node* node);
  // The relocation chain of a pass (or of the one-pass tab), offset from the base contour when
  // first asked for.
  CGeEnt2dList& NodeRefChain(bool onTab, int pass);
  static void DistributeAtPos(CGeEnt2dList& pass, CGeEnt2dList& first, CGeEnt2dList& second, CGeEnt2d* splitEnt,
                              int splitId, double lengthBefore, double fraction, double offset, int side, bool take);
  // The ends of the outer-contour and inner-hole pass layouts, shared with the partial re-cut.
  int Add_TaiJiePhaseAndRetract_Normal(bool D, AcGePoint2d P);
  int Add_Retract_NeiKong();
  // The one-pass tab cut off an offset of the whole contour at the tab position (joined back to
  // pass 0 on closed contours).
  void Calc_TaiJieOnceAtPos(CGeEnt2d* splitEnt, int splitId, double lengthBefore, double fraction, int side);
  // A group of the partial re-cut's tracks: per pass index up to `last`, its list.
  struct CPartialGroup {
    CGeEnt2dList* lists;
    int last;
    bool tab;
    bool partialRecord;
  };
  CAcDbTrack* Add_PartialGroupTracks(const CPartialGroup& group, CGeEnt2dList* leadTabs, AcGePoint2d& P, bool& D);
  // Adds a main pass's elements: the side-step appender in the run with nodes, else the plain one.
  void AddMainPass(CAcDbTrack* track, CGeEnt2dList& list, bool forward);
  // The first vertex of pass 0 in the run with nodes: the lead-in when leads are on.
  bool AddLeadInStart(CAcDbTrack* track, CGeEnt2dList* tabLists);
};

// ---- geometry shorthands shared by the generator's files ----
namespace trackgen {
AcGePoint2d StartPt(CGeEnt2d* e);
AcGePoint2d EndPt(CGeEnt2d* e);
AcGeVector2d StartTan(CGeEnt2d* e);
AcGeVector2d EndTan(CGeEnt2d* e);
// Makes the line run from a to b, tangents equal to its direction, length at least minLength; its
// other fields stay.
void SetLine(CGeLine2d* line, const AcGePoint2d& a, const AcGePoint2d& b, double minLength = 0.0001);
// A new line from a to b, tangents equal to its direction, length at least minLength, id 0.
CGeLine2d* NewLine(const AcGePoint2d& a, const AcGePoint2d& b, double minLength = 0.0001);
void FreeList(CGeEnt2dList& list);
// True for a list of at least two elements whose last element ends within 0.002 of the first one's
// start.
bool EntListIsClosed(CGeEnt2dList& list);
// Last vertex of a track's polyline (origin when it has none).
AcGePoint2d TrackEnd(CAcDbTrack* track);
void AddTrackVertex(CAcDbTrack* track, const AcGePoint2d& pt, int id);
// Writes a UTF-8 label into the track's name field as GBK (at most 31 bytes).
void SetTrackLabel(CAcDbTrack* track, const char* utf8);
// Deletes slot `index` of a curve-slot array (curves and flags) and moves the used slots after it
// one place down.
void RemoveCurveSlot(CCurvePtrList* curves, CBoolPtrList* dirs, int index, int used);
}  // namespace trackgen
