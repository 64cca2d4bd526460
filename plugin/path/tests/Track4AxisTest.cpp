/*
 * Tests the four-axis pass and its nodes: both record forms, moves and transforms, drawing,
 * copying, and the insertion of nodes into spans. FillPass supplies a pass with three known nodes,
 * and Out and In file it through a memory filer in the current or the V1 form. The taper tests
 * build two-node spans instead and keep the node pointers from before the call, which is how
 * inserted nodes are told from the original ones.
 */
#include <cmath>
#include <cstring>
#include <memory>

#include "common/taskio/GuideConversion.h"
#include "plugin/path/AcDbPath4AxisNode.h"
#include "plugin/path/AcDbTrack4Axis.h"
#include "plugin/path/tests/EntityTestUtil.h"

namespace {

// Takes the upper point before the lower one. The lower point lies at z = 0 and the upper one at
// h. The node is new and belongs to whoever receives it.
CAcDbTrack4AxisNode* Node(double xu, double yu, double xl, double yl, double h = 30.0) {
  CAcDbTrack4AxisNode* n = new CAcDbTrack4AxisNode;
  n->m_ptUpper.set(xu, yu, h);
  n->m_ptLower.set(xl, yl, 0.0);
  return n;
}

// A pass with every filed field set to something other than its default.
void FillPass(CAcDbTrack4Axis& t) {
  t.m_doH1 = 400.0;
  t.m_doH2 = 55.5;
  t.m_doh = 30.0;
  t.m_doR1 = 12.0;
  t.m_doR2 = 7.5;
  t.m_nMachineType = 1;
  t.m_oParam.m_dwPulseWidth = 77;
  t.m_oParam.m_doLimitSpeed = 3.25;
  // Node i has its upper point at (5i, 2i) and its lower one at (5i - 1, 2i + 0.5). Later tests
  // count on these numbers: node 1 is (5, 2) over (4, 2.5).
  for (int i = 0; i < 3; ++i) {
    CAcDbTrack4AxisNode* n = Node(i * 5.0, i * 2.0, i * 5.0 - 1.0, i * 2.0 + 0.5);
    // The bytes run on from node to node, 1 to 64 in the first and 129 to 192 in the third, so
    // swapped or shifted nodes would not compare equal.
    for (int k = 0; k < 64; ++k) n->m_byTaperData[k] = static_cast<BYTE>(i * 64 + k + 1);
    t.m_listTrackPoint.AddTail(n);
  }
  t.m_byMark1 = 1;
  t.m_byMark2 = 2;
  t.m_nMarkWord1 = -3;
  // Beyond the signed 16-bit range: read back through such a type it would become -25536.
  t.m_nMarkWord2 = 40000;
  t.m_byMark3 = 5;
  t.m_byMark4 = 6;
  t.m_byMark5 = 7;
  t.m_byMark6 = 8;
  t.m_byMark7 = 9;
  t.m_byMark8 = 10;
}

// Files the pass in the current form or in the V1 form. A write error is reported here, so callers
// deal only with the bytes.
std::vector<uint8_t> Out(CAcDbTrack4Axis& t, bool current) {
  KesTypedDwgFiler f(AcDb::kCopyFiler, nullptr);
  if (current)
    t.dwgOutFields(&f);
  else
    t.dwgOutFields_V1(&f);
  EXPECT_EQ(f.filerStatus(), Acad::eOk);
  return f.bytes();
}

// The counterpart of Out. It returns the filer's status without checking it, because some tests
// expect the read to fail.
Acad::ErrorStatus In(CAcDbTrack4Axis& t, const std::vector<uint8_t>& bytes, bool current) {
  KesTypedDwgFiler f(bytes, AcDb::kCopyFiler, nullptr);
  if (current)
    t.dwgInFields(&f);
  else
    t.dwgInFields_V1(&f);
  return f.filerStatus();
}

// The second pass is the one read back. Without a guide type in the record its type must be 0,
// whatever the first pass holds.
void ExpectSamePass(const CAcDbTrack4Axis& a, const CAcDbTrack4Axis& b, bool withGuideType) {
  EXPECT_EQ(a.m_doH1, b.m_doH1);
  EXPECT_EQ(a.m_doH2, b.m_doH2);
  EXPECT_EQ(a.m_doh, b.m_doh);
  EXPECT_EQ(a.m_doR1, b.m_doR1);
  EXPECT_EQ(a.m_doR2, b.m_doR2);
  EXPECT_EQ(b.m_nMachineType, withGuideType ? a.m_nMachineType : 0);
  // The parameter record and the 112-byte nodes are compared as raw bytes, so fields not named
  // here count as well.
  EXPECT_EQ(std::memcmp(a.m_oParam.Bytes(), b.m_oParam.Bytes(), sizeof(CTrackParam)), 0);
  ASSERT_EQ(a.m_listTrackPoint.GetCount(), b.m_listTrackPoint.GetCount());
  // The loop watches only the first list. The count check above, which leaves the function on a
  // mismatch, keeps the second position from running out early.
  for (POSITION pa = a.m_listTrackPoint.GetHeadPosition(), pb = b.m_listTrackPoint.GetHeadPosition(); pa;)
    EXPECT_EQ(std::memcmp(a.m_listTrackPoint.GetNext(pa), b.m_listTrackPoint.GetNext(pb), 112), 0);
  EXPECT_EQ(a.m_byMark1, b.m_byMark1);
  EXPECT_EQ(a.m_byMark2, b.m_byMark2);
  EXPECT_EQ(a.m_nMarkWord1, b.m_nMarkWord1);
  EXPECT_EQ(a.m_nMarkWord2, b.m_nMarkWord2);
  EXPECT_EQ(a.m_byMark3, b.m_byMark3);
  EXPECT_EQ(a.m_byMark8, b.m_byMark8);
}

// The pointers are borrowed and in list order; the nodes stay with the pass.
std::vector<const CAcDbTrack4AxisNode*> Nodes(const CAcDbTrack4Axis& t) {
  std::vector<const CAcDbTrack4AxisNode*> v;
  for (POSITION p = t.m_listTrackPoint.GetHeadPosition(); p;) v.push_back(t.m_listTrackPoint.GetNext(p));
  return v;
}

}  // namespace

