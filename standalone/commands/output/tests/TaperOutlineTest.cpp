// Constant-taper paths on closed outlines with and without wire compensation, built by PATH4AXIS
// and written by SENDPATH4AXIS, every record checked against the outline: the wire's lean stays
// within the bisector offset of the sharpest corner, the lower face runs at the compensation, the
// upper face never runs backwards. Squares and L-shapes write the same bytes as the files kept
// under testdata/horvik/taper_outline. Compensated, no record and no point of a chord comes nearer
// to either face than the compensation, a star and short-legged notches included.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/path/testing/TaperEdge.h"
#include "standalone/commands/output/NcSendCommands.h"
#include "standalone/commands/output/tests/SendFixture.h"
#include "standalone/commands/path/NcCmdPath4Axis.h"
#include "standalone/path/tests/PathTestUtil.h"
#include "standalone/path/tests/TaperTestUtil.h"

namespace send_test {
namespace {

namespace fs = std::filesystem;
using taskio_test::DecodedTask;
using taskio_test::DecodeTask;
using taskio_test::ReadBytes;

constexpr double kPi = 3.14159265358979323846;

struct Pt {
  double x, y;
};
Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
double Dot(Pt a, Pt b) { return a.x * b.x + a.y * b.y; }
double Len(Pt a) { return std::hypot(a.x, a.y); }
Pt Polar(double r, double a) { return {r * std::cos(a), r * std::sin(a)}; }

// One member of a closed outline: a line, or a counter-clockwise arc about the origin.
struct Member {
  Pt from, to;
  bool arc = false;
  double r = 0.0;
};

// A closed counter-clockwise outline entered by a lead-in line from the wire hole (outside).
struct Outline {
  std::string name;
  Pt hole;
  Pt cut;
  std::vector<Member> members;

  void Line(Pt to) { members.push_back({At(), to}); }
  void Arc(double r, double a) { members.push_back({At(), Polar(r, a), true, r}); }
  Pt At() const { return members.empty() ? cut : members.back().to; }

