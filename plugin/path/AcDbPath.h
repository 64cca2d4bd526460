// CAcDbPath: the 2-axis wire path entity: contour curves with running directions, threading,
// entry and end points, compensation, one process record per cut, node lists and the passes.
#pragma once
#include "plugin/path/AcDbTrack.h"
#include "plugin/path/CustomEntity.h"
#include "platform/cad/AcDbEllipse.h"
#include "platform/cad/AcDbTextPoint.h"
#include "plugin/path/NodeRecords.h"
#include "plugin/geometry/GeEnt2d.h"
#include "plugin/geometry/OffsetNodeAngle.h"

// Sync-point record of a path (136 bytes, filed raw): the path reads an int at byte 0, a point at
// byte 8 and two doubles at bytes 40 and 48; the rest is carried.
struct tagAcDbPathSynPoint {
  INT m_nIndex;
  BYTE m_gap4[4];
  AcGePoint3d m_pt;
  double m_doReserved32;
  double m_doValue40;
  double m_doValue48;
  BYTE m_byRest[80];

  tagAcDbPathSynPoint() { std::memset(reinterpret_cast<BYTE*>(this), 0, sizeof *this); }
};
static_assert(sizeof(tagAcDbPathSynPoint) == 136);
static_assert(offsetof(tagAcDbPathSynPoint, m_pt) == 8);
static_assert(offsetof(tagAcDbPathSynPoint, m_doValue40) == 40);
static_assert(offsetof(tagAcDbPathSynPoint, m_doValue48) == 48);

typedef CList<CAcDbTrack*, CAcDbTrack*> CTrackPtrList;
typedef CList<CGeEnt2d*, CGeEnt2d*> CGeEntPtrList;
typedef CList<COffsetNode_Angle*, COffsetNode_Angle*> COffsetNodeAnglePtrList;
typedef CList<CNode_ClearAngle*, CNode_ClearAngle*> CClearAngleNodeList;
typedef CList<CNode_Pause*, CNode_Pause*> CPauseNodeList;
typedef CList<CNode_WireChange*, CNode_WireChange*> CWireChangeNodeList;
typedef CList<CNode_TimeWait*, CNode_TimeWait*> CTimeWaitNodeList;
typedef CList<CNode_Graft*, CNode_Graft*> CGraftNodeList;
typedef CList<CNode_Repaire*, CNode_Repaire*> CRepaireNodeList;
typedef CList<CNode_VariableParam*, CNode_VariableParam*> CVariableParamNodeList;

class CAcDbPath : public AcDbCurve {
  KES_DECLARE_ENTITY_CLASS()
  static constexpr INT kFileVersion = 19;
  static constexpr int kMaxCuts = 7;
  static constexpr int kClearAngleSlots = 700;
  static constexpr int kTrackEntSlots = 700;
  static constexpr int kWireChangeSlots = 10;
  static constexpr int kGraftSlots = 10;

  CAcDbPath();
  ~CAcDbPath() override;
  KES_DECLARE_ENTITY_OVERRIDES()

  // Construction and points
  void ClearAll();
  void SetPtStart(const AcGePoint3d& pt) { m_ptStart = pt; }
  void SetPtCutIn(const AcGePoint3d& pt) { m_ptCutIn = pt; }
  void SetPtEnd(const AcGePoint3d& pt);
  void SetHeadFlag(bool flag) { m_bHeadFlag = flag; }
  BOOL DeleteTracks();

  // Process record of cut k (0..6).
  CTrackParam& TrackParam(int k);
  const CTrackParam& TrackParam(int k) const;

