// CCmdEditPath_PausePoint: the PausePoint command. Adds pause nodes at points picked on the
// tracks of 2-axis paths (located on the tab pass or on a cutting pass), deletes one or all of
// them; the generator turns the nodes into pauses at Enter.
#pragma once
#include "plugin/commands/edit/CmdEditNodeJig.h"

class CCmdEditPath_PausePoint : public CCmdEditPath_NodeJig {
 public:
  enum Mode { kAdd = 1, kDelete = 2, kDeleteAll = 3 };

  CCmdEditPath_PausePoint();

  // The handlers of the three modes; each answers through the prompt and returns true.
  bool AddPause_ByPoint();
  bool DeletePause_ByPoint();
  bool DeletePause_All();
  // Fills the node from the point's place on the passes of the slot; false when on none.
  bool CalcPauseNode(CNode_Pause* node, const AcGePoint3d& pt, int slot);
  // Index of the first node within 0.001 of the point in the plane, -1 for none.
  static int FindPauseAtPt(const CPauseNodeList& nodes, const AcGePoint3d& pt);

 protected:
  const char* LogName() const override;
  const char* BuildPrompt() const override;
  const Keyword* Keywords(int& count) const override;
  bool HandlePoint() override;
  void MarkerPoints(std::vector<AcGePoint3d>& points, DWORD& colour) const override;
  void RegeneratePath(CAcDbPath* path) override;
  void RestoreNodes(CAcDbPath* path, CAcDbPath* snapshot) override;
};
