// The older track-node generator's offsets and step point: combined taper and cut offsets, the
// step element from the end of the top list, and the step parameter it records.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/cad/ed/testing/HostSessionTest.h"
#include "plugin/core/LangStrings.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/taper/TaperNodeGenerator.h"

namespace {

class TaperOlderGen : public HostSessionTest {
 protected:
  void SetUp() override {
    HostSessionTest::SetUp();
    g_pLangStrings->FillChinese();
  }
};

double Deg(double tanValue) { return std::atan(tanValue) * 180.0 / 3.14159265358979323846; }

// Opposite sides subtract, the larger side wins; a side of 0 leaves the other offset alone.
TEST_F(TaperOlderGen, CombinedOffsets) {
  struct Case {
    int s;
    double c, angle;
    int side;
    double dist;
  } cases[] = {
      {-1, 0.15, -Deg(0.35), 1, 0.20},  // taper side +1 with the top as base and a negative angle
      {-1, 0.15, -Deg(0.1), -1, 0.05},
      {1, 0.15, -Deg(0.1), 1, 0.25},
      {0, 0.0, -Deg(0.35), 1, 0.35},  // no compensation: the taper offset alone
      {-1, 0.15, 0.0, -1, 0.15},     // no taper: the cut offset alone
  };
  for (const Case& c : cases) {
    int side = 7;
    double dist = -1;
    CTaperNodeGenerator::Combine_TaperOffset(side, dist, c.s, c.c, 1, c.angle, 1.0);
    EXPECT_EQ(c.side, side) << c.c << " " << c.angle;
    EXPECT_NEAR(c.dist, dist, 1e-12) << c.c << " " << c.angle;
  }
  int side = 7;
  double dist = -1;
  CTaperNodeGenerator::Combine_TaperOffset(side, dist, 0, 0.0, 0, 0.0, 1.0);  // neither: unchanged
  EXPECT_EQ(7, side);
  EXPECT_EQ(-1.0, dist);
}

struct Lines {
  CGeEnt2dList list{10};
  double x = 0;
  ~Lines() { DeleteList_Ent(list); }
  Lines& Add(double len) {
    CGeEnt2d* e = CCurveHelper::NewLine2d(AcGePoint2d(x, 0), AcGePoint2d(x + len, 0));
    e->m_nID = static_cast<int>(list.GetCount()) + 1;
    list.AddTail(e);
    x += len;
    return *this;
  }
};

struct Recorded {
  CList<int*, int*> counts{10};
  CList<double*, double*> params{10};
  ~Recorded() {
    while (!counts.IsEmpty()) delete counts.RemoveHead();
    while (!params.IsEmpty()) delete params.RemoveHead();
  }
};

// The step element from the end of the top list; the step point lies L before the list's end.
TEST_F(TaperOlderGen, StepElement) {
  struct Case {
    std::vector<double> lengths;
    double L;
    int id;  // 0: no element
    double g, f;
  } cases[] = {
      {{10, 3}, 0.00005, 0, 1.0, 1.0},
      {{10, 3}, 5, 1, 8, 0.8},
      {{10, 3.00005}, 3, 2, 0, 0},
  };
  for (const Case& c : cases) {
    Lines top;
    for (double len : c.lengths) top.Add(len);
    Recorded r;
    CTaperStepPoint sp;
    ASSERT_TRUE(CTaperNodeGenerator::Calc_TaiJieElement(top.list, r.counts, r.params, c.L, sp)) << c.L;
    CGeEnt2d* e = sp.m_pEnt;
    const double g = sp.m_doDist, f = sp.m_doFraction;
    EXPECT_EQ(c.id, e == nullptr ? 0 : int{e->m_nID}) << c.L;
    EXPECT_NEAR(c.g, g, 1e-9) << c.L;
    EXPECT_NEAR(c.f, f, 1e-9) << c.L;
    if (e != nullptr) {
      // Geometrically: the step point lies L before the end of the list.
      double px = 0, py = 0;
      e->GetPtAtParam(px, py, f);
      EXPECT_NEAR(top.x - c.L, px, 1e-3) << c.L;
    }
  }
  Lines shortTop;
  shortTop.Add(2);
  Recorded r;
  CTaperStepPoint sp;
  EXPECT_FALSE(CTaperNodeGenerator::Calc_TaiJieElement(shortTop.list, r.counts, r.params, 5, sp));
  EXPECT_EQ(nullptr, sp.m_pEnt);
  ASSERT_EQ(1u, driver->MessageBoxTexts().size());
  EXPECT_EQ("台阶的长度 比 加工轨迹 还要长！", driver->MessageBoxTexts()[0]);
}

// A single pair records the step parameter 1 - L / length once; its count grows by one.
TEST_F(TaperOlderGen, StepParameterIsRecorded) {
  struct Case {
    std::vector<double> before, after;
    int count;
  } cases[] = {
      {{0.5, 1.0}, {0.5, 0.75, 1.0}, 3},
      {{0.750005, 1.0}, {0.750005, 1.0}, 2},  // already there within 0.00001
      {{0.9, 1.0}, {0.9, 1.0}, 2},            // every entry larger: nothing inserted
  };
  for (const Case& c : cases) {
    Lines top;
    top.Add(20);
    Recorded r;
    r.counts.AddTail(new int(2));
    for (double v : c.before) r.params.AddTail(new double(v));
    CTaperStepPoint sp;
    ASSERT_TRUE(CTaperNodeGenerator::Calc_TaiJieElement(top.list, r.counts, r.params, 5, sp));
    std::vector<double> got;
    for (POSITION pos = r.params.GetHeadPosition(); pos;) got.push_back(*r.params.GetNext(pos));
    ASSERT_EQ(c.after.size(), got.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(c.after[i], got[i], 1e-12) << i;
    EXPECT_EQ(c.count, *r.counts.GetHead());
  }
}

}  // namespace
