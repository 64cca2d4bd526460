// A view for the import tests: a drawing with its viewport and undo manager, the lines it was given
// for the command line, and the entities of the drawing by kind.
#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "standalone/framework/NcCommandView.h"
#include "standalone/framework/NcUndo.h"
#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcDbPoint.h"
#include "standalone/model/NcViewport.h"

class CImportView : public CNcCommandView {
public:
  CAcDbDatabase db;
  CNcViewport viewport;
  CNcUndoManager undo;
  std::vector<std::string> prompts;  // the lines shown on the command line
  CImportView() { db.SetViewport(&viewport); }
  ~CImportView() override {
    undo.Clear();
    db.SetViewport(nullptr);
  }
  void EndCommand() override {}
  void InvalidateView() override {}
  void UpdateAll() override { db.RegenAll(); }
  int SetCursorMode(int) override { return 0; }
  CAcDbDatabase* Database() override { return &db; }
  CNcViewport* Viewport() override { return &viewport; }
  void SetPrompt(const CString& text) override { prompts.emplace_back((LPCTSTR)text); }
  void AppendToPrompt(const CString&) override {}
  void SetCommandLinePrompt(const CString&) override {}
  CWnd* CommandLine() override { return nullptr; }
  CNcUndoManager* UndoManager() override { return &undo; }

  template <class T>
  std::vector<T*> All() const {
    std::vector<T*> out;
    const CAcDbEntityList& list = db.GetEntityList();
    for (POSITION pos = list.GetHeadPosition(); pos;)
      if (auto* t = dynamic_cast<T*>(static_cast<CAcDbEntity*>(list.GetNext(pos)))) out.push_back(t);
    return out;
  }
};

// Start and end point of a curve entity.
inline CAcGePoint2d StartOf(CAcDbCurve* c) {
  CAcGePoint2d p;
  c->GetStartPoint(p);
  return p;
}
inline CAcGePoint2d EndOf(CAcDbCurve* c) {
  CAcGePoint2d p;
  c->GetEndPoint(p);
  return p;
}
