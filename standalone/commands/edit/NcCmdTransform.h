// MOVE, COPY, ROTATE and MIRROR: the picked entities are copied at the base point (centre, first
// mirror point) and the copies follow the mouse until the end point (angle, second mirror point)
// is given. Move, copy and rotate then stay with their result selected; mirror ends.
#pragma once
#include "standalone/commands/edit/NcSelectCommand.h"
#include "standalone/model/NcText.h"

enum class NcTransformKind { Copy, Move, Rotate, Mirror };

class CNcCmdTransform : public CNcSelectCommand {
public:
  // The kept selection (null for mirror) is taken over as the selection when it names entities.
  CNcCmdTransform(CNcDoc* pDocument, CNcCommandView* pView, CNcSelectionArray* pKept, NcTransformKind kind);

  int GetBasePoints(double& x, double& y) override;
  // Move, copy, rotate: the change committed, the result selected, back at the base-point step.
  // Mirror: committed, then the command ends.
  int OnDone() override;
  void OnMouseMove(UINT nFlags, int x, int y) override;
  void OnLButtonDown(UINT nFlags, int x, int y) override;
  void OnRButtonDown(UINT nFlags, int x, int y) override;
  int OnCommandText(CString text) override;

  const NcTransformKind kind;
  CAcGePoint2d basePoint;  // the base point, the rotation centre or the first mirror point
  CAcGePoint2d lastPoint;  // where the copies are moved to, or the second mirror point
  double angle = 0;        // rotate: the angle the copies are turned by, radians
  CNcSelectionArray* keptSelection;  // not owned; null for mirror

protected:
  void EndSelection();
  void TakeBasePoint(const CAcGePoint2d& point, bool typed);
  // The copies shown for the mouse at the point (the preview of step 3).
  void Preview(const CAcGePoint2d& point);
  void TakeEndPoint(const CAcGePoint2d& point);
  void TurnTo(double newAngle);
  void MirrorCopies(const CAcGePoint2d& a, const CAcGePoint2d& b);
  NcText BasePrompt() const;
};

class CNcCmdCopy : public CNcCmdTransform {
public:
  CNcCmdCopy(CNcDoc* pDocument, CNcCommandView* pView, CNcSelectionArray* pKept = nullptr)
      : CNcCmdTransform(pDocument, pView, pKept, NcTransformKind::Copy) {}
};

class CNcCmdMove : public CNcCmdTransform {
public:
  CNcCmdMove(CNcDoc* pDocument, CNcCommandView* pView, CNcSelectionArray* pKept = nullptr)
      : CNcCmdTransform(pDocument, pView, pKept, NcTransformKind::Move) {}
};

class CNcCmdRotate : public CNcCmdTransform {
public:
  CNcCmdRotate(CNcDoc* pDocument, CNcCommandView* pView, CNcSelectionArray* pKept = nullptr)
      : CNcCmdTransform(pDocument, pView, pKept, NcTransformKind::Rotate) {}
};

class CNcCmdMirror : public CNcCmdTransform {
public:
  CNcCmdMirror(CNcDoc* pDocument, CNcCommandView* pView)
      : CNcCmdTransform(pDocument, pView, nullptr, NcTransformKind::Mirror) {}
};
