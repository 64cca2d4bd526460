#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/cad/cad.h"
#include "plugin/geometry/GeCircle2d.h"
#include "plugin/geometry/tests/GeTestUtil.h"

using getest::Arc;
using getest::kPi;
using getest::Line;

namespace {
struct Vtx {
  double x, y, bulge;
};

std::vector<Vtx> VerticesOf(AcDbPolyline& pl) {
  std::vector<Vtx> v;
  for (unsigned int i = 0; i < pl.numVerts(); ++i) {
    AcGePoint2d p;
    double b = 0;
    pl.getPointAt(i, p);
    pl.getBulgeAt(i, b);
    v.push_back({p.x, p.y, b});
  }
  return v;
}

void ExpectVertices(AcDbPolyline& pl, const std::vector<Vtx>& want) {
  std::vector<Vtx> got = VerticesOf(pl);
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(got[i].x, want[i].x, 1e-9);
    EXPECT_NEAR(got[i].y, want[i].y, 1e-9);
    EXPECT_NEAR(got[i].bulge, want[i].bulge, 1e-6);
  }
}

// A polyline segment with bulge b from p to q has its arc's middle point at the sagitta b·|pq|/2
// from the chord's middle, to the right of travel for a positive (counter-clockwise) bulge: the
// element's own middle point must be there.
void ExpectBulgeMatchesArc(const Vtx& p, const Vtx& q, CGeEnt2d& arc) {
  const double k = std::hypot(q.x - p.x, q.y - p.y);
  const double h = p.bulge * k / 2;
  const double mx = (p.x + q.x) / 2 + h * (q.y - p.y) / k, my = (p.y + q.y) / 2 - h * (q.x - p.x) / k;
  double ax, ay;
  arc.GetPtAtParam(ax, ay, 0.5);
  EXPECT_NEAR(mx, ax, 1e-5);
  EXPECT_NEAR(my, ay, 1e-5);
}
}  // namespace

TEST(ToPline, ElementsAsPolylines) {
  struct Case {
    const char* name;
    std::unique_ptr<CGeEnt2d> ent;
    std::vector<Vtx> want;
  };
  Case cases[] = {
      {"line", Line(1, 2, 4, 6), {{1, 2, 0}, {4, 6, 0}}},
      {"counter-clockwise quarter", Arc(0, 0, 1, 0, kPi / 2, 1), {{1, 0, std::tan(kPi / 8)}, {0, 1, 0}}},
      {"clockwise quarter", Arc(0, 0, 1, 0, kPi / 2, 0), {{0, 1, -std::tan(kPi / 8)}, {1, 0, 0}}},
      {"three quarters across 0", Arc(2, 0, 2, -kPi, kPi / 2, 1), {{0, 0, std::tan(3 * kPi / 8)}, {2, 2, 0}}},
      {"clockwise half", Arc(0, 0, 3, 0, kPi, 0), {{-3, 0, -1}, {3, 0, 0}}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<AcDbPolyline> pl(c.ent->ToPline());
    ASSERT_NE(pl, nullptr);
    EXPECT_FALSE(pl->isClosed());
    ExpectVertices(*pl, c.want);
    if (c.ent->m_nType == GE_KIND_ARC) {
      std::vector<Vtx> v = VerticesOf(*pl);
      ExpectBulgeMatchesArc(v[0], v[1], *c.ent);
    }
  }
}

TEST(ToPline, CornerPoints) {
  auto l = Line(0, 0, 10, 0);
  l->m_nStartCornerNum = 2;
  l->m_dStartCornerX[0] = -1;
  l->m_dStartCornerY[0] = 0;
  l->m_dStartCornerX[1] = -2;
  l->m_dStartCornerY[1] = 1;
  l->m_nEndCornerNum = 1;
  l->m_dEndCornerX[0] = 11;
  l->m_dEndCornerY[0] = 1;
  std::unique_ptr<AcDbPolyline> pl(l->ToPline());
  ExpectVertices(*pl, {{-2, 1, 0}, {-1, 0, 0}, {0, 0, 0}, {10, 0, 0}, {11, 1, 0}});

  auto a = Arc(0, 0, 1, 0, kPi / 2, 1);
  a->m_nStartCornerNum = 1;
  a->m_dStartCornerX[0] = 1;
  a->m_dStartCornerY[0] = -1;
  a->m_nEndCornerNum = 2;
  a->m_dEndCornerX[0] = -1;
  a->m_dEndCornerY[0] = 1;
  a->m_dEndCornerX[1] = -1;
  a->m_dEndCornerY[1] = 2;
  std::unique_ptr<AcDbPolyline> pa(a->ToPline());
  ExpectVertices(*pa, {{1, -1, 0}, {1, 0, std::tan(kPi / 8)}, {0, 1, 0}, {-1, 1, 0}, {-1, 2, 0}});
  // A corner count outside 0..2 adds no corner points.
  a->m_nEndCornerNum = 5;
  std::unique_ptr<AcDbPolyline> pb(a->ToPline());
  EXPECT_EQ(pb->numVerts(), 3u);
}

TEST(ToPline, AddToPlineChains) {
  AcDbPolyline pl;
  pl.addVertexAt(0, AcGePoint2d(0, 0), 0, -1, -1);
  auto l1 = Line(0, 0, 10, 0);
  auto a = Arc(10, 5, 5, -kPi / 2, 0, 1);   // (10,0) to (15,5)
  auto l2 = Line(15, 5, 15, 12);
  auto back = Arc(10, 12, 5, 0, kPi, 1);    // (15,12) to (5,12)
  for (CGeEnt2d* e : {(CGeEnt2d*)l1.get(), (CGeEnt2d*)a.get(), (CGeEnt2d*)l2.get(), (CGeEnt2d*)back.get()}) e->AddToPline(&pl);
  ExpectVertices(pl, {{0, 0, 0}, {10, 0, std::tan(kPi / 8)}, {15, 5, 0}, {15, 12, 1}, {5, 12, 0}});
  // An inverted line adds the end of its signed length.
  auto inv = Line(0, 0, 10, 0);
  inv->SetStartPt(12, 0);
  AcDbPolyline p2;
  p2.addVertexAt(0, AcGePoint2d(12, 0), 0, -1, -1);
  inv->AddToPline(&p2);
  ExpectVertices(p2, {{12, 0, 0}, {14, 0, 0}});
}

// A collapsed arc (shrunk to its centre) adds its point with a straight segment, never a bulge
// divided by a zero chord; an arc whose ends meet without collapse adds nothing.
TEST(ToPline, CollapsedAndClosedArcs) {
  auto a = Arc(3, 4, 0.0001, 0, kPi / 2, 1);
  a->m_bCollapsed = 1;
  AcDbPolyline pl;
  pl.addVertexAt(0, AcGePoint2d(0, 0), 0, -1, -1);
  a->AddToPline(&pl);
  ExpectVertices(pl, {{0, 0, 0}, {3, 4, 0}});
  for (const Vtx& v : VerticesOf(pl)) EXPECT_TRUE(std::isfinite(v.bulge));

  auto full = Arc(0, 0, 1, 0, 2 * kPi, 1);
  AcDbPolyline p2;
  p2.addVertexAt(0, AcGePoint2d(1, 0), 0, -1, -1);
  full->AddToPline(&p2);
  EXPECT_EQ(p2.numVerts(), 1u);

  CGeCircle2d c;
  c.AddToPline(&p2);
  EXPECT_EQ(p2.numVerts(), 1u);
  EXPECT_EQ(c.ToPline(), nullptr);
}
