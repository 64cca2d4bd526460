// CCmdCreatePath4AxisNew: the newer taper path command (Test1 to Test3, Test4, t5). The taper
// parameter dialog on a new CAcDbPath4AxisNew of the command's path type, the contour pick (types
// 1 to 4) or the lower and upper face picks (type 5), the entity's regeneration and the finished
// path on layer "Brennic" in model space, with the usage log counted per taper kind.
#pragma once
#include "platform/cad/cad.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/geometry/GeEntList.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/path/AcDbPath4AxisNew.h"

class CCmdCreatePath4AxisNew {
 public:
  static constexpr int kMaxCuts = 7;

  CCmdCreatePath4AxisNew();
  ~CCmdCreatePath4AxisNew();
  CCmdCreatePath4AxisNew(const CCmdCreatePath4AxisNew&) = delete;
  CCmdCreatePath4AxisNew& operator=(const CCmdCreatePath4AxisNew&) = delete;

  void RunCommand();
  // The entity's settings into the command, the per-cut offsets accumulated; false without one.
  bool GetParamFromPath();

  // ---- construction steps ----
  bool Create_PathContour(CAcDbPath4AxisNew* path, CAcDbPath* work);
  bool Pick_DifferentContour(CAcDbPath4AxisNew* path);
  // The two faces picked as chains of drawn curves, each with a base point; the upper face is
  // moved onto the lower base point. False on cancel or when the user stops at faces running
  // opposite ways.
  bool Pick_DifferentContour_Ids(CAcDbPath4AxisNew* path);
  // Opens every id as a curve and appends it, or its clone when asked.
  static void Trans_IdListToCurveList(CCurvePtrList& curves, const CCurveHelper::IdList& ids, bool clone);
  bool Pick_BaseLevelOffsetDir(CAcDbPath4AxisNew* path, CGeEnt2dList& chain);
  bool Pick_TrackOffsetDir(CAcDbPath4AxisNew* path, CGeEnt2dList& chain);
  // A line or an arc at height z with its direction flag; other kinds give no curve (true).
  static bool Trans_EntToCurveAtZ(CGeEnt2d* e, double z, AcDbCurve*& curve, bool& flag);

  // ---- chain operations ----
  static bool EntListIsClockwise(const CGeEnt2dList& chain);
  static void SetEntListDir(CGeEnt2dList& chain, bool clockwise);
  static double GetTurnAngle(CGeEnt2d* a, CGeEnt2d* b);
  static double SumTurnAngles(const CGeEnt2dList& chain);
  static void ReverseEntList(CGeEnt2dList& chain);
  static void MergeEntList(CGeEnt2dList& chain);
  static int GetDirSign(bool clockwise) { return clockwise ? 1 : -1; }

  // A point of the host's point input moved by the origin of the current user coordinate system
  // (its translation only, and only beyond 0.001); the routine the older taper command uses.
  static void Trans_UcsOffset(double& x, double& y);
  // A base point in world coordinates, also made the last point; false on cancel.
  static bool GetBasePoint(double& x, double& y, const char* prompt);
  // Appends n new flags of one value.
  static void AddBoolList(CBoolPtrList& flags, bool value, int n);
  // Picks a contour into a fresh work path and appends it, merged and turned the given way, as
  // curves at height z with their direction flags; (x, y) is the threading point. False on cancel.
  static bool Pick_ContourToCurveList(double& x, double& y, CCurvePtrList& curves, CBoolPtrList& flags, bool clockwise,
                                      double z);

  // The usage log of the path type: 1 failure or exit, 2 success.
  static void LogUsage(int pathType, int outcome);

  CAcDbPath* m_pWorkPath;
  CAcDbPath4AxisNew* m_pPath4Axis;

  // Copies made by GetParamFromPath.
  int m_nTimes;
  CTrackParam m_oTrackParam[kMaxCuts];
  bool m_bPauseBeforeTaiJie, m_bPauseAfterTaiJie;
  double m_doTaiJie;
  int m_nOffsetType;
  double m_doOffset;
  bool m_bTaiJieIsOnTop, m_bIsNeiKong, m_bTaiJieOneTime;
  double m_doOffsetOneTime;
  double m_doH1, m_doH2, m_doh, m_doR1, m_doR2, m_doAngle;
  int m_n4AxisType, m_nMachineType, m_nAngleOrRadius, m_nTopIsBaseLevel;
  int m_bAltLayout;  // the dialog's alternative layout; always 0
  bool m_bArcOffset_SameAngle, m_bArcOffset_SameRadius, m_bArcOffset_Radius_All, m_bArcOffset_Radius_Part;
  double m_doThreshold_Delete, m_doThreshold_SameRadius;
  int m_nPathType;
  int m_nBaseLevelType;
  double m_doBaseLevel;
  bool m_bClockWise;

  // The appended type-4 path handed to the variable-taper editing that follows Test4.
  AcDbObjectId m_idNewPath4Axis;

 private:
  // Runs the taper parameter dialog of the settings on the entity; true on OK.
  bool RunParamDialog();
  // The work path made ready for a bare contour pick and the pick; false when cancelled.
  bool PickWorkContour();
  // The work path set up for a bare contour pick, then the pick; false on cancel.
  static bool PickBareContour(CAcDbPath* work);
  void AppendToDrawing();
};

// Texts of the new taper command.
extern const char* const kTaperNewBaseToBtm;
extern const char* const kTaperNewBaseToTop;
extern const char* const kTaperNewOffsetDir;
extern const char* const kTaperNewExited;
extern const char* const kTaperNewBtmClosedTopOpen;
extern const char* const kTaperNewBtmOpenTopClosed;
