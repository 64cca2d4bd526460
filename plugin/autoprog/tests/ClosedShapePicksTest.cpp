// The batch commands' whole-shape selection: single picks keep circles and closed polylines
// (closed flag or ends within 0.0001) open and highlighted, pass over open ones and other
// curves; Enter ends it (true), Esc cancels it (false); the companion unhighlights and closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cad/ed/testing/HostSessionTest.h"
#include "plugin/autoprog/CmdCreateAutoPath.h"
#include "plugin/autoprog/CmdCreateAutoPath4Axis.h"
#include "plugin/autoprog/CmdCreateCountersinkEx.h"

namespace {

// Runs the same selection tests against three commands that each have their own select and release
// pair. A row of the table supplies the two functions and the prompt. A test draws shapes, queues
// the picks, calls select, checks the list it filled, then calls release on that list. Select
// leaves its entities open, so release has to follow whether select returned true or false.
struct Owner {
  const char* name;
  bool (*select)(ShapeEntityList&);
  void (*release)(ShapeEntityList&);
  const char* prompt;
};

// The functions are called without a command object, so they must stay static with this signature.
// A new row gets both parameterized tests.
const Owner kOwners[] = {
    {"AutoPath", &CCmdCreateAutoPath::SelectShapes, &CCmdCreateAutoPath::ReleaseShapes,
     "\n请选择需要自动编程的图形: < 鼠标右键或回车键 结束选择>"},
    {"AutoPath4Axis", &CCmdCreateAutoPath4Axis::SelectShapes, &CCmdCreateAutoPath4Axis::ReleaseShapes,
     "\n请选择需要批量生产落料孔的图形: < 鼠标右键或回车键 结束选择>"},
    {"CountersinkEx", &CCmdCreateCountersinkEx::SelectShapes, &CCmdCreateCountersinkEx::ReleaseShapes,
     "\n请选择需要批量生产落料孔的图形: < 鼠标右键或回车键 结束选择>"},
};

class ClosedShapePicksTest : public HostSessionTest, public ::testing::WithParamInterface<Owner> {
 protected:
  // A polyline through the points; closed sets the closed flag.
  AcDbObjectId Pline(const std::vector<AcGePoint2d>& pts, bool closed) {
    auto* pl = new AcDbPolyline;
    for (unsigned i = 0; i < pts.size(); ++i) pl->addVertexAt(i, pts[i]);
    pl->setClosed(closed);
    return Add(pl);
  }
  // Opens for read, which still works while the selection holds the entity open for read. A failed
  // open also gives false.
  static bool Highlighted(const AcDbObjectId& id) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) return false;
    const bool on = ent->kesIsHighlighted();
    ent->close();
    return on;
  }
  // Tells whether nobody holds the entity: an open for write is refused while a reader has it
  // open.
  static bool Writable(const AcDbObjectId& id) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForWrite) != Acad::eOk) return false;
    ent->close();
    return true;
  }
};

TEST_P(ClosedShapePicksTest, KeepsClosedShapesUntilEnter) {
  const Owner& owner = GetParam();
  const AcDbObjectId circle = AddCircle(0, 0, 5);
  // The ends are about 14.1 apart, so only the flag makes this one closed.
  const AcDbObjectId flagged = Pline({{20, 0}, {30, 0}, {30, 10}}, true);
  // The end gap of 0.00005 is under the 0.0001 limit; the next polyline's 0.001 is ten times over
  // it.
  const AcDbObjectId nearlyClosed = Pline({{40, 0}, {50, 0}, {50, 10}, {40, 0.00005}}, false);
  const AcDbObjectId open = Pline({{60, 0}, {70, 0}, {70, 10}, {60, 0.001}}, false);
  const AcDbObjectId line = AddLine(80, 0, 90, 0);
  // Picks in this order: the circle, the open polyline, the line, the two closed polylines, Enter.
  for (const char* pick : {"5,0", "65,0", "85,0", "25,0", "45,0", "<enter>"}) driver->Push(pick);

  ShapeEntityList shapes;
  EXPECT_TRUE(owner.select(shapes));
  EXPECT_TRUE(driver->AtEnd());
  // Ids are kept instead of pointers because they stay usable after release has closed the
  // entities.
  std::vector<AcDbObjectId> kept;
  for (POSITION pos = shapes.GetHeadPosition(); pos;) {
    AcDbEntity* ent = shapes.GetNext(pos);
    EXPECT_EQ(ent->openMode(), AcDb::kForRead);
    kept.push_back(ent->objectId());
  }
  EXPECT_EQ(kept, (std::vector<AcDbObjectId>{circle, flagged, nearlyClosed}));
  for (const AcDbObjectId& id : kept) EXPECT_TRUE(Highlighted(id));
  for (const AcDbObjectId& id : {open, line}) {
    EXPECT_FALSE(Highlighted(id));
    EXPECT_TRUE(Writable(id)) << "a passed-over entity is closed again";
  }
  // One prompt per pick and one for the Enter.
  const std::string said = Output();
  size_t prompts = 0;
  // Each search resumes one character past the last hit, so every occurrence is counted.
  for (size_t at = said.find(owner.prompt); at != std::string::npos; at = said.find(owner.prompt, at + 1)) ++prompts;
  EXPECT_EQ(prompts, 6u) << said;

  owner.release(shapes);
  EXPECT_TRUE(shapes.IsEmpty());
  for (const AcDbObjectId& id : kept) {
    EXPECT_FALSE(Highlighted(id));
    EXPECT_TRUE(Writable(id)) << "released shapes are closed";
  }
}

// Esc makes select return false but leaves the circle in the list, still to be released by the
// caller.
TEST_P(ClosedShapePicksTest, EscCancelsWithThePicksKept) {
  const Owner& owner = GetParam();
  const AcDbObjectId circle = AddCircle(0, 0, 5);
  for (const char* pick : {"5,0", "<esc>"}) driver->Push(pick);
  ShapeEntityList shapes;
  EXPECT_FALSE(owner.select(shapes));
  // Stops the test here on a wrong count, since GetHead needs a non-empty list.
  ASSERT_EQ(shapes.GetCount(), 1);
  EXPECT_EQ(shapes.GetHead()->objectId(), circle);
  owner.release(shapes);
  EXPECT_TRUE(Writable(circle));
}

// The row name becomes the test name's suffix, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Owners, ClosedShapePicksTest, ::testing::ValuesIn(kOwners),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CountersinkShapeTest, AcceptsNothing) { EXPECT_FALSE(CCmdCreateCountersinkEx::TestShape()); }

}  // namespace