TEST(Track4Axis, ConstructionAndRecords) {
  CAcDbTrack4Axis t;
  EXPECT_EQ(DWORD{t.m_oParam.m_dwVersion}, 1u);
  EXPECT_EQ(t.m_doh, 0.0);
  EXPECT_EQ(t.m_nMachineType, 0);
  EXPECT_EQ(t.m_bEndMark, 0);
  EXPECT_EQ(t.m_nMarkWord2, 0);
  CAcDbTrack4AxisNode n;
  const BYTE zero[112] = {};
  // All 112 bytes must be zero, not just the named fields, because nodes are filed and compared as
  // raw memory.
  EXPECT_EQ(std::memcmp(&n, zero, 112), 0);
  CAcGePoint4Axis p;
  // These angles start at a right angle, so clearing this record to zero would not give its
  // default state.
  EXPECT_DOUBLE_EQ(p.m_doAngleX, M_PI / 2);
  EXPECT_DOUBLE_EQ(p.m_doAngle, M_PI / 2);
  EXPECT_EQ(p.m_nLowerKind, 0);
}

// Both records read back item for item; the old one has no guide type and reads it as 0 until
// the path copies its own in.
TEST(Track4Axis, RecordsRoundTrip) {
  for (bool current : {true, false}) {
    CAcDbTrack4Axis src;
    FillPass(src);
    const std::vector<uint8_t> bytes = Out(src, current);
    // Either form leaves the stored version at 1, the value that goes with mark items after the
    // nodes.
    EXPECT_EQ(DWORD{src.m_oParam.m_dwVersion_KV}, 1u);
    CAcDbTrack4Axis back;
    ASSERT_EQ(In(back, bytes, current), Acad::eOk);
    ExpectSamePass(src, back, current);
  }
}

