// CCmdEditPath_TimeWaitPoint: the TimeWaitPoint command. Adds time-wait points on the tracks of
// 2-axis paths one at a time or as a series sharing one wait time, deletes one or all of a path's;
// at Enter the nodes are sorted by pass, element and fraction (duplicates dropped) and the
// generator makes a wait point of each.
#pragma once
#include "plugin/commands/edit/CmdEditNodeJig.h"

class CCmdEditPath_TimeWaitPoint : public CCmdEditPath_NodeJig {
 public:
  enum Mode { kAdd = 1, kContinuous = 2, kDelete = 3, kDeleteAll = 4 };
  static constexpr DWORD kOlive = 32896;  // red 128, green 128, blue 0

  CCmdEditPath_TimeWaitPoint();
  ~CCmdEditPath_TimeWaitPoint() override;

  // The handlers of the four modes; false ends the command with every touched path restored.
  bool AddTimeWait_ByPoint();
  bool AddTimeWait_Continuous();
  bool DeleteTimeWait_ByPoint();
  bool DeleteTimeWait_All();
  // The wait-time dialog on the value; false (value kept) on Cancel.
  virtual bool AskWaitTime(int& waitMS);
  // Fills the node from a point of the slot's passes; false when on none of them.
  bool CalcTimeWaitNode(CNode_TimeWait* node, const AcGePoint3d& pt, int slot) const;
  // A node of the list less than 0.001 from the point in the plane.
  static bool FindTimeWaitAtPt(const CTimeWaitNodeList& nodes, const AcGePoint3d& pt);
  // Ascending by pass, element index and fraction; a node within 0.0001 of fraction of an earlier
  // one on the same element is dropped with a message box.
  static void SortTimeWaitNodes(CTimeWaitNodeList& nodes);
  static void InsertTimeWaitSorted(CNode_TimeWait* node, CTimeWaitNodeList& list);
  // Removes every entry of the path's wait-point arrays within 0.0001 of the point; true when
  // one was there.
  static bool RemoveArrayWaitsAt(CAcDbPath* path, const AcGePoint3d& pt);
  // The wait-point arrays and count of the path set to those of another.
  static void CopyWaitArrays(CAcDbPath* path, const CAcDbPath* from);

  int m_nWaitMS;
  CTimeWaitNodeList m_listSeries;  // the running series, owned until Enter hands it to the path

 protected:
  const char* LogName() const override;
  const char* BuildPrompt() const override;
  const Keyword* Keywords(int& count) const override;
  bool HandlePoint() override;
  void MarkerPoints(std::vector<AcGePoint3d>& points, DWORD& colour) const override;
  void DrawOverlay(CDC& dc) override;
  void RegeneratePath(CAcDbPath* path) override;
  void RestoreNodes(CAcDbPath* path, CAcDbPath* snapshot) override;

 private:
  // The path under the pick with the foot point on its track; false (message set) on a miss.
  bool LocateForAdd(AcGePoint3d& foot);
  CNode_TimeWait* NewNodeAt(const AcGePoint3d& pt);
};
