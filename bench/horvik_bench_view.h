// The least of a view a Horvik command needs in a benchmark: the drawing, its viewport and the
// undo list; repainting, prompts and the cursor do nothing.
#pragma once
#include "standalone/framework/NcCommand.h"
#include "standalone/framework/NcUndo.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/NcViewport.h"

class BenchView : public CNcCommandView {
public:
  CAcDbDatabase db;
  CNcViewport viewport;
  CNcUndoManager undo;
  BenchView() { db.SetViewport(&viewport); }
  ~BenchView() override { db.SetViewport(nullptr); }
  void EndCommand() override {}
  void InvalidateView() override {}
  void UpdateAll() override { db.RegenAll(); }
  int SetCursorMode(int) override { return kNcDefaultCursorMode; }
  CAcDbDatabase* Database() override { return &db; }
  CNcViewport* Viewport() override { return &viewport; }
  void SetPrompt(const CString&) override {}
  void AppendToPrompt(const CString&) override {}
  void SetCommandLinePrompt(const CString&) override {}
  CWnd* CommandLine() override { return nullptr; }
  CNcUndoManager* UndoManager() override { return &undo; }
};

inline POINT BenchPixel(const CNcViewport& vp, double x, double y) {
  POINT p{};
  vp.WorldToScreen(CAcGePoint2d(x, y), p);
  return p;
}