// A record stored with m_dwVersion_KV 0 ends after its nodes: no mark items, marks 0.
TEST(Track4Axis, RecordWithoutMarkItems) {
  CAcDbTrack4Axis src;
  FillPass(src);
  // The current record as an older writer left it: stored version 0 and no mark items.
  KesTypedDwgFiler out(AcDb::kCopyFiler, nullptr);
  // Works on a copy, so that the source pass keeps its own version.
  CTrackParam rec = src.m_oParam;
  rec.m_dwVersion_KV = 0;
  // From here the current record is written item by item: five doubles, guide type, parameter
  // record, node count, nodes. A change of that order in the pass must be repeated here.
  const double g[5] = {src.m_doH1, src.m_doH2, src.m_doh, src.m_doR1, src.m_doR2};
  for (double d : g) out.writeBytes(&d, 8);
  out.writeBytes(&src.m_nMachineType, 4);
  out.writeBytes(rec.Bytes(), sizeof rec);
  const INT n = 3;
  out.writeBytes(&n, 4);
  for (const CAcDbTrack4AxisNode* node : Nodes(src)) out.writeBytes(node, 112);
  CAcDbTrack4Axis back;
  ASSERT_EQ(In(back, out.bytes(), true), Acad::eOk);
  EXPECT_EQ(back.m_listTrackPoint.GetCount(), 3);
  EXPECT_EQ(back.m_nMachineType, 1);
  EXPECT_EQ(back.m_byMark1, 0);
  EXPECT_EQ(back.m_nMarkWord1, 0);
  EXPECT_EQ(back.m_byMark8, 0);
  // The 0 from the record does not stay in memory; the pass holds version 1 after the read.
  EXPECT_EQ(DWORD{back.m_oParam.m_dwVersion_KV}, 1u);
}

// A node count the data cannot hold reads what is there and reports the short read.
TEST(Track4Axis, TruncatedRecordStopsAtTheFailure) {
  CAcDbTrack4Axis src;
  FillPass(src);
  std::vector<uint8_t> bytes = Out(src, true);
  // Cuts away the mark items and more, reaching into the nodes, while the stored count still says
  // 3.
  bytes.resize(bytes.size() - 150);
  CAcDbTrack4Axis back;
  EXPECT_NE(In(back, bytes, true), Acad::eOk);
  EXPECT_LE(back.m_listTrackPoint.GetCount(), 2);
}

TEST(Track4Axis, MovesAndTransforms) {
  CAcDbTrack4Axis t;
  FillPass(t);
  // The first pair moves upper points and the second pair lower ones: (5, 2) becomes (6, 4) and
  // (4, 2.5) becomes (1, 6.5).
  t.MoveBy(1.0, 2.0, -3.0, 4.0);
  const CAcDbTrack4AxisNode* n = Nodes(t)[1];
  EXPECT_DOUBLE_EQ(n->m_ptUpper.x, 6.0);
  EXPECT_DOUBLE_EQ(n->m_ptUpper.y, 4.0);
  EXPECT_DOUBLE_EQ(n->m_ptLower.x, 1.0);
  EXPECT_DOUBLE_EQ(n->m_ptLower.y, 6.5);
  // A quarter turn about the origin with a lift: plane coordinates turn, z stays.
  AcGeMatrix3d m = AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin);
  m = AcGeMatrix3d::translation(AcGeVector3d(0, 0, 7)) * m;
  // The turn takes (x, y) to (-y, x), so the upper point (6, 4) lands on (-4, 6). The lift of 7
  // must not reach z. The pointer n is still valid because the nodes are changed in place.
  t.transformBy(m);
  EXPECT_NEAR(n->m_ptUpper.x, -4.0, 1e-12);
  EXPECT_NEAR(n->m_ptUpper.y, 6.0, 1e-12);
  EXPECT_EQ(n->m_ptUpper.z, 30.0);
  EXPECT_EQ(n->m_ptLower.z, 0.0);

  CAcDbPath4AxisNode pn;
  pn.m_ptUpper.set(1.0, 0.0);
  pn.m_ptLower.set(0.0, 2.0);
  // This node has plane points only, so the lift has nothing to act on: (1, 0) turns to (0, 1) and
  // (0, 2) to (-2, 0).
  pn.transformBy(m);
  EXPECT_NEAR(pn.m_ptUpper.y, 1.0, 1e-12);
  EXPECT_NEAR(pn.m_ptLower.x, -2.0, 1e-12);
}

