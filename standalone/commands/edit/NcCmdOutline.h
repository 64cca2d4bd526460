// OUTLINE: from a picked line or arc the chain of curves joined end to end is followed, every
// member offset by the same distance to the side the user points at, and neighbouring offsets
// joined at their new corners; the new curves go in as one undo step. The chain is not changed.
#pragma once
#include <memory>

#include "standalone/commands/edit/NcOutlineChain.h"
#include "standalone/commands/edit/NcSelectCommand.h"

class CAcGeArc2d;
class CAcGeLine2d;

class CNcCmdOutline : public CNcSelectCommand {
public:
  CNcCmdOutline(CNcDoc* pDocument, CNcCommandView* pView);

  // The highlighted chain and, while the side is asked, the green side arrow.
  void Draw(CDC* pDC) override;
  // The new curves as one undo step, then the command ends.
  int OnDone() override;
  void OnMouseMove(UINT nFlags, int x, int y) override;
  void OnLButtonDown(UINT nFlags, int x, int y) override;
  void OnRButtonDown(UINT nFlags, int x, int y) override;
  int OnCommandText(CString text) override;

  // The offset of every chain member into the work list, corners joined; 0 (work list empty)
  // when a member or a corner fails.
  int Offset();

  // Corners: the curve being built (first kind) moved to meet its neighbour's offset (second
  // kind) at its start or end; 1 on success.
  static int JoinStartLineLine(CAcGeLine2d& o, CAcGeLine2d& n);
  static int JoinStartLineArc(CAcGeLine2d& o, CAcGeArc2d& n);
  static int JoinStartArcLine(CAcGeArc2d& o, CAcGeLine2d& n);
  static int JoinStartArcArc(CAcGeArc2d& o, CAcGeArc2d& n);
  static int JoinEndLineLine(CAcGeLine2d& o, CAcGeLine2d& n);
  static int JoinEndLineArc(CAcGeLine2d& o, CAcGeArc2d& n);
  static int JoinEndArcLine(CAcGeArc2d& o, CAcGeLine2d& n);
  static int JoinEndArcArc(CAcGeArc2d& o, CAcGeArc2d& n);

  double distance = 0;
  int negativeSide = 0;  // 1: the pointer is left of the chain's direction (or on it)
  int closed = 0;
  CAcGePoint2d midPoint;
  CAcGeVector2d tangent;
  std::unique_ptr<CNcOutlineChain> chain;  // the members and their oriented copies

protected:
  int Accepts(CAcDbEntity* e) override;
  void SideOf(const CAcGePoint2d& pointer);
  // One corner of the offset o with the neighbour's offset n, by their kinds.
  static int Join(CAcGeCurve2d& o, CAcGeCurve2d& n, bool atStart);
  // The offset of chain member i with its corners, or null.
  CAcDbEntity* OffsetMember(int i);
};