  // Contour
  BOOL AddCurve(AcDbCurve* curve, bool forward);
  BOOL DeleteLastCurve();
  int GetCurveCount() const { return static_cast<int>(m_listCurve.GetCount()); }
  AcDbObjectId GetLastCurveOwnerId() const;
  BOOL AddEntity(AcDbCurve* entity, bool forward, const AcGePoint3d& pick);
  BOOL AddArc(AcDbArc* arc, bool forward, const AcGePoint3d& pick);
  BOOL AddCircle(AcDbCircle* circle, bool forward, const AcGePoint3d& pick);
  BOOL AddEllipse(AcDbEllipse* ellipse, bool forward, const AcGePoint3d& pick);
  BOOL AddPolyline(AcDbPolyline* pline, bool forward, const AcGePoint3d& pick);
  // The spline as a polyline of lines and arcs, added as AddPolyline adds it.
  BOOL AddSpline(AcDbSpline* spline, bool forward, const AcGePoint3d& pick);
  BOOL IsContourClosed() const;
  void Calc_OffsetType();
  double GetContourLength() const;
  double GetTrackLength() const;
  void BuildTipLabel();

  // Generation: defined by the track generator (plugin/trackgen), above this library; nothing
  // in plugin/path calls them.
  int Check_Contour();
  BOOL Calc_Track();
  // Deletes the tracks and builds them again with the node lists applied.
  BOOL Calc_TrackWithNodes();
  // Where the lead-in of the tracks (from the threading point to the first point the wire goes to)
  // crosses the drawn contour: the threading point lies in the part or on its edge, or the way runs
  // through it (see common/path/LeadInCrossing.h). FALSE without tracks or compensation.
  BOOL Find_LeadInCrossing(double& x, double& y);

  // Node lists
  void DeleteClearAngleNodes();
  void DeletePauseNodes();
  void DeleteWireChangeNodes();
  void DeleteTimeWaitNodes();
  void DeleteGraftNodes();
  void DeleteRepaireNodes();
  void DeleteVariableParamNodes();

  // Lead-in record of the taper task layout, from the origin to the start point (52 bytes), with
  // value (the workpiece height) as its height; it pauses when flag is 0 (paths not merged).
  void WriteTaskLeadIn(CArchive& ar, int& index, double originX, double originY, double value, int flag) const;
  // Fills the 52-byte record WriteTaskLeadIn writes.
  void BuildTaskLeadIn(BYTE record[52], int index, double originX, double originY, double value, int flag) const;

  // Default settings in VoskArx.INI
  CString GetDefaultSectionName() const;
  // The readers answer FALSE when the stored last cut index names no record (it then reads as 0).
  BOOL ReadDefaultHFParam();
  void WriteDefaultHFParam();
  BOOL ReadDefaultHSParam();
  void WriteDefaultHSParam();

