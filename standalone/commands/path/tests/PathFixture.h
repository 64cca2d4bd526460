// The drawing commands' test view with small drawings for the path commands: curves entered as the
// commands enter them (one undo step, crossings recorded), and checks of a finished path.
#pragma once
#include <initializer_list>

#include "standalone/commands/draw/tests/DrawFixture.h"
#include "standalone/commands/path/NcCmdPath.h"
#include "standalone/model/AcGePath2d.h"
#include "standalone/path/AcDbPath.h"

namespace path_test {

using namespace draw_test;

class PathFixture : public DrawFixture {
protected:
  void SetUp() override {
    DrawFixture::SetUp();
    g_pNcSettings->m_doWireOffset = 100;
  }
  // The entities into the drawing through one applied undo record, as a command commits them.
  void Enter(std::initializer_list<CAcDbEntity*> entities) {
    CNcUndoRecord record(nullptr, &view);
    for (CAcDbEntity* e : entities) record.AddCreated(e);
    record.Redo();
  }
  static CAcDbLine* L(double x1, double y1, double x2, double y2) {
    return new CAcDbLine(CAcGePoint2d(x1, y1), CAcGePoint2d(x2, y2));
  }
  // A square of four lines from (0,0) with side a, counter-clockwise.
  void EnterSquare(double a) { Enter({L(0, 0, a, 0), L(a, 0, a, a), L(a, a, 0, a), L(0, a, 0, 0)}); }
  std::vector<CAcDbPath*> Paths() const { return All<CAcDbPath>(); }
};


// Each member starts where the one before ends (within 0.001).
inline void ExpectChained(CAcGePath2d& path) {
  for (int i = 1; i < path.GetCount(); ++i)
    EXPECT_LT(StartOf(path.GetAt(i)).DistanceTo(EndOf(path.GetAt(i - 1))), 0.001) << "member " << i;
}

}  // namespace path_test
