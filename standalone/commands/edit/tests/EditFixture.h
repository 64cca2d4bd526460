// The drawing commands' test view with the editing commands' helpers: entities entered as a
// command commits them, right clicks, the kept selection, and the ends of curves.
#pragma once
#include <initializer_list>

#include "standalone/commands/draw/tests/DrawFixture.h"
#include "standalone/commands/edit/NcSelectCommand.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/AcGePath2d.h"
#include "standalone/path/AcDbPath.h"

namespace edit_test {

using namespace draw_test;

// Distance from p to the infinite line through a and b.
inline double ToLine(const CAcGePoint2d& p, const CAcGePoint2d& a, const CAcGePoint2d& b) {
  const CAcGeVector2d d = b - a, v = p - a;
  return std::fabs(d.x * v.y - d.y * v.x) / d.Length();
}

class EditFixture : public DrawFixture {
protected:
  // The entities go into the drawing through one applied record (not on the undo list).
  void Enter(std::initializer_list<CAcDbEntity*> entities) {
    CNcUndoRecord record(nullptr, &view);
    for (CAcDbEntity* e : entities) record.AddCreated(e);
    record.Redo();
  }
  static CAcDbLine* L(double x1, double y1, double x2, double y2) {
    return new CAcDbLine(CAcGePoint2d(x1, y1), CAcGePoint2d(x2, y2));
  }
  // A closed square path of side a from (x, y), counter-clockwise, without lead-in.
  static CAcDbPath* SquarePath(double x, double y, double a) {
    auto* p = new CAcDbPath;
    const CAcGePoint2d c[] = {{x, y}, {x + a, y}, {x + a, y + a}, {x, y + a}, {x, y}};
    for (int i = 0; i < 4; ++i) p->GetGePath()->AddCurve(new CAcGeLine2d(c[i], c[i + 1]));
    p->GetGePath()->SetClosed(1);
    return p;
  }
  template <class T>
  T* StartKept(CNcSelectionArray* kept) {
    auto* c = new T(nullptr, &view, kept);
    view.running = c;
    return c;
  }
  CNcSelectCommand* Sel() const { return dynamic_cast<CNcSelectCommand*>(view.running); }
  void RClick(double x, double y) {
    POINT p = Pixel(x, y);
    if (view.running) view.running->OnRButtonDown(0, p.x, p.y);
  }
  void ClickPixel(POINT p) {
    if (view.running) view.running->OnLButtonDown(0, p.x, p.y);
  }
  // A box from the first corner to the second, the mouse moved there first.
  void Box(double x1, double y1, double x2, double y2) {
    Click(x1, y1);
    Move(x2, y2);
    Click(x2, y2);
  }
  std::vector<CAcDbLine*> Lines() const { return All<CAcDbLine>(); }
  int Count() const { return view.db.GetCount(); }
};


}  // namespace edit_test