  std::unique_ptr<CAcDbPath> Path() const {
    std::vector<PathStep> steps{{cut.x, cut.y}};
    for (const Member& m : members) {
      if (m.arc)
        steps.push_back({m.to.x, m.to.y, true, 0.0, 0.0, 0});
      else
        steps.push_back({m.to.x, m.to.y});
    }
    return MakePath(hole.x, hole.y, steps, true);
  }
  // Unit tangents at the start and the end of a member.
  static Pt Tangent(const Member& m, bool atEnd) {
    if (!m.arc) {
      const Pt d = m.to - m.from;
      return {d.x / Len(d), d.y / Len(d)};
    }
    const Pt p = atEnd ? m.to : m.from;
    return {-p.y / m.r, p.x / m.r};
  }
  // The largest angle between an arc and the chords that stand in for it in the path's contour
  // (chords within 0.001 of the arc).
  static double ChordTurn(const Member& m) { return m.arc ? std::acos(1 - 0.001 / m.r) : 0.0; }
  // The smallest angle between two members meeting at a corner (0 to pi; pi where they run on),
  // less the turn of the chords next to it.
  double SmallestCorner() const {
    double smallest = kPi;
    for (size_t k = 0; k < members.size(); ++k) {
      const Member& before = members[(k + members.size() - 1) % members.size()];
      const Pt in = Tangent(before, true), out = Tangent(members[k], false);
      const double angle = std::acos(std::clamp(-Dot(in, out), -1.0, 1.0));
      smallest = std::min(smallest, angle - ChordTurn(before) - ChordTurn(members[k]));
    }
    return smallest;
  }
  // How far the taper moves the outline's corners when it moves every member by g to the right of
  // the way (outside): the largest distance from a corner to where its two members, moved, cross
  // (nearest the corner). A line meeting an arc crosses the moved arc farther on than the moved
  // tangent would.
  double CornerTravel(double g) const {
    auto moved = [&](const Member& m, Pt at, Pt& p, Pt& u) {
      u = Tangent(m, at.x == m.to.x && at.y == m.to.y);
      p = {at.x + g * u.y, at.y - g * u.x};
    };
    double most = 0.0;
    for (size_t k = 0; k < members.size(); ++k) {
      const Member& a = members[(k + members.size() - 1) % members.size()];
      const Member& b = members[k];
      const Pt corner = b.from;
      Pt pa, ua, pb, ub;
      moved(a, corner, pa, ua);
      moved(b, corner, pb, ub);
      Pt x{};
      if (!a.arc && !b.arc) {
        const double c = ua.x * ub.y - ua.y * ub.x;
        if (std::fabs(c) < 1e-12) continue;
        const double t = ((pb.x - pa.x) * ub.y - (pb.y - pa.y) * ub.x) / c;
        x = {pa.x + t * ua.x, pa.y + t * ua.y};
      } else if (a.arc != b.arc) {
        // The moved line against the moved circle about the origin, the crossing nearest the corner.
        const Pt p = a.arc ? pb : pa, u = a.arc ? ub : ua;
        const double r = a.arc ? Len(pa) : Len(pb);
        const double half = Dot(p, u), disc = half * half - (Dot(p, p) - r * r);
        if (disc < 0) continue;
        const Pt x1{p.x + (-half - std::sqrt(disc)) * u.x, p.y + (-half - std::sqrt(disc)) * u.y};
        const Pt x2{p.x + (-half + std::sqrt(disc)) * u.x, p.y + (-half + std::sqrt(disc)) * u.y};
        x = Len(x1 - corner) < Len(x2 - corner) ? x1 : x2;
      } else {
        continue;  // arcs meet arcs in none of these outlines
      }
      most = std::max(most, Len(x - corner));
    }
    return most;
  }
  // How far from a corner where a line meets an arc (the arc about the origin, bending round the
  // part) a face compensated by d may stand when the taper moves the corner out past the arc's end
  // by g: along the line moved by d up to the tangent of the arc moved by d in the direction of the
  // moved corner (where the line and the arc moved by g cross), which a straight wire to the moved
  // arc next to the corner must start beyond. 0 where no corner moves so.
  double FanReach(double g, double d) const {
    double most = 0.0;
    for (size_t k = 0; k < members.size(); ++k) {
      const Member& a = members[(k + members.size() - 1) % members.size()];
      const Member& b = members[k];
      if (a.arc == b.arc) continue;
      const Member& line = a.arc ? b : a;
      const Member& arc = a.arc ? a : b;
      const Pt corner = b.from, u = Tangent(line, false);
      // The line moved by g against the circle of radius r + g: the crossing nearest the corner.
      const Pt p{corner.x + g * u.y, corner.y - g * u.x};
      const double R = arc.r + g, half = Dot(p, u), disc = half * half - (Dot(p, p) - R * R);
      if (disc < 0) continue;
      const Pt x1{p.x + (-half - std::sqrt(disc)) * u.x, p.y + (-half - std::sqrt(disc)) * u.y};
      const Pt x2{p.x + (-half + std::sqrt(disc)) * u.x, p.y + (-half + std::sqrt(disc)) * u.y};
      const Pt x = Len(x1 - corner) < Len(x2 - corner) ? x1 : x2;
      // Out past the arc's end: the crossing lies on the line's side of the corner.
      const Pt away = a.arc ? Pt{-u.x, -u.y} : u;
      if (Dot(x - corner, away) <= 0) continue;
      const Pt e{x.x / Len(x), x.y / Len(x)};
      const Pt q{corner.x + d * u.y, corner.y - d * u.x};
      const double t = (arc.r + d - Dot(q, e)) / Dot(u, e);
      most = std::max(most, Len(Pt{q.x + t * u.x, q.y + t * u.y} - corner));
    }
    return most;
  }
  double Distance(Pt p) const {
    double best = 1e300;
    for (const Member& m : members) {
      if (m.arc) {
        const double a0 = std::atan2(m.from.y, m.from.x), a1 = std::atan2(m.to.y, m.to.x);
        const double span = std::remainder(a1 - a0 - kPi, 2 * kPi) + kPi;
        const double at = std::remainder(std::atan2(p.y, p.x) - a0 - kPi, 2 * kPi) + kPi;
        if (at <= span) best = std::min(best, std::fabs(Len(p) - m.r));
        best = std::min({best, Len(p - m.from), Len(p - m.to)});
      } else {
        const Pt d = m.to - m.from;
        const double t = std::clamp(Dot(p - m.from, d) / Dot(d, d), 0.0, 1.0);
        best = std::min(best, Len(p - Pt{m.from.x + t * d.x, m.from.y + t * d.y}));
      }
    }
    return best;
  }
};

Outline Square() {
  Outline o{"square", {10, -2}, {10, 0}, {}};
  for (Pt p : {Pt{20, 0}, Pt{20, 20}, Pt{0, 20}, Pt{0, 0}, Pt{10, 0}}) o.Line(p);
  return o;
}

Outline LShape() {
  Outline o{"lshape", {10, -2}, {10, 0}, {}};
  for (Pt p : {Pt{20, 0}, Pt{20, 10}, Pt{10, 10}, Pt{10, 20}, Pt{0, 20}, Pt{0, 0}, Pt{10, 0}}) o.Line(p);
  return o;
}

// The straight way from the 2-tooth gear's wire hole, in its wide gap, to the root corner runs
// through the gear's root disc: with a compensation side the task is written only on Yes.
bool LeadInThroughThePart(const Outline& o, bool compensated) { return compensated && o.name == "2-tooth gear"; }

// A gear of n teeth about the origin: roots on R30, tips on R38 (or as given), each tooth a flank
// up, a tip arc, a flank down and a root arc (2n lines, 2n arcs); the tip arc spans 0.2 of the
// pitch either side of the tooth's middle, the flanks meet the roots 0.3 of it from there (or
// the shares given); entered at the root corner before the first tooth from a wire hole in the
// gap.
Outline Gear(int n, double tipShare = 0.2, double rootShare = 0.3, double tipR = 38, double rootR = 30) {
  const double pitch = 2 * kPi / n, tip = tipShare * pitch, root = rootShare * pitch;
  const bool usual = tipShare == 0.2 && rootShare == 0.3 && tipR == 38 && rootR == 30;
  Outline o{std::to_string(n) + "-tooth gear" + (usual ? "" : " of narrow tips"), Polar((tipR + rootR) / 2, -0.5 * pitch),
            Polar(rootR, -root), {}};
  for (int k = 0; k < n; ++k) {
    const double c = k * pitch;
    o.Line(Polar(tipR, c - tip));
    o.Arc(tipR, c + tip);
    o.Line(Polar(rootR, c + root));
    if (k + 1 < n) {
      o.Arc(rootR, c + pitch - root);
    } else {
      o.members.push_back({o.At(), o.cut, true, rootR});
    }
  }
  return o;
}

// A circular segment (a "D"): the arc of radius r about the origin over the chord at height
// -depth, entered in the middle of the chord from a wire hole 2 below it.
Outline Segment(double r = 5, double depth = 3) {
  const double half = std::sqrt(r * r - depth * depth);
  Outline o{"segment of R" + std::to_string(int(r)), {0, -depth - 2}, {0, -depth}, {}};
  o.Line({half, -depth});
  o.Arc(r, kPi + std::atan2(depth, half));
  o.Line({0, -depth});
  return o;
}

// A five-pointed star about (10, 10): tips on R10, inner corners on R4; entered halfway along the
// edge from the top tip, from a wire hole 2 outside that edge.
Outline Star() {
  std::vector<Pt> v;
  for (int k = 0; k < 10; ++k) {
    const Pt p = Polar(k % 2 == 0 ? 10.0 : 4.0, kPi / 2 + k * kPi / 5);
    v.push_back({p.x + 10, p.y + 10});
  }
  const Pt cut{(v[0].x + v[1].x) / 2, (v[0].y + v[1].y) / 2}, e = v[1] - v[0];
  Outline o{"star", {cut.x + 2 * e.y / Len(e), cut.y - 2 * e.x / Len(e)}, cut, {}};
  for (int k = 1; k <= 10; ++k) o.Line(v[k % 10]);
  o.Line(cut);
  return o;
}

// The 20 by 20 square with a notch of `degrees` in the middle of its top edge, both legs 0.3.
Outline Notch(int degrees) {
  const double half = degrees * kPi / 360, leg = 0.3;
  const double w = leg * std::sin(half), depth = leg * std::cos(half);
  Outline o{"notch" + std::to_string(degrees), {10, -2}, {10, 0}, {}};
  for (Pt p : {Pt{20, 0}, Pt{20, 20}, Pt{10 + w, 20}, Pt{10, 20 - depth}, Pt{10 - w, 20}, Pt{0, 20}, Pt{0, 0}, Pt{10, 0}})
    o.Line(p);
  return o;
}

// Distance from p to the polyline through `points`.
double PolylineDistance(const std::vector<Pt>& points, Pt p) {
  double best = 1e300;
  for (size_t k = 1; k < points.size(); ++k) {
    const Pt a = points[k - 1], d = points[k] - a;
    const double dd = Dot(d, d);
    const double t = dd > 0 ? std::clamp(Dot(p - a, d) / dd, 0.0, 1.0) : 0.0;
    best = std::min(best, Len(p - Pt{a.x + t * d.x, a.y + t * d.y}));
  }
  return best;
}

// The outline as the oracle takes it: its vertices with the bulge of each arc.
kes::reach::Contour OracleContour(const Outline& o) {
  kes::reach::Contour c;
  for (const Member& m : o.members) {
    double bulge = 0;
    if (m.arc) {
      const double a0 = std::atan2(m.from.y, m.from.x), a1 = std::atan2(m.to.y, m.to.x);
      const double sweep = std::remainder(a1 - a0 - kPi, 2 * kPi) + kPi;
      bulge = std::tan(sweep / 4);
    }
    c.v.push_back({m.from.x, m.from.y, bulge});
  }
  return c;
}

// Distance from p to the wall of the circular segment's part (the disc of radius r cut by the line
// y = -depth, wire outside) with its walls moved out by g (in where g is negative), its corners
// sharp: the disc of radius r + g cut by the line y = -(depth + g). Negative inside the part.
double SegmentWallDistance(double r, double depth, double g, Pt p) {
  const double R = r + g, c = depth + g, half = std::sqrt(R * R - c * c);
  if (Len(p) <= R && p.y >= -c) return -std::min(R - Len(p), p.y + c);
  double best = 1e300;
  const Pt on{p.x * R / Len(p), p.y * R / Len(p)};
  if (on.y >= -c) best = std::min(best, Len(p - on));
  if (std::fabs(p.x) <= half) best = std::min(best, std::fabs(p.y + c));
  return std::min({best, Len(p - Pt{half, -c}), Len(p - Pt{-half, -c})});
}

// The taper passes of a circular segment held to its part worked out exactly: the least distance
// of the wire (sampled every micrometre along each pass at 65 heights) from the part's wall there,
// less comp (negative: a gouge), and the largest distance of the part's wall at either face
// (sampled every micrometre along it) from that face's pass, less comp (positive: material left),
// each with where.
struct OwnFinding {
  double nearest = 1e300, farthest = -1e300;
  std::string nearestAt, farthestAt;
};
OwnFinding CheckSegmentOnItsOwn(const kes::reach::TaperPath& passes, double r, double depth, double growth,
                                double comp) {
  OwnFinding f;
  auto at = [](const kes::reach::WirePair& w, double s) {
    return Pt{w.lower.x + s * (w.upper.x - w.lower.x), w.lower.y + s * (w.upper.y - w.lower.y)};
  };
  for (int level = 0; level <= 64; ++level) {
    const double s = level / 64.0;
    std::vector<std::vector<Pt>> runs;
    for (const auto& run : passes) {
      runs.emplace_back();
      for (const auto& w : run) runs.back().push_back(at(w, s));
    }
    for (const auto& run : runs)
      for (size_t k = 1; k < run.size(); ++k) {
        const size_t samples = std::max<size_t>(1, size_t(Len(run[k] - run[k - 1]) / 0.001));
        for (size_t i = 0; i <= samples; ++i) {
          const double t = double(i) / double(samples);
          const Pt p{run[k - 1].x + t * (run[k].x - run[k - 1].x), run[k - 1].y + t * (run[k].y - run[k - 1].y)};
          const double off = SegmentWallDistance(r, depth, growth * s, p) - comp;
          if (off < f.nearest) {
            std::ostringstream where;
            where << "share " << s << " at (" << p.x << ", " << p.y << ")";
            f.nearest = off, f.nearestAt = where.str();
          }
        }
      }
    if (level != 0 && level != 64) continue;
    // The wall at the face: the arc and the chord of the segment grown or shrunk.
    const double g = growth * s, R = r + g, c = depth + g, h = std::sqrt(R * R - c * c);
    std::vector<Pt> wall;
    for (double a = std::atan2(-c, h); a <= kPi - std::atan2(-c, h); a += 0.001 / R) wall.push_back(Polar(R, a));
    for (double x = -h; x <= h; x += 0.001) wall.push_back({x, -c});
    for (const Pt& q : wall) {
      double best = 1e300;
      for (const auto& run : runs) best = std::min(best, PolylineDistance(run, q));
      if (best - comp > f.farthest) {
        std::ostringstream where;
        where << (level == 0 ? "lower" : "upper") << " face, wall at (" << q.x << ", " << q.y << ")";
        f.farthest = best - comp, f.farthestAt = where.str();
      }
    }
  }
  return f;
}

class TaperOutlineTest : public SendFixture {
protected:
  // The oracle of the taper wire on the path of `o` built at `place`: empty when the wire keeps
  // the compensation from the part at every height and leaves nothing at either face that it
  // could reach there. The entry handed to the oracle is the middle of the first member (the
  // oracle moves it onto the contour of the face where the part is widest).
  std::string OracleVerdict(const Outline& o, double angle, double comp, const CAcDbPath4AxisEx& path, Pt place,
                            bool refused = false) {
    kes::reach::Taper t;
    t.contour = OracleContour(o);
    t.side = kes::reach::Side::Right;
    t.comp = comp;
    t.growth = std::tan(angle * kPi / 180) * 20;
    // The passes moved back from the placement point to the outline's wire hole, the moves from
    // and to it aside.
    const kes::reach::TaperPath passes =
        OracleTaperPath(path, place.x, place.y, o.hole.x - place.x, o.hole.y - place.y);
    const Member& first = o.members.front();
    const kes::reach::Pt entry{(first.from.x + first.to.x) / 2, (first.from.y + first.to.y) / 2};
    // The compensation is kept square to the leaning wire: across, each face stands that much
    // farther off than the compensation (1.5 micrometres at 10 degrees, a tenth of one at 3).
    const double kerf = t.comp * (1 / std::cos(angle * kPi / 180) - 1);
    return kes::reach::JudgeTaper(t, entry, refused, passes, kes::reach::kTolerance + kerf);
  }

