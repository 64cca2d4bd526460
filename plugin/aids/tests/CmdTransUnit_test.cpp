// Unit conversion: the selection scales about the world origin in all three axes, and back.
#include <cmath>

#include "platform/cad/AcDbArcCircle.h"
#include "platform/cad/AcDbLine.h"
#include "plugin/aids/CmdTransUnit.h"
#include "plugin/aids/tests/AidsTestEnv.h"

namespace {

// Checks the unit conversion command by running it over everything in the drawing and reading the
// geometry back. A test adds entities, Run feeds the selection answers and executes the command
// with a factor, and ExpectPoint compares the reopened entities within 1e-9. Both directions run
// on the same entities, so the second pass starts from the first one's result. The last test needs
// no drawing and checks the matrix helper alone.
class TransUnitTest : public aids_test::AidsTest {
 protected:
  // One end of a line: its start, or its end.
  AcGePoint3d EndOf(AcDbObjectId id, bool end) {
    AcDbLine* l = nullptr;
    EXPECT_EQ(acdbOpenObject(l, id, AcDb::kForRead), Acad::eOk);
    AcGePoint3d p = end ? l->endPoint() : l->startPoint();
    l->close();
    return p;
  }
  AcGePoint3d Start(AcDbObjectId id) { return EndOf(id, false); }
  AcGePoint3d End(AcDbObjectId id) { return EndOf(id, true); }
  void Run(double factor) {
    // ALL takes the whole drawing and the empty answer ends the selection.
    Script({"ALL", ""});
    CCmdTransUnit cmd(factor);
    cmd.RunCommand();
  }
};

void ExpectPoint(const AcGePoint3d& p, double x, double y, double z) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
  EXPECT_NEAR(p.z, z, 1e-9);
}

TEST_F(TransUnitTest, ScalesAboutTheOriginAndBack) {
  AcDbObjectId line = AddLine(0, 0, 25.4, 0);
  AcDbObjectId circle = AddCircle(254, 0, 2.54);
  // The ends differ in y and z, so a scale that skipped an axis shows: 2.54 / 25.4 = 0.1 and 254 /
  // 25.4 = 10 in z.
  AcDbObjectId raised = Add(new AcDbLine(AcGePoint3d(0, 25.4, 2.54), AcGePoint3d(0, 0, 254)));

  Run(kMMToInch);
  ExpectPoint(Start(line), 0, 0, 0);
  ExpectPoint(End(line), 1, 0, 0);
  ExpectPoint(Start(raised), 0, 1, 0.1);
  ExpectPoint(End(raised), 0, 0, 10);
  AcDbCircle* c = nullptr;
  ASSERT_EQ(acdbOpenObject(c, circle, AcDb::kForRead), Acad::eOk);
  ExpectPoint(c->center(), 10, 0, 0);
  EXPECT_NEAR(c->radius(), 0.1, 1e-9);
  // Closed before the next Run, since an entity still open for read cannot be opened for write.
  c->close();

  Run(kInchToMM);
  ExpectPoint(End(line), 25.4, 0, 0);
  ExpectPoint(End(raised), 0, 0, 254);
  // The line keeps its length relation to the circle: distances scale by one factor.
  ASSERT_EQ(acdbOpenObject(c, circle, AcDb::kForRead), Acad::eOk);
  EXPECT_NEAR(c->center().distanceTo(End(line)), 254 - 25.4, 1e-9);
  EXPECT_NEAR(c->radius(), 2.54, 1e-9);
  c->close();
}

TEST_F(TransUnitTest, ACancelledSelectionScalesNothing) {
  AcDbObjectId line = AddLine(0, 0, 25.4, 0);
  Script({"<esc>"});
  CCmdTransUnit cmd(kMMToInch);
  cmd.RunCommand();
  ExpectPoint(End(line), 25.4, 0, 0);
}

TEST(TransUnitMatrix, IdentityIsFilledWhole) {
  ads_matrix m;
  // Prefilled with 7 so that an entry MakeIdentity leaves unwritten fails, whether 0 or 1 is
  // expected there.
  for (auto& row : m)
    for (double& v : row) v = 7;
  CCmdTransUnit::MakeIdentity(m);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(m[r][c], r == c ? 1.0 : 0.0);
}

}  // namespace
