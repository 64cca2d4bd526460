// A command view for the framework's tests: it records what a command asks of it and owns a
// drawing with its viewport.
#pragma once
#include <string>
#include <vector>

#include "standalone/framework/NcCommand.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/NcViewport.h"

class CFakeView : public CNcCommandView {
public:
  CNcCommand* running = nullptr;
  int cursor = kNcDefaultCursorMode;
  int invalidated = 0;
  int updated = 0;
  std::vector<std::string> lines;  // what reached the command line, in order
  void EndCommand() override {
    delete running;
    running = nullptr;
  }
  void InvalidateView() override { ++invalidated; }
  void UpdateAll() override {
    ++updated;
    db.RegenAll();
  }
  int SetCursorMode(int mode) override {
    int old = cursor;
    cursor = mode;
    return old;
  }
  CAcDbDatabase* Database() override { return &db; }
  CNcViewport* Viewport() override { return &viewport; }
  void SetPrompt(const CString& text) override { lines.push_back(std::string("prompt ") + (LPCTSTR)text); }
  void AppendToPrompt(const CString& text) override { lines.push_back(std::string("append ") + (LPCTSTR)text); }
  void SetCommandLinePrompt(const CString& text) override { lines.push_back(std::string("line ") + (LPCTSTR)text); }
  CWnd* CommandLine() override { return nullptr; }
  CAcDbDatabase db;
  CNcViewport viewport;
  CFakeView() { db.SetViewport(&viewport); }
  ~CFakeView() override { db.SetViewport(nullptr); }
};
