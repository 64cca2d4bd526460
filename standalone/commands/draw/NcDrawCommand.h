// CNcDrawCommand: the base of the commands that create entities. It holds the entity under
// construction, the finished new entities not yet in the drawing, the point input of every step
// (a click, snapped when the object snap offers a point, or a typed absolute, polar or relative
// point), the XOR rubber band drawn on the view outside painting, and the commit that puts the new
// entities into the drawing as one undo step.
#pragma once
#include <list>
#include <memory>
#include <vector>

#include "standalone/framework/NcCommand.h"
#include "standalone/model/NcText.h"

class CAcDbEntity;

// The cursor mode of point entry.
constexpr int kNcPointCursorMode = 2;

class CNcDrawCommand : public CNcCommand {
public:
  // Track flag 1 and the point-entry cursor (the previous mode is given back at the end).
  CNcDrawCommand(CNcDoc* pDocument, CNcCommandView* pView);
  // Deletes the entity under construction and every new entity: nothing of them reaches the drawing.
  ~CNcDrawCommand() override;

  // From the first step on: the entity under construction and the new entities.
  void Draw(CDC* pDC) override;
  // The commit, then the command ends.
  int OnDone() override;
  // A click in a point step: the point (snapped or under the mouse) goes to OnPoint.
  void OnLButtonDown(UINT nFlags, int x, int y) override;
  // A typed point in a point step goes to OnPoint, every other answer to OnText. Returns 1: the
  // command shows its own next prompt.
  int OnCommandText(CString text) override;

  CAcDbEntity* RemoveHead();
  void AddNew(CAcDbEntity* pEntity);
  // The new entities as one undo record (fresh ids, the viewport's colour), applied and handed to
  // the undo manager; the command goes on.
  void CommitNew();

  // The snapped point when the object snap holds one (the pixel moves onto it when asked), else the
  // pixel's world point.
  CAcGePoint2d TakeClickPoint(POINT& pixel, bool movePixel);
  // An absolute "x,y", a polar "@d<a" or a relative "@dx,dy" answer; 1 and the point when it is one.
  int TakeTypedPoint(const CString& text, CAcGePoint2d& point);
  // An accepted point: the command's last point, the reference of the next relative answer and,
  // as a pixel, the rubber band's anchor.
  void AcceptPoint(const CAcGePoint2d& point, const POINT& pixel);
  // An empty answer in a step that takes the last point for it: 1 when it was taken (to OnPoint).
  int TakeLastPointIfEmpty(const CString& text);
  // Repaints and ends the command without commit and without "*Cancel*".
  void EndQuietly();

  CAcDbEntity* currentEntity;          // owned; the entity under construction
  std::list<CAcDbEntity*> newEntities; // owned until the commit
  POINT anchorPixel;
  POINT cursorPixel;

protected:
  // 1 while the current step takes a point.
  virtual int PointStep() const { return step != 0; }
  // Pixels follow a snapped click point (LINE, arcs, circles); the others only take its point.
  virtual bool MovesPixelToSnap() const { return true; }
  // The point of the current step.
  virtual void OnPoint(const CAcGePoint2d&) {}
  // An answer that is not a point of a point step; ignored unless the command gives it a meaning.
  virtual void OnText(const CString&) {}
  // Draws the rubber band on the view window now (outside painting).
  void UpdateRubber();
  // After a paint, which wiped the old image: the rubber band again from nothing.
  void RedrawRubber(CDC* pDC) {
    firstDraw = 1;
    DrawRubber(pDC);
  }
  // The XOR pattern: the image drawn last time again (which erases it), then the given entities
  // and, when asked, the line from the cursor pixel to the anchor; copies are kept for the next erase.
  void XorPreview(CDC* pDC, const std::vector<CAcDbEntity*>& shown, bool withLine);
  void ShowPrompt(NcText id);

  INT firstDraw;
  INT erasePixels[4];
  INT eraseHasLine;
  std::vector<std::unique_ptr<CAcDbEntity>> eraseEntities;
};