  // ---- data, in declaration order ----
  // The first filed byte; the creation commands keep the contour's closed state in it.
  union {
    bool m_bHeadFlag;
    bool m_bClosed;
  };
  AcGePoint3d m_ptStart;
  AcGePoint3d m_ptCutIn;
  AcGePoint3d m_ptEnd;
  AcGePoint3d m_ptSpare;
  // Set while a creation command is still placing the points: the path then draws only its contour
  // and the lead line. Not filed.
  union {
    bool m_bPreview;
    bool m_bCreating;
  };
  CCurvePtrList m_listCurve;
  CArray<bool, bool> m_arDirection;
  CDWordArray m_arReserved;
  CTrackPtrList m_listTrack;
  INT m_GY_nTimes;
  CTrackParam m_GY_oTrackParam0;
  CTrackParam m_GY_oTrackParam1;
  CTrackParam m_GY_oTrackParam2;
  CTrackParam m_GY_oTrackParam3;
  CTrackParam m_GY_oTrackParam4;
  CTrackParam m_GY_oTrackParam5;
  CTrackParam m_GY_oTrackParam6;
  bool m_GY_bPauseBeforeTaiJie;
  bool m_GY_bPauseAfterTaiJie;
  double m_GY_doTaiJie;
  INT m_GY_nOffsetType;
  double m_GY_doOffset;
  double m_GY_doZoomOffset;
  bool m_GY_bIsNeiKong;
  double m_GY_doOverCut;
  double m_GY_doExtra;
  INT m_GY_bTaiJieOneTime;
  double m_GY_doOffsetOfTaiJie;
  INT m_GY_nClearAngle;
  double m_GY_doTaiJiePause;
  INT m_bIsOpenShape;
  // Closed (1) or open (0) as the parameter dialog of a new path last set it. Not filed.
  bool m_bClosedShape;
  CArray<double, double> m_arTimeWaitX;
  CArray<double, double> m_arTimeWaitY;
  CArray<INT, INT> m_arTimeWaitValue;
  bool m_bTrackOK;
  double m_doSynAngleStart;
  double m_doSynAngleEnd;
  CArray<tagAcDbPathSynPoint, const tagAcDbPathSynPoint&> m_arSynPoint;
  COffsetNodeAnglePtrList m_listOffsetNodeAngle;
  INT m_nTechnicType;
  INT m_nLeadPathType;
  INT m_nLeadPath_Right;
  double m_doLeadPath_Length;
  double m_doLeadPath_Angle;
  double m_doLeadPath_Radius;
  AcGePoint3d m_ptArrow;
  AcGeVector3d m_vecArrow;
  bool m_bShowClearAngle;
  INT m_nClearAngleCount;
  double m_doClearAngleLimit;
  CPoint3dPtrList m_listClearAnglePoint;
  CPoint3dPtrList m_listPassEndPoint[kMaxCuts];
  CPoint3dPtrList m_listPassCornerPoint[kMaxCuts];
  CCurvePtrList m_listClearAngleCurve[kClearAngleSlots];
  CBoolPtrList m_listClearAngleDir[kClearAngleSlots];
  INT m_nTrackEntListCount;
  CGeEntPtrList m_listTrackEnt[kTrackEntSlots];
  CClearAngleNodeList m_listClearAngle;
  bool m_bOsnapTrack;
  bool m_bOsnapContour;
  bool m_bPartialEdit;
  INT m_nPartialEditTimes;
  AcGePoint3d m_ptPartialEditStart;
  AcGePoint3d m_ptPartialEditEnd;
  CTrackParam m_oTrackParamPartialEdit[kMaxCuts];
  // Set by the pause editing commands around their regeneration: the pause nodes are applied to the
  // tracks instead of being collected from them. Not filed.
  union {
    bool m_bApplyPauseNodes;
    bool m_bPauseEdited;
  };
  CPauseNodeList m_listPause;
  bool m_bShowWireChange;
  INT m_nWireChangeCount;
  CWireChangeNodeList m_listWireChange;
  CCurvePtrList m_listWireChangeCurveA[kWireChangeSlots];
  CCurvePtrList m_listWireChangeCurveB[kWireChangeSlots];
  CBoolPtrList m_listWireChangeDirA[kWireChangeSlots];
  CBoolPtrList m_listWireChangeDirB[kWireChangeSlots];
  INT m_nTimeWaitCount;
  CTimeWaitNodeList m_listTimeWait;
  bool m_bShowGraft;
  INT m_nGraftCount;
  CGraftNodeList m_listGraft;
  CCurvePtrList m_listGraftCurve[kGraftSlots];
  CBoolPtrList m_listGraftDir[kGraftSlots];
  INT m_nRepaireCount;
  CRepaireNodeList m_listRepaire;
  INT m_nVariableParamCount;
  CVariableParamNodeList m_listVariableParam;
  INT m_nNewPathType;
  bool m_bClockWise;
  bool m_bAddPath_ChangeTimes;
  double m_doLength_AddPath_ChangeTimes;
  INT m_nType_DXDB;
  bool m_bIs3Bit;
  AcDbText* m_pTipLabel;
  bool m_bDisTipInPath;

 private:
  // Used slot counts clamped to the fixed slot arrays.
  int UsedClearAngleSlots() const;
  int UsedWireChangeSlots() const;
  int UsedGraftSlots() const;
  int UsedTrackEntSlots() const;
  void DeleteTipLabel();
  Acad::ErrorStatus ReadFields(AcDbDwgFiler* filer, INT version);
};

// The settings file of the path defaults: "<module folder>\VoskArx.INI".
CString GetVoskArxIniPath();
