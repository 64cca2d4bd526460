// Path edit helpers: elements from bulged segments, locating and cutting passes at a point,
// polyline edits and the directions of a pass chain at a point.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "plugin/path/PathEditHelper.h"
#include "plugin/geometry/tests/ContourTestUtil.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
typedef CPathEditHelper H;

// One polyline vertex: position and bulge. The bulge describes the segment that starts at this
// vertex, so on the last vertex of an open pass it shapes nothing.
struct V {
  double x, y, b;
};

// The caller owns the returned pass; the tests hand it to a Tracks list. Inserting at numVerts()
// appends, so the vertices keep the order of v. The label must fit m_szName with its terminator,
// because strcpy checks no length.
CAcDbTrack* NewTrack(const std::vector<V>& v, const char* label = "P") {
  CAcDbTrack* t = new CAcDbTrack();
  for (const V& p : v) t->m_oPolyline.addVertexAt(t->m_oPolyline.numVerts(), AcGePoint2d(p.x, p.y), p.b);
  std::strcpy(t->m_oParam.m_szName, label);
  return t;
}

// Owns a pass list.
struct Tracks {
  CTrackPtrList list;
  // Passes that a cut puts into the list are freed here as well, so a test must not delete a piece
  // that it finds in the list.
  ~Tracks() {
    while (!list.IsEmpty()) delete list.RemoveHead();
  }
  // Walks from the head at each call, so after a cut the same index can name another pass. i must
  // be below the list's count, as GetAt needs a valid position.
  CAcDbTrack* At(int i) {
    POSITION pos = list.GetHeadPosition();
    for (int k = 0; k < i; ++k) list.GetNext(pos);
    return list.GetAt(pos);
  }
};

// Returns a copy of the vertices, so a result taken before a later edit keeps the old values.
std::vector<V> Verts(AcDbPolyline* pl) {
  std::vector<V> v;
  for (unsigned i = 0; i < pl->numVerts(); ++i) {
    AcGePoint2d p;
    double b;
    pl->getPointAt(i, p);
    pl->getBulgeAt(i, b);
    v.push_back(V{p.x, p.y, b});
  }
  return v;
}

// Two passes: a straight one along y = 0 and one with a half circle on to (4, 0).
void TwoPasses(Tracks& t) {
  t.list.AddTail(NewTrack({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, "first"));
  // Bulge 1 is tan(180°/4): a half circle of radius 1 about (3, 0), run counter-clockwise through
  // (3, -1). It starts where the first pass ends, which gives the tests a joint at (2, 0).
  t.list.AddTail(NewTrack({{2, 0, 1.0}, {4, 0, 0}}, "second"));
}
}  // namespace

TEST(PathEditHelper, BulgedSegmentsBecomeArcsThroughTheirEnds) {
  // The bulge is the tangent of a quarter of the arc's angle: 0.3 gives about 67°, 1 gives 180°
  // and 2 about 254°. So arcs below, at and above a half circle are tried in both directions.
  const double bulges[] = {0.3, -0.3, 1.0, -1.0, 2.0, -2.0};
  for (double b : bulges) {
    const AcGePoint2d p(1, 2), q(3, 1);
    std::unique_ptr<CGeEnt2d> e(H::Trans_BulgeSegToEnt(p, q, b));
    ASSERT_EQ(e->m_nType, GE_KIND_ARC) << b;
    CGeArc2d* a = static_cast<CGeArc2d*>(e.get());
    EXPECT_EQ(a->m_nID, 1000);
    EXPECT_EQ(a->m_bDir, b > 0 ? 1 : 0);
    // The angles ascend for clockwise arcs too; the direction is held in m_bDir alone. That is why
    // the sweep below is a plain difference for both signs of the bulge.
    EXPECT_LT(a->m_dAngle1, a->m_dAngle2);
    EXPECT_NEAR(a->m_dAngle2 - a->m_dAngle1, 4 * std::atan(std::fabs(b)), 1e-9) << b;
    EXPECT_NEAR(offtest::Dist(offtest::StartPt(a), {p.x, p.y}), 0.0, 1e-9) << b;
    EXPECT_NEAR(offtest::Dist(offtest::EndPt(a), {q.x, q.y}), 0.0, 1e-9) << b;
  }
  std::unique_ptr<CGeEnt2d> l(H::Trans_BulgeSegToEnt(AcGePoint2d(0, 0), AcGePoint2d(3, 4), 1e-6));
  ASSERT_EQ(l->m_nType, GE_KIND_LINE);
  EXPECT_DOUBLE_EQ(l->GetLength(), 5.0);
  // Points 1e-6 apart count as one point: the length is exactly 0 and the direction falls back to
  // +x, although the tiny offset is along y.
  std::unique_ptr<CGeEnt2d> z(H::Create_LineByPts(AcGePoint2d(1, 1), AcGePoint2d(1, 1.000001)));
  EXPECT_EQ(z->GetLength(), 0.0);
  EXPECT_EQ(static_cast<CGeLine2d*>(z.get())->m_vecDir.x, 1.0);
  // The first and last segment take 0.001 as straight.
  std::unique_ptr<CGeEnt2d> s(H::Create_ArcByBulge(0.0008, AcGePoint2d(0, 0), AcGePoint2d(1, 0)));
  EXPECT_EQ(s->m_nType, GE_KIND_LINE);
}

