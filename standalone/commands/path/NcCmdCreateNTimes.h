// CREATENTIMES and CREATENTIMES3B: the multi-pass parameters are set in the process-path dialog
// (its 3B form for the second), then finished wire paths are picked; the right button builds one
// multi-pass path per picked path and puts them all into the drawing as one undo step.
#pragma once
#include <vector>

#include "standalone/commands/draw/NcDrawCommand.h"

class CAcDbPathNTimes;

// The cursor mode of picking.
constexpr int kNcPickCursorMode = 8;

class CNcCmdCreateNTimes : public CNcDrawCommand {
public:
  CNcCmdCreateNTimes(CNcDoc* pDocument, CNcCommandView* pView);
  // Clears the highlight of every picked path and deletes the multi-pass paths not committed.
  ~CNcCmdCreateNTimes() override;

  // The dialog: 1 on OK (picking follows), 0 on Cancel.
  int Start() override;
  // The first wire path under the point is highlighted and, unless already listed, listed.
  void OnLButtonDown(UINT nFlags, int x, int y) override;
  // Builds every listed path and commits them; on success the command ends.
  void OnRButtonDown(UINT nFlags, int x, int y) override;

  std::vector<CAcDbPathNTimes*> paths;  // owned until committed, in pick order

protected:
  virtual int RunDialog();
  // 1 when every listed path was built and all went into the drawing.
  int BuildAndCommit();
};

class CNcCmdCreateNTimes3B : public CNcCmdCreateNTimes {
public:
  using CNcCmdCreateNTimes::CNcCmdCreateNTimes;

protected:
  int RunDialog() override;
};
