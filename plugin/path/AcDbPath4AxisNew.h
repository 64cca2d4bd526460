// CAcDbPath4AxisNew: the newer taper (4-axis) wire path. Besides the generated node chain and
// passes it keeps everything the taper builders need to generate them again: the picked contour
// (one, or an upper and a lower one), the taper kind, the guide geometry, seven process records,
// the builders' settings, sync lines, per-edge taper nodes, attached paths and pause nodes.
// Filing is in AcDbPath4AxisNewFiling.cpp, drawing and host editing in AcDbPath4AxisNewDisplay.cpp;
// its task writers are in plugin/taskio.
#pragma once
#include "common/path/TaperNewDefaults.h"
#include "plugin/geometry/offset/OffsetNode.h"
#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/path/NodeRecords.h"
#include "plugin/path/SyncLine.h"

typedef CList<COffsetNode*, COffsetNode*> COffsetNodePtrList;
typedef CList<CSyncLine*, CSyncLine*> CSyncLinePtrList;
typedef CList<CNode_TaperPause*, CNode_TaperPause*> CTaperPausePtrList;

// Taper kinds of m_nTaperType.
enum : INT {
  kTaperPositive = 1,
  kTaperNegative = 2,
  kTaperOpen = 3,
  kTaperVariable = 4,
  kTaperDifferentContour = 5,
};

class CAcDbPath4AxisNew : public AcDbCurve {
  KES_DECLARE_ENTITY_CLASS()
  static constexpr int kMaxCuts = 7;
  static constexpr int kMaxAttach = 7;
  // Data version and parameter-block version the writer writes. Data of version 3 or below has
  // no curve and record lists; a block of version 0 or 1 files the passes in the old layout.
  static constexpr INT kDataVersion = 4;
  static constexpr DWORD kBlockVersion = 2;

