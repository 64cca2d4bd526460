#include "plugin/taper/TaperMLine.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/core/SegmentCells.h"
#include "platform/cad/AcDbArcCircle.h"
#include "platform/cad/AcDbEllipse.h"
#include "platform/cad/AcDbLine.h"
#include "platform/cad/AcDbPolyline.h"
#include "platform/cad/AcDbSpline.h"
#include "platform/cad/AcGeCircArc.h"
#include "plugin/geometry/ArcSeen.h"
#include "plugin/geometry/CurveFit.h"
#include "plugin/geometry/PlineSeen.h"

namespace {

constexpr double kTwoPi = 6.28318530717958647692;

void Add(CHelperMLine2d& line, const AcGePoint3d& p) { line.m_arrPoints.Add(AcGePoint2d(p.x, p.y)); }
void Add(CHelperMLine2d& line, const AcGePoint2d& p) { line.m_arrPoints.Add(p); }

// Arc length of a chord that lies 0.0001 from an arc of radius r, at least 0.005.
double ChordStep(double r) {
  const double s = 2.0 * std::acos(1.0 - 0.0001 / r) * r;
  return s < 0.005 ? 0.005 : s;
}

bool Trans_LineToPts(AcDbLine* l, bool forward, CHelperMLine2d& line) {
  if (l->startPoint().distanceTo(l->endPoint()) < 0.0005) return false;
  Add(line, forward ? l->endPoint() : l->startPoint());
  return true;
}

bool Trans_ArcToPts(AcDbArc* arc, bool forward, CHelperMLine2d& line) {
  const double r = arc->radius();
  const AcGePoint3d c = arc->center();
  double a0 = 0.0, a1 = 0.0;
  // An arc drawn about -Z runs the other way round seen from above.
  if (kesgeo::ArcSeenAngles(*arc, a0, a1)) forward = !forward;
  if (a1 < a0) a1 += kTwoPi;
  auto at = [&](double a) { return AcGePoint2d(c.x + r * std::cos(a), c.y + r * std::sin(a)); };
  const AcGePoint2d farEnd = forward ? at(a1) : at(a0);
  if (r < 0.005) {
    Add(line, farEnd);
    return true;
  }
  const double s = ChordStep(r);
  const double len = (a1 - a0) * r;
  if (len < 0.0005) return false;
  int n = static_cast<int>(std::ceil(len / s));
  if (n < 1) n = 1;
  const double d = (a1 - a0) / n;
  for (int i = 1; i < n; ++i) Add(line, at(forward ? a0 + i * d : a0 + (n - i) * d));
  Add(line, farEnd);
  return true;
}

// An arc segment of a polyline from a to b with its bulge; a segment too small to divide still
// gives its far end.
void Trans_BulgeArcToPts(const AcGePoint2d& a, const AcGePoint2d& b, double bulge, bool forward,
                         CHelperMLine2d& line) {
  const double sweep = 4.0 * std::atan(bulge);
  const double chord = a.distanceTo(b);
  const double r = chord / (2.0 * std::fabs(std::sin(sweep / 2.0)));
  if (r <= 0.005) {
    Add(line, forward ? b : a);
    return;
  }
  const AcGeVector2d ab = b - a;
  const AcGePoint2d mid(a.x + ab.x / 2.0, a.y + ab.y / 2.0);
  // The centre lies on the chord's bisector, left of a->b for a counter-clockwise (positive) bulge.
  const double h = r * std::cos(sweep / 2.0);
  const AcGeVector2d left(-ab.y / chord, ab.x / chord);
  const AcGePoint2d c = mid + left * (bulge > 0.0 ? h : -h);
  const double start = std::atan2(a.y - c.y, a.x - c.x);
  auto at = [&](double f) {
    const double ang = start + sweep * f;
    return AcGePoint2d(c.x + r * std::cos(ang), c.y + r * std::sin(ang));
  };
  const double len = std::fabs(sweep) * r;
  int n = static_cast<int>(len / ChordStep(r));
  if (n < 1) n = 1;
  if (forward) {
    for (int i = 1; i < n; ++i) Add(line, at(static_cast<double>(i) / n));
    Add(line, b);
  } else {
    for (int i = n - 1; i > 0; --i) Add(line, at(static_cast<double>(i) / n));
    Add(line, a);
  }
}

bool Trans_PlineToPts(AcDbPolyline* pl, bool forward, CHelperMLine2d& line) {
  const int n = static_cast<int>(pl->numVerts());
  const int before = static_cast<int>(line.m_arrPoints.GetSize());
  for (int k = 0; k + 1 < n; ++k) {
    const unsigned i = static_cast<unsigned>(forward ? k : n - 2 - k);
    AcGePoint2d a, b;
    a = kesgeo::PlineVertex(*pl, i);
    b = kesgeo::PlineVertex(*pl, i + 1);
    double bulge = kesgeo::PlineBulge(*pl, i);
    const AcDbPolyline::SegType type = pl->segType(i);
    if (type == AcDbPolyline::kLine) {
      Add(line, forward ? b : a);
    } else if (type == AcDbPolyline::kArc) {
      if (std::fabs(bulge) <= 1e-6) {
        if (a.distanceTo(b) > 0.003) Add(line, forward ? b : a);
      } else {
        Trans_BulgeArcToPts(a, b, bulge, forward, line);
      }
    }
  }
  return line.m_arrPoints.GetSize() > before;
}

bool Trans_TempPlineToPts(AcDbPolyline* pl, bool forward, CHelperMLine2d& line) {
  if (pl == nullptr) return false;
  const bool ok = Trans_PlineToPts(pl, forward, line);
  delete pl;
  return ok;
}

}  // namespace