TEST(PathEditHelper, CutAtTheEndsOfAPassCutsNothing) {
  Tracks t;
  TwoPasses(t);
  CAcDbTrack* out = nullptr;
  POSITION pos = nullptr;
  ASSERT_TRUE(H::Split_TrackListAtPt(out, pos, AcGePoint3d(0, 0, 0), false, false, &t.list));
  EXPECT_EQ(out, t.At(0));
  // True means that the point was found, not that a following pass exists. At the end of the last
  // pass both outputs are null, so a caller has to test them before use.
  ASSERT_TRUE(H::Split_TrackListAtPt(out, pos, AcGePoint3d(4, 0, 0), false, false, &t.list));
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(pos, nullptr);
  // The end of the first pass is the start of the second: reported as the next pass.
  ASSERT_TRUE(H::Split_TrackListAtPt(out, pos, AcGePoint3d(2, 0, 0), false, false, &t.list));
  EXPECT_EQ(out, t.At(1));
  EXPECT_EQ(t.list.GetCount(), 2);
  EXPECT_FALSE(H::Split_TrackListAtPt(out, pos, AcGePoint3d(9, 9, 0), false, false, &t.list));
}

TEST(PathEditHelper, CutAtAnInnerVertexSharesIt) {
  Tracks t;
  TwoPasses(t);
  // An arbitrary marker value, to show that the new pass takes over the parameters of the pass it
  // was cut from.
  t.At(0)->m_oParam.m_dwPulseWidth = 37;
  CAcDbTrack* out = nullptr;
  POSITION pos = nullptr;
  ASSERT_TRUE(H::Split_TrackListAtPtAll(out, pos, AcGePoint3d(1, 0, 0), &t.list));
  ASSERT_EQ(t.list.GetCount(), 3);
  EXPECT_EQ(out, t.At(1));
  EXPECT_EQ(t.list.GetAt(pos), out);
  // Three vertices become two and two: (0, 0), (1, 0) stay and (1, 0), (2, 0) move on. The vertex
  // at the cut is in both pieces, so the path has no gap.
  EXPECT_EQ(Verts(t.At(0)->GetPolyline()).size(), 2u);
  const std::vector<V> tail = Verts(out->GetPolyline());
  ASSERT_EQ(tail.size(), 2u);
  EXPECT_EQ(tail[0].x, 1.0);
  EXPECT_EQ(tail[1].x, 2.0);
  const DWORD pulse = out->m_oParam.m_dwPulseWidth;  // a packed record: copy before comparing
  EXPECT_EQ(pulse, 37u);
  EXPECT_STREQ(out->m_oParam.m_szName, "first");
  EXPECT_EQ(out->m_bClearAngleTrack, 0);
}

TEST(PathEditHelper, CutInsideAnArcSplitsItsBulge) {
  Tracks t;
  TwoPasses(t);
  // The middle of the half circle from (2, 0) to (4, 0), bulge 1 (counter-clockwise: below).
  CAcDbTrack* out = nullptr;
  POSITION pos = nullptr;
  ASSERT_TRUE(H::Split_TrackListAtPt(out, pos, AcGePoint3d(3, -1, 0), false, false, &t.list));
  ASSERT_EQ(t.list.GetCount(), 3);
  // The arc pass is second in the list, so its head stays at index 1 and the new piece follows at
  // index 2.
  const std::vector<V> head = Verts(t.At(1)->GetPolyline()), tail = Verts(out->GetPolyline());
  ASSERT_EQ(head.size(), 2u);
  ASSERT_EQ(tail.size(), 2u);
  // Two quarter circles: bulge tan(90°/4) each, same sign as the whole.
  EXPECT_NEAR(head[0].b, std::tan(kPi / 8), 1e-9);
  EXPECT_NEAR(tail[0].b, std::tan(kPi / 8), 1e-9);
  EXPECT_NEAR(head[1].x, 3.0, 1e-12);
  EXPECT_NEAR(head[1].y, -1.0, 1e-12);
  // Compared exactly, unlike the checks above: both pieces must hold the same x at the cut, not
  // merely a close one.
  EXPECT_EQ(tail[0].x, head[1].x);
}

