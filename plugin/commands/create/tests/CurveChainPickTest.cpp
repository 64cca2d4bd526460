// The plain curve-chain picking of the curve toolbox: one pick, then the curves joined end to
// end collected in chain order with their traversal flags; unsupported picks are refused.
#include <gtest/gtest.h>

#include <vector>

#include "plugin/curvetools/tests/PickJigFixture.h"
#include "plugin/curvetools/CurveHelper.h"

namespace {

// Gives the chain tests two parallel lists that the picker fills, and helpers that turn them into
// plain vectors for comparison. The entry at a given place in dirs belongs to the curve at the
// same place in ids.
class CurveChainPick : public PickJigFixture {
 protected:
  void TearDown() override {
    // The list holds pointers to bool, so it is emptied through this helper, before the base
    // fixture is taken down.
    CCurveHelper::DeleteBoolList(dirs);
    PickJigFixture::TearDown();
  }
  std::vector<AcDbObjectId> Ids() const {
    std::vector<AcDbObjectId> out;
    for (POSITION pos = ids.GetHeadPosition(); pos;) out.push_back(ids.GetNext(pos));
    return out;
  }
  std::vector<bool> Flags() const {
    std::vector<bool> out;
    // Copies the pointed-to values, so that tests compare flags and not addresses.
    for (POSITION pos = dirs.GetHeadPosition(); pos;) out.push_back(*dirs.GetNext(pos));
    return out;
  }
  bool Highlighted(const AcDbObjectId& id) {
    AcDbEntity* ent = nullptr;
    // An id that cannot be opened also yields false, so a false result alone does not prove that
    // the entity exists.
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) return false;
    const bool on = ent->kesIsHighlighted();
    ent->close();
    return on;
  }
  // Each curve, run by its flag, starts where the one before ends.
  void ExpectChained() {
    AcGePoint3d prevEnd;
    int i = 0;
    // Walked in step with ids, one flag per curve, so dirs must hold at least as many entries as
    // ids.
    POSITION f = dirs.GetHeadPosition();
    for (POSITION pos = ids.GetHeadPosition(); pos; ++i) {
      AcDbCurve* c = nullptr;
      // A failed assertion here leaves only this helper; the calling test goes on.
      ASSERT_TRUE(CCurveHelper::OpenCurve(ids.GetNext(pos), c));
      AcGePoint3d s, e;
      c->getStartPoint(s);
      c->getEndPoint(e);
      c->close();
      // A false flag means the curve is run from its end to its start. The line drawn (30,0) to
      // (20.0004,0) then starts at 20.0004, a gap of 0.0004 from a curve ending at (20,0), inside
      // the 0.0005 limit.
      if (!*dirs.GetNext(f)) std::swap(s, e);
      if (i > 0) {
        EXPECT_LT(prevEnd.distanceTo(s), 0.0005) << "gap before curve " << i;
      }
      prevEnd = e;
    }
  }
  CCurveHelper::IdList ids;
  CCurveHelper::BoolPtrList dirs;
};

TEST_F(CurveChainPick, MiddleOfThreeLinesCollectsAllInChainOrder) {
  AddLine(50, 50, 60, 60);                                // elsewhere
  const AcDbObjectId middle = AddLine(10, 0, 20, 0);
  const AcDbObjectId last = AddLine(30, 0, 20.0004, 0);   // drawn against the chain, end within the tolerance
  const AcDbObjectId first = AddLine(0, 0, 10, 0);
  // The pick lands on the middle line, so the chain has to grow from both of its ends.
  Script({"15,0"});
  ASSERT_TRUE(CCurveHelper::PickCurveChain_Default(ids, dirs));
  // Chain order differs from drawing order here: the line drawn last comes first.
  EXPECT_EQ(Ids(), (std::vector<AcDbObjectId>{first, middle, last}));
  EXPECT_EQ(Flags(), (std::vector<bool>{true, true, false}));
  ExpectChained();
  EXPECT_NE(Output().find("\n请选择所需要的图元:"), std::string::npos);
  // The curves found by the search stay highlighted.
  EXPECT_TRUE(Highlighted(first));
  EXPECT_TRUE(Highlighted(last));
  CCurveHelper::HighlightIdList(ids, false);
  EXPECT_FALSE(Highlighted(first));
  CCurveHelper::HighlightId(middle, true);
  EXPECT_TRUE(Highlighted(middle));
}

