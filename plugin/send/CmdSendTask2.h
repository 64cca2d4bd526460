// CCmdSendTask2: the plane send-task command (WST). The user picks the target in the card
// dialog and the paths one by one; the paths are written in pick order into the card's task
// file and handed to its controller, or saved as a task or 3B file of the user's choosing.
// The command handler builds the object on its stack and calls Run once.
#pragma once
#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/taskio/SortNode.h"

class CCmdSendTask2 {
 public:
  CCmdSendTask2();
  virtual ~CCmdSendTask2();

  void Run();
  void Clear();
  // The pick loop; false when the user cancelled.
  bool SelectPaths();
  bool AcceptPick(AcDbObjectId id);
  // Opens entry index of the picked paths for reading; null when it is not a plane path.
  CAcDbPath* OpenPath(int index);
  bool WriteTsk(LPCTSTR file);
  bool Write3B(LPCTSTR file);
  void WriteHF3BitIni();

  BYTE m_bDrubek;
  INT m_bMode;
  INT m_bNoPauseAtTiaoBu;
  double m_doLimitSpeed;
  CArray<AcDbObjectId, AcDbObjectId> m_arrPathId;
  CList<CAcDbPath*, CAcDbPath*> m_listPath;

  // ---- Older ordering (no caller: the command sends in pick order) ----
  enum { kMaxChains = 100 };
  // The second pick loop: each new path with an order node; false on cancel.
  bool PickPathsWithNodes(CList<CAcDbPath*, CAcDbPath*>& paths, SortNodeList& nodes);
  // The regular column order from the lower left, or the interactive procedure when the paths
  // form no array; both leave m_arrPathId in the new order.
  bool SetOrderByArray(SortNodeList& nodes);
  // The order of the plan-line order dialog.
  bool SetOrderByPlanLine(SortNodeList& nodes);
  // Start, end and neighbour chains by keywords; Enter plans the order. False on cancel.
  bool SetOrderInteractively(SortNodeList& nodes, CList<CAcDbPath*, CAcDbPath*>& paths);
  void HighlightPicked(bool on);
  CSortNode* m_pStartNode = nullptr;
  CSortNode* m_pEndNode = nullptr;
  int m_nChainCount = 0;
  SortNodeList m_listChain[kMaxChains];  // not owned

 protected:
  // The procedure's picks: their filter and the node of a picked path (a plane path's by its
  // threading point).
  virtual resbuf* NewOrderPickFilter() const;
  virtual CSortNode* NodeOfPick(AcDbObjectId id, SortNodeList& nodes);

 private:
  // One path picked for the procedure, mapped to its node; null (with the failure said) else.
  CSortNode* PickNode(const char* prompt, const char* failed, SortNodeList& nodes, bool& cancelled);
  // The new order of the nodes into m_arrPathId (node index -> picked id).
  void TakeNodeOrder(const SortNodeList& nodes);
  // The picked paths opened for reading, in pick order (null for those that are not paths).
  void OpenAll(CArray<CAcDbPath*, CAcDbPath*>& paths);
  static void CloseRest(CArray<CAcDbPath*, CAcDbPath*>& paths);
};

// The folder a save choice opens in the shell, only when it exists.
void OpenFolderInShell(LPCTSTR folder);