TEST(PathEditHelper, SkippedPassesAreNotSearched) {
  Tracks t;
  TwoPasses(t);
  t.At(0)->m_bClearAngleTrack = 1;
  t.At(1)->m_bWireChangeTrack = 1;
  CAcDbTrack* out = nullptr;
  POSITION pos = nullptr;
  // The first flag skips passes marked m_bClearAngleTrack, the second those marked
  // m_bWireChangeTrack. Each point lies on the marked pass alone, so skipping that pass leaves
  // nothing to find.
  EXPECT_FALSE(H::Split_TrackListAtPt(out, pos, AcGePoint3d(1, 0, 0), true, false, &t.list));
  EXPECT_FALSE(H::Split_TrackListAtPt(out, pos, AcGePoint3d(3, -1, 0), false, true, &t.list));
  CAcDbTrack* cut = nullptr;
  EXPECT_FALSE(H::Pline_SplitTrackAtPt(cut, AcGePoint3d(1, 0, 0), true, false, t.At(0)));
  ASSERT_TRUE(H::Pline_SplitTrackAtPt(cut, AcGePoint3d(1, 0, 0), false, false, t.At(0)));
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(Verts(cut->GetPolyline()).size(), 2u);
  // This helper works on a single pass and has no list to put the new piece in, so the caller owns
  // it. The shortened original still belongs to t.
  delete cut;
}

TEST(PathEditHelper, SplitAtVertexNeverMatchesALastVertex) {
  Tracks t;
  TwoPasses(t);
  CAcDbTrack* out = nullptr;
  POSITION pos = nullptr;
  // (2, 0) ends the first pass and starts the second: found as the second's vertex 0, uncut.
  ASSERT_TRUE(H::Pline_SplitAtVertex(out, pos, AcGePoint3d(2, 0, 0), &t.list));
  EXPECT_EQ(out, t.At(1));
  EXPECT_EQ(t.list.GetCount(), 2);
  // (4, 0) is a last vertex too, but no pass starts there, so unlike (2, 0) it is not found.
  EXPECT_FALSE(H::Pline_SplitAtVertex(out, pos, AcGePoint3d(4, 0, 0), &t.list));
  ASSERT_TRUE(H::Pline_SplitAtVertex(out, pos, AcGePoint3d(1, 0, 0), &t.list));
  EXPECT_EQ(t.list.GetCount(), 3);
}

TEST(PathEditHelper, InsertVertexReportsThePassIndex) {
  Tracks t;
  TwoPasses(t);
  int index = -1;
  bool inserted = false;
  ASSERT_TRUE(H::InsertVertexInTrackList(AcGePoint3d(3, -1, 0), index, inserted, &t.list));
  EXPECT_EQ(index, 1);
  EXPECT_TRUE(inserted);
  EXPECT_EQ(t.At(1)->GetPolyline()->numVerts(), 3u);
  inserted = false;
  // (1, 0) is already a vertex of the first pass: the call succeeds and reports index 0, but adds
  // nothing. Success and insertion are therefore separate answers.
  ASSERT_TRUE(H::InsertVertexInTrackList(AcGePoint3d(1, 0, 0), index, inserted, &t.list));
  EXPECT_EQ(index, 0);
  EXPECT_FALSE(inserted);
}

TEST(PathEditHelper, LastSegmentOfAClosedPolylineIsTheClosingLine) {
  AcDbPolyline pl;
  pl.addVertexAt(0, AcGePoint2d(0, 0));
  pl.addVertexAt(1, AcGePoint2d(2, 0));
  // The bulge sits on the last vertex, where it would bend the closing segment. The expected line
  // from (2, 2) to (0, 0) shows that the helper leaves it out.
  pl.addVertexAt(2, AcGePoint2d(2, 2), 0.7);
  pl.setClosed(true);
  std::unique_ptr<CGeEnt2d> e(H::Trans_LastSegToEnt(&pl));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->m_nType, GE_KIND_LINE);
  EXPECT_NEAR(offtest::Dist(offtest::StartPt(e.get()), {2, 2}), 0.0, 1e-12);
  EXPECT_NEAR(offtest::Dist(offtest::EndPt(e.get()), {0, 0}), 0.0, 1e-12);
}

