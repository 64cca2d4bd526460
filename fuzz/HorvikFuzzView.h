// A view of the stand-alone program for the import targets: a drawing with its viewport and
// undo manager.
#pragma once
#include "standalone/commands/framework/NcCommandView.h"
#include "standalone/commands/framework/NcUndo.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/NcViewport.h"

namespace kes::fuzz {
class CFuzzView : public CNcCommandView {
public:
  CAcDbDatabase db;
  CNcViewport viewport;
  CNcUndoManager undo;
  CFuzzView() { db.SetViewport(&viewport); }
  ~CFuzzView() override {
    undo.Clear();
    db.SetViewport(nullptr);
  }
  void EndCommand() override {}
  void InvalidateView() override {}
  void UpdateAll() override { db.RegenAll(); }
  int SetCursorMode(int) override { return 0; }
  CAcDbDatabase* Database() override { return &db; }
  CNcViewport* Viewport() override { return &viewport; }
  void SetPrompt(const CString&) override {}
  void AppendToPrompt(const CString&) override {}
  void SetCommandLinePrompt(const CString&) override {}
  CWnd* CommandLine() override { return nullptr; }
  CNcUndoManager* UndoManager() override { return &undo; }
};
}  // namespace kes::fuzz
