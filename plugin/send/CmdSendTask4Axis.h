// CCmdSendTask4Axis: the taper send-task command (WST4Axis). Taper paths and plane paths are
// picked in one loop and written in pick order as one task of XYUV records; the task goes to the
// chosen card's controller (started with the taper option) or to a task file of the user's
// choosing. A taper task has no 3B form: that choice is refused.
#pragma once
#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"
#include "plugin/taskio/SortNode.h"

class CCmdSendTask4Axis {
 public:
  CCmdSendTask4Axis();
  ~CCmdSendTask4Axis();

  void Run();
  // Empties the picked paths and runs the pick loop; true when it ended without cancel and at
  // least one path was picked. A path picked twice is kept twice.
  bool SelectPaths();
  bool WriteTsk(CString file);
  void WriteHF3BitIni();

  // ---- Order-setting stage for mixed selections (no caller: the command sends in pick order) ----
  // Its own pick loop: each new plane or taper path with an order node (numbered in pick order);
  // a path picked twice is refused. False on Esc (the picked paths unhighlighted).
  bool PickPathsWithNodes(SortNodeList& nodes);
  // More than four paths: the column order from the lower left, or the plane sender's keyword
  // procedure when the paths form no columns; m_arrPathId takes the new order.
  bool SetOrderByKeywords(SortNodeList& nodes);
  // Plane paths threaded on another path's start point leave the order after a Yes, then the
  // cutting-order dialog orders the rest; false on Cancel.
  bool SetOrderByDialog(SortNodeList& nodes);
  // The cutting-order dialog on the nodes (more than four paths); false on Cancel.
  bool EditCuttingOrder(SortNodeList& nodes);
  // Plane paths whose threading point lies within 0.0005 in x and y of another path's start
  // point: after Yes their nodes are deleted and their ids leave m_arrPathId (both renumbered).
  // The number removed.
  int RemovePlanePathsOnStarts(SortNodeList& nodes);

  CArray<AcDbObjectId, AcDbObjectId> m_arrPathId;
  INT m_bMode;
  INT m_bNoPauseAtTiaoBu;  // kept from the card dialog, used nowhere
  double m_doLimitSpeed;
};
