// CHAMFER and FILLET: two picked lines are cut back (or lengthened) to a new corner element, a
// straight chamfer at two distances from the corner or an arc of the fillet radius, and the three
// changes go in as one undo step. Both then wait for the next pair until cancelled.
#pragma once
#include <memory>

#include "standalone/commands/edit/NcSelectCommand.h"
#include "standalone/model/AcGeLine2d.h"

class CAcDbArc;
class CAcDbLine;
class CNcDlgChamfer;

// The corner of two lines: the meeting point of their infinite lines and, for each, the end away
// from it with its distance.
struct NcLineCorner {
  CAcGePoint2d corner;
  CAcGePoint2d far1, far2;
  double length1 = 0, length2 = 0;
  // 0 for parallel lines.
  int Find(const CAcGeLine2d& a, const CAcGeLine2d& b);
  // The point at the distance from the corner towards the far end of line 1 or 2.
  CAcGePoint2d Along(int line, double distance) const;
};

// The common picking and commit of the two commands.
class CNcCornerCommand : public CNcSelectCommand {
public:
  CNcCornerCommand(CNcDoc* pDocument, CNcCommandView* pView);
  ~CNcCornerCommand() override;

  void OnLButtonDown(UINT nFlags, int x, int y) override;
  void OnRButtonDown(UINT nFlags, int x, int y) override;
  // The two changed lines and the new element as one undo step; the command stays.
  int OnDone() override;

  CAcGeLine2d* firstLine = nullptr;   // geometries of the work copies (owned by the work list)
  CAcGeLine2d* secondLine = nullptr;
  std::unique_ptr<CAcDbEntity> newElement;  // the chamfer line or the fillet arc

protected:
  // Whether the entity can be the first or second element.
  virtual bool Takes(CAcDbEntity* e) const;
  // The corner of the copies: their near ends moved and newElement made; 0 on failure.
  virtual int Compute() = 0;
  virtual void ShowFirstPrompt() = 0;
  virtual void ShowSecondPrompt() = 0;
  // The geometry of a copy as a line, null for an arc.
  static CAcGeLine2d* LineOf(CAcDbEntity* copy);
  // The end of the line nearer the corner (the end that is not far) moved to the point.
  static void MoveNearEnd(CAcGeLine2d& line, const CAcGePoint2d& far, const CAcGePoint2d& to);
  void DropSecond();
};

class CNcCmdChamfer : public CNcCornerCommand {
public:
  // Opens the chamfer panel with the stored distances; keys stop going to the command line.
  CNcCmdChamfer(CNcDoc* pDocument, CNcCommandView* pView);
  ~CNcCmdChamfer() override;
  int OnCommandText(CString) override { return 1; }

  std::unique_ptr<CNcDlgChamfer> dialog;

protected:
  int Compute() override;
  void ShowFirstPrompt() override;
  void ShowSecondPrompt() override;
  // The panel's distance (as typed there), raised to 0.05 and written back.
  double Distance(int control, double& value);
};

class CNcCmdFillet : public CNcCornerCommand {
public:
  CNcCmdFillet(CNcDoc* pDocument, CNcCommandView* pView);
  // "R" asks for a new radius, which is also stored in the settings.
  int OnCommandText(CString text) override;

  double radius;

protected:
  bool Takes(CAcDbEntity* e) const override;
  // Lines only: an arc as either element fails.
  int Compute() override;
  void ShowFirstPrompt() override;
  void ShowSecondPrompt() override;
};
