// The older wait-point jig: a new point inside an arc of a track becomes a vertex with the bulges
// of the two halves and an array entry; the wait typed on the command line is truncated; a series
// refuses a second path and writes one wait for all at Enter, sorted along the track; Esc after
// deleting all gives the arrays back.
#include <cmath>
#include <string>
#include <vector>

#include "plugin/commands/edit/CmdEditTechnicPoint.h"
#include "plugin/commands/edit/tests/EditJigFixture.h"

namespace {
bool Prompted(const std::vector<std::string>& prompts, const char* text) {
  for (const std::string& p : prompts)
    if (p == text) return true;
  return false;
}

struct Arrays {
  std::vector<double> x, y;
  std::vector<int> ms;
};
Arrays ArraysOf(const CAcDbPath& p) {
  Arrays a;
  for (INT_PTR i = 0; i < p.m_arTimeWaitX.GetSize(); ++i) {
    a.x.push_back(p.m_arTimeWaitX[i]);
    a.y.push_back(p.m_arTimeWaitY[i]);
    a.ms.push_back(p.m_arTimeWaitValue[i]);
  }
  return a;
}
}  // namespace

class TechnicPoint : public EditJigFixture {};

// The middle of the track's arc: a vertex there afterwards, each half an arc of half the sweep,
// the array entry with the typed wait 1500.9 as 1500.
TEST_F(TechnicPoint, PointInsideAnArcBecomesAVertex) {
  tgtest::PathSetup s = SquareSetup(0, 0, 20);
  s.contour = {{0, 0, 0}, {20, 0, 0}, {20, 20, 0}, {0, 20, 0.4}, {0, 0, 0}};
  const AcDbObjectId id = AddPath(s);
  CAcDbPath* p = Open(id);
  // The arc segment of the track and its midpoint.
  int trackIndex = -1;
  unsigned seg = 0;
  double bulge = 0;
  AcGePoint2d mid;
  int i = 0;
  for (POSITION pos = p->m_listTrack.GetHeadPosition(); pos && trackIndex < 0; ++i) {
    AcDbPolyline& pl = p->m_listTrack.GetNext(pos)->m_oPolyline;
    for (unsigned k = 0; k + 1 < pl.numVerts(); ++k) {
      double b = 0;
      pl.getBulgeAt(k, b);
      if (std::fabs(b) < 1e-9) continue;
      AcGePoint2d a, c;
      pl.getPointAt(k, a);
      pl.getPointAt(k + 1, c);
      const AcGeVector2d d = c - a;
      const double sag = b * d.length() / 2;
      const AcGeVector2d right = AcGeVector2d(d.y, -d.x).normal();
      mid = a + (c - a) / 2 + right * sag;
      trackIndex = i;
      seg = k;
      bulge = b;
      break;
    }
  }
  ASSERT_GE(trackIndex, 0);
  const unsigned before = [&] {
    POSITION at = p->m_listTrack.FindIndex(trackIndex);
    return p->m_listTrack.GetAt(at)->m_oPolyline.numVerts();
  }();
  p->close();
  Script({Pt(mid.x, mid.y).c_str(), "1500.9", ""});
  CCmdEditPath_TechnicPoint().RunCommand();
  p = Open(id);
  AcDbPolyline& pl = p->m_listTrack.GetAt(p->m_listTrack.FindIndex(trackIndex))->m_oPolyline;
  ASSERT_EQ(before + 1, pl.numVerts()) << Output();
  AcGePoint2d v;
  pl.getPointAt(seg + 1, v);
  EXPECT_LT(v.distanceTo(mid), 1e-6);
  double b1 = 0, b2 = 0;
  pl.getBulgeAt(seg, b1);
  pl.getBulgeAt(seg + 1, b2);
  const double half = std::tan(std::atan(bulge) / 2);
  EXPECT_NEAR(half, b1, 1e-6);
  EXPECT_NEAR(half, b2, 1e-6);
  const Arrays a = ArraysOf(*p);
  ASSERT_EQ(1u, a.x.size());
  EXPECT_NEAR(mid.x, a.x[0], 1e-6);
  EXPECT_NEAR(mid.y, a.y[0], 1e-6);
  EXPECT_EQ(1500, a.ms[0]);
  p->close();
  EXPECT_NE(std::string::npos, Output().find("\n成功输入延时时间: 1500 毫秒"));
}

// A series on one path refuses a point on another; Enter with an empty answer keeps 2000 for all,
// and the command's Enter writes them in track order.
TEST_F(TechnicPoint, SeriesOnOnePath) {
  const AcDbObjectId id = AddPath(SquareSetup(0, 0, 20));
  AddPath(SquareSetup(50, 0, 20));
  Script({"C", "15,-0.3", "60,-0.3", "5,-0.3", "", "", ""});
  CCmdEditPath_TechnicPoint().RunCommand();
  EXPECT_TRUE(Prompted(driver->Prompts(), "\n连续设置时，清角延时点必须在同一平面轨迹上, 请重新选择!"));
  EXPECT_NE(std::string::npos, Output().find("\n默认延时时间: 2000 毫秒"));
  CAcDbPath* p = Open(id);
  const Arrays a = ArraysOf(*p);
  EXPECT_EQ((std::vector<double>{5, 15}), a.x);
  EXPECT_EQ((std::vector<int>{2000, 2000}), a.ms);
  p->close();
}

// Esc after deleting all points of a path: its arrays as before the command.
TEST_F(TechnicPoint, EscAfterDeletingAllRestores) {
  const AcDbObjectId id = AddPath(SquareSetup(0, 0, 20));
  // The generator rebuilds the arrays, so they are set after it ran.
  CAcDbPath* w = Open(id, AcDb::kForWrite);
  ASSERT_NE(w, nullptr);
  for (double x : {5.0, 12.0}) {
    w->m_arTimeWaitX.Add(x);
    w->m_arTimeWaitY.Add(-0.3);
    w->m_arTimeWaitValue.Add(x < 10 ? 700 : 800);
  }
  w->close();
  Script({"E", "8,-0.3", "<esc>"});
  struct Kept : CCmdEditPath_TechnicPoint {
    size_t left = 99;
    using CCmdEditPath_TechnicPoint::HandlePoint;
    bool HandlePoint() override {
      const bool r = CCmdEditPath_TechnicPoint::HandlePoint();
      left = static_cast<size_t>(m_pCurPath->m_arTimeWaitX.GetSize());
      return r;
    }
  };
  {
    Kept cmd;
    cmd.RunCommand();
    EXPECT_EQ(0u, cmd.left);
  }
  CAcDbPath* p = Open(id);
  const Arrays a = ArraysOf(*p);
  EXPECT_EQ((std::vector<double>{5, 12}), a.x);
  EXPECT_EQ((std::vector<int>{700, 800}), a.ms);
  p->close();
}
