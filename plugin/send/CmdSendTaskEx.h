// CCmdSendTaskEx: the ordered send command (ste). Plane and taper paths are picked one selection
// after the other, planned jump lines standing for their paths in planned order and a wire
// alignment point as the origin; the selection goes as one task to a card's controller, or is
// saved as a task file or (plane paths only) as a 3B program. The handler builds the object on
// its stack and calls Run once.
#pragma once
#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"
#include "plugin/send/CuttingOrderJig.h"

class AcDbPolyline;
class CAcDbPlanLine;

class CCmdSendTaskEx : public CCuttingOrderJig {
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
  // True when the entity is a path or a planned jump line; its paths to add go to `add`.
  bool TakeEntity(AcDbObjectId id, CList<AcDbEntity*, AcDbEntity*>& add);
  // The paths a planned jump line stands for, in plan order; records that find no path are
  // reported and removed from the plan.
  void ResolvePlanLine(CAcDbPlanLine* plan, CList<AcDbEntity*, AcDbEntity*>& add,
                       CArray<AcDbObjectId, AcDbObjectId>& ids);
  bool MatchJumpRecord(const AcGePoint3d& start, int kind, const AcGePoint3d& end, AcDbEntity* ent) const;
  void AddPickedPath(AcDbObjectId id);
  // The paths of one take in their order, each once and none already selected.
  void AddPickedPaths(const CList<AcDbEntity*, AcDbEntity*>& add);
  // Redraws the green order line through the nodes' threading points (three nodes or more) and
  // takes the first and last node as the start and end node.
  void ShowOrderLine(const SortNodeList& nodes);
  // The order line through the nodes' threading points (any count), and its removal.
  bool MakeOrderLine(const SortNodeList& nodes);
  void DropOrderLine();

  // ---- Cutting order ----
  // The order setting of the card dialog's switch; false ends the command.
  bool SetCuttingOrder();
  bool OrderPaths(PathList& paths, CArray<AcDbObjectId, AcDbObjectId>& ids, SortNodeList& nodes);
  void PlaceStartEndLabels(CSortNode* start, CSortNode* end);
  AcDbEntity* entity() const override { return nullptr; }

  AcDbObjectId m_idOrderLine;
  INT m_bMode;
  INT m_bNoPauseAtTiaoBu;
  BYTE m_bSetOrder;
  INT m_nMachineType;
  double m_doH1;
  double m_doH2;
  double m_doR;
  BYTE m_bRegen;
  BYTE m_bDuiDao;
  AcGePoint3d m_ptDuiDao;
  CList<AcDbCurve*, AcDbCurve*> m_listDuiDao;
  AcDbObjectId m_idLabelS, m_idLabelE;

 protected:
  bool RunPlanner(CSortNode* start, CSortNode* end, bool startSet, bool endSet, bool chainAdded,
                  SortNodeList& working) override;
  bool PlansFirst() const override { return true; }
  void OnChainPlanned() override;

 private:
  // Takes the paths out of the selection (id, entity and order node), an id named k times taking
  // out its first k occurrences, and renumbers the nodes.
  void Unselect(const CArray<AcDbObjectId, AcDbObjectId>& ids);
  // The inventory of the drawing's paths, plan lines and alignment points, in drawing order.
  CArray<AcDbObjectId, AcDbObjectId> m_arrInventory;
  int m_nDuplicates = 0;
};
