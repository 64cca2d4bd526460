// CAcDbPath4AxisEx: the taper (4-axis) wire path: the upper and lower contour as a chain of node
// pairs, the generated taper passes, seven process records, the tab and compensation settings,
// the threading and end points on both surfaces and the guide-wheel geometry that turns a wire
// position into the machine axes X, Y, U and V. Its task writers are in plugin/taskio.
#pragma once
#include "common/path/TaperDefaults.h"
#include "plugin/path/AcDbPath4AxisNode.h"
#include "plugin/path/AcDbTrack4Axis.h"
#include "plugin/path/CustomEntity.h"

typedef CList<CAcDbTrack4Axis*, CAcDbTrack4Axis*> CTrack4AxisPtrList;

class CAcDbPath4AxisEx : public AcDbCurve {
  KES_DECLARE_ENTITY_CLASS()
  static constexpr int kMaxCuts = 7;
  static constexpr int kReservedCount = 13;
  // Version of the drawing record the writer writes; 0 and 1 file passes in the old layout.
  static constexpr DWORD kFileVersion = 2;

  CAcDbPath4AxisEx();
  ~CAcDbPath4AxisEx() override;
  CAcDbPath4AxisEx(const CAcDbPath4AxisEx&) = delete;
  CAcDbPath4AxisEx& operator=(const CAcDbPath4AxisEx&) = delete;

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

  // Deletes every node and every pass; both lists end empty.
  void ClearAll();

  // [DefaultHFParam4Axis] of VoskArx.INI into and from this path's settings.
  void ReadDefaultHFParam4Axis();
  void WriteDefaultHFParam4Axis();
  // The settings the section holds, and back.
  CTaperDefaults GetTaperDefaults() const;
  void SetTaperDefaults(const CTaperDefaults& values);

  // The node chain to the debugger output; true.
  bool DumpNodeList() const;

  double m_doReserved[kReservedCount];
  AcGePoint2d m_ptStartLower;  // threading point on the lower surface: grip, snap and task origin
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
  double m_zd_doH1;  // upper to lower guide wheel
  double m_zd_doH2;  // lower guide wheel to the lower surface (the table plane)
  double m_zd_doh;   // workpiece height
  double m_zd_doR1;  // upper guide wheel radius
  double m_zd_doR2;  // lower guide wheel radius
  double m_zd_doAngle;
  INT m_zd_n4AxisType;
  INT m_zd_nMachineType;
  INT m_zd_nAngleOrRadius;
  INT m_zd_nTopIsBaseLevel;
};