TEST(PathEditHelper, PolylineEditsRefuseIndicesOutOfRange) {
  AcDbPolyline pl, other;
  for (int i = 0; i < 3; ++i) pl.addVertexAt(i, AcGePoint2d(i, 0));
  // Index 2 is the last of three vertices and starts no segment of this open polyline, so the
  // insertion is refused. A tail copied from there would likewise have no segment.
  EXPECT_FALSE(H::Pline_InsertVertex(AcGePoint2d(9, 9), 2, &pl, 0, 0));
  EXPECT_FALSE(H::Pline_CopyTail(&pl, &other, 2));
  EXPECT_FALSE(H::Pline_RemoveVertices(&pl, 4, true));
  offtest::Contour c;
  c.list.AddTail(offtest::NewLine(0, 0, 1, 1, 1));
  // Returns no status, so the refusal of start index 3, one past the last vertex, shows only in
  // the unchanged vertex count.
  H::Pline_FromEntList(&c.list, 3, true, &pl);
  EXPECT_EQ(pl.numVerts(), 3u);
  EXPECT_EQ(other.numVerts(), 0u);
  // The flag picks the side to drop: false removes the vertices before the index, so (1, 0)
  // becomes the first; true removes those after it, so index 0 leaves a single vertex.
  ASSERT_TRUE(H::Pline_RemoveVertices(&pl, 1, false));
  EXPECT_EQ(Verts(&pl)[0].x, 1.0);
  ASSERT_TRUE(H::Pline_RemoveVertices(&pl, 0, true));
  EXPECT_EQ(pl.numVerts(), 1u);
}

TEST(PathEditHelper, ElementsGoBackIntoAPolylineWithTheirBulges) {
  AcDbPolyline pl;
  pl.addVertexAt(0, AcGePoint2d(0, 0));
  pl.addVertexAt(1, AcGePoint2d(1, 0), 0.2);
  pl.addVertexAt(2, AcGePoint2d(5, 0));
  // A chain from (1, 0): a line to (2, 0) and an arc of bulge 0.5 to (3, 0).
  AcDbPolyline chain;
  chain.addVertexAt(0, AcGePoint2d(1, 0));
  chain.addVertexAt(1, AcGePoint2d(2, 0));
  chain.addVertexAt(2, AcGePoint2d(3, 0));
  chain.setBulgeAt(1, 0.5);
  offtest::Contour c;
  H::Trans_PlineToEntList(&chain, &c.list);
  ASSERT_EQ(c.Count(), 2);
  // The chain starts on vertex 1, so that vertex is reused and two are added. It takes the bulge 0
  // of the chain's line, while its old bulge 0.2 moves to (3, 0), which now starts the segment to
  // (5, 0).
  H::Pline_FromEntList(&c.list, 1, true, &pl);
  const std::vector<V> v = Verts(&pl);
  ASSERT_EQ(v.size(), 5u);
  const double xs[5] = {0, 1, 2, 3, 5}, bs[5] = {0, 0, 0.5, 0.2, 0};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(v[i].x, xs[i], 1e-9) << i;
    EXPECT_NEAR(v[i].b, bs[i], 1e-9) << i;
  }
  // Backwards the arc's bulge changes sign.
  AcDbPolyline back;
  back.addVertexAt(0, AcGePoint2d(3, 0));
  back.addVertexAt(1, AcGePoint2d(9, 0));
  // With false the chain is followed from its end: first the arc from (3, 0) to (2, 0), then the
  // line to (1, 0).
  H::Pline_FromEntList(&c.list, 0, false, &back);
  const std::vector<V> w = Verts(&back);
  ASSERT_EQ(w.size(), 5u);
  EXPECT_NEAR(w[0].x, 3.0, 1e-12);
  EXPECT_NEAR(w[0].b, -0.5, 1e-9);
  EXPECT_NEAR(w[2].x, 1.0, 1e-12);
}