bool Trans_CurveToPts(AcDbCurve* curve, bool forward, CHelperMLine2d& line) {
  if (curve->isKindOf(AcDbLine::desc())) return Trans_LineToPts(AcDbLine::cast(curve), forward, line);
  if (curve->isA() == AcDbArc::desc()) return Trans_ArcToPts(AcDbArc::cast(curve), forward, line);
  if (curve->isA() == AcDbPolyline::desc()) return Trans_PlineToPts(AcDbPolyline::cast(curve), forward, line);
  if (curve->isA() == AcDbEllipse::desc()) return Trans_TempPlineToPts(Trans_CurveToPline(curve), forward, line);
  if (curve->isA() == AcDbSpline::desc())
    return Trans_TempPlineToPts(Trans_SplineToPline(AcDbSpline::cast(curve)), forward, line);
  return false;
}

bool Trans_PathToMLine(CMLineList& list, CAcDbPath* path, bool withSync) {
  if (path->m_listCurve.IsEmpty()) return false;
  CHelperMLine2d* line = new CHelperMLine2d;
  int k = 0;
  for (POSITION pos = path->m_listCurve.GetHeadPosition(); pos; ++k) {
    AcDbCurve* curve = path->m_listCurve.GetNext(pos);
    const bool forward = k < path->m_arDirection.GetSize() ? path->m_arDirection[k] : true;
    if (k == 0) {
      AcGePoint3d p;
      if (forward) {
        curve->getStartPoint(p);
      } else {
        curve->getEndPoint(p);
      }
      Add(*line, p);
    }
    Trans_CurveToPts(curve, forward, *line);
  }
  if (line->m_arrPoints.GetSize() < 2) {
    delete line;
    return false;
  }
  list.AddTail(line);
  if (withSync && path->m_arSynPoint.GetSize() > 0) {
    // The cuts of Split_MLineList at each sync point in turn, in one go.
    CArray<AcGePoint3d, const AcGePoint3d&> pts;
    pts.SetSize(path->m_arSynPoint.GetSize());
    for (INT_PTR i = 0; i < path->m_arSynPoint.GetSize(); ++i) pts[i] = path->m_arSynPoint[i].m_pt;
    Split_MLineListInOrder(list, pts);
  }
  return true;
}

void Split_MLineList(CMLineList& list, const AcGePoint3d& pt) {
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    POSITION at = pos;
    CHelperMLine2d* line = list.GetNext(pos);
    CHelperMLine2d* tail = line->SplitAtPt(AcGePoint2d(pt.x, pt.y));
    if (tail == nullptr) continue;
    list.InsertAfter(at, tail);
    return;
  }
}

