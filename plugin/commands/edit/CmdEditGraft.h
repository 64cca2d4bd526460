// CCmdEditPath_Graft: the GraftPoint command. Splices open chains of drawn lines, arcs and
// polylines into 2-axis paths: a chain is picked (followed both ways from the pick), dragged in a
// preview, placed on a pass and stored as a graft node with a copy of the chain in the path's
// slots; single grafts and all grafts of a path are deleted. The generator merges the grafts into
// the tracks at Enter.
#pragma once
#include "plugin/commands/edit/CmdEditNodeJig.h"
#include "plugin/path/AcDbDrag.h"

class CCmdEditPath_Graft : public CCmdEditPath_NodeJig {
 public:
  enum Mode { kAdd = 1, kDelete = 3, kDeleteAll = 4 };
  enum ChainResult { kNoChain = 0, kOpenChain = 1, kClosedChain = 2 };

  CCmdEditPath_Graft();
  ~CCmdEditPath_Graft() override;

  DragStatus sampler() override;

  // The handlers; the add handler returns false to end the command as a cancel.
  bool AddGraft_ByPoint();
  bool DeleteGraft_ByPoint();
  bool DeleteGraft_All();
  // The chain through the candidate under the point into m_listChain / m_listChainDir.
  int PickGraftChain(const AcGePoint3d& pt);
  static bool IsPolylineClosed(const AcDbPolyline* pline);
  // Index of the graft at the point (its node point, or on its chain), -1 for none.
  static int FindGraftAtPt(const CAcDbPath* path, const AcGePoint3d& pt);

  // Copies of the drawing's candidate curves (owned); curves taken into a chain leave them.
  CCurvePtrList m_listCandidate;
  // The chain being picked, in chain order (owned copies), with its direction flags.
  CCurvePtrList m_listChain;
  CBoolPtrList m_listChainDir;
  double m_doTlrcContiguous;
  bool m_bPlacing;
  CAcDbDrag* m_pDrag;
  bool m_bShowPath;

 protected:
  const char* LogName() const override;
  const char* BuildPrompt() const override;
  const Keyword* Keywords(int& count) const override;
  bool HandlePoint() override;
  void MarkerPoints(std::vector<AcGePoint3d>& points, DWORD& colour) const override;
  void OnTouched(CAcDbPath* path) override;
  void CollectOther(AcDbEntity* entity) override;
  AcDbEntity* CreateDragEntity() override;
  void RegeneratePath(CAcDbPath* path) override;
  void RestoreNodes(CAcDbPath* path, CAcDbPath* snapshot) override;

 private:
  // Where a point lies on a pass of a path.
  struct Place {
    int pass = -1;
    bool onTab = false;
    int index = 0;
    double param = 0;
    int entId = 0;
    AcGePoint3d foot;
  };
  static bool LocateOnPasses(const CGeEnt2dList* passes, const CGeEnt2dList& tab, const AcGePoint3d& pt, Place& place);
  bool LocateGraftPoint(CAcDbPath* path, const AcGePoint3d& pt, Place& place);
  bool FindChainNeighbour(const AcGePoint3d& p, POSITION& at, bool& byStart) const;
  void ClearChain();
  void DiscardPlacing();
  void DeleteGraftNode(CAcDbPath* path, int k);
  void ClearDragSlot(int slot);
  void ShowPathOnce();
};
