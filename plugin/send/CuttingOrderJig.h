// CCuttingOrderJig: the cutting-order machinery shared by the ordered send (ste) and the planned
// jump-line command: the picked paths with one order node each, the plane-on-taper coincidence
// check, the path-at-point lookup, neighbour chains with their labels, the regular array order
// through its dialog, and the interactive procedure that fixes the first path, the last path and
// chains of neighbouring paths, re-planning after each step. The commands fill in how a plan is
// run and shown.
#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "platform/cad/cad.h"
#include "platform/cad/ed/AcEdJig.h"
#include "platform/mfc/mfc.h"
#include "plugin/taskio/SortNode.h"

// Kind of a path entity: 1 plane, 2 taper, 3 newer taper; 0 for anything else.
int PathKindOf(const AcDbObject* ent);
// The threading point of a path (the lower one of a taper path).
AcGePoint2d PathThreadingPoint(const AcDbEntity* ent);
// The order node of a path: its threading point (coordinates of magnitude 0.0001 or less as 0),
// its start point, kind, entity and id; numbered `index`. Null for an entity that is no path.
CSortNode* NewPathNode(AcDbEntity* ent, INT index);
// Calls fn with each entity of model space opened for read, in drawing order.
void ForEachModelSpaceEntity(const std::function<void(AcDbEntity*)>& fn);

class CCuttingOrderJig : public AcEdJig {
 public:
  enum { kMaxChains = 100 };
  using PathList = CList<AcDbCurve*, AcDbCurve*>;
  using NodeRemap = std::vector<std::pair<CSortNode*, CSortNode*>>;

  // section: the VoskArx.INI section that keeps the array sort type.
  explicit CCuttingOrderJig(LPCTSTR section);
  ~CCuttingOrderJig() override;

  // Drops a plane path whose threading and start points coincide with those of a taper path,
  // when the user agrees. Agreed, the nodes of the list are replaced by copies and `remap` (when
  // given) receives each old node with its copy (null for a dropped node). Returns the number of
  // plane paths found.
  int RemoveCoincidentPlanePaths(SortNodeList& nodes, NodeRemap* remap = nullptr);
  // Takes a path into the selection: its id, entity and order node; highlighted. False for an
  // id that names no path.
  bool AddPathNode(AcDbObjectId id);
  // The interactive procedure; false when cancelled or when its first plan fails.
  bool SetOrderInteractively(SortNodeList& nodes, PathList& paths);
  // The selected path under the point and its order node.
  bool GetPath(const AcGePoint3d& pt, PathList& paths, SortNodeList& nodes, AcDbCurve*& path, CSortNode*& node);
  // Fills the chain in progress; false when cancelled.
  bool CollectNeighbourChain();
  // The picked ids and paths become those of the nodes, in node order (nothing for no node).
  void RebuildPickLists(const SortNodeList& nodes);
  static void RenumberNodes(SortNodeList& nodes);
  // The array order dialog preset with the stored type; OK stores the chosen one. Always true.
  bool ChooseArraySortType();
  void LoadArraySortType();
  void SaveArraySortType() const;

  DragStatus sampler() override;
  bool update() override { return true; }

  CArray<AcDbObjectId, AcDbObjectId> m_arrSelectedId;
  PathList m_listSelected;
  SortNodeList m_listNode;  // owned
  CSortNode* m_pStartNode = nullptr;
  CSortNode* m_pEndNode = nullptr;
  AcGePoint3d m_ptJig;
  DragStatus m_nJigStatus = kNormal;
  int m_nChainCount = 0;
  SortNodeList m_listChain[kMaxChains];  // not owned
  SortNodeList m_listChainNow;           // the chain in progress; not owned
  int m_nOrderMode = 1;                  // 1 first path, 2 last path, 3 neighbour chain
  int m_nSortType = 5;

 protected:
  // One planner run on the working list (numbered in entry order) with the constraints the
  // flags allow; returns the planner's success.
  virtual bool RunPlanner(CSortNode* start, CSortNode* end, bool startSet, bool endSet, bool chainAdded,
                          SortNodeList& working) = 0;
  // Plans the entry order once before the first prompt.
  virtual bool PlansFirst() const = 0;
  virtual void OnChainPlanned() {}
  // The loop was left by Enter or a failed plan (nothingSet: no constraint accepted).
  virtual void OnLeave(bool nothingSet) { (void)nothingSet; }
  virtual void ReportCountMismatch();
  // The planner itself: constraints as the flags allow, result into the working list.
  bool Plan(CSortNode* start, CSortNode* end, bool startSet, bool endSet, bool chainAdded, SortNodeList& working);
  // Points the procedure's lists and nodes at the copies that replaced their nodes.
  void Remap(const NodeRemap& remap, CSortNode*& start, CSortNode*& end);
  // The chain labels "k-j" on the view.
  void DrawChainLabels() const;

  SortNodeList m_listEntry;  // the interactive procedure's entry order; not owned

 private:
  // Reads the typed text of the last drag as an order keyword.
  void ReadKeyword();
  CString m_strSection;
};