namespace {

// Segments of the pieces already cut, by grid cell. Cells are about as wide as the contour's median
// segment, so a point's cell holds a few segments wherever the contour runs. A segment is entered
// into every cell within reach of it, row by row (a diagonal does not fill its bounding box); one
// that would span too many cells, or lies off the grid (huge or non-finite coordinates), goes to a
// list checked for every point. The grid only filters: a point's answer is what testing it against
// every segment would give.
class CSegmentGrid {
 public:
  CSegmentGrid(const std::vector<AcGePoint2d>& contour, size_t segments) {
    std::vector<double> lengths;
    lengths.reserve(contour.size());
    for (size_t i = 1; i < contour.size(); ++i) {
      const double d = contour[i - 1].distanceTo(contour[i]);
      if (std::isfinite(d)) lengths.push_back(d);
    }
    double cell = 0.0;
    if (!lengths.empty()) {
      std::nth_element(lengths.begin(), lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2),
                       lengths.end());
      cell = lengths[lengths.size() / 2];
    }
    m_cell = cell >= 2.0 * kReach ? std::min(cell, kMaxCell) : 2.0 * kReach;
    m_segs.reserve(segments);
    m_entries.reserve(2 * segments);
    m_cells.reserve(2 * segments);
  }

  void Add(const AcGePoint2d& a, const AcGePoint2d& b) {
    const int id = static_cast<int>(m_segs.size());
    // Far from the origin the exact test's rounding reaches further: widen by a share of the size.
    const double size = std::max(std::max(std::fabs(a.x), std::fabs(a.y)), std::max(std::fabs(b.x), std::fabs(b.y)));
    const double reach = kReach + kRelReach * size;
    m_segs.push_back({a, b, std::min(a.x, b.x) - reach, std::max(a.x, b.x) + reach, std::min(a.y, b.y) - reach,
                      std::max(a.y, b.y) + reach});
    KesCellRange range;
    if (!KesCellRangeNear(a.x, a.y, b.x, b.y, reach, m_cell, kMaxIndex, range) ||
        range.Rows() + range.Columns() > kMaxSpan) {
      m_everywhere.push_back(id);
      return;
    }
    KesForEachCellNear(a.x, a.y, b.x, b.y, reach, m_cell, range, [this, id](int64_t c, int64_t r) {
      // Each cell chains its segments through m_entries in the order they came.
      const int e = static_cast<int>(m_entries.size());
      m_entries.push_back({id, -1});
      auto [it, added] = m_cells.try_emplace(Key(c, r), std::make_pair(e, e));
      if (!added) {
        m_entries[static_cast<size_t>(it->second.second)].next = e;
        it->second.second = e;
      }
    });
  }
  // True when a segment of the cut pieces would take the point.
  bool Takes(const AcGePoint2d& p) const {
    for (int id : m_everywhere)
      if (Match(id, p)) return true;
    const double cx = std::floor(p.x / m_cell), cy = std::floor(p.y / m_cell);
    // Off the grid (or not a number): out of reach of every segment in a cell.
    if (!(std::fabs(cx) <= kMaxIndex && std::fabs(cy) <= kMaxIndex)) return false;
    auto it = m_cells.find(Key(static_cast<int64_t>(cx), static_cast<int64_t>(cy)));
    if (it == m_cells.end()) return false;
    for (int e = it->second.first; e >= 0; e = m_entries[static_cast<size_t>(e)].next)
      if (Match(m_entries[static_cast<size_t>(e)].id, p)) return true;
    return false;
  }

 private:
  // Beyond the match distances (0.001 at a vertex, sqrt(0.001) from a segment).
  static constexpr double kReach = 0.04;
  // The rounding of the exact test far from the origin, with a wide margin.
  static constexpr double kRelReach = 1e-12;
  static constexpr double kMaxCell = 1e6;
  static constexpr double kMaxIndex = 1e9;
  // A segment crossing more rows and columns than this is checked for every point instead.
  static constexpr double kMaxSpan = 1024;
  struct Segment {
    AcGePoint2d a, b;
    double x0, x1, y0, y1;  // the box within reach
  };
  struct Entry {
    int id, next;
  };
  // A point outside the segment's box within reach is out of the exact test's reach too.
  bool Match(int id, const AcGePoint2d& p) const {
    const Segment& s = m_segs[static_cast<size_t>(id)];
    if (p.x < s.x0 || p.x > s.x1 || p.y < s.y0 || p.y > s.y1) return false;
    return CHelperMLine2d::MatchSegment(s.a, s.b, p) != 0;
  }
  static uint64_t Key(int64_t x, int64_t y) {
    return (static_cast<uint64_t>(x) << 32) ^ (static_cast<uint64_t>(y) & 0xffffffffULL);
  }
  double m_cell = 1.0;
  std::vector<Segment> m_segs;
  std::vector<Entry> m_entries;
  std::vector<int> m_everywhere;
  // First and last entry of each cell's chain.
  std::unordered_map<uint64_t, std::pair<int, int>> m_cells;
};

}  // namespace