  CAcDbPath4AxisNew();
  ~CAcDbPath4AxisNew() override;
  CAcDbPath4AxisNew(const CAcDbPath4AxisNew&) = delete;
  CAcDbPath4AxisNew& operator=(const CAcDbPath4AxisNew&) = delete;

  Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, int gsSelectionMark, const AcGePoint3d& pickPoint,
                                   const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewXform,
                                   AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds,
                                   const AcGeMatrix3d& insertionMat) const override;
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                  AcDbIntArray& geomIds) const override;
  void list() const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Adesk::Boolean isPlanar() const override { return Adesk::kFalse; }
  Acad::ErrorStatus getPlane(AcGePlane&, AcDb::Planarity&) const override { return Acad::eNotApplicable; }

  // Deletes the generated data: nodes, passes, the generated contours (kind 5: m_listCurve; other
  // kinds: the upper and lower contour), the per-pass and one-time tab lists, the tip label.
  void ClearAll();
  // Regenerates node chain and passes through the taper builder of the kind (CalcTaperTrack in
  // AcDbPath4AxisNewCalc.h, defined with the builders); true on success.
  bool Calc_Track();
  // The tip label at the lower threading point: the kind's word (the drop-hole word first) and
  // the compensation.
  void BuildTipLabel();
  // The label text of BuildTipLabel; empty for a kind outside 1 to 5.
  CString TipLabelText() const;

  // The preset of the current kind and 3-bit flag in VoskArx.INI, into and from this path.
  void ReadDefaultHFParam();
  void WriteDefaultHFParam();
  CTaperNewDefaults GetTaperNewDefaults() const;
  void SetTaperNewDefaults(const CTaperNewDefaults& values);

  // The node chain to the debugger output; true.
  bool DumpNodeList() const;
  // "1"/"0" for bits 0 to 7 of the code, bit 0 first.
  static CString ChannelBitsToString(DWORD code);

  double m_doXTo, m_doXFrom, m_doYTo, m_doYFrom, m_doUTo, m_doUFrom, m_doVTo, m_doVFrom;
  double m_doAngleXFrom, m_doAngleYFrom, m_doAngleMax, m_doAngleXTo, m_doAngleYTo;
  AcGePoint2d m_ptStartLower;  // grip, tip label and task origin
  AcGePoint2d m_ptStartUpper;
  AcGePoint2d m_ptEndLower;
  AcGePoint2d m_ptEndUpper;
  CPath4AxisNodeList m_listNode;   // owned
  CTrack4AxisPtrList m_listTrack;  // owned
  INT m_GY_nTimes;
  CTrackParam m_GY_oTrackParam[kMaxCuts];
  bool m_GY_bPauseBeforeTaiJie;
  bool m_GY_bPauseAfterTaiJie;
  double m_GY_doTaiJie;
  INT m_GY_nOffsetType;
  double m_GY_doOffset;
  bool m_GY_bTaiJieIsOnTop;
  bool m_GY_bIsNeiKong;
  bool m_GY_bTaiJieOneTime;
  double m_GY_doOffsetOfTaiJie;
  double m_zd_doH1;
  double m_zd_doH2;
  double m_zd_doh;
  double m_zd_doR1;
  double m_zd_doR2;
  double m_zd_doAngle;
  INT m_zd_n4AxisType;
  INT m_zd_nMachineType;
  INT m_zd_nAngleOrRadius;
  INT m_zd_nTopIsBaseLevel;
  CCurvePtrList m_listCurve;
  CCurvePtrList m_listCurveUpper;
  CCurvePtrList m_listCurveLower;
  CCurvePtrList m_listPassUpper[kMaxCuts];
  CCurvePtrList m_listPassTaiJieUpper[kMaxCuts];
  CCurvePtrList m_listTaiJieOnceUpper;
  CCurvePtrList m_listPassLower[kMaxCuts];
  CCurvePtrList m_listPassTaiJieLower[kMaxCuts];
  CCurvePtrList m_listTaiJieOnceLower;
  CBoolPtrList m_listCurveDir;
  CBoolPtrList m_listCurveUpperDir;
  CBoolPtrList m_listCurveLowerDir;
  CBoolPtrList m_listPassUpperDir[kMaxCuts];
  CBoolPtrList m_listPassTaiJieUpperDir[kMaxCuts];
  CBoolPtrList m_listTaiJieOnceUpperDir;
  CBoolPtrList m_listPassLowerDir[kMaxCuts];
  CBoolPtrList m_listPassTaiJieLowerDir[kMaxCuts];
  CBoolPtrList m_listTaiJieOnceLowerDir;
  AcGePoint3d m_ptArrow;
  AcGeVector3d m_vecArrow;
  AcGePoint3d m_ptArrowLower;
  AcGeVector3d m_vecArrowLower;
  AcGePoint3d m_ptArrowUpper;
  AcGeVector3d m_vecArrowUpper;
  bool m_bArcOffset_SameAngle;
  bool m_bArcOffset_SameRadius;
  bool m_bArcOffset_Radius_All;
  bool m_bArcOffset_Radius_Part;
  double m_doThreshold_Delete;
  double m_doThreshold_SameRadius;
  INT m_nTaperType;
  INT m_nBaseLevelType;
  double m_doBaseLevel_ToBottom;
  bool m_bClosed;
  bool m_bClockWise;
  bool m_bDifferentContour_MatchByLength;
  bool m_bDifferentContour_BasePoint_Relative;
  double m_doDifferentContour_ReleaveTopX;
  double m_doDifferentContour_ReleaveTopY;
  bool m_bDifferentContour_Btm_ClockWise;
  bool m_bDifferentContour_Top_ClockWise;
  bool m_bSlantStart;
  bool m_bWholeCircle_Top;
  bool m_bWholeCircle_Btm;
  bool m_bWholeCircle;
  COffsetNodePtrList m_listOffsetNode;  // owned
  CCurvePtrList m_listSyncLineEnt;
  CSyncLinePtrList m_listSyncLine;  // owned
  bool m_bShowAttach;
  INT m_nAttachCount;
  AcGePoint3d m_ptAttachLower[kMaxAttach];
  AcGePoint3d m_ptAttachUpper[kMaxAttach];
  CCurvePtrList m_listAttachUpper[kMaxAttach];
  CCurvePtrList m_listAttachLower[kMaxAttach];
  CTrackParam m_oAttachTrackParam[kMaxAttach];
  bool m_bOsnapPass;
  bool m_bOsnapContourUpper;
  bool m_bOsnapContourLower;
  bool m_bOsnapContour;
  bool m_bSelect_BaseToTop;
  INT m_nRight_BaseToAnother;
  bool m_bIsDropHole;
  bool m_bDisTipInPath;
  AcDbText* m_pTipLabel;  // owned
  INT m_nType_DXDB;
  bool m_bIs3Bit;
  bool m_bDisplayPausePoint;
  double m_doR_DisplayPause;
  CTaperPausePtrList m_listTaperPause;  // owned
  CCurvePtrList m_listPauseCircleLower;
  CCurvePtrList m_listPauseCircleUpper;

 private:
  // The kind's own contour and its flags (kind 5: upper and lower; other kinds: m_listCurve).
  void DeleteOwnContour();
};

// The pair-line drawing: records that each hold pairs of 3D points; one line per pair, from its
// second point to its first.
struct CPointPair3dRec {
  AcGePoint3d m_pt1;
  AcGePoint3d m_pt2;
};
static_assert(sizeof(CPointPair3dRec) == 48);
typedef CList<CPointPair3dRec*, CPointPair3dRec*> CPointPair3dRecList;
struct CPointPairLines {
  CPointPair3dRecList m_listPair;
};
typedef CList<CPointPairLines*, CPointPairLines*> CPointPairLinesList;
void DrawPointPairLines(AcGiWorldDraw* mode, const CPointPairLinesList& records);
