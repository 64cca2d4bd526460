// The chaining search of the picking jig: the curves ending at a point, as the whole drawing
// gives them (drawing order, ends within the tolerance, closed and short curves left out), the
// short-curve message once per short curve of the drawing, a fresh look at the drawing for each
// entry point, and a long outline chained round with every line in turn.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "plugin/curvetools/PickJigContour.h"
#include "plugin/curvetools/tests/PickJigFixture.h"

namespace {

using ChainSearch = PickJigFixture;

// The candidates as (drawing curve, traversed from its start).
std::vector<std::pair<AcDbObjectId, bool>> Candidates(const CCurveSearch& jig) {
  std::vector<std::pair<AcDbObjectId, bool>> out;
  for (int i = 0; i < jig.CandidateCount(); ++i) out.emplace_back(jig.CandidateAt(i)->ownerId(), jig.CandidateDirAt(i));
  return out;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

TEST_F(ChainSearch, CurvesEndingAtThePointComeInDrawingOrder) {
  const AcGePoint3d j(30, 30, 0);
  // Drawn in this order, with curves elsewhere between them.
  const AcDbObjectId intoJ = AddLine(20, 30, 30, 30);            // ends at the point
  AddLine(0, 0, 10, 0);
  const AcDbObjectId inside = AddLine(30.0049, 30, 40, 40);     // starts just inside the tolerance
  AddLine(30.0051, 30, 40, 20);                                  // starts just outside it
  AddCircle(30, 35, 5);                                          // closed through the point: no candidate
  AddLine(30, 30, 30.0005, 30);                                  // too short to follow
  const AcDbObjectId arc = Add(new AcDbArc(AcGePoint3d(30, 20, 0), 10, M_PI / 2, M_PI));  // starts there
  AddLine(50, 50, 60, 60);
  const AcDbObjectId both = AddLine(30, 29.998, 30, 30.001);     // both ends near: from the nearer one
  const AcDbObjectId below = AddLine(30, 10, 30, 29.9951);       // ends just inside, below
  CCurveSearch jig(nullptr, PickOptions::ForCommand());
  jig.SearchCandidatesAtPt(j);
  const std::vector<std::pair<AcDbObjectId, bool>> expected = {
      {intoJ, false}, {inside, true}, {arc, true}, {both, false}, {below, false}};
  EXPECT_EQ(expected, Candidates(jig));
  // Each candidate is a copy of its drawing curve.
  for (int i = 0; i < jig.CandidateCount(); ++i) {
    AcGePoint3d s, e, ds, de;
    AcDbCurve* drawn = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(drawn, jig.CandidateAt(i)->ownerId(), AcDb::kForRead));
    drawn->getStartPoint(ds);
    drawn->getEndPoint(de);
    drawn->close();
    jig.CandidateAt(i)->getStartPoint(s);
    jig.CandidateAt(i)->getEndPoint(e);
    EXPECT_EQ(ds, s);
    EXPECT_EQ(de, e);
  }
  // Nowhere near any end: nothing.
  jig.SearchCandidatesAtPt(AcGePoint3d(5, 0.001, 0));
  EXPECT_EQ(0, jig.CandidateCount());
}

TEST_F(ChainSearch, EachSearchSaysTheShortCurveMessageOncePerShortCurve) {
  Rectangle();
  AddLine(70, 70, 70.0004, 70);  // short curves far from the contour
  AddLine(80, 80, 80, 80.0009);
  CCurveSearch jig(nullptr, PickOptions::ForCommand());
  const std::string message = "曲线长度小于0.5个微米 将忽略该段曲线!\n";
  jig.SearchCandidatesAtPt(AcGePoint3d(40, 0, 0));
  EXPECT_EQ(2u, Count(Output(), message));
  jig.SearchCandidatesAtPt(AcGePoint3d(40, 20, 0));
  EXPECT_EQ(4u, Count(Output(), message));
  // The stand-alone picker says nothing.
  CCurveSearch picker;
  picker.SearchCandidatesAtPt(AcGePoint3d(40, 0, 0));
  EXPECT_EQ(4u, Count(Output(), message));
  EXPECT_EQ(2, picker.CandidateCount());
}

TEST_F(ChainSearch, AFreshEntryPointLooksAtTheDrawingAgain) {
  AddLine(0, 0, 10, 0);
  CCurveSearch jig(nullptr, PickOptions::ForCommand());
  jig.m_ptCutIn = AcGePoint3d(5, 0, 0);
  ASSERT_EQ(2, jig.SearchCandidatesAtCutIn());
  jig.SearchCandidatesAtPt(AcGePoint3d(10, 0, 0));
  EXPECT_EQ(1, jig.CandidateCount());
  // A curve drawn before the next entry point is found from then on.
  const AcDbObjectId added = AddLine(10, 0, 10, 10);
  ASSERT_EQ(2, jig.SearchCandidatesAtCutIn());
  jig.SearchCandidatesAtPt(AcGePoint3d(10, 0, 0));
  ASSERT_EQ(2, jig.CandidateCount());
  EXPECT_EQ(added, jig.CandidateAt(1)->ownerId());
}

TEST_F(ChainSearch, ALongOutlineIsChainedRoundLineByLine) {
  // A polygon of 2 000 lines drawn in a shuffled order: the chain takes each line once, in turn
  // round the outline, and closes at the entry point on the middle of line 0.
  const int n = 2000;
  const double r = 100.0;
  auto vertex = [&](int i) {
    const double t = 2 * M_PI * (i % n) / n;
    return AcGePoint3d(50 + r * std::cos(t), 50 + r * std::sin(t), 0);
  };
  std::vector<AcDbObjectId> ids(n);
  for (int k = 0; k < n; ++k) {
    const int i = (k * 7) % n;  // 7 and 2 000 share no factor: every line once
    ids[i] = AddLine(vertex(i).x, vertex(i).y, vertex(i + 1).x, vertex(i + 1).y);
  }
  const AcGePoint3d a = vertex(0), b = vertex(1);
  const AcGePoint3d mid((a.x + b.x) / 2, (a.y + b.y) / 2, 0);
  char entry[64], toward[64];
  std::snprintf(entry, sizeof entry, "%.17g,%.17g", mid.x, mid.y);
  std::snprintf(toward, sizeof toward, "%.17g,%.17g", b.x, b.y);
  Script({"200,50", entry, toward});
  CCurveSearch jig(nullptr, PickOptions::ForCommand());
  bool closed = false;
  ASSERT_TRUE(jig.PickChain(closed));
  EXPECT_TRUE(closed);
  ASSERT_EQ(n + 1, jig.Path()->GetCurveCount());
  EXPECT_NEAR(2 * n * r * std::sin(M_PI / n), ExpectConnected(*jig.Path()), 1e-6);
  int k = 0;
  for (POSITION pos = jig.Path()->m_listCurve.GetHeadPosition(); pos; ++k)
    EXPECT_EQ(ids[k % n], jig.Path()->m_listCurve.GetNext(pos)->ownerId()) << k;
  const auto chain = Chain(*jig.Path());
  EXPECT_LT(chain.back().second.distanceTo(mid), 1e-9);
}

}  // namespace
