// The curve commands that are not made of clicked points alone: ELLIPSE (the axis-parallel ellipse
// in the rectangle of two points, as two half ellipses), the parametric curves PARABOLA, HYPERBOLA,
// INVOLUTE, CYCLOID and ARCHIMEDES (one entity set in its parameter dialog) and TEXT (its dialog
// inserts the lettering itself).
#pragma once
#include "standalone/commands/draw/NcDlgDrawCurves.h"
#include "standalone/commands/draw/NcDrawCommand.h"
#include "standalone/model/AcDbParamEntities.h"
#include "standalone/model/NcLangStrings.h"

class CNcCmdEllipse : public CNcDrawCommand {
public:
  CNcCmdEllipse(CNcDoc* pDocument, CNcCommandView* pView);
  int IsSelfDrawing() override { return 1; }
  void Draw(CDC* pDC) override;
  void DrawRubber(CDC* pDC) override;
  void OnMouseMove(UINT nFlags, int x, int y) override;
  void OnRButtonDown(UINT, int, int) override { EndQuietly(); }

  CAcGePoint2d eraseCorner1, eraseCorner2;
  CAcGePoint2d firstCorner, secondCorner;

protected:
  bool MovesPixelToSnap() const override { return false; }
  void OnPoint(const CAcGePoint2d& point) override;
  // Step 1: empty takes the last point; step 2: empty cancels.
  void OnText(const CString& text) override;
};

// A command that runs a modal dialog in its start step and ends when it returns.
class CNcDialogCommand : public CNcDrawCommand {
public:
  // No point entry: the view's cursor mode stays as it was.
  CNcDialogCommand(CNcDoc* pDocument, CNcCommandView* pView);
  // Runs the dialog; the command ends through OnDone or OnCancel before this returns.
  virtual int Start() = 0;
};

// One parametric curve entity of class Entity, set in the dialog Dialog.
template <class Entity, class Dialog, UINT TemplateZh, UINT TemplateEn>
class CNcCurveDialogCommand : public CNcDialogCommand {
public:
  CNcCurveDialogCommand(CNcDoc* pDocument, CNcCommandView* pView) : CNcDialogCommand(pDocument, pView) {
    step = 0;
    currentEntity = new Entity();
  }
  // OK: the entity goes into the drawing as one undo step; anything else: "*Cancel*".
  int Start() override {
    Dialog dlg(g_pNcLangStrings->TemplateOf(TemplateZh, TemplateEn), currentEntity, view->ViewWindow());
    if (dlg.DoModal() != IDOK) return OnCancel();  // deletes this object
    AddNew(currentEntity);
    currentEntity = nullptr;
    return OnDone();  // deletes this object
  }
};

class CNcCmdArchimedes : public CNcCurveDialogCommand<CAcDbArchimedes, CNcDlgDrawArchimedes, 178, 240> {
public:
  using CNcCurveDialogCommand::CNcCurveDialogCommand;
};
class CNcCmdCycloid : public CNcCurveDialogCommand<CAcDbCycloid, CNcDlgDrawCycloid, 179, 241> {
public:
  using CNcCurveDialogCommand::CNcCurveDialogCommand;
};
class CNcCmdInvolute : public CNcCurveDialogCommand<CAcDbInvolute, CNcDlgDrawInvolute, 156, 244> {
public:
  using CNcCurveDialogCommand::CNcCurveDialogCommand;
};
// PARABOLA and HYPERBOLA run their dialog from the constructor.
class CNcCmdParabola : public CNcCurveDialogCommand<CAcDbParabola, CNcDlgDrawParabola, 155, 245> {
public:
  CNcCmdParabola(CNcDoc* pDocument, CNcCommandView* pView);
};
class CNcCmdHyperbola : public CNcCurveDialogCommand<CAcDbHyperbola, CNcDlgDrawHyperbola, 157, 243> {
public:
  CNcCmdHyperbola(CNcDoc* pDocument, CNcCommandView* pView);
};

class CNcCmdText : public CNcDialogCommand {
public:
  CNcCmdText(CNcDoc* pDocument, CNcCommandView* pView);
  // The text dialog; whatever it returns, the command ends with "*Cancel*".
  int Start() override;
};