void Split_MLineListInOrder(CMLineList& list, const CArray<AcGePoint3d, const AcGePoint3d&>& pts, bool ownVertices) {
  INT_PTR next = 0;
  if (list.GetCount() == 1) {
    CHelperMLine2d* m = list.GetHead();
    const std::vector<AcGePoint2d> src(m->m_arrPoints.GetData(), m->m_arrPoints.GetData() + m->m_arrPoints.GetSize());
    const int n = static_cast<int>(src.size());
    CSegmentGrid grid(src, static_cast<size_t>(n) + static_cast<size_t>(pts.GetSize()));
    // The remaining part: its first point, then src[k..n-1].
    AcGePoint2d r0 = n > 0 ? src[0] : AcGePoint2d(0, 0);
    int k = 1;
    std::vector<std::vector<AcGePoint2d>> heads;
    auto at = [&](int idx) { return idx == 0 ? r0 : src[static_cast<size_t>(k + idx - 1)]; };
    for (; next < pts.GetSize() && n >= 2; ++next) {
      const AcGePoint2d p(pts[next].x, pts[next].y);
      if (!ownVertices && grid.Takes(p)) break;  // an earlier piece would take it: go on one by one
      const int len = 1 + (n - k);
      int match = 0, i = 1;
      for (; i < len && match == 0; ++i) match = CHelperMLine2d::MatchSegment(at(i - 1), at(i), p);
      if (match == 0) continue;  // on no piece: the list stays as it is
      --i;
      std::vector<AcGePoint2d> head;
      if (match == 1 && i == 1) {
        head = {r0, r0};
      } else if (match == 1) {
        for (int j = 0; j < i; ++j) head.push_back(at(j));
        r0 = at(i - 1);
        k = k + i - 1;
      } else if (match == 2 && i < len - 1) {
        for (int j = 0; j <= i; ++j) head.push_back(at(j));
        r0 = at(i);
        k = k + i;
      } else if (match == 2) {
        for (int j = 0; j < len; ++j) head.push_back(at(j));
        r0 = src[static_cast<size_t>(n - 1)];
        k = n - 1;
      } else {
        for (int j = 0; j < i; ++j) head.push_back(at(j));
        head.push_back(p);
        r0 = p;
        k = k + i - 1;
      }
      if (!ownVertices)
        for (size_t j = 1; j < head.size(); ++j) grid.Add(head[j - 1], head[j]);
      heads.push_back(std::move(head));
    }
    if (!heads.empty()) {
      auto fill = [](CHelperMLine2d* line, const std::vector<AcGePoint2d>& v) {
        line->m_arrPoints.SetSize(0);
        for (const AcGePoint2d& q : v) line->m_arrPoints.Add(q);
      };
      std::vector<AcGePoint2d> rest{r0};
      for (int j = k; j < n; ++j) rest.push_back(src[static_cast<size_t>(j)]);
      fill(m, heads[0]);
      POSITION at = list.GetHeadPosition();
      for (size_t h = 1; h <= heads.size(); ++h) {
        CHelperMLine2d* piece = new CHelperMLine2d;
        fill(piece, h < heads.size() ? heads[h] : rest);
        at = list.InsertAfter(at, piece);
      }
    }
  }
  if (!ownVertices) {
    for (; next < pts.GetSize(); ++next) Split_MLineList(list, pts[next]);
    return;
  }
  // One by one from the piece cut last on.
  POSITION from = list.GetTailPosition();
  if (next == 0) from = list.GetHeadPosition();
  for (; next < pts.GetSize(); ++next) {
    const AcGePoint2d p(pts[next].x, pts[next].y);
    for (POSITION pos = from; pos;) {
      POSITION at = pos;
      CHelperMLine2d* tail = list.GetNext(pos)->SplitAtPt(p);
      if (tail == nullptr) continue;
      from = list.InsertAfter(at, tail);
      break;
    }
  }
}

