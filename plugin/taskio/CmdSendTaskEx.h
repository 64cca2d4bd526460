// CCmdSendTaskEx: the ordered send command (ste). Plane and taper paths are picked one selection
// after the other, planned jump lines standing for their paths in planned order and a wire
// alignment point as the origin; the selection goes as one task to a card's controller, or is
// saved as a task file or (plane paths only) as a 3B program. The handler builds the object on
// its stack and calls Run once.
#pragma once
#include <utility>
#include <vector>

#include "platform/cad/cad.h"
#include "platform/cad/ed/AcEdJig.h"
#include "platform/mfc/mfc.h"
#include "plugin/taskio/SortNode.h"

class AcDbPolyline;
class CAcDbPlanLine;

class CCmdSendTaskEx : public AcEdJig {
 public:
  // Selection kinds.
  enum { eNoPath = 0, ePlaneOnly = 1, eMixed = 2, eTaperOnly = 3 };

  CCmdSendTaskEx();
  ~CCmdSendTaskEx() override;

  void Run();
  int ClassifySelection() const;
  // The taper parameter dialog; its values go into every selected taper path and its passes.
  // False when the dialog is cancelled.
  bool ApplyTaperParameters();
  // The three writers: kind 1 with its wait-point file, kind 2, and the 3B program.
  bool WriteTsk(LPCTSTR file);
  bool WriteTsk4Axis(LPCTSTR file);
  bool Write3B(LPCTSTR file);

  // ---- Selection ----
  // Picks the paths; false when the command is to end (cancel, nothing to pick, nothing picked).
  bool SelectPaths();
  bool PickEntities();
  void TakeSelectionSet(const ads_name ss);
  // True when the entity is a path or a planned jump line; its paths to add go to `add`.
  bool TakeEntity(AcDbObjectId id, CList<AcDbEntity*, AcDbEntity*>& add);
  // The paths a planned jump line stands for, in plan order; records that find no path are
  // reported and removed from the plan.
  void ResolvePlanLine(CAcDbPlanLine* plan, CList<AcDbEntity*, AcDbEntity*>& add,
                       CArray<AcDbObjectId, AcDbObjectId>& ids);
  bool MatchJumpRecord(const AcGePoint3d& start, int kind, const AcGePoint3d& end, AcDbEntity* ent) const;
  void AddPickedPath(AcDbObjectId id);
  // Redraws the green order line through the nodes' threading points (three nodes or more) and
  // takes the first and last node as the start and end node.
  void ShowOrderLine(const SortNodeList& nodes);
  // Drops a plane path whose threading and start points coincide with those of a taper path,
  // when the user agrees. Agreed, the nodes of the list are replaced by copies; `remap` (when
  // given) then receives each old node with its copy (null for a dropped node). True when the
  // list was replaced.
  bool RemoveCoincidentPlanePaths(SortNodeList& nodes,
                                  std::vector<std::pair<CSortNode*, CSortNode*>>* remap = nullptr);

  // The order line through the nodes' threading points (any count), and its removal.
  bool MakeOrderLine(const SortNodeList& nodes);
  void DropOrderLine();

  // ---- Cutting order ----
  enum { kMaxChains = 100 };
  // The order setting of the card dialog's switch; false ends the command.
  bool SetCuttingOrder();
  bool OrderPaths(CList<AcDbCurve*, AcDbCurve*>& paths, CArray<AcDbObjectId, AcDbObjectId>& ids,
                  SortNodeList& nodes);
  bool SetOrderInteractively(SortNodeList& nodes, CList<AcDbCurve*, AcDbCurve*>& paths);
  bool RunPlanner(CSortNode* start, CSortNode* end, SortNodeList* chains, int count, bool startSet, bool endSet,
                  bool chainAdded, SortNodeList& working);
  // The selected path under the point and its order node.
  bool GetPath(const AcGePoint3d& pt, CList<AcDbCurve*, AcDbCurve*>& paths, SortNodeList& nodes,
               AcDbCurve*& path, CSortNode*& node);
  // Fills the chain in progress; false when cancelled.
  bool CollectNeighbourChain();
  void RebuildPickLists(const SortNodeList& nodes);
  static void RenumberNodes(SortNodeList& nodes);
  bool ChooseArraySortType();
  void LoadArraySortType();
  void SaveArraySortType() const;
  void PlaceStartEndLabels(CSortNode* start, CSortNode* end);

  DragStatus sampler() override;
  bool update() override { return true; }
  AcDbEntity* entity() const override { return nullptr; }

  CArray<AcDbObjectId, AcDbObjectId> m_arrSelectedId;
  CList<AcDbCurve*, AcDbCurve*> m_listSelected;
  SortNodeList m_listNode;  // owned
  AcDbObjectId m_idOrderLine;
  INT m_bMode;
  INT m_bNoPauseAtTiaoBu;
  CSortNode* m_pStartNode;
  CSortNode* m_pEndNode;
  BYTE m_bSetOrder;
  INT m_nMachineType;
  double m_doH1;
  double m_doH2;
  double m_doR;
  BYTE m_bRegen;
  BYTE m_bDuiDao;
  AcGePoint3d m_ptDuiDao;
  CList<AcDbCurve*, AcDbCurve*> m_listDuiDao;
  AcGePoint3d m_ptJig;
  DragStatus m_nJigStatus = kNormal;
  int m_nChainCount = 0;
  SortNodeList m_listChain[kMaxChains];  // not owned
  SortNodeList m_listChainNow;           // the chain in progress; not owned
  int m_nOrderMode = 1;                  // 1 first path, 2 last path, 3 neighbour chain
  AcDbObjectId m_idLabelS, m_idLabelE;
  int m_nSortType = 5;

 private:
  // Points the procedure's lists and nodes at the copies that replaced their nodes.
  void Remap(const std::vector<std::pair<CSortNode*, CSortNode*>>& remap, CSortNode*& start, CSortNode*& end);
  SortNodeList m_listEntry;  // the interactive procedure's entry order; not owned
  // Reads the typed text of the last drag as an order keyword.
  void ReadKeyword();
  // The chain labels "k-j" on the view.
  void DrawChainLabels() const;

  // Takes a path out of the selection (id, entity and order node) and renumbers the nodes.
  void Unselect(AcDbObjectId id);
  // The inventory of the drawing's paths, plan lines and alignment points, in drawing order.
  CArray<AcDbObjectId, AcDbObjectId> m_arrInventory;
  int m_nDuplicates = 0;
};
