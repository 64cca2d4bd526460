// CAcDbPathHelper3: the track generator of one 2-axis path. Built on the caller's stack for one
// run: converts the contour into planar elements, offsets it once per pass, solves the corners,
// splits off the tab and leaves one labelled track per cut in the path's track list.
#pragma once
#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeEntList.h"
#include "plugin/geometry/GeLine2d.h"
#include "plugin/path/AcDbPath.h"
#include "common/path/TrackParam.h"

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
  void FreeEntLists();
  void Judge_IsClosed();
  int Split_TaiJie();
  int Split_TaiJiePause(bool fromEnd);
  void DumpPassLists();
  int AddLine(int number, double x, double y, double length, double ux, double uy);
  int AddLineByPoints(int number, double x1, double y1, double x2, double y2);
  int AddArc(int number, double cx, double cy, double radius, double a1, double a2, bool ccw);
  int Trans_PlineToEntList(int number, AcDbPolyline* pline, bool forward);

  // ---- winding and copy ----
  int Judge_IsClockWise();
  static int Judge_PointsClockWise(const CArray<AcGePoint2d, const AcGePoint2d&>& points);
  void CopyEntList(CGeEnt2dList& out);

  // ---- pass offsets ----
  int Calc_PassOffsets();
  int OffsetEntListCopy(double distance, int side, CGeEnt2dList& source, CGeEnt2dList& dest);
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
  static int Remove_MarkedEnts(CGeEnt2dList& list);
  static bool Join_Ents(CGeEnt2d* prev, CGeEnt2d* next, bool strict);
  static POSITION Search_Join(POSITION p, POSITION q, CGeEnt2dList& list);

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
  // Set when a message stopped the run; the run then returns failure.
  bool m_bAborted = false;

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
};

// ---- geometry shorthands shared by the generator's files ----
namespace trackgen {
AcGePoint2d StartPt(CGeEnt2d* e);
AcGePoint2d EndPt(CGeEnt2d* e);
AcGeVector2d StartTan(CGeEnt2d* e);
AcGeVector2d EndTan(CGeEnt2d* e);
// A new line from a to b, tangents equal to its direction, length at least minLength, id 0.
CGeLine2d* NewLine(const AcGePoint2d& a, const AcGePoint2d& b, double minLength = 0.0001);
void FreeList(CGeEnt2dList& list);
// Last vertex of a track's polyline (origin when it has none).
AcGePoint2d TrackEnd(CAcDbTrack* track);
void AddTrackVertex(CAcDbTrack* track, const AcGePoint2d& pt, int id);
}  // namespace trackgen