  // The taper path of the outline, built at `place` by the command's build.
  CAcDbPath4AxisEx* Build(const Outline& o, double angle, bool compensated, Pt place, double comp = 0.1) {
    std::unique_ptr<CAcDbPath> lower = o.Path();
    CNcCmdPath4Axis cmd(nullptr, &view);
    auto* p = new CAcDbPath4AxisEx;
    p->m_zd_n4AxisType = 1;
    p->m_GY_nTimes = 0;
    p->m_GY_nOffsetType = compensated ? 2 : 0;  // right of a counter-clockwise outline: outside
    p->m_GY_bIsNeiKong = 0;
    p->m_GY_doTaiJie = 1.0;
    p->m_GY_doOffset = comp;
    p->m_GY_oTrackParam[0].m_doOffset = 0.0;
    p->m_zd_doH1 = 300;
    p->m_zd_doH2 = 70;
    p->m_zd_doh = 20;
    p->m_zd_doR1 = 15.5;
    p->m_zd_doR2 = 15.5;
    p->m_zd_doAngle = angle;
    cmd.m_pPath = p;
    cmd.m_pLower = lower.get();
    const NcTaperBuildError e = cmd.Build(CAcGePoint2d(place.x, place.y));
    EXPECT_EQ(NcTaperBuildError::kNone, e);
    if (e != NcTaperBuildError::kNone) return nullptr;
    cmd.m_pPath = nullptr;
    view.db.Add(p);
    return p;
  }
  // The path of `o` built at `place` and sent: the task file's records of the cutting passes (the
  // return pass to the wire hole left out), faces in the outline's own coordinates. Where the send
  // may refuse (refused given), no file is a refusal.
  bool CuttingRecords(const Outline& o, double angle, bool compensated, Pt place, std::vector<Pt>& lower,
                      std::vector<Pt>& upper, CAcDbPath4AxisEx** built = nullptr, bool* refused = nullptr,
                      double comp = 0.1) {
    CAcDbPath4AxisEx* path = Build(o, angle, compensated, place, comp);
    if (path == nullptr) return false;
    if (built != nullptr) *built = path;
    DecodedTask task;
    std::string error;
    const std::vector<uint8_t> bytes = Send(place, LeadInThroughThePart(o, compensated));
    if (refused != nullptr && (*refused = bytes.empty())) return true;
    if (!DecodeTask(bytes, task, &error)) {
      ADD_FAILURE() << error;
      return false;
    }
    INT back = 0;
    for (const tskfile::LineXYUV& m : task.lines4) back = std::max(back, INT{m.m_nParamIndex});
    for (const tskfile::LineXYUV& m : task.lines4) {
      if (INT{m.m_nParamIndex} == back) break;
      lower.push_back({INT{m.m_nLowerX} / 1000.0 + o.hole.x, INT{m.m_nLowerY} / 1000.0 + o.hole.y});
      upper.push_back({INT{m.m_nUpperX} / 1000.0 + o.hole.x, INT{m.m_nUpperY} / 1000.0 + o.hole.y});
    }
    return true;
  }
  // SENDPATH4AXIS on the path picked at `at`: the bytes of the task file. A lead-in through the
  // part is written on Yes.
  std::vector<uint8_t> Send(Pt at, bool leadInCrosses = false) {
    fs::remove(Work(0));
    if (leadInCrosses) driver->Push("%answer yes");
    ChooseCard(0);
    EXPECT_NE(Start<CNcCmdSendPath4Axis>(), nullptr);
    Click(at.x, at.y);
    RightClick();
    view.EndCommand();  // the next case starts a command of its own
    return ReadBytes(Work(0));
  }
};

TEST_F(TaperOutlineTest, EveryRecordFollowsTheOutline) {
  const Outline outlines[] = {Square(), LShape(), Gear(2), Gear(4), Gear(10)};
  const double H1 = 300, h = 20, d = 0.1;
  const fs::path golden = fs::path(KES_SOURCE_DIR) / "testdata/horvik/taper_outline";
  const fs::path out = fs::path(::testing::TempDir()) / ("taper_outline_" + std::to_string(getpid()));
  fs::create_directories(out);
  int placed = 0;
  for (const Outline& o : outlines)
    for (double angle : {3.0, -3.0})
      for (bool compensated : {false, true}) {
        std::ostringstream what;
        what << o.name << ", " << angle << " degrees, " << (compensated ? "0.1 outside" : "no compensation");
        SCOPED_TRACE(what.str());
        // Each path somewhere else, so that the pick finds the new one; the wire hole moves to
        // the placement point, which is the origin of the records.
        const Pt place{o.hole.x + 200.0 * ++placed, o.hole.y};
        CAcDbPath4AxisEx* path = Build(o, angle, compensated, place);
        ASSERT_NE(path, nullptr);
        const std::vector<uint8_t> bytes = Send(place, LeadInThroughThePart(o, compensated));
        DecodedTask task;
        std::string error;
        ASSERT_TRUE(DecodeTask(bytes, task, &error)) << error;
        const std::string file = o.name.substr(0, o.name.find(' ')) + (angle > 0 ? "_plus3" : "_minus3") +
                                 (compensated ? "_comp" : "_plain") + ".tsk";
        std::ofstream(out / file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (o.name == "square" || o.name == "lshape") {
          const std::vector<uint8_t> want = ReadBytes((golden / file).string());
          EXPECT_TRUE(bytes == want) << taskio_test::DiffTask(bytes, want);
        }
        // The lean of the wire at the upper face may reach the farthest the taper moves a corner
        // (at a line meeting an arc, where the moved line meets the moved arc), at the upper guide
        // the taper offset over the bisector of the sharpest corner; compensation moves both faces
        // alike, by at most its own bisector offset each.
        const double bisector = 1.0 / std::sin(o.SmallestCorner() / 2);
        const double tanA = std::tan(std::fabs(angle) * kPi / 180);
        const double slack = compensated ? 2 * d * bisector : 0.0;
        const double travel = std::max(h * tanA * bisector, o.CornerTravel((angle > 0 ? 1 : -1) * h * tanA));
        const double leanFace = travel + slack + 0.002;
        const double leanGuide = (H1 * tanA * bisector + slack * H1 / h) * 1.001 + 0.05;
        const double fanReach = o.FanReach((angle > 0 ? 1 : -1) * h * tanA, d);
        // The records of the cutting passes; the return pass (the last header) runs to the hole.
        INT back = 0;
        for (const tskfile::LineXYUV& m : task.lines4) back = std::max(back, INT{m.m_nParamIndex});
        const tskfile::LineXYUV* before = nullptr;
        int checked = 0;
        for (size_t i = 0; i < task.lines4.size(); ++i) {
          const tskfile::LineXYUV& m = task.lines4[i];
          if (INT{m.m_nParamIndex} == back) break;
          const Pt lower{INT{m.m_nLowerX} / 1000.0 + o.hole.x, INT{m.m_nLowerY} / 1000.0 + o.hole.y};
          const Pt upper{INT{m.m_nUpperX} / 1000.0 + o.hole.x, INT{m.m_nUpperY} / 1000.0 + o.hole.y};
          ++checked;
          EXPECT_LE(Len(upper - lower), leanFace) << "record " << i;
          EXPECT_LE(std::hypot(INT{m.m_nU}, INT{m.m_nV}) / 1000.0, leanGuide) << "record " << i;
          // The lower face: on the outline, or at the compensation outside it (the corners'
          // mitres up to the bisector offset; where a line meets an arc that the taper moves the
          // corner out past, along the line's offset up to the arc's tangent there).
          const double off = o.Distance(lower);
          if (compensated) {
            EXPECT_GE(off, d - 0.003) << "record " << i;
            EXPECT_LE(off, std::max(d * 1.002 * bisector, fanReach) + 0.003) << "record " << i;
          } else {
            EXPECT_LE(off, 0.002) << "record " << i;
          }
          // The upper face moves on with the lower one, never back against it.
          if (before != nullptr) {
            const Pt dl{double(INT{m.m_nLowerX} - INT{before->m_nLowerX}), double(INT{m.m_nLowerY} - INT{before->m_nLowerY})};
            const Pt du{double(INT{m.m_nUpperX} - INT{before->m_nUpperX}), double(INT{m.m_nUpperY} - INT{before->m_nUpperY})};
            if (Len(dl) > 5.0) {
              EXPECT_GE(Dot(du, dl) / Len(dl), -3.0) << "record " << i << " (micrometres)";
            }
          }
          before = &m;
        }
        EXPECT_GT(checked, 4);
      }
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

TEST_F(TaperOutlineTest, CompensationKeepsClearOfBothFaces) {
  // Compensated outside (0.1, or as the row gives), no record of either face and no point along
  // the chords between them comes nearer to that face than the compensation. The lower face is the outline; the upper
  // face is what the wire cuts there without compensation.
  // Each outline at the angles it is cut with.
  struct Row {
    Outline outline;
    std::vector<double> angles;
  };
  // The gear of narrow tips: its flanks turn onto the tip arcs' chords sharply, outside corners
  // the passes that run backwards also meet; at +10 degrees its gaps narrow at the upper face, its
  // root corners moving in along the root arcs, and stay open to the wire. The circular segment: its
  // chord meets the arc at two corners that move along the arc between the faces, out past the
  // arc's ends as the part grows, in along it as it shrinks, where the corner climbs the part along
  // a curve that bows out past the straight wire between the faces' corner points (about 11
  // micrometres at -3 degrees, 300 at -10); at -10 degrees the arc shrinks to under a third and its
  // chords at the upper face to less than the compensation. A cut must also keep the segment's own
  // exact check: the wire against the disc cut by the chord, both grown or shrunk, at every height,
  // and nothing left at either face.
  const Row rows[] = {{Square(), {3, -3}},   {LShape(), {3, -3}},    {Gear(2), {3, -3}},   {Gear(4), {3, -3, -2}},
                      {Gear(6), {3, -3}},    {Gear(8), {3, -3}},     {Gear(10), {3, -3}},  {Gear(12), {3, -3}},
                      {Gear(16), {3, -3}},   {Star(), {3, -3}},      {Notch(30), {3, -3}}, {Notch(45), {3, -3}},
                      {Notch(60), {3, -3}},  {Gear(6, 0.05, 0.35, 20, 12), {-3, 10}},
                      {Segment(), {3, 6, -3, -6, 10, -10}}};
  const double d = 0.1, tolerance = 0.002;  // records are whole micrometres
  int placed = 0;
  for (const Row& row : rows)
    for (double angle : row.angles) {
      const Outline& o = row.outline;
      const std::string what = o.name + (angle > 0 ? ", +" : ", ") + std::to_string(int(angle)) + " degrees";
      SCOPED_TRACE(what);
      std::vector<Pt> plainLower, plainUpper, lower, upper;
      ASSERT_TRUE(CuttingRecords(o, angle, false, {o.hole.x + 200.0 * ++placed, o.hole.y}, plainLower, plainUpper));
      const Pt place{o.hole.x + 200.0 * ++placed, o.hole.y};
      CAcDbPath4AxisEx* path = nullptr;
      bool refused = false;
      ASSERT_TRUE(CuttingRecords(o, angle, true, place, lower, upper, &path, &refused));
      // The wire between the faces, held to the oracle of its own; a refusal only where the cut
      // cannot be made.
      const std::string verdict = OracleVerdict(o, angle, 0.1, *path, place, refused);
      EXPECT_EQ(verdict, "");
      if (refused) continue;
      if (o.name.rfind("segment", 0) == 0) {
        const OwnFinding own =
            CheckSegmentOnItsOwn(OracleTaperPath(*path, place.x, place.y, o.hole.x - place.x, o.hole.y - place.y), 5, 3,
                                 std::tan(angle * kPi / 180) * 20, d);
        // The compensation is kept square to the leaning wire: each face stands that much farther
        // off across (1.5 micrometres at 10 degrees).
        const double kerf = d * (1 / std::cos(angle * kPi / 180) - 1);
        EXPECT_GE(own.nearest, -tolerance) << "gouge, " << own.nearestAt;
        EXPECT_LE(own.farthest, tolerance + kerf) << "material left, " << own.farthestAt;
      }
      // The plain pass runs on the outline from its first record: its upper points are the upper face.
      ASSERT_GT(plainLower.size(), 4u);
      for (const Pt& p : plainLower) ASSERT_LE(o.Distance(p), tolerance);
      const std::vector<Pt>& upperFace = plainUpper;
      ASSERT_EQ(lower.size(), upper.size());
      ASSERT_GT(lower.size(), 4u);
      double nearestLower = 1e300, nearestUpper = 1e300;
      for (size_t i = 0; i < lower.size(); ++i) {
        // The record itself, and samples every 5 micrometres along the chord from the one before.
        const double chord = i == 0 ? 0.0 : std::max(Len(lower[i] - lower[i - 1]), Len(upper[i] - upper[i - 1]));
        const size_t samples = std::max<size_t>(1, size_t(chord / 0.005));
        for (size_t k = 0; k < samples; ++k) {
          const double t = double(k) / double(samples);
          auto along = [&](const std::vector<Pt>& face) {
            return k == 0 ? face[i] : Pt{face[i].x + t * (face[i - 1].x - face[i].x), face[i].y + t * (face[i - 1].y - face[i].y)};
          };
          const double offLower = o.Distance(along(lower));
          const double offUpper = PolylineDistance(upperFace, along(upper));
          EXPECT_GE(offLower, d - tolerance) << "lower face, record " << i << (k ? " (chord)" : "");
          EXPECT_GE(offUpper, d - tolerance) << "upper face, record " << i << (k ? " (chord)" : "");
          nearestLower = std::min(nearestLower, offLower);
          nearestUpper = std::min(nearestUpper, offUpper);
        }
      }
      // Both faces run at the compensation somewhere, not only clear of it.
      EXPECT_LT(nearestLower, d + tolerance);
      EXPECT_LT(nearestUpper, d + tolerance);
    }
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

}  // namespace
}  // namespace send_test
