// WCP entered off the contour and at a spline's kink, on the whole road through the host stand-in
// inside this process: WCP with right compensation 0.1 picks the entry point and the way, WST
// writes the task, and the task's records are measured against the drawing.
// - An entry point off the contour by up to the tolerance is cut the chosen way, with the pass on
//   the side the compensation gives for that way, starting at the compensation from the entry.
// - A star of degree-2 splines entered at a concave kink keeps every record and chord of its loop
//   at least the compensation away from the contour, the lead-in's end included.
// - A spline's corners (a knot of full multiplicity, or a control point repeated as often as the
//   degree) are corners of the path: every record and chord of the pass at the compensation,
//   wherever the entry lies.
// - Contours drawn about -Z (a mirrored polyline, circle, ellipse or arcs) are cut where the host
//   shows them, the way picked as the user sees it; a polyline at an elevation takes an entry
//   point typed in the drawing's plane.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/cad/ed/HostWindows.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/shell/tests/ShellTestEnv.h"
#include "common/taskio/testing/TaskFileDecoder.h"

namespace shell_test {
namespace {

constexpr double kOffset = 0.1;
// Records are whole micrometres.
constexpr double kTol = 0.0015;

struct Pt {
  double x, y;
};

std::string Coord(double x, double y) {
  char text[64];
  std::snprintf(text, sizeof text, "%.9f,%.9f\n", x, y);
  return text;
}

class WcpEntryScriptTest : public ShellFolderTest {
 protected:
  WcpEntryScriptTest() : ShellFolderTest("kes_wcp_entry_") {}

  // Keeps a copy of a contour curve for the distance checks and adds the curve to the drawing.
  void AddContour(AcDbCurve* curve) {
    contour.emplace_back(AcDbCurve::cast(curve->clone()));
    Add(curve);
  }
  // The distance from the contour: from the outline's edges where the test gives the outline
  // the curves follow exactly, otherwise from the curves' nearest points.
  double DistanceToContour(const Pt& p) const {
    double best = 1e300;
    for (size_t i = 0; i + 1 < outline.size(); ++i) {
      const Pt& a = outline[i];
      const Pt& b = outline[i + 1];
      const double ex = b.x - a.x, ey = b.y - a.y;
      const double t = std::clamp(((p.x - a.x) * ex + (p.y - a.y) * ey) / (ex * ex + ey * ey), 0.0, 1.0);
      best = std::min(best, std::hypot(a.x + ex * t - p.x, a.y + ey * t - p.y));
    }
    if (!outline.empty()) return best;
    for (const auto& c : contour) {
      AcGePoint3d on;
      if (c->getClosestPointTo(AcGePoint3d(p.x, p.y, 0), on, false) == Acad::eOk)
        best = std::min(best, std::hypot(on.x - p.x, on.y - p.y));
    }
    return best;
  }
  // Takes a contour of an earlier case out of the drawing.
  void Erase(const AcDbObjectId& id) {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForWrite), Acad::eOk);
    obj->erase();
    obj->close();
  }
  // Erases the paths of earlier runs, so WST picks the new one (with all, the drawing).
  void ErasePaths(bool all = false) {
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    for (const AcDbObjectId& id : ms->kesEntities()) {
      AcDbObject* obj = nullptr;
      if (acdbOpenObject(obj, id, AcDb::kForWrite) != Acad::eOk) continue;
      if (all || obj->isA() == CAcDbPath::desc()) obj->erase();
      obj->close();
    }
    ms->close();
    if (all) contour.clear();
  }
  // WCP with compensation 0.1 (right unless left is asked) from the threading point through the
  // entry answers (the last one accepted) and the way, then WST saving the task; the loop's
  // records (threading point added back) from the lead-in's end round to the record before the
  // lead-out.
  ::testing::AssertionResult Run(const Pt& thread, const std::vector<Pt>& entries, const Pt& way,
                                 std::vector<Pt>& loop, std::string* log = nullptr, bool left = false,
                                 bool leadInCrosses = false) {
    ErasePaths();
    ClearCapture();
    const std::filesystem::path task = dir / "wcp.tsk";
    std::filesystem::remove(task);
    std::string script = std::string("WCP\n%expect-dialog 204\n%check ") + (left ? "201" : "202") +
                         "\n%set 216 0.1\n%click 1\n" + Coord(thread.x, thread.y);
    for (const Pt& e : entries) script += Coord(e.x, e.y);
    script += Coord(way.x, way.y);
    // A threading point on the part's side: its lead-in is made when the question is answered Yes.
    if (leadInCrosses) script += "%answer yes\n";
    const Pt mid{(thread.x + entries.back().x) / 2, (thread.y + entries.back().y) / 2};
    script += "WST\n%expect-dialog 5\n%file " + task.string() + "\n%click 211\n" + Coord(mid.x, mid.y) + "<enter>\n";
    driver->LoadText(script);
    kes::ed::RunCommandLine();
    const std::string out = m_printed + driver->LogText();
    if (log) *log = out;
    if (driver->Failed()) return ::testing::AssertionFailure() << out;
    taskio_test::DecodedTask decoded;
    std::string why;
    if (!taskio_test::DecodeTask(taskio_test::ReadBytes(task.string()), decoded, &why))
      return ::testing::AssertionFailure() << why << "\n" << out;
    if (decoded.lines.size() < 4) return ::testing::AssertionFailure() << taskio_test::DescribeTask(decoded);
    loop.clear();
    for (size_t i = 0; i + 1 < decoded.lines.size(); ++i)
      loop.push_back({thread.x + decoded.lines[i].m_nX / 1000.0, thread.y + decoded.lines[i].m_nY / 1000.0});
    const tskfile::LineXY& last = decoded.lines.back();
    if (last.m_nX != 0 || last.m_nY != 0)
      return ::testing::AssertionFailure() << "the lead-out does not end at the threading point\n"
                                           << taskio_test::DescribeTask(decoded);
    return ::testing::AssertionSuccess();
  }

