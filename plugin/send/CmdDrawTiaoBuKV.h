// CCmdDrawTiaoBu_KV: the planned jump-line command. The user picks paths one selection after the
// other; plane paths lying on taper paths may be dropped; the picked paths are put into a cutting
// order (a regular array order, or the interactive procedure) and left in the drawing as one
// planned jump line through their threading points, which the ordered send reads back.
#pragma once
#include <vector>

#include "plugin/path/AcDbPlanLine.h"
#include "plugin/send/CuttingOrderJig.h"

class CCmdDrawTiaoBu_KV : public CCuttingOrderJig {
 public:
  CCmdDrawTiaoBu_KV();
  ~CCmdDrawTiaoBu_KV() override;

  // The whole command; its end is recorded in the usage log.
  void Run();
  // The picking; false when there is no path or the user cancelled.
  bool SelectPaths();
  void AddPickedPath(AcDbObjectId id);
  // With three picked paths or more, the plan line in pick order.
  void ShowPickedOrder();
  // The coincidence check; when it found plane paths the plan line is re-shown and the nodes
  // renumbered.
  void RemoveCoincidentPlanePaths();
  bool OrderPaths();
  // A new plan line from the nodes in place of the current one.
  void ReplacePlanLine(const SortNodeList& nodes);
  // ReplacePlanLine for two nodes or more, then a redraw of its labels.
  void ShowPlanLine(const SortNodeList& nodes);
  // Erases the plan line (or frees it when it is not in the drawing); none is held afterwards.
  void RemovePlanLine();

  DragStatus sampler() override;
  AcDbEntity* entity() const override { return nullptr; }

  bool m_bRedraw = false;
  CAcDbPlanLine* m_pPlanLine = nullptr;  // owned until it is in the drawing
  AcDbObjectId m_idPlanLine;
  bool m_bPlanKept = false;

 protected:
  bool RunPlanner(CSortNode* start, CSortNode* end, bool startSet, bool endSet, bool chainAdded,
                  SortNodeList& working) override;
  bool PlansFirst() const override { return false; }
  void OnLeave(bool nothingSet) override;
  void ReportCountMismatch() override;

 private:
  // The plan line records of the nodes, in list order.
  static std::vector<tagPlanJump> JumpsOf(const SortNodeList& nodes);
  void ReplacePlanLine(const std::vector<tagPlanJump>& jumps);
};