TEST_F(CurveChainPick, RectangleClosesInTheForwardSearch) {
  const AcDbObjectId tail = AddLine(-10, 0, 0, 0);  // touches the picked side's start only
  Rectangle();
  Script({"20,0"});
  ASSERT_TRUE(CCurveHelper::PickCurveChain_Default(ids, dirs));
  // The four sides alone make the chain; the tail would be a fifth curve.
  ASSERT_EQ(ids.GetCount(), 4);
  EXPECT_FALSE(CCurveHelper::IdInList(tail, ids));
  EXPECT_EQ(Flags(), (std::vector<bool>{true, true, true, true}));
  ExpectChained();
}

TEST_F(CurveChainPick, ClosedCurvesAreChainsByThemselves) {
  const AcDbObjectId circle = AddCircle(70, 70, 5);
  AcDbPolyline* pl = new AcDbPolyline();
  pl->addVertexAt(0, AcGePoint2d(0, 30));
  pl->addVertexAt(1, AcGePoint2d(10, 30));
  pl->addVertexAt(2, AcGePoint2d(10, 40));
  pl->setClosed(true);
  const AcDbObjectId poly = Add(pl);
  AddLine(10, 40, 20, 40);  // touches the polyline but is not followed
  // One pick for each of the two calls below: (75,70) lies on the circle of radius 5 round
  // (70,70), and (5,30) on the polyline's first side.
  Script({"75,70", "5,30"});
  ASSERT_TRUE(CCurveHelper::PickCurveChain_Default(ids, dirs));
  EXPECT_EQ(Ids(), std::vector<AcDbObjectId>{circle});
  // Both lists are emptied between the calls, so the second result is checked by itself.
  CCurveHelper::DeleteBoolList(dirs);
  ids.RemoveAll();
  ASSERT_TRUE(CCurveHelper::PickCurveChain_Default(ids, dirs));
  EXPECT_EQ(Ids(), std::vector<AcDbObjectId>{poly});
  EXPECT_EQ(Flags(), std::vector<bool>{true});
}

TEST_F(CurveChainPick, UnsupportedPickAsksAgain) {
  Add(new AcDbEllipse(AcGePoint3d(70, 70, 0), AcGeVector3d::kZAxis, AcGeVector3d(8, 0, 0), 0.5));
  const AcDbObjectId line = AddLine(0, 0, 10, 0);
  // The ellipse reaches 8 from its centre along x, so (78,70) is on it; the second point is on the
  // line.
  Script({"78,70", "5,0"});
  ASSERT_TRUE(CCurveHelper::PickCurveChain_Default(ids, dirs));
  EXPECT_EQ(Ids(), std::vector<AcDbObjectId>{line});
  const std::string out = Output();
  const size_t refused = out.find("\n不支持此类图元，请重新选择");
  ASSERT_NE(refused, std::string::npos);
  // Searching from the refusal onwards matters, since the first prompt would match otherwise.
  EXPECT_NE(out.find("\n请选择所需要的图元:", refused), std::string::npos);
}

TEST_F(CurveChainPick, EndingOrCancellingTheSelection) {
  AddLine(0, 0, 10, 0);
  struct Row {
    const char* input;
    const char* said;
  };
  // Both inputs make the pick return false with empty lists; only the message tells them apart.
  const Row rows[] = {{"", "\n*结束*"}, {"<esc>", "\n*取消*"}};
  for (const Row& row : rows) {
    Script({row.input});
    EXPECT_FALSE(CCurveHelper::PickCurveChain_Default(ids, dirs));
    EXPECT_TRUE(ids.IsEmpty());
    EXPECT_TRUE(dirs.IsEmpty());
    EXPECT_NE(Output().find(row.said), std::string::npos);
  }
  // Checked after both rows, so neither way out may leave a selection set open.
  EXPECT_EQ(kes::ed::OpenSelectionSetCount(), 0);
}

TEST_F(CurveChainPick, SupportedFirstCurvesAreTheFourPlainKinds) {
  AcGePoint3dArray fit;
  fit.append(AcGePoint3d(0, 0, 0));
  fit.append(AcGePoint3d(5, 5, 0));
  fit.append(AcGePoint3d(10, 0, 0));
  AcDbText* text = new AcDbText();
  struct Row {
    AcDbObjectId id;
    bool supported;
  };
  // The polyline has no vertices and still counts as supported, while a null id is simply refused.
  const Row rows[] = {
      {AddLine(0, 0, 1, 1), true},
      {Add(new AcDbArc(AcGePoint3d(0, 0, 0), 2, 0, 1)), true},
      {Add(new AcDbPolyline()), true},
      {AddCircle(5, 5, 1), true},
      {Add(new AcDbEllipse(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(3, 0, 0), 0.5)), false},
      {Add(new AcDbSpline(fit)), false},
      {Add(text), false},
      {AcDbObjectId(), false},
  };
  for (const Row& row : rows) EXPECT_EQ(CCurveHelper::IsSupportedCurve(row.id), row.supported);
}

}  // namespace
