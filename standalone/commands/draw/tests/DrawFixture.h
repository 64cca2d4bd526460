// A view for the drawing commands' tests: a drawing with its viewport and undo manager, a snap
// point the test sets, and helpers that click and type as the view and the command line would.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/mfc/ui/TestDriver.h"
#include "standalone/commands/draw/NcDrawCommand.h"
#include "standalone/framework/NcUndo.h"
#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcSettings.h"
#include "standalone/model/NcViewport.h"

namespace draw_test {

constexpr double kPi = 3.14159265358979323846;

class CDrawView : public CNcCommandView {
public:
  CNcCommand* running = nullptr;
  std::vector<std::string> lines;  // what reached the command line, in order
  int snapped = 0;
  CAcGePoint2d snap;
  CAcDbDatabase db;
  CNcViewport viewport;
  CNcUndoManager undo;
  CDrawView() { db.SetViewport(&viewport); }
  ~CDrawView() override {
    delete running;
    db.SetViewport(nullptr);
  }
  void EndCommand() override {
    CNcCommand* c = running;
    running = nullptr;
    delete c;
  }
  void InvalidateView() override {}
  void UpdateAll() override { db.RegenAll(); }
  int SetCursorMode(int mode) override {
    cursor = mode;
    return kNcDefaultCursorMode;
  }
  void SetKeyRouting(int on) override { keyRouting = on; }
  void SavePrompt() override { ++promptsSaved; }
  void RestorePrompt() override { ++promptsRestored; }
  int cursor = kNcDefaultCursorMode;
  int keyRouting = 1;
  int promptsSaved = 0, promptsRestored = 0;
  CAcDbDatabase* Database() override { return &db; }
  CNcViewport* Viewport() override { return &viewport; }
  void SetPrompt(const CString& text) override { lines.push_back((LPCTSTR)text); }
  void AppendToPrompt(const CString& text) override {
    if (lines.empty()) lines.emplace_back();  // a command that showed no prompt of its own
    lines.back() += (LPCTSTR)text;
  }
  void SetCommandLinePrompt(const CString& text) override { lines.push_back((LPCTSTR)text); }
  CWnd* CommandLine() override { return nullptr; }
  int GetSnapPoint(double& x, double& y) override {
    x = snap.x;
    y = snap.y;
    return snapped;
  }
  CNcUndoManager* UndoManager() override { return &undo; }
};

class DrawFixture : public ::testing::Test {
protected:
  void SetUp() override {
    g_pNcLangStrings->FillEnglish();
    g_pNcSettings->m_doLastPointX = 0;
    g_pNcSettings->m_doLastPointY = 0;
  }
  template <class T>
  T* Start() {
    auto* c = new T(nullptr, &view);
    view.running = c;
    return c;
  }
  bool Running() const { return view.running != nullptr; }
  // A typed line; nothing when the command has ended.
  void Type(const char* text) {
    if (view.running) {
      EXPECT_EQ(1, view.running->OnCommandText(text)) << text;
    }
  }
  POINT Pixel(double x, double y) {
    POINT p{};
    view.viewport.WorldToScreen(CAcGePoint2d(x, y), p);
    return p;
  }
  void Click(double x, double y) {
    POINT p = Pixel(x, y);
    if (view.running) view.running->OnLButtonDown(0, p.x, p.y);
  }
  void Move(double x, double y) {
    POINT p = Pixel(x, y);
    if (view.running) view.running->OnMouseMove(0, p.x, p.y);
  }
  void Esc() {
    if (view.running) view.running->OnCancel();
  }
  std::vector<CAcDbEntity*> Entities() const {
    std::vector<CAcDbEntity*> out;
    const CAcDbEntityList& list = view.db.GetEntityList();
    for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(static_cast<CAcDbEntity*>(list.GetNext(pos)));
    return out;
  }
  template <class T>
  std::vector<T*> All() const {
    std::vector<T*> out;
    for (CAcDbEntity* e : Entities())
      if (auto* t = dynamic_cast<T*>(e)) out.push_back(t);
    return out;
  }
  std::string LastLine() const { return view.lines.empty() ? "" : view.lines.back(); }

  kes::ui::TestDriver driver;
  CDrawView view;
};

inline void ExpectPoint(const CAcGePoint2d& expected, const CAcGePoint2d& actual, const char* what = "") {
  EXPECT_NEAR(expected.x, actual.x, 1e-9) << what;
  EXPECT_NEAR(expected.y, actual.y, 1e-9) << what;
}

// The ends of a curve or curve entity.
template <class Curve>
CAcGePoint2d StartOf(Curve* c) {
  CAcGePoint2d p;
  c->GetStartPoint(p);
  return p;
}
template <class Curve>
CAcGePoint2d EndOf(Curve* c) {
  CAcGePoint2d p;
  c->GetEndPoint(p);
  return p;
}

// The angle of p seen from c in 0..2pi.
inline double AngleOf(const CAcGePoint2d& c, const CAcGePoint2d& p) {
  double a = std::atan2(p.y - c.y, p.x - c.x);
  return a < 0 ? a + 2 * kPi : a;
}

inline double Wrap(double a) {
  a = std::fmod(a, 2 * kPi);
  return a < 0 ? a + 2 * kPi : a;
}

// True when p lies on the arc's circle and within its span in its sense of travel.
inline bool OnArc(const CAcGeArc2d& arc, const CAcGePoint2d& p) {
  if (std::fabs(arc.Center().DistanceTo(p) - arc.GetRadius()) > 1e-9) return false;
  double a = AngleOf(arc.Center(), p), s = arc.GetStartAngle(), e = arc.GetEndAngle();
  if (std::fabs(std::fabs(e - s) - 2 * kPi) < 1e-12) return true;  // a full turn
  if (arc.GetDirection()) return Wrap(s - a) <= Wrap(s - e) + 1e-9;  // clockwise
  return Wrap(a - s) <= Wrap(e - s) + 1e-9;
}

}  // namespace draw_test
