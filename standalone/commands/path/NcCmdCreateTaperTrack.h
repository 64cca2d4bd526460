// The taper process track command (34079): a picked path becomes a taper process track, or a
// picked track is opened again, and its sync points are inserted and deleted through the
// sync-point panel. "Finish" replaces the picked entity by the edited track in one undo step.
#pragma once
#include <memory>

#include "standalone/commands/edit/NcSelectCommand.h"

class CAcDbPath;
class CAcDbPathConic;
class CNcDlgSyncPoint;

class CNcCmdCreateTaperTrack : public CNcSelectCommand {
public:
  CNcCmdCreateTaperTrack(CNcDoc* pDocument, CNcCommandView* pView);
  // The panel destroyed, an uncommitted work track deleted, the key routing back on.
  ~CNcCmdCreateTaperTrack() override;

  void Draw(CDC* pDC) override;
  void OnMouseMove(UINT nFlags, int x, int y) override;
  void OnLButtonDown(UINT nFlags, int x, int y) override;
  void OnRButtonDown(UINT, int, int) override { OnCancel(); }
  // Without a work track nothing happens; else the commit, and the command ends.
  int OnDone() override;
  // A track hidden for editing is shown again, then the base cancel.
  int OnCancel() override;

  int editMode = 0;                        // 1 insert, 0 otherwise
  CAcDbPath* sourcePath = nullptr;         // in the drawing
  CAcDbPathConic* sourceTrack = nullptr;   // in the drawing
  CAcDbPathConic* workTrack = nullptr;     // owned
  POINT mouse{0, 0};
  std::unique_ptr<CNcDlgSyncPoint> dialog;

private:
  void PickSource(const CAcGePoint2d& at);
  void EditAt(const CAcGePoint2d& at, POINT pixel);
};
