// CCmdEditPath_PartialEdit: partial re-cuts of 2-axis paths. The re-cut's pass records are set
// once in the path parameter dialog (kept in VoskArx.INI [PartialEditParam]); then on each path a
// start and an end point are picked on the contour; at Enter every path that got a stretch takes
// it with the records and is regenerated. Nothing is restored: the paths change only at Enter
// (and the tab of an inner-hole path when the end point lies on it).
#pragma once
#include "platform/cad/cad.h"
#include "platform/cad/ed/AcEdJig.h"
#include "plugin/commands/edit/CmdEditNodeJig.h"

class CCmdEditPath_PartialEdit : public AcEdJig {
 public:
  static constexpr int kMaxPaths = 20;
  static constexpr int kCuts = 7;

  CCmdEditPath_PartialEdit();
  ~CCmdEditPath_PartialEdit() override;
  CCmdEditPath_PartialEdit(const CCmdEditPath_PartialEdit&) = delete;
  CCmdEditPath_PartialEdit& operator=(const CCmdEditPath_PartialEdit&) = delete;

  void RunCommand();
  DragStatus sampler() override;
  bool update() override;
  AcDbEntity* entity() const override;

  bool AskPartialEditParam();
  bool SetPartialRange();
  void ApplyPartialRanges();

  CWnd* m_pView;
  int m_nDragStatus;
  AcGePoint3d m_ptPick;
  AcGePoint3d* m_pPtStart;
  AcGePoint3d* m_pPtEnd;
  CAcDbPath* m_pCurPath;
  CPathPtrList m_listTouched;
  CPathPtrList m_listUntouched;
  CGeEnt2dList m_listContour[kMaxPaths];
  double m_doContourLength[kMaxPaths];
  AcGePoint3d m_ptRange[kMaxPaths][2];
  double m_doRangePercent[kMaxPaths][2];
  BYTE m_bHasRange[kMaxPaths];
  int m_nPathCount;
  int m_nCurPath;
  int m_nTimes;
  CTrackParam m_GY_oTrackParam_PartialEdit[kCuts];

 private:
  // The point on a slot's contour: projected into m_ptPick, with its fraction of the length.
  bool LocateOnSlot(int slot, double& fraction);
  bool LocateOnContour_Touched(double& fraction);
  bool LocateOnContour_Untouched(double& fraction);
  int AcquireDirect();
  bool m_bFirstInput;
};
