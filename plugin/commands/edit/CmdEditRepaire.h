// CCmdEditPath_Repaire: the RepairePoint command. Pairs of points picked on the contours of 2-axis
// paths mark stretches that are cut again as repair cuts with a cut count and records of their
// own (the repair dialog); single pairs and all pairs of a path are deleted. At Enter every
// touched path's contour is split at its repair points and rebuilt, the pairs are bound to the
// elements ending at their points and sorted, and the tracks are regenerated. Esc gives every
// touched path back its former pairs, cut count and over-cut.
#pragma once
#include "platform/cad/cad.h"
#include "platform/cad/ed/AcEdJig.h"
#include "plugin/commands/edit/CmdEditNodeJig.h"
#include "plugin/path/AcDbDrag.h"

class CCmdEditPath_Repaire : public AcEdJig {
 public:
  static constexpr int kMaxPaths = 20;
  static constexpr int kCuts = 7;
  enum Mode { kEnter = 0, kEsc = -1, kAdd = 1, kDelete = 2, kDeleteAll = 3 };

  CCmdEditPath_Repaire();
  ~CCmdEditPath_Repaire() override;
  CCmdEditPath_Repaire(const CCmdEditPath_Repaire&) = delete;
  CCmdEditPath_Repaire& operator=(const CCmdEditPath_Repaire&) = delete;

  void RunCommand();
  DragStatus sampler() override;
  bool update() override;
  AcDbEntity* entity() const override;

  bool AddRepaire_ByPoint();
  bool DeleteRepaire_ByPoint();
  bool DeleteRepaire_All();
  // A fraction of the current path's contour outside every pair of it (a pair's ends are free).
  bool IsRepaireFree(double f) const;
  // Binds every pair's ends to the elements of the list that end there; unbound pairs are dropped.
  static void BindRepaireNodes(CRepaireNodeList& nodes, const CGeEnt2dList& contour);
  // Sorts the pairs by their start fraction; a start equal to one already sorted is dropped.
  static void SortRepaireNodes(CRepaireNodeList& nodes);

  // ---- state, readable by tests ----
  CWnd* m_pView;
  int m_nDragStatus;
  AcGePoint3d m_ptPick;
  CAcDbDrag* m_pDrag;
  int m_nMode;
  int m_nPathCount;
  int m_nCurPath;
  double m_doPickTol;
  double m_doMarkerSize;
  CAcDbPath* m_pCurPath;
  AcDbObjectId m_idCurPath;
  CPathPtrList m_listTouched;
  CList<AcDbObjectId, const AcDbObjectId&> m_listTouchedId;
  CPathPtrList m_listUntouched;
  CList<AcDbObjectId, const AcDbObjectId&> m_listUntouchedId;
  CPathPtrList m_listSnapshot;
  CGeEnt2dList m_listContour[kMaxPaths];
  CCurvePtrList m_listMarker[kMaxPaths];
  double m_adoLength[kMaxPaths];
  double m_adoTabFree[kMaxPaths];
  int m_RepairPoint_nTimes;
  CTrackParam m_RepairPoint_oTrackParam[kCuts];

 private:
  // A located pick: the slot, the foot point, its fraction of the contour and element parameter.
  struct Located {
    int slot = -1;
    AcGePoint3d point;
    double fraction = 0;
    double param = 0;
  };
  void CollectPaths();
  void ReadSettings();
  void WriteSettings() const;
  // The status of one point request; text typed is parsed as a keyword.
  int AskPoint(const char* prompt);
  double GetPickTolerance() const;
  bool LocateRepairePoint(int slot, const AcGePoint3d& pick, Located& at);
  bool LocateOnTouched(const AcGePoint3d& pick, Located& at);
  bool LocateOnUntouched(const AcGePoint3d& pick, Located& at, bool forAdd);
  void BuildRepaireContour(int slot, const CAcDbPath* path);
  bool CheckOtherNodes(CAcDbPath* path);
  bool CheckOverCut(const CAcDbPath* path);
  void TouchPath(CAcDbPath* path, const AcDbObjectId& id, bool adjust);
  void MakeCurrent(int slot);
  AcDbPolyline* NewMarker(const AcGePoint3d& at, int colour) const;
  void DropLastMarker(int slot);
  int SlotOfTouched(const CAcDbPath* path) const;
  CAcDbPath* TouchedAt(int slot) const;
  void ApplyTouched();
  void RestoreTouched();
  void ReleaseAll();
  bool m_bReleased = false;
};