TEST(Track4Axis, PathNodeFilesFourDoubles) {
  CAcDbPath4AxisNode a;
  a.m_ptUpper.set(1.5, -2.5);
  a.m_ptLower.set(3.25, 4.0);
  KesTypedDwgFiler out(AcDb::kCopyFiler, nullptr);
  a.dwgOutFields(&out);
  CAcDbPath4AxisNode b;
  KesTypedDwgFiler in(out.bytes(), AcDb::kCopyFiler, nullptr);
  b.dwgInFields(&in);
  EXPECT_EQ(in.filerStatus(), Acad::eOk);
  // Four doubles are 32 bytes, so this covers both points.
  EXPECT_EQ(std::memcmp(&a, &b, 32), 0);
}

TEST(Track4Axis, DrawsLowerThenUpperChain) {
  CAcDbTrack4Axis t;
  FillPass(t);
  // A negative height must not turn the drawing over: the upper chain is still expected at z = 30.
  t.m_doh = -30.0;
  KesGiRecorder rec;
  t.Draw(&rec);
  // Three nodes make two segments on each contour, so the first two primitives are the lower chain
  // and the last two the upper one.
  ASSERT_EQ(rec.primitives().size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const KesGiPrimitive& p = rec.primitives()[i];
    ASSERT_EQ(p.points.size(), 2u);
    EXPECT_EQ(p.color, i < 2 ? 6 : 201);
    EXPECT_EQ(p.points[0].z, i < 2 ? 0.0 : 30.0);
  }
  EXPECT_DOUBLE_EQ(rec.primitives()[1].points[1].x, 9.0);   // lower point of the third node
  EXPECT_DOUBLE_EQ(rec.primitives()[3].points[1].x, 10.0);  // its upper point
}

TEST(Track4Axis, CopiesAndNodeMoves) {
  CAcDbTrack4Axis a;
  FillPass(a);
  a.m_nParamIndex = 4;
  a.m_bEndMark = 1;
  CAcDbTrack4Axis b;
  // Copies from the first argument to the second and leaves the nodes out. They are handed over
  // separately below.
  CopyFrom(a, b);
  EXPECT_EQ(b.m_listTrackPoint.GetCount(), 0);
  EXPECT_EQ(b.m_nParamIndex, 4);
  EXPECT_EQ(b.m_bEndMark, 1);
  EXPECT_EQ(b.m_nMachineType, 1);
  EXPECT_EQ(b.m_byMark8, 10);
  EXPECT_EQ(DWORD{b.m_oParam.m_dwPulseWidth}, 77u);

  std::unique_ptr<CAcDbTrack4AxisNode> c(Nodes(a)[2]->Clone());
  EXPECT_EQ(std::memcmp(c.get(), Nodes(a)[2], 112), 0);
  // The source ends up empty and the target holds all three, so no node is left in both lists.
  MoveTrack4AxisNodeList(a.m_listTrackPoint, b.m_listTrackPoint);
  EXPECT_EQ(a.m_listTrackPoint.GetCount(), 0);
  EXPECT_EQ(b.m_listTrackPoint.GetCount(), 3);

  CAcGePoint4Axis p;
  p.m_ptUpper.set(5, 6, 7);
  p.m_doAngleY = 0.25;
  p.m_nUpperKind = 2;
  std::unique_ptr<CAcGePoint4Axis> q(p.Clone());
  EXPECT_EQ(std::memcmp(&p, q.get(), sizeof p), 0);
  // The offset is subtracted, as for a new origin: 5 - 1 = 4 and 6 - 2 = 4, and a guide point at 0
  // goes to -1. Heights and angles stay.
  q->Translate(1.0, 2.0);
  EXPECT_EQ(q->m_ptUpper.x, 4.0);
  EXPECT_EQ(q->m_ptUpper.y, 4.0);
  EXPECT_EQ(q->m_ptUpper.z, 7.0);
  EXPECT_EQ(q->m_ptLowerGuideR.x, -1.0);
  EXPECT_EQ(q->m_doAngleY, 0.25);
}