TEST(PathEditHelper, DirectionsOfThePassChainAtAPoint) {
  Tracks t;
  TwoPasses(t);
  AcGeVector3d in, out;
  // At the very start there is no pass before.
  EXPECT_FALSE(H::Calc_TrackTangentsAtPt(in, out, AcGePoint3d(0, 0, 0), false, false, &t.list));
  // A failed call still leaves (1, 1, 1) in both vectors, so callers must go by the return value
  // and not by the vectors.
  EXPECT_EQ(in, AcGeVector3d(1, 1, 1));
  EXPECT_EQ(out, AcGeVector3d(1, 1, 1));
  // At the joint: along +x in, and down into the counter-clockwise half circle out.
  ASSERT_TRUE(H::Calc_TrackTangentsAtPt(in, out, AcGePoint3d(2, 0, 0), false, false, &t.list));
  EXPECT_NEAR(in.x, 1.0, 1e-9);
  EXPECT_NEAR(in.y, 0.0, 1e-9);
  // Seen from the centre (3, 0), the joint lies towards -x; a quarter turn counter-clockwise from
  // there gives the tangent (0, -1).
  EXPECT_NEAR(out.x, 0.0, 1e-9);
  EXPECT_NEAR(out.y, -1.0, 1e-9);
  // x and y alone form the unit direction. With z at 1 the whole vector is longer than 1, so it
  // must not be used as a 3D unit vector.
  EXPECT_EQ(out.z, 1.0);
  // Inside the arc both are its tangent there.
  ASSERT_TRUE(H::Calc_TrackTangentsAtPt(in, out, AcGePoint3d(3, -1, 0), false, false, &t.list));
  EXPECT_NEAR(in.x, 1.0, 1e-9);
  EXPECT_NEAR(in.y, 0.0, 1e-9);
  EXPECT_EQ(in.x, out.x);
}

TEST(PathEditHelper, PointOnANodeSegment) {
  const AcGePoint3d a(0, 0, 0), b(2, 0, 0);
  // The result tells where the point lies: 1 at the first node, 3 at the second, 2 between them, 0
  // off the segment. A point 0.00005 away still counts as at the node, while 0.1 is too far.
  EXPECT_EQ(H::PtOnNodeSegment(AcGePoint3d(0, 0.00005, 0), a, b), 1);
  EXPECT_EQ(H::PtOnNodeSegment(AcGePoint3d(2, 0, 0), a, b), 3);
  EXPECT_EQ(H::PtOnNodeSegment(AcGePoint3d(0.5, 0, 0), a, b), 2);
  EXPECT_EQ(H::PtOnNodeSegment(AcGePoint3d(0.5, 0.1, 0), a, b), 0);
  // The differing z values are ignored here, leaving the 3-4-5 triangle.
  EXPECT_DOUBLE_EQ(H::GetDist2d(AcGePoint3d(0, 0, 5), AcGePoint3d(3, 4, 0)), 5.0);
  EXPECT_DOUBLE_EQ(H::GetDist3d(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 2)), 3.0);
}

TEST(PathEditHelper, CutPassesKeepTheirElementIdsAndPassNumber) {
  // A pass along y = 0 from x = 0 to 6, one id per vertex; segment k answers with id k (as the
  // task writers read it). Each cut leaves every piece of a segment with the segment's id.
  struct Case {
    double x;        // where the pass is cut
    int headVerts;   // vertices the pass keeps
  } cases[] = {{2, 2}, {3, 3}, {5, 4}};
  for (const Case& c : cases) {
    Tracks t;
    t.list.AddTail(NewTrack({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {6, 0, 0}}, "p"));
    CAcDbTrack* whole = t.At(0);
    for (int id : {100, 101, 102, 103}) whole->m_arrEntId.Add(id);
    whole->m_nTrackNo = 10003;
    CAcDbTrack* out = nullptr;
    POSITION pos = nullptr;
    ASSERT_TRUE(H::Split_TrackListAtPtAll(out, pos, AcGePoint3d(c.x, 0, 0), &t.list)) << c.x;
    ASSERT_EQ(t.list.GetCount(), 2) << c.x;
    EXPECT_EQ(out->m_nTrackNo, 10003) << c.x;
    for (CAcDbTrack* piece : {t.At(0), t.At(1)}) {
      const std::vector<V> v = Verts(piece->GetPolyline());
      // Ids stay one per vertex, including the last one, which starts no segment. An array of
      // another length would shift or lose the lookup by segment index.
      ASSERT_EQ(piece->m_arrEntId.GetSize(), static_cast<int>(v.size())) << c.x;
      for (size_t k = 0; k + 1 < v.size(); ++k) {
        // The midpoint of a piece lies strictly inside its original segment, so truncation gives
        // that segment's index. Cut at 3, the pieces 2 to 3 and 3 to 4 give 1.25 and 1.75, both
        // index 1 and id 101.
        const int segmentOfWhole = static_cast<int>((v[k].x + v[k + 1].x) / 2 / 2);  // 2 mm a segment
        EXPECT_EQ(piece->m_arrEntId[static_cast<int>(k)], 100 + segmentOfWhole) << c.x << " segment " << k;
      }
    }
    EXPECT_EQ(static_cast<int>(Verts(t.At(0)->GetPolyline()).size()), c.headVerts) << c.x;
  }
}
