// CCmdEditPath_WireChange: the WireChangePath command. Adds wire changes (a lead to a hole of its
// own on the chosen side, the hole cut out, the way back) at points of the tracks of 2-axis paths,
// at most ten per path, deletes one or all of a path's. While it runs a touched path draws its
// wire changes from display copies in its ten sub-path slots; at Enter the generator builds them
// into the tracks.
#pragma once
#include "plugin/commands/edit/CmdEditNodeJig.h"

class CCmdEditPath_WireChange : public CCmdEditPath_NodeJig {
 public:
  enum Mode { kAdd = 1, kDelete = 2, kDeleteAll = 3 };

  CCmdEditPath_WireChange();

  // The sizes and pass chosen in the parameter dialog.
  struct Params {
    double length = 5.0;
    double radius = 1.0;
    double gap = 0.05;
    int cut = 0;
  };

  // The handlers of the three modes; false ends the command with every touched path restored.
  bool AddWireChange_ByPoint();
  bool DeleteWireChange_ByPoint();
  bool DeleteWireChange_All();
  // The dialog with the path's passes, the first selected; false on Cancel.
  virtual bool AskWireChangeParam(CAcDbPath* path, Params& params);
  // The side (-1 left, +1 right of the arriving direction) picked between the two perpendiculars
  // (along the bisector at a corner); false when no direction was picked.
  virtual bool PickWireChangeSide(const AcGePoint3d& pt, const AcGeVector3d& in, const AcGeVector3d& out, int& side);
  bool CreateWireChangeNode(const AcGePoint3d& pt, const AcGeVector3d& in, const AcGeVector3d& out, CAcDbPath* path);
  // Slot i holds the way in and the way back of node i.
  static void RebuildWireChangeSubPaths(CAcDbPath* path);
  static void ClearWireChangeSubPaths(CAcDbPath* path);
  static bool FindWireChangeAtPt(const CWireChangeNodeList& nodes, const AcGePoint3d& pt);
  // The first node whose way in or way back holds the point, with its index.
  static bool FindWireChangeBySubPath(CAcDbPath* path, const AcGePoint3d& pt, int& index);
  // Two neighbouring wire-change tracks, the first starting at the point, the second ending where
  // the first starts.
  static bool FindWireChangeTracks(const AcGePoint3d& pt, CTrackPtrList& tracks, POSITION& first, POSITION& second);
  // Removes node i with its slot (later slots move down), and its tracks and hole pause when the
  // generator had built them; false when those tracks cannot be found.
  static bool DeleteWireChangeAt(CAcDbPath* path, int index);

 protected:
  const char* LogName() const override;
  const char* BuildPrompt() const override;
  const Keyword* Keywords(int& count) const override;
  bool HandlePoint() override;
  void MarkerPoints(std::vector<AcGePoint3d>& points, DWORD& colour) const override;
  void OnTouched(CAcDbPath* path) override;
  void RegeneratePath(CAcDbPath* path) override;
  void RestoreNodes(CAcDbPath* path, CAcDbPath* snapshot) override;
};