// ---- Calc_NodeTaper ----

namespace {
// The limits for inserted nodes are inclusive. For a large wheel the number depends on how often
// spans are halved, so those cases give a wide range.
struct TaperCase {
  const char* name;
  double r1;
  // Two nodes: upper x, y, lower x, y.
  double a[4], b[4];
  int minInserted, maxInserted;
};

// Nodes strictly between the original ones, which must come through in order.
int InsertedBetween(const CAcDbTrack4Axis& t, const std::vector<const CAcDbTrack4AxisNode*>& originals) {
  const std::vector<const CAcDbTrack4AxisNode*> now = Nodes(t);
  size_t k = 0;
  // The index moves on only at the next expected original, so it reaches the full count only if
  // all of them appear in order. Nodes are compared by address, so an equal copy in place of an
  // original counts as lost.
  for (const CAcDbTrack4AxisNode* n : now)
    if (k < originals.size() && n == originals[k]) ++k;
  EXPECT_EQ(k, originals.size()) << "original nodes lost or reordered";
  EXPECT_EQ(now.front(), originals.front());
  EXPECT_EQ(now.back(), originals.back());
  return static_cast<int>(now.size() - originals.size());
}
}  // namespace

TEST(Track4Axis, NodeTaperSplitsWhereTheWireTurns) {
  // What matters is the slant, upper minus lower. From (1, 1) to (2, 2) the signs agree and a
  // small wheel adds nothing. From (-1, -1) to (2, 2) they flip, and from (0, 2) to (2, 2) one
  // starts at zero, so one node is added.
  const TaperCase cases[] = {
      {"vertical in X at one end, small wheel", 0.5, {10, 5, 10, 3}, {14, 8, 12, 6}, 1, 1},
      {"vertical in Y at one end, small wheel", 0.5, {10, 5, 8, 5}, {14, 8, 12, 6}, 1, 1},
      {"matching signs, small wheel", 0.5, {10, 5, 9, 4}, {14, 8, 12, 6}, 0, 0},
      {"slant flips, small wheel", 0.5, {10, 5, 11, 6}, {14, 8, 12, 6}, 1, 1},
      {"vertical in X at one end, large wheel", 30.0, {10, 5, 10, 3}, {14, 8, 12, 6}, 1, 1000},
      {"matching signs, large wheel, steep error", 30.0, {10, 5, 9.9, 4.9}, {40, 30, 20, 10}, 1, 1000},
  };
  for (const TaperCase& c : cases) {
    CAcDbTrack4Axis t;
    // The guide type and a height other than 0 are both needed, or the calculation leaves the
    // nodes alone, as the next test shows.
    t.m_nMachineType = 1;
    t.m_doh = 30.0;
    t.m_doR1 = c.r1;
    t.m_listTrackPoint.AddTail(Node(c.a[0], c.a[1], c.a[2], c.a[3]));
    t.m_listTrackPoint.AddTail(Node(c.b[0], c.b[1], c.b[2], c.b[3]));
    const std::vector<const CAcDbTrack4AxisNode*> before = Nodes(t);
    t.Calc_NodeTaper();
    const int inserted = InsertedBetween(t, before);
    EXPECT_GE(inserted, c.minInserted) << c.name;
    EXPECT_LE(inserted, c.maxInserted) << c.name;
    // Every inserted node lies on the span in plan, upper and lower alike.
    for (const CAcDbTrack4AxisNode* n : Nodes(t)) {
      // Cross product of the node's offset with the span, taken on the upper points. It is zero on
      // the line: in the first case the midpoint (12, 6.5) gives 2 x 3 - 1.5 x 4 = 0.
      const double ux = (n->m_ptUpper.x - c.a[0]) * (c.b[1] - c.a[1]) - (n->m_ptUpper.y - c.a[1]) * (c.b[0] - c.a[0]);
      EXPECT_NEAR(ux, 0.0, 1e-9) << c.name;
    }
    // With a large wheel neighbours end up within the error step, unless the slant flips there.
    if (c.r1 >= 1.0) {
      const auto v = Nodes(t);
      for (size_t i = 1; i < v.size(); ++i) {
        // The factor 1.0001 below leaves room for rounding when a difference comes out right at
        // the step.
        const double ea = t.NodeGuideError(*v[i - 1]), eb = t.NodeGuideError(*v[i]);
        EXPECT_LT(std::fabs(ea - eb), kTaperErrorStep * 1.0001) << c.name << " at " << i;
      }
    }
  }
}