  // Every record of the pass from the lead-in's end to the lead-out's start, and ten samples of
  // every chord between them, at the compensation within tol (farther only round an outer corner
  // of the outline, where the pass turns on the crossing of the two edges' offsets); the lead-in's
  // and lead-out's chords nowhere nearer the contour than that. Names the worst point.
  ::testing::AssertionResult AtCompensation(const Pt& thread, const std::vector<Pt>& loop, double tol) const {
    double worst = 0.0;
    Pt where{0, 0};
    auto sample = [&](const Pt& p, const Pt& q, bool lead) {
      for (int k = 0; k <= 10; ++k) {
        const Pt s{p.x + (q.x - p.x) * k / 10, p.y + (q.y - p.y) * k / 10};
        const double d = DistanceToContour(s) - kOffset;
        const double off = lead || NearOuterCorner(s) ? std::max(0.0, -d) : std::fabs(d);
        if (off > worst) {
          worst = off;
          where = s;
        }
      }
    };
    sample(thread, loop.front(), true);
    for (size_t i = 0; i + 1 < loop.size(); ++i) sample(loop[i], loop[i + 1], false);
    sample(loop.back(), thread, true);
    if (worst <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << worst << " mm off the compensation at " << where.x << "," << where.y;
  }
  // Within the mitre of an outer corner of the outline (running counter-clockwise): nearer that
  // corner than √2 times the compensation. Without an outline every point counts as one (the
  // pass is then held to the compensation from the inside only).
  bool NearOuterCorner(const Pt& p) const {
    if (outline.size() < 3) return true;
    for (size_t i = 0; i + 1 < outline.size(); ++i) {
      const Pt& c = outline[i];
      const Pt& prev = outline[i == 0 ? outline.size() - 2 : i - 1];
      const Pt& next = outline[i + 1];
      const double turn = (c.x - prev.x) * (next.y - c.y) - (c.y - prev.y) * (next.x - c.x);
      if (turn > 0 && std::hypot(p.x - c.x, p.y - c.y) <= kOffset * std::sqrt(2.0) + 1e-3) return true;
    }
    return false;
  }

  // Every record of the loop and every tenth of each chord between them at the compensation
  // from the drawing (the loop runs from the lead-in's end back to it); round an outer corner,
  // where the wire runs on to the meeting of the two offsets, never nearer. tol for contours the
  // pass follows by fitted arcs.
  void ExpectLoopAtCompensation(const std::vector<Pt>& loop, const std::vector<Pt>& corners = {},
                                double tol = kTol) const {
    double lo = 1e300, hi = 0.0;
    Pt low{0, 0}, high{0, 0};
    for (size_t i = 0; i + 1 < loop.size(); ++i) {
      const Pt& p = loop[i];
      const Pt& q = loop[i + 1];
      for (int k = 0; k < 10; ++k) {
        const Pt s{p.x + (q.x - p.x) * k / 10, p.y + (q.y - p.y) * k / 10};
        const double d = DistanceToContour(s);
        if (d < lo) lo = d, low = s;
        bool atCorner = false;
        for (const Pt& c : corners) atCorner = atCorner || std::hypot(s.x - c.x, s.y - c.y) < 1.5 * kOffset;
        if (!atCorner && d > hi) hi = d, high = s;
      }
    }
    EXPECT_NEAR(lo, kOffset, tol) << "nearest at " << low.x << "," << low.y;
    EXPECT_NEAR(hi, kOffset, tol) << "farthest at " << high.x << "," << high.y;
  }

  std::vector<std::unique_ptr<AcDbCurve>> contour;
  std::vector<Pt> outline;  // the polygon the contour's curves follow exactly, when they do
};

// Twice the signed area of a closed point loop: positive when it runs counter-clockwise.
double Area2(const std::vector<Pt>& loop) {
  double a = 0.0;
  for (size_t i = 0; i < loop.size(); ++i) {
    const Pt& p = loop[i];
    const Pt& q = loop[(i + 1) % loop.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a;
}

// The unit normal of the drawing curve at a point on it, pointing to the side of `outside`.
AcGeVector2d OutwardNormal(const AcDbCurve& c, const Pt& on, const Pt& outside) {
  double t = 0.0;
  AcGeVector3d d;
  EXPECT_EQ(c.getParamAtPoint(AcGePoint3d(on.x, on.y, 0), t), Acad::eOk);
  EXPECT_EQ(c.getFirstDeriv(t, d), Acad::eOk);
  AcGeVector2d n(-d.y, d.x);
  n.normalize();
  if (n.x * (outside.x - on.x) + n.y * (outside.y - on.y) < 0) n = -n;
  return n;
}

struct EntryCase {
  const char* name;
  int curve;   // index of the drawing curve the entry lies on
  Pt entry;    // on the contour
  Pt thread;   // outside
  Pt ccw, cw;  // a point the counter-clockwise and the clockwise way from the entry
};

TEST_F(WcpEntryScriptTest, AnEntryOffTheContourIsCutTheChosenWayOnTheChosenSide) {
  Load();
  // A circle, a closed polyline, four lines and a closed spline through eight points of a circle.
  AddContour(new AcDbCircle(AcGePoint3d(70, 70, 0), AcGeVector3d::kZAxis, 15));
  auto* pline = new AcDbPolyline;
  const Pt corners[4] = {{10, 10}, {40, 10}, {40, 30}, {10, 30}};
  for (unsigned i = 0; i < 4; ++i) pline->addVertexAt(i, AcGePoint2d(corners[i].x, corners[i].y), 0.0, -1, -1);
  pline->setClosed(true);
  AddContour(pline);
  const Pt square[5] = {{10, 50}, {40, 50}, {40, 80}, {10, 80}, {10, 50}};
  for (int i = 0; i < 4; ++i)
    AddContour(new AcDbLine(AcGePoint3d(square[i].x, square[i].y, 0), AcGePoint3d(square[i + 1].x, square[i + 1].y, 0)));
  AcGePoint3dArray fit;
  for (int i = 0; i <= 8; ++i)
    fit.append(AcGePoint3d(75 + 10 * std::cos(i * M_PI / 4), 20 + 10 * std::sin(i * M_PI / 4), 0));
  AddContour(new AcDbSpline(fit, 4));
  ASSERT_TRUE(contour.back()->isClosed());
  kes::ed::ZoomExtents();

  const EntryCase cases[] = {
      {"circle", 0, {70, 85}, {70, 90}, {65, 84.5}, {75, 84.5}},
      {"closed polyline", 1, {25, 10}, {25, 5}, {30, 10}, {20, 10}},
      {"lines", 5, {10, 65}, {5, 65}, {10, 60}, {10, 70}},
      {"closed spline", 6, {75, 30}, {75, 35}, {70, 29.5}, {80, 29.5}},
  };
  // Off the contour along its normal (outwards positive), up to the tolerance of 0.005.
  const double offs[] = {0.0, 1e-5, 1.7e-5, -5e-4, 0.0049};
  for (const EntryCase& c : cases) {
    const AcGeVector2d out = OutwardNormal(*contour[c.curve], c.entry, c.thread);
    for (double off : offs) {
      for (bool ccw : {true, false}) {
        SCOPED_TRACE(std::string(c.name) + " off " + std::to_string(off) + (ccw ? " ccw" : " cw"));
        const Pt entry{c.entry.x + off * out.x, c.entry.y + off * out.y};
        std::vector<Pt> loop;
        // Threaded outside: the inside cut's lead-in crosses the contour.
        ASSERT_TRUE(Run(c.thread, {entry}, ccw ? c.ccw : c.cw, loop, nullptr, false, !ccw));
        // Right compensation: outside on the counter-clockwise way, inside on the clockwise way.
        const double side = ccw ? 1.0 : -1.0;
        const Pt& first = loop.front();
        EXPECT_NEAR(first.x, c.entry.x + side * kOffset * out.x, kTol) << first.x << "," << first.y;
        EXPECT_NEAR(first.y, c.entry.y + side * kOffset * out.y, kTol) << first.x << "," << first.y;
        EXPECT_NEAR(DistanceToContour(first), kOffset, kTol);
        EXPECT_EQ(Area2(loop) > 0, ccw);
        // The loop closes where it starts.
        EXPECT_NEAR(loop.back().x, first.x, kTol);
        EXPECT_NEAR(loop.back().y, first.y, kTol);
      }
    }
  }
  // Beyond the tolerance the point is refused and asked again.
  const AcGeVector2d out = OutwardNormal(*contour[0], cases[0].entry, cases[0].thread);
  std::vector<Pt> loop;
  std::string log;
  ASSERT_TRUE(Run(cases[0].thread, {{70 + 0.006 * out.x, 85 + 0.006 * out.y}, cases[0].entry}, cases[0].ccw, loop, &log));
  EXPECT_NE(log.find("*无效切入点*"), std::string::npos) << log;
  EXPECT_NEAR(loop.front().y, 85.1, kTol);
}

// Four degree-2 splines round a star about (50,50): each runs from one tip through a concave
// kink (a double knot) to the next tip, its halves bowed outwards.
TEST_F(WcpEntryScriptTest, ASplineStarEnteredAtAConcaveKinkKeepsTheCompensationEverywhere) {
  Load();
  const AcGePoint3d centre(50, 50, 0);
  const AcGeVector3d tips[4] = {{10, 0, 0}, {0, 10, 0}, {-10, 0, 0}, {0, -10, 0}};
  const AcGeVector3d kinks[4] = {{3, 3, 0}, {-3, 3, 0}, {-3, -3, 0}, {3, -3, 0}};
  for (int i = 0; i < 4; ++i) {
    const AcGeVector3d a = tips[i], b = tips[(i + 1) % 4], k = kinks[i];
    const AcGeVector3d m1 = (a + k) / 2 * 1.15, m2 = (k + b) / 2 * 1.15;
    AcGePoint3dArray ctrl;
    for (const AcGeVector3d& v : {a, m1, k, m2, b}) ctrl.append(centre + v);
    AcGeDoubleArray knots, weights;
    for (double v : {0, 0, 0, 1, 1, 2, 2, 2}) knots.append(v);
    AddContour(new AcDbSpline(2, false, false, false, ctrl, knots, weights));
  }
  kes::ed::ZoomExtents();
  const Pt thread{56, 56};
  struct Entry {
    const char* name;
    Pt at;
  } entries[] = {{"at the kink", {53, 53}},
                 {"a hair off the kink", {53.0000004, 52.9999997}},
                 {"0.0004 off the kink", {53.0003, 53.0002}}};
  for (const Entry& e : entries) {
    // Up the kink's left branch (counter-clockwise, outside) or along its right one.
    for (bool ccw : {true, false}) {
      SCOPED_TRACE(std::string(e.name) + (ccw ? " ccw" : " cw"));
      std::vector<Pt> loop;
      ASSERT_TRUE(Run(thread, {e.at}, ccw ? Pt{53, 56} : Pt{56, 53}, loop, nullptr, false, !ccw));
      EXPECT_EQ(Area2(loop) > 0, ccw);
      // The lead-in ends on the kink's bisector; outside, where the offsets of the two branches
      // meet, at the compensation from both.
      EXPECT_NEAR(loop.front().x, loop.front().y, kTol);
      if (ccw) {
        EXPECT_NEAR(DistanceToContour(loop.front()), kOffset, kTol);
      }
      // No record and no point of a chord between them comes nearer than the compensation.
      double nearest = 1e300;
      Pt where{0, 0};
      for (size_t i = 0; i < loop.size(); ++i) {
        const Pt& p = loop[i];
        const Pt& q = loop[(i + 1) % loop.size()];
        for (int k = 0; k < 10; ++k) {
          const Pt s{p.x + (q.x - p.x) * k / 10, p.y + (q.y - p.y) * k / 10};
          const double d = DistanceToContour(s);
          if (d < nearest) {
            nearest = d;
            where = s;
          }
        }
      }
      EXPECT_GT(nearest, kOffset - kTol) << where.x << "," << where.y;
    }
  }
}

// The L-shaped outline (0,0) (40,0) (40,10) (15,10) (15,30) (0,30) as one open clamped cubic
// spline whose curve is the polygon: its corners made by control points repeated three times
// (uniform knots; the ends twice), or by knots of multiplicity three (each edge one span with its
// control points at the thirds). Five outer corners and one inner; right compensation 0.1
// outside, entered between corners, on an outer and on the inner corner, and beside the seam.
TEST_F(WcpEntryScriptTest, ASplineWithCornersKeepsTheCompensationAtEveryCorner) {
  const Pt corners[7] = {{0, 0}, {40, 0}, {40, 10}, {15, 10}, {15, 30}, {0, 30}, {0, 0}};
  auto repeatedControlPoints = [&] {
    AcGePoint3dArray ctrl;
    AcGeDoubleArray knots, weights;
    for (int i = 0; i < 7; ++i)
      for (int k = 0; k < (i == 0 || i == 6 ? 2 : 3); ++k) ctrl.append(AcGePoint3d(corners[i].x, corners[i].y, 0));
    for (int i = 0; i < 4; ++i) knots.append(0);
    for (int i = 1; i <= ctrl.length() - 4; ++i) knots.append(i);
    for (int i = 0; i < 4; ++i) knots.append(ctrl.length() - 3);
    return new AcDbSpline(3, false, false, false, ctrl, knots, weights);
  };
  auto fullMultiplicityKnots = [&] {
    AcGePoint3dArray ctrl;
    AcGeDoubleArray knots, weights;
    for (int i = 0; i < 6; ++i)
      for (int k = 0; k < 3; ++k)
        ctrl.append(AcGePoint3d(corners[i].x + (corners[i + 1].x - corners[i].x) * k / 3,
                                corners[i].y + (corners[i + 1].y - corners[i].y) * k / 3, 0));
    ctrl.append(AcGePoint3d(0, 0, 0));
    for (int i = 0; i < 4; ++i) knots.append(0);
    for (int i = 1; i < 6; ++i)
      for (int k = 0; k < 3; ++k) knots.append(i);
    for (int i = 0; i < 4; ++i) knots.append(6);
    return new AcDbSpline(3, false, false, false, ctrl, knots, weights);
  };
  struct Entry {
    const char* name;
    Pt at, thread, way;
  } entries[] = {{"between corners", {20, 0}, {20, -1.6}, {21, 0}},
                 {"on an outer corner", {40, 0}, {41.6, -1.6}, {40, 1}},
                 {"on the inner corner", {15, 10}, {16.6, 11.6}, {15, 11}},
                 // Beside the seam at (0,0), where the spline's start and end meet: on the curve
                 // and 0.4 um either side of it.
                 {"0.1 before the seam", {0, 0.1}, {-1.6, 0.1}, {0, 0.05}},
                 {"0.06 before the seam", {0, 0.06}, {-1.6, 0.06}, {0, 0.02}},
                 {"0.06 before the seam, 0.4 um outside", {-4e-7, 0.06}, {-1.6, 0.06}, {0, 0.02}},
                 {"0.06 before the seam, 0.4 um inside", {4e-7, 0.06}, {-1.6, 0.06}, {0, 0.02}},
                 {"0.06 after the seam", {0.06, 0}, {0.06, -1.6}, {1, 0}},
                 {"on the seam", {0, 0}, {-1.6, -1.6}, {1, 0}},
                 {"0.4 um off the seam", {-2.8e-7, -2.8e-7}, {-1.6, -1.6}, {1, 0}}};
  outline.assign(std::begin(corners), std::end(corners));
  Load();
  for (bool knotCorners : {false, true}) {
    ErasePaths(true);
    AddContour(knotCorners ? fullMultiplicityKnots() : repeatedControlPoints());
    kes::ed::ZoomExtents();
    for (const Entry& e : entries) {
      SCOPED_TRACE(std::string(knotCorners ? "knots of multiplicity 3, " : "control points three times, ") + e.name);
      std::vector<Pt> loop;
      ASSERT_TRUE(Run(e.thread, {e.at}, e.way, loop));
      EXPECT_GT(Area2(loop), 0);
      EXPECT_TRUE(AtCompensation(e.thread, loop, 0.002));
    }
  }
}

// The star of four degree-2 splines entered at a concave kink with the picks: kink
// (11.568963, 20.078031), threading point (14.336205, 21.685007) 3.2 out along the kink's
// bisector. The kinks made by a double knot, or by a control point given twice.
TEST_F(WcpEntryScriptTest, ASplineStarKeepsTheCompensationWhateverMakesItsKinks) {
  const Pt kink{11.568963, 20.078031}, thread{14.336205, 21.685007};
  const double angle = std::atan2(thread.y - kink.y, thread.x - kink.x);
  const AcGeVector3d along(std::cos(angle), std::sin(angle), 0), across(-along.y, along.x, 0);
  // The star's own frame: x along the first kink's bisector, the kink 3·√2 from the centre.
  const AcGePoint3d centre = AcGePoint3d(kink.x, kink.y, 0) - along * (3 * std::sqrt(2.0));
  auto at = [&](double x, double y) { return centre + along * ((x + y) / std::sqrt(2.0)) + across * ((y - x) / std::sqrt(2.0)); };
  const double tips[4][2] = {{10, 0}, {0, 10}, {-10, 0}, {0, -10}};
  const double kinks[4][2] = {{3, 3}, {-3, 3}, {-3, -3}, {3, -3}};
  Load();
  for (bool doubleKnot : {true, false}) {
    ErasePaths(true);
    for (int i = 0; i < 4; ++i) {
      const double* a = tips[i];
      const double* b = tips[(i + 1) % 4];
      const double* k = kinks[i];
      AcGePoint3dArray ctrl;
      AcGeDoubleArray knots, weights;
      ctrl.append(at(a[0], a[1]));
      ctrl.append(at((a[0] + k[0]) / 2 * 1.15, (a[1] + k[1]) / 2 * 1.15));
      ctrl.append(at(k[0], k[1]));
      if (!doubleKnot) ctrl.append(at(k[0], k[1]));
      ctrl.append(at((k[0] + b[0]) / 2 * 1.15, (k[1] + b[1]) / 2 * 1.15));
      ctrl.append(at(b[0], b[1]));
      const std::vector<double> kv = doubleKnot ? std::vector<double>{0, 0, 0, 1, 1, 2, 2, 2}
                                                : std::vector<double>{0, 0, 0, 1, 2, 3, 4, 4, 4};
      for (double v : kv) knots.append(v);
      AddContour(new AcDbSpline(2, false, false, false, ctrl, knots, weights));
    }
    kes::ed::ZoomExtents();
    for (bool ccw : {true, false}) {
      SCOPED_TRACE(std::string(doubleKnot ? "double knot" : "control point twice") + (ccw ? " ccw" : " cw"));
      // Up the kink's left branch (counter-clockwise, outside) or along its right one.
      const AcGePoint3d way = at(ccw ? 3 : 6, ccw ? 6 : 3);
      std::vector<Pt> loop;
      ASSERT_TRUE(Run(thread, {kink}, {way.x, way.y}, loop, nullptr, false, !ccw));
      EXPECT_EQ(Area2(loop) > 0, ccw);
      // Nowhere nearer than the compensation (less the 3 µm the chords of the offset of its bowed
      // spans sag); outside, the lead-in's end and the lead-out's start on the kink's bisector
      // at the compensation from both branches.
      EXPECT_TRUE(AtCompensation(thread, loop, 0.003));
      if (ccw) {
        EXPECT_NEAR(DistanceToContour(loop.front()), kOffset, 0.002);
        EXPECT_NEAR(DistanceToContour(loop.back()), kOffset, 0.002);
      }
    }
  }
}

// A polyline as CAD programs write a mirrored one: drawn about -Z, its vertices in its own plane
// (x negated), its bulges turning the other way; corners given as seen from above.
AcDbPolyline* MirroredPolyline(const std::vector<Pt>& seen, const std::vector<double>& seenBulges, double elevation) {
  auto* pl = new AcDbPolyline;
  pl->setNormal(AcGeVector3d(0, 0, -1));
  pl->setElevation(elevation);
  for (unsigned i = 0; i < seen.size(); ++i)
    pl->addVertexAt(i, AcGePoint2d(-seen[i].x, seen[i].y), -seenBulges[i], -1, -1);
  pl->setClosed(true);
  return pl;
}

// The plate at x 20..60, y 10..40 drawn about -Z (once with its top edge an arc bowed up):
// right compensation 0.1 from 40,8.4 in at 40,10 towards 50,10 runs counter-clockwise round the
// drawn plate, outside it.
TEST_F(WcpEntryScriptTest, AMirroredClosedPolylineIsCutWhereItIsDrawn) {
  Load();
  const std::vector<Pt> plate = {{20, 10}, {60, 10}, {60, 40}, {20, 40}};
  const std::vector<double> bulges[] = {{0, 0, 0, 0}, {0, 0, 0.3, 0}};
  for (const std::vector<double>& b : bulges) {
    SCOPED_TRACE(b[2] == 0 ? "straight" : "arc on top");
    ErasePaths();
    contour.clear();
    AcDbPolyline* pl = MirroredPolyline(plate, b, 0.0);
    AddContour(pl);
    const AcDbObjectId id = pl->objectId();
    kes::ed::ZoomExtents();
    std::vector<Pt> loop;
    ASSERT_TRUE(Run({40, 8.4}, {{40, 10}}, {50, 10}, loop));
    EXPECT_NEAR(loop.front().x, 40, kTol);
    EXPECT_NEAR(loop.front().y, 9.9, kTol);
    EXPECT_GT(Area2(loop), 0);
    ExpectLoopAtCompensation(loop, {{20, 10}, {60, 10}, {60, 40}, {20, 40}});
    Erase(id);
  }
}

// A hole drawn about -Z (circle r 4 at 30,20; the same as an ellipse and as two arcs): left
// compensation 0.1 from the centre in at 34,20; towards 33.9,21 runs counter-clockwise as the user
// sees it, inside at 3.9, towards 33.9,19 clockwise, outside.
TEST_F(WcpEntryScriptTest, AHoleDrawnAboutMinusZIsCutTheWayPickedAtTheCompensation) {
  Load();
  const AcGeVector3d down(0, 0, -1);
  const AcGePoint3d c(30, 20, 0);
  struct Shape {
    const char* name;
    std::vector<AcDbCurve*> curves;
  };
  // About -Z an arc's angles run clockwise seen from above: 0 lies at -x.
  Shape shapes[] = {
      {"circle", {new AcDbCircle(c, down, 4)}},
      {"ellipse", {new AcDbEllipse(c, down, AcGeVector3d(4, 0, 0), 0.75, 0, 2 * M_PI)}},
      {"two arcs", {new AcDbArc(c, down, 4, 0, M_PI), new AcDbArc(c, down, 4, M_PI, 2 * M_PI)}},
  };
  for (Shape& shape : shapes) {
    ErasePaths();
    contour.clear();
    std::vector<AcDbObjectId> ids;
    for (AcDbCurve* curve : shape.curves) {
      AddContour(curve);
      ids.push_back(curve->objectId());
    }
    kes::ed::ZoomExtents();
    for (bool ccw : {true, false}) {
      SCOPED_TRACE(std::string(shape.name) + (ccw ? " ccw" : " cw"));
      std::vector<Pt> loop;
      ASSERT_TRUE(Run({30, 20}, {{34, 20}}, {33.9, ccw ? 21.0 : 19.0}, loop, nullptr, true, !ccw));
      EXPECT_EQ(Area2(loop) > 0, ccw);
      EXPECT_NEAR(loop.front().x, ccw ? 33.9 : 34.1, kTol);
      EXPECT_NEAR(loop.front().y, 20, kTol);
      // The ellipse is followed by fitted arcs.
      ExpectLoopAtCompensation(loop, {}, std::string(shape.name) == "ellipse" ? 0.01 : kTol);
    }
    for (const AcDbObjectId& id : ids) Erase(id);
  }
}

// A plate at elevation 3 (drawn about +Z, and mirrored about -Z, where its height is -3): the
// entry typed as 55,0 lies on its bottom edge as the wire sees it.
TEST_F(WcpEntryScriptTest, AnEntryTypedInTheDrawingsPlaneLiesOnAPlateAtAnElevation) {
  Load();
  const std::vector<Pt> plate = {{10, 0}, {100, 0}, {100, 30}, {10, 30}};
  for (bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "about -Z" : "about +Z");
    ErasePaths();
    contour.clear();
    AcDbPolyline* pl = nullptr;
    if (mirrored) {
      pl = MirroredPolyline(plate, {0, 0, 0, 0}, 3.0);
    } else {
      pl = new AcDbPolyline;
      for (unsigned i = 0; i < plate.size(); ++i) pl->addVertexAt(i, AcGePoint2d(plate[i].x, plate[i].y), 0, -1, -1);
      pl->setElevation(3.0);
      pl->setClosed(true);
    }
    AddContour(pl);
    const AcDbObjectId id = pl->objectId();
    kes::ed::ZoomExtents();
    std::vector<Pt> loop;
    std::string log;
    ASSERT_TRUE(Run({55, -5}, {{55, 0}}, {60, 0}, loop, &log));
    EXPECT_EQ(log.find("*无效切入点*"), std::string::npos) << log;
    EXPECT_NEAR(loop.front().x, 55, kTol);
    EXPECT_NEAR(loop.front().y, -0.1, kTol);
    EXPECT_GT(Area2(loop), 0);
    ExpectLoopAtCompensation(loop, {{10, 0}, {100, 0}, {100, 30}, {10, 30}});
    Erase(id);
  }
}

}  // namespace
}  // namespace shell_test
