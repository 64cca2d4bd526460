// CNcCommand: the base of every interactive command. The view creates a command by id, routes
// mouse, wheel, key and command-line events to it and deletes it when it ends; a command never
// deletes itself.
#pragma once
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ui.h"
#include "standalone/framework/NcCommandView.h"
#include "standalone/model/AcDbSelectionSet.h"
#include "standalone/model/AcGePoint2d.h"

class CNcDoc;

// The cursor mode the view has when no command changed it.
constexpr int kNcDefaultCursorMode = 3;
// Doubles of the commands' free work area; its last two hold the last accepted point.
constexpr int kNcCommandWorkSize = 64;

class CNcCommand {
public:
  CNcCommand(CNcDoc* pDocument, CNcCommandView* pView);
  // Shows "Command:", gives the view cursor its mode back and repaints the view.
  virtual ~CNcCommand();
  CNcCommand(const CNcCommand&) = delete;
  CNcCommand& operator=(const CNcCommand&) = delete;

  virtual int GetTrackFlag() { return trackFlag; }
  // The rubber-band base point of the current step; nonzero when there is one.
  virtual int GetBasePoints(double& x, double& y);
  virtual int IsSelfDrawing() { return 0; }
  // The start step of a command that has one (run by the view right after construction): 0 ends
  // the command.
  virtual int Start() { return 1; }
  virtual void Draw(CDC*) {}
  virtual void DrawRubber(CDC*) {}
  virtual void Hook1() {}
  virtual void Hook2() {}
  // "*Cancel*" after the prompt, then the view ends (deletes) the command. Returns 0.
  virtual int OnCancel();
  // The view ends (deletes) the command. Returns 0.
  virtual int OnDone();
  virtual void OnMouseMove(UINT, int, int) {}
  virtual int OnMouseWheel(UINT, short, int, int) { return 1; }
  virtual void OnLButtonDblClk(UINT, int, int) {}
  virtual void OnLButtonDown(UINT, int, int) {}
  virtual void OnLButtonUp(UINT, int, int) {}
  virtual void OnRButtonDblClk(UINT, int, int) {}
  virtual void OnRButtonDown(UINT, int, int) {}
  virtual void OnRButtonUp(UINT, int, int) {}
  virtual void OnKeyDown(UINT, UINT, UINT) {}
  // A line typed on the command line; 0 asks the application to show the prompt again.
  virtual int OnCommandText(CString) { return 0; }
  // Adds the first entity within 3 pixels of the point that is not in the set yet; 1 when one was added.
  virtual int PickAtPoint(const CAcGePoint2d& point, CAcDbSelectionSet& selectionSet);
  // A box dragged right to left selects what crosses it, left to right what lies inside. Returns 1.
  virtual int PickInWindow(const CAcGePoint2d& corner1, const CAcGePoint2d& corner2, CAcDbSelectionSet& selectionSet);

  POINT WorldToView(const CAcGePoint2d& point) const;
  CAcGePoint2d ViewToWorld(const POINT& pixel) const;
  int LengthToPixels(double length) const;
  void SetLastPoint(const CAcGePoint2d& point);
  CAcGePoint2d GetLastPoint() const;

  CNcDoc* document;        // not owned
  CNcCommandView* view;    // the owner
  INT state1;
  INT state2;
  INT step;
  INT trackFlag;
  double work[kNcCommandWorkSize];
  CWnd* commandLine;       // the command-line edit, or null
  INT savedCursorMode;
};