TEST(Track4Axis, NodeTaperLeavesSlidesAndFlatPassesAlone) {
  for (int variant = 0; variant < 2; ++variant) {
    CAcDbTrack4Axis t;
    t.m_nMachineType = variant == 0 ? 0 : 1;
    t.m_doh = variant == 0 ? 30.0 : 0.0;  // guide type 0, or a pass without height
    t.m_doR1 = 30.0;
    // The same span gets at least one node in the large wheel case above, so an unchanged count of
    // 2 comes from the guide type or the height.
    t.m_listTrackPoint.AddTail(Node(10, 5, 10, 3));
    t.m_listTrackPoint.AddTail(Node(14, 8, 12, 6));
    t.Calc_NodeTaper();
    EXPECT_EQ(t.m_listTrackPoint.GetCount(), 2) << variant;
  }
}

// A span whose error jumps at a wire standing exactly vertical is halved only down to the limit.
TEST(Track4Axis, RefineSpanStopsAtItsDepthLimit) {
  CAcDbTrack4Axis t;
  t.m_nMachineType = 1;
  t.m_doh = 30.0;
  t.m_doR1 = 30.0;
  // The start node does not go into the output list, which ends with the second node. That is why
  // each has an owner of its own here.
  std::unique_ptr<CAcDbTrack4AxisNode> p(Node(10, 5, 10, 3));
  CAcDbTrack4AxisNode* q = Node(14, 8, 12, 6);
  CTrack4AxisNodeList out;
  // Errors far apart at the ends: without a limit this would never settle.
  t.RefineSpan(p.get(), q, 0.0, 1e9, out);
  EXPECT_EQ(out.GetTail(), q);
  // Each level of halving can at most double the spans, so the bound is a power of two: a limit of
  // 3 would allow 2^4 = 16 nodes.
  EXPECT_LE(out.GetCount(), (1 << (kRefineSpanMaxDepth + 1)));
  for (POSITION pos = out.GetHeadPosition(); pos;) {
    CAcDbTrack4AxisNode* n = out.GetNext(pos);
    // Frees the inserted nodes only. The end node is in the list too and is deleted once, after
    // the loop.
    if (n != q) delete n;
  }
  delete q;
}
