// What a running command reaches of the view that owns it: ending the command, repainting, the
// view cursor, the drawing and its viewport, and the command line. The view implements it.
#pragma once
#include "platform/mfc/mfc.h"
#include "standalone/model/AcGePoint2d.h"

class CAcDbCurve;
class CAcDbDatabase;
class CNcUndoManager;
class CNcViewport;

class CNcCommandView {
public:
  virtual ~CNcCommandView() = default;
  // Deletes the running command; nothing may touch it afterwards.
  virtual void EndCommand() = 0;
  virtual void InvalidateView() = 0;
  // The document's UpdateAll: the display list rebuilt from the drawing (no repaint).
  virtual void UpdateAll() = 0;
  // The view cursor's mode; returns the previous one.
  virtual int SetCursorMode(int mode) = 0;
  virtual CAcDbDatabase* Database() = 0;
  virtual CNcViewport* Viewport() = 0;
  // The prompt of the command line, logged (the application's SetPrompt).
  virtual void SetPrompt(const CString& text) = 0;
  // Text after the prompt on the command line ("*Cancel*").
  virtual void AppendToPrompt(const CString& text) = 0;
  // The command line's prompt without logging ("Command:" when a command ends).
  virtual void SetCommandLinePrompt(const CString& text) = 0;
  // The command-line edit, or null before it exists.
  virtual CWnd* CommandLine() = 0;
  // The point the object snap found at the last mouse event; 0 when it found none.
  virtual int GetSnapPoint(double& x, double& y) {
    x = 0;
    y = 0;
    return 0;
  }
  // The window a command draws its rubber band on outside painting, or null (nothing is drawn).
  virtual CWnd* ViewWindow() { return nullptr; }
  // The document's undo manager, or null.
  virtual CNcUndoManager* UndoManager() { return nullptr; }
  // The application's routing of every key to the command line: off while a command's panel
  // needs the keys.
  virtual void SetKeyRouting(int) {}
  // Moves the view's origin onto a point near or beyond the border of the view (the document's
  // EnsureVisible); nothing where there is no document.
  virtual void EnsureVisible(const CAcGePoint2d&) {}
  // Keeps the command line's prompt, and shows the most recently kept one again.
  virtual void SavePrompt() {}
  virtual void RestorePrompt() {}
  // The program's main window (panels are placed by it and file dialogs owned by it), or null.
  virtual CWnd* MainWindow() { return nullptr; }
  // Minimises the main window so that the controller program comes to the front.
  virtual void MinimiseMainWindow() {}
  // The conic preview beside the drawing: the workpiece height (with a repaint), a path offered
  // as its upper (else lower) contour (1 when taken), and hiding it when its command ends.
  virtual void SetConicHeight(double height) { (void)height; }
  virtual int OfferConicContour(CAcDbCurve* path, bool upper) {
    (void)path;
    (void)upper;
    return 0;
  }
  virtual void HideConicPreview() {}
};