bool Calc_NodeByLength(CPath4AxisNodeList& nodes, CHelperMLine2d& upper, CHelperMLine2d& lower,
                       CList<double*, double*>* params) {
  upper.CalcParams();
  lower.CalcParams();
  std::vector<double> merged;
  INT_PTR i = 0, j = 0;
  const INT_PTR na = upper.m_arrParams.GetSize(), nb = lower.m_arrParams.GetSize();
  while (i < na && j < nb) {
    const double a = upper.m_arrParams[i], b = lower.m_arrParams[j];
    if (std::fabs(a - b) < 0.00001) {
      merged.push_back((a + b) / 2.0);
      ++i;
      ++j;
    } else if (a < b) {
      merged.push_back(a);
      ++i;
    } else {
      merged.push_back(b);
      ++j;
    }
  }
  for (; i < na; ++i) merged.push_back(upper.m_arrParams[i]);
  for (; j < nb; ++j) merged.push_back(lower.m_arrParams[j]);
  auto add = [&nodes](const AcGePoint2d& up, const AcGePoint2d& low) {
    CAcDbPath4AxisNode* n = new CAcDbPath4AxisNode;
    n->m_ptUpper = up;
    n->m_ptLower = low;
    nodes.AddTail(n);
  };
  if (nodes.IsEmpty() && upper.m_arrPoints.GetSize() > 0 && lower.m_arrPoints.GetSize() > 0)
    add(upper.m_arrPoints[0], lower.m_arrPoints[0]);
  merged.push_back(1.0);
  for (double t : merged) {
    if (params != nullptr) params->AddTail(new double(t));
    AcGePoint2d up(0.0, 0.0), low(0.0, 0.0);
    upper.GetPtAtParam(up, t);
    lower.GetPtAtParam(low, t);
    add(up, low);
  }
  return true;
}

namespace {

// The circle a piece of three or more points lies on (within a hair of its radius), turning the
// way the piece goes; false for a piece that is not an arc.
bool PieceArc(const CHelperMLine2d& m, TaperArc& arc) {
  const INT_PTR n = m.m_arrPoints.GetSize();
  if (n < 3) return false;
  const AcGePoint2d a = m.m_arrPoints[0], b = m.m_arrPoints[n / 2], c = m.m_arrPoints[n - 1];
  const double bx = b.x - a.x, by = b.y - a.y, cx = c.x - a.x, cy = c.y - a.y;
  const double d = 2.0 * (bx * cy - by * cx);
  if (std::fabs(d) < 1e-12) return false;
  const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  const AcGePoint2d centre(a.x + (cy * b2 - by * c2) / d, a.y + (bx * c2 - cx * b2) / d);
  const double r = centre.distanceTo(a);
  if (!(r > 0.001 && r < 1e6)) return false;
  for (INT_PTR k = 0; k < n; ++k)
    if (std::fabs(centre.distanceTo(m.m_arrPoints[k]) - r) > 1e-7 * (1.0 + r)) return false;
  arc.centre = centre;
  arc.radius = r;
  arc.from = a;
  arc.to = c;
  arc.ccw = d > 0.0;
  return true;
}

bool PieceLine(const CHelperMLine2d* m, TaperLine& line) {
  if (m == nullptr || m->m_arrPoints.GetSize() != 2) return false;
  line.from = m->m_arrPoints[0];
  line.to = m->m_arrPoints[1];
  return true;
}

}  // namespace

