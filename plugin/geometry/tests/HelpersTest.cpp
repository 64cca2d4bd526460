/*
 * Tests the small building blocks of the geometry code: side, bisector, rotation and angles of
 * plane vectors, moving, cloning and deleting elements in lists, the byte layout of an offset
 * node, and range and box checks. Several vector methods change their operands in place, and the
 * moving functions hand element pointers from one list to the other, so the tests also look at the
 * operands and source lists after the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "plugin/geometry/GeEntList.h"
#include "plugin/geometry/GeVec2d.h"
#include "plugin/geometry/GeVector2dEx.h"
#include "plugin/geometry/OffsetNodeAngle.h"
#include "plugin/geometry/tests/GeTestUtil.h"

using getest::kPi;

TEST(GeVector2dEx, SideOf) {
  struct Case {
    double ax, ay, bx, by;
    int side;
  };
  // The sign is opposite to that of the cross product: (1, 0) x (0, 1) = 1 gives -1. A vector
  // straying 5e-7 from the axis counts as parallel, an opposite one gives 0 too, and so does NaN,
  // for which ordered comparisons are false.
  const Case cases[] = {
      {1, 0, 0, 1, -1}, {1, 0, 0, -1, 1}, {1, 0, 5, 0.0000005, 0}, {1, 0, -3, 0, 0}, {0, 1, 1, 0, 1},
      {1, 0, NAN, 1, 0},
  };
  for (const Case& c : cases) {
    CGeVector2dEx a(c.ax, c.ay);
    EXPECT_EQ(a.SideOf(AcGeVector2d(c.bx, c.by)), c.side) << c.bx << "," << c.by;
  }
}

TEST(GeVector2dEx, BisectorRotateNegate) {
  CGeVector2dEx a(2, 0), b(0, 3), out;
  a.Bisector(out, b);
  EXPECT_NEAR(a.x, 1, 1e-15);   // both arguments are normalised in place
  EXPECT_NEAR(b.y, 1, 1e-15);
  EXPECT_NEAR(out.x, std::sqrt(0.5), 1e-15);
  EXPECT_NEAR(out.y, std::sqrt(0.5), 1e-15);
  CGeVector2dEx r(1, 0);
  r.RotateBy(kPi / 2);
  EXPECT_NEAR(r.x, 0, 1e-15);
  EXPECT_NEAR(r.y, 1, 1e-15);
  r.Negate();
  EXPECT_NEAR(r.y, -1, 1e-15);
  CGeVector2dEx m(1, 1);
  m.Mirror(AcGeVector2d(1, 0));
  EXPECT_NEAR(m.y, -1, 1e-15);
  CGeVector2dEx s;
  s.SetFromPoints(AcGePoint2d(1, 1), AcGePoint2d(4, 5));
  // The difference (3, 4) is divided by its length 5, so the vector keeps the direction but not
  // the distance.
  EXPECT_NEAR(s.x, 0.6, 1e-15);
  EXPECT_NEAR(s.y, 0.8, 1e-15);
}

TEST(GeVec2d, Angles) {
  struct Case {
    double ax, ay, bx, by, to, between;
  };
  // AngleTo is the counterclockwise turn in [0, 2*pi), AngleBetween the smaller angle without a
  // sign: from (1, 0) to (0, -1) they give 3*pi/2 and pi/2. The entry with -0.0 makes sure that
  // the sign of a zero does not change a turn of pi.
  const Case cases[] = {
      {1, 0, 0, -1, 3 * kPi / 2, kPi / 2}, {1, 0, 1, 0, 0, 0}, {1, 0, 0, 1, kPi / 2, kPi / 2},
      {0, 1, 1, 0, 3 * kPi / 2, kPi / 2}, {1, 1, -1, -1, kPi, kPi}, {-1, 0, 1, -0.0, kPi, kPi},
  };
  for (const Case& c : cases) {
    CGeVec2d a(c.ax, c.ay), b(c.bx, c.by);
    const double to = a.AngleTo(b);
    EXPECT_NEAR(to, c.to, 1e-12) << c.ax << "," << c.ay << " -> " << c.bx << "," << c.by;
    EXPECT_GE(to, 0.0);
    EXPECT_LT(to, 2 * kPi);
    EXPECT_NEAR(a.AngleBetween(b), c.between, 1e-12);
  }
  // Adding 2*pi to an angle of about -1e-300 rounds to 2*pi itself, which the half-open range
  // excludes, so the result has to be 0.
  EXPECT_NEAR(CGeVec2d(1, -1e-300).Angle(), 0.0, 1e-12);  // never 2π
}

TEST(GeVec2d, Arithmetic) {
  CGeVec2d v(3, 4);
  EXPECT_EQ(v.Length(), 5);
  EXPECT_EQ(v.LengthSq(), 25);
  EXPECT_EQ(v.Dot(CGeVec2d(1, 2)), 11);
  EXPECT_EQ(CGeVec2d::Cross(CGeVec2d(1, 0), CGeVec2d(0, 1)), 1);
  // Perp turns (3, 4) left into (-4, 3). Perp and Negated return new vectors, so v.x is still 3
  // afterwards, whereas Scale works on v itself.
  EXPECT_EQ(v.Perp().x, -4);
  EXPECT_EQ(v.Negated().x, -3);
  EXPECT_EQ(v.x, 3);
  v.Scale(2);
  EXPECT_EQ(v.y, 8);
  // Normalized changes v as well as returning the result: (6, 8) / 10 = (0.6, 0.8).
  CGeVec2d n = v.Normalized();
  EXPECT_NEAR(v.x, 0.6, 1e-15);
  EXPECT_NEAR(n.y, 0.8, 1e-15);
  CGeVec2d tiny(1e-6, 0);
  tiny.Normalized();
  EXPECT_EQ(tiny.x, 1e-6);  // a near-zero vector stays as it is
  CGeVec2d r(1, 0);
  r.RotateBy(kPi);
  EXPECT_NEAR(r.x, -1, 1e-15);
}

namespace {
// Elements told apart by id; the lists own them.
struct Ids {
  static void Fill(CGeEnt2dList& l, std::initializer_list<int> ids) {
    for (int id : ids) {
      CGeLine2d* e = new CGeLine2d();
      e->m_nID = id;
      l.AddTail(e);
    }
  }
  static std::vector<int> Of(CGeEnt2dList& l) {
    std::vector<int> v;
    POSITION p = l.GetHeadPosition();
    while (p) v.push_back(l.GetNext(p)->m_nID);
    return v;
  }
  static POSITION Find(CGeEnt2dList& l, int id) {
    POSITION p = l.GetHeadPosition();
    while (p) {
      // GetNext returns the element at p and moves p on, so the position has to be saved before
      // the call.
      POSITION at = p;
      if (l.GetNext(p)->m_nID == id) return at;
    }
    return nullptr;
  }
};
}  // namespace

TEST(GeEntList, MovingBlocks) {
  struct Case {
    const char* name;
    int op;         // 0 InsertEntList, 1 InsertEntListAfter
    int at;         // id of the position in the target, 0 for none
    std::vector<int> expect;
  };
  // Inserting before x or at the tail keeps the order of the block, while inserting at the head or
  // after x reverses it: 11, 12, 13 arrives as 13, 12, 11. A null position means the head for
  // InsertEntList and the tail for InsertEntListAfter.
  const Case cases[] = {
      {"before x", 0, 2, {1, 11, 12, 13, 2, 3}},
      {"at the head", 0, 0, {13, 12, 11, 1, 2, 3}},
      {"after x", 1, 2, {1, 2, 13, 12, 11, 3}},
      {"at the tail", 1, 0, {1, 2, 3, 11, 12, 13}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGeEnt2dList target, source;
    Ids::Fill(target, {1, 2, 3});
    Ids::Fill(source, {11, 12, 13});
    POSITION pos = c.at ? Ids::Find(target, c.at) : nullptr;
    if (c.op == 0)
      InsertEntList(target, source, pos);
    else
      InsertEntListAfter(target, source, pos);
    EXPECT_TRUE(source.IsEmpty());
    EXPECT_EQ(Ids::Of(target), c.expect);
    // The source has given up its elements by now, so this one call covers all six.
    DeleteEntListAll(target);
  }
}

TEST(GeEntList, MoveCloneDelete) {
  CGeEnt2dList a, b;
  Ids::Fill(a, {1, 2});
  // Asking for three elements from a list of two moves both and stops there.
  MoveHeadEnts(a, b, 3);
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(Ids::Of(b), (std::vector<int>{1, 2}));
  Ids::Fill(a, {5, 6, 7});
  MoveHeadEnts(a, b, 1);
  EXPECT_EQ(Ids::Of(a), (std::vector<int>{6, 7}));
  EXPECT_EQ(Ids::Of(b), (std::vector<int>{1, 2, 5}));
  MoveEntList(a, b);
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(Ids::Of(b), (std::vector<int>{1, 2, 5, 6, 7}));
  // The source is the first argument: b keeps its elements and a receives copies with the same
  // ids, so both lists have to be emptied separately below.
  AppendEntClones(b, a);
  EXPECT_EQ(Ids::Of(a), (std::vector<int>{1, 2, 5, 6, 7}));
  EXPECT_NE(a.GetHead(), b.GetHead());  // copies, not the same elements
  a.AddTail((CGeEnt2d*)nullptr);  // null entries are skipped
  DeleteEntListAll(a);
  EXPECT_TRUE(a.IsEmpty());
  DeleteList_Ent(b);
  EXPECT_TRUE(b.IsEmpty());
}

TEST(COffsetNode_Angle, FiledImageOf56Bytes) {
  COffsetNode_Angle n;
  EXPECT_EQ(n.m_nID, 0);
  EXPECT_EQ(n.m_nSameAngle, 1);
  EXPECT_EQ(n.m_dSize, 1.0);
  unsigned char img[56];
  std::memcpy(img, &n, sizeof img);
  // The constructor's image: zeros except int 1 at 24 and double 1.0 at 48; padding written as 0.
  unsigned char expect[56] = {};
  expect[24] = 1;
  const double one = 1.0;
  std::memcpy(expect + 48, &one, 8);
  // The comparison includes bytes 4 to 7 and 28 to 31, the padding between an int and the 8-byte
  // aligned double after it, so a constructor that only assigned the fields would not be enough.
  EXPECT_EQ(std::memcmp(img, expect, 56), 0);

  n.m_nID = 10200;
  n.m_dPosX = 1.5;
  n.m_dPosY = -2.25;
  n.m_nSameAngle = 0;
  n.m_dStartAngle = 3.0;
  n.m_dEndAngle = 4.5;
  n.m_dSize = 0.1;
  std::memcpy(img, &n, sizeof img);
  // Copying with memcpy avoids the alignment and aliasing problems of casting img + off to another
  // pointer type.
  auto i32 = [&](int off) { int32_t v; std::memcpy(&v, img + off, 4); return v; };
  auto f64 = [&](int off) { double v; std::memcpy(&v, img + off, 8); return v; };
  EXPECT_EQ(i32(0), 10200);
  // 10200 is 0x27D8, so the low byte 0xD8 comes first.
  EXPECT_EQ(img[0], 0xD8);  // little-endian
  EXPECT_EQ(f64(8), 1.5);
  EXPECT_EQ(f64(16), -2.25);
  EXPECT_EQ(i32(24), 0);
  EXPECT_EQ(f64(32), 3.0);
  EXPECT_EQ(f64(40), 4.5);
  EXPECT_EQ(f64(48), 0.1);
  // Read back from an image whose padding holds anything: the same field values.
  img[4] = img[5] = img[28] = img[31] = 0xAB;
  COffsetNode_Angle back;
  std::memcpy(&back, img, sizeof back);
  EXPECT_EQ(back.m_nID, n.m_nID);
  EXPECT_EQ(back.m_dPosX, n.m_dPosX);
  EXPECT_EQ(back.m_dPosY, n.m_dPosY);
  EXPECT_EQ(back.m_nSameAngle, n.m_nSameAngle);
  EXPECT_EQ(back.m_dStartAngle, n.m_dStartAngle);
  EXPECT_EQ(back.m_dEndAngle, n.m_dEndAngle);
  EXPECT_EQ(back.m_dSize, n.m_dSize);
}

TEST(GeEnt2d, RangeAndBoxTests) {
  struct Case {
    double v, a, b, tol;
    bool in;
  };
  // The limits may come in either order. The comparison is strict: with tolerance 0 the value 10
  // is outside 0 to 10, and with 1e-6 the value -1e-6 is still outside while -0.5e-6 is inside.
  const Case range[] = {{5, 10, 0, 0, true},  {10, 0, 10, 0, false}, {10, 0, 10, 1e-6, true},
                        {-1e-6, 0, 1, 1e-6, false}, {-0.5e-6, 1, 0, 1e-6, true}};
  for (const Case& c : range) EXPECT_EQ(IsValueInRange(c.v, c.a, c.b, c.tol), c.in) << c.v;
  const double minX = 0, minY = 0, maxX = 2, maxY = 1;
  EXPECT_TRUE(IsPtInBox(2, 1, &minX, &minY, &maxX, &maxY, 0));  // bounds inclusive
  EXPECT_FALSE(IsPtInBox(2.1, 1, &minX, &minY, &maxX, &maxY, 0));
  // The tolerance widens the box to 2.1 on the right and -0.1 at the bottom, and equality still
  // counts, unlike in IsValueInRange.
  EXPECT_TRUE(IsPtInBox(2.1, -0.1, &minX, &minY, &maxX, &maxY, 0.1));
}