bool Calc_PathNodeLists(CPath4AxisNodeList& nodes, CMLineList& upper, CMLineList& lower,
                        CList<double*, double*>* params, CList<int*, int*>* counts, int wireSide,
                        std::vector<TaperFan>* fans) {
  if (upper.GetCount() != lower.GetCount()) return false;
  std::vector<CHelperMLine2d*> up, low;
  for (POSITION pu = upper.GetHeadPosition(), pl = lower.GetHeadPosition(); pu && pl;) {
    up.push_back(upper.GetNext(pu));
    low.push_back(lower.GetNext(pl));
  }
  const size_t n = up.size();
  auto ends = [](const CHelperMLine2d* m, bool last) {
    return m->m_arrPoints[last ? m->m_arrPoints.GetSize() - 1 : 0];
  };
  // A closed contour: the pair after the last is the first.
  bool closed = n > 1;
  for (size_t i = 0; closed && i < n; ++i)
    closed = up[i]->m_arrPoints.GetSize() > 0 && low[i]->m_arrPoints.GetSize() > 0;
  closed = closed && ends(up[0], false).distanceTo(ends(up[n - 1], true)) < 1e-9 &&
           ends(low[0], false).distanceTo(ends(low[n - 1], true)) < 1e-9;
  for (size_t i = 0; i < n; ++i) {
    const INT_PTR before = params != nullptr ? params->GetCount() : 0;
    // Concentric arcs on both faces, the wire outside them (on the side away from their centre):
    // paired by angle.
    TaperArc a, b;
    bool done = false;
    if (wireSide != 0 && !nodes.IsEmpty() && PieceArc(*up[i], a) && PieceArc(*low[i], b) &&
        (wireSide == 2) == b.ccw) {
      TaperLine lines[4];
      const CHelperMLine2d* prevUp = i > 0 ? up[i - 1] : nullptr;
      const CHelperMLine2d* prevLow = i > 0 ? low[i - 1] : nullptr;
      const bool wraps = closed && i + 1 == n;
      const CHelperMLine2d* nextUp = i + 1 < n ? up[i + 1] : (wraps ? up[0] : nullptr);
      const CHelperMLine2d* nextLow = i + 1 < n ? low[i + 1] : (wraps ? low[0] : nullptr);
      const bool has[4] = {PieceLine(prevUp, lines[0]), PieceLine(prevLow, lines[1]), PieceLine(nextUp, lines[2]),
                           PieceLine(nextLow, lines[3])};
      CAcDbPath4AxisNode* tail = nodes.GetTail();
      TaperFacePair start{tail->m_ptUpper, tail->m_ptLower};
      std::vector<TaperFacePair> made;
      const size_t fansBefore = fans != nullptr ? fans->size() : 0;
      const size_t tailAt = static_cast<size_t>(nodes.GetCount()) - 1;
      if (PairTaperArcsByAngle(a, b, has[0] ? &lines[0] : nullptr, has[1] ? &lines[1] : nullptr,
                               has[2] ? &lines[2] : nullptr, has[3] ? &lines[3] : nullptr, start, made, fans)) {
        // The nodes of each new fan: those of the arcs' pairs (the start one first) at its apex.
        for (size_t f = fansBefore; fans != nullptr && f < fans->size(); ++f) {
          TaperFan& fan = (*fans)[f];
          auto face = [&](size_t k) {
            const TaperFacePair& p = k == 0 ? start : made[k - 1];
            return fan.onTop ? p.top : p.btm;
          };
          for (size_t k = 0; k <= made.size(); ++k)
            if (face(k).distanceTo(fan.apex) < 1e-12) fan.at.push_back(tailAt + k);
          if (fan.at.empty()) continue;
          fan.corner = fan.arcStarts ? fan.at.front() : fan.at.back();
          fan.own = fan.arcStarts ? fan.at.back() + 1 : fan.at.front() - 1;
          // At the closed contour's start the first node stands there too.
          if (i + 1 == n && closed && !fan.arcStarts) fan.at.push_back(0);
        }
        tail->m_ptUpper = start.top;
        tail->m_ptLower = start.btm;
        for (size_t k = 0; k < made.size(); ++k) {
          CAcDbPath4AxisNode* node = new CAcDbPath4AxisNode;
          node->m_ptUpper = made[k].top;
          node->m_ptLower = made[k].btm;
          nodes.AddTail(node);
          if (params != nullptr) params->AddTail(new double(static_cast<double>(k + 1) / made.size()));
        }
        // A fan at the closed contour's start moves its first node as well.
        CAcDbPath4AxisNode* head = nodes.GetHead();
        if (wraps && head->m_ptUpper.distanceTo(a.to) < 1e-9 && head->m_ptLower.distanceTo(b.to) < 1e-9) {
          head->m_ptUpper = made.back().top;
          head->m_ptLower = made.back().btm;
        }
        done = true;
      }
    }
    if (!done) Calc_NodeByLength(nodes, *up[i], *low[i], params);
    if (params != nullptr && counts != nullptr) counts->AddTail(new int(static_cast<int>(params->GetCount() - before)));
  }
  return true;
}

void Delete_NodeList(CPath4AxisNodeList& nodes) {
  for (POSITION pos = nodes.GetHeadPosition(); pos;) {
    const POSITION at = pos;
    delete nodes.GetNext(pos);
    nodes.SetAt(at, nullptr);
  }
}
