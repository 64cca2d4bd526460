#include "standalone/path/NcTaperContour.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "standalone/model/AcGeMath.h"

namespace {
// Two points closer than this are one point.
constexpr double kSamePoint = 0.001;
// A split point this close (squared) to a segment lies on it; shorter segments hold none.
constexpr double kOnSegmentSqrd = 0.001;
constexpr double kMinParamStep = 0.00001;
constexpr double kParamEnd = 1e-8;
constexpr double kUnitMin = 1e-5;

CAcGeVector2d Unit(const CAcGeVector2d& v) {
  const double len = std::hypot(v.x, v.y);
  return len < kUnitMin ? v : CAcGeVector2d(v.x / len, v.y / len);
}

double UnsignedAngle(const CAcGeVector2d& a, const CAcGeVector2d& b) {
  return std::fabs(std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y));
}

tagNcTaperPointPair* NewPair(const CAcGePoint2d& upper, const CAcGePoint2d& lower) {
  auto* pair = new tagNcTaperPointPair{upper.x, upper.y, lower.x, lower.y};
  return pair;
}

// Offset point of a vertex between the incoming direction o and the outgoing t.
CAcGePoint2d CornerOffset(const CAcGePoint2d& p, CAcGeVector2d o, CAcGeVector2d t, double s, double L) {
  o = Unit(o);
  t = Unit(t);
  const CAcGeVector2d m(s * o.y, -s * o.x), n(s * t.y, -s * t.x);
  CAcGeVector2d u = Unit(CAcGeVector2d(m.x + n.x, m.y + n.y));
  double f = 1.0;
  if (std::hypot(u.x, u.y) >= 0.1) {
    const double half = std::sin(UnsignedAngle(CAcGeVector2d(-o.x, -o.y), t) / 2.0);
    if (half > 1e-6) f = 1.0 / half;
  } else {
    // The two normals cancel: the contour turns back on itself.
    u = CAcGeVector2d(s * o.x, s * o.y);
  }
  return CAcGePoint2d(p.x + f * L * u.x, p.y + f * L * u.y);
}

// Offset point of an open end with the direction v of its segment.
CAcGePoint2d EndOffset(const CAcGePoint2d& p, CAcGeVector2d v, double s, double L) {
  v = Unit(v);
  return CAcGePoint2d(p.x + s * L * v.y, p.y - s * L * v.x);
}
}  // namespace

CAcGePointArrayPair::CAcGePointArrayPair() = default;

int CAcGePointArrayPair::ComputeParams() {
  const int n = static_cast<int>(m_points.GetSize());
  if (n < 2) return 0;
  // 1. Running lengths up to every inner vertex.
  std::vector<double> sums;
  double total = 0.0;
  for (int i = 1; i < n; ++i) {
    total += m_points[i].DistanceTo(m_points[i - 1]);
    if (i < n - 1) sums.push_back(total);
  }
  // 2. Relative to the whole length.
  if (total < kSamePoint) return 0;
  m_params.SetSize(static_cast<int>(sums.size()));
  for (size_t k = 0; k < sums.size(); ++k) m_params[static_cast<int>(k)] = sums[k] / total;
  return 1;
}

int CAcGePointArrayPair::GetPointAtParam(CAcGePoint2d& out, double t) const {
  const int n = static_cast<int>(m_points.GetSize());
  if (n < 2) return 0;
  if (t < kParamEnd) {
    out = m_points[0];
    return 0;
  }
  if (t > 1.0 - kParamEnd) {
    out = m_points[n - 1];
    return 0;
  }
  auto lerp = [&](int i, double h) {
    const CAcGePoint2d& a = m_points[i];
    const CAcGePoint2d& b = m_points[i + 1];
    out = CAcGePoint2d(a.x + (b.x - a.x) * h, a.y + (b.y - a.y) * h);
  };
  // Params left from another shape of the polyline are read only as far as vertices exist.
  const int inner = std::min(static_cast<int>(m_params.GetSize()), n - 2);
  double l = 0.0;
  for (int j = 0; j < inner; ++j) {
    const double e = m_params[j];
    if (t < e) {
      lerp(j, (t - l) / (e - l));
      return 1;
    }
    l = e;
  }
  lerp(n - 2, (t - l) / (1.0 - l));
  return 1;
}

CAcGePointArrayPair* CAcGePointArrayPair::SplitAtPoint(const CAcGePoint2d& p) {
  const int n = static_cast<int>(m_points.GetSize());
  // A new piece of the points from index `from` on, after `lead` when there is one; sized once,
  // so that a long contour split at many points costs one copy of its tail a split.
  auto tail = [&](int from, const CAcGePoint2d* lead) {
    auto* second = new CAcGePointArrayPair;
    const int extra = lead != nullptr ? 1 : 0;
    second->m_points.SetSize(n - from + extra);
    if (lead != nullptr) second->m_points[0] = *lead;
    for (int k = from; k < n; ++k) second->m_points[k - from + extra] = m_points[k];
    return second;
  };
  auto keepFirst = [&](int count) { m_points.SetSize(count); };
  for (int i = 1; i < n; ++i) {
    const CAcGePoint2d S = m_points[i - 1], E = m_points[i];
    // 1. At the segment's start vertex.
    if (S.DistanceTo(p) < kSamePoint) {
      CAcGePointArrayPair* second = tail(i - 1, nullptr);
      if (i == 1) {
        m_points.SetSize(2);
        m_points[1] = m_points[0];
      } else {
        keepFirst(i);
      }
      return second;
    }
    // 2. At its end vertex.
    if (E.DistanceTo(p) < kSamePoint) {
      if (i == n - 1) {
        auto* second = new CAcGePointArrayPair;
        second->m_points.Add(E);
        second->m_points.Add(E);
        return second;
      }
      CAcGePointArrayPair* second = tail(i, nullptr);
      keepFirst(i + 1);
      return second;
    }
    // 3. Inside the segment: p becomes the shared end and start.
    const CAcGeVector2d se = E - S, sp = p - S;
    const double len2 = se.LengthSqrd();
    if (len2 >= kOnSegmentSqrd) {
      const double u = (sp.x * se.x + sp.y * se.y) / len2;
      const double cross = sp.x * se.y - sp.y * se.x;
      if (u >= 0.0 && u <= 1.0 && cross * cross / len2 < kOnSegmentSqrd) {
        CAcGePointArrayPair* second = tail(i, &p);
        keepFirst(i);
        m_points.Add(p);
        return second;
      }
    }
  }
  return nullptr;
}

void CNcTaperContourList::SplitAtPoint(const CAcGePoint2d& p) {
  for (POSITION pos = GetHeadPosition(); pos != nullptr; GetNext(pos)) {
    CAcGePointArrayPair* second = GetAt(pos)->SplitAtPoint(p);
    if (second != nullptr) {
      InsertAfter(pos, second);
      return;
    }
  }
}

int CNcTaperNodeList::AddMatchedPairs(CAcGePointArrayPair& upper, CAcGePointArrayPair& lower) {
  // 1. Both pieces' relative lengths (a piece too short keeps what it had).
  upper.ComputeParams();
  lower.ComputeParams();
  // 2. Both parameter runs merged; two values closer than kMinParamStep become their mean.
  std::vector<double> merged;
  const int na = upper.m_params.GetSize(), nb = lower.m_params.GetSize();
  int ia = 0, ib = 0;
  while (ia < na && ib < nb) {
    const double a = upper.m_params[ia], b = lower.m_params[ib];
    if (std::fabs(a - b) < kMinParamStep) {
      merged.push_back((a + b) / 2.0);
      ++ia;
      ++ib;
    } else if (a >= b) {
      merged.push_back(b);
      ++ib;
    } else {
      merged.push_back(a);
      ++ia;
    }
  }
  for (; ia < na; ++ia) merged.push_back(upper.m_params[ia]);
  for (; ib < nb; ++ib) merged.push_back(lower.m_params[ib]);
  // 3. The start pair, once per list.
  CAcGePoint2d u, l;
  if (IsEmpty()) {
    upper.GetPointAtParam(u, 0.0);
    lower.GetPointAtParam(l, 0.0);
    AddHead(NewPair(u, l));
  }
  // 4. The inner pairs and the end pair.
  merged.push_back(1.0);
  for (double t : merged) {
    upper.GetPointAtParam(u, t);
    lower.GetPointAtParam(l, t);
    AddTail(NewPair(u, l));
  }
  return 1;
}

int CNcTaperNodeList::AddConstantTaperPairs(const CAcGePointArrayPair& lower, double angle, double height) {
  // 1. The angle held to +-45 degrees and its side.
  double s = angle > 0.0 ? 1.0 : -1.0;
  if (angle > 45.0) angle = 45.0, s = 1.0;
  if (angle < -45.0) angle = -45.0, s = -1.0;
  // 2. The offset distance.
  const double L = std::fabs(std::tan(angle * kAcGePi / 180.0)) * height;
  // 3. A contour needs a segment.
  const CAcGePoint2dArray& P = lower.m_points;
  const int n = static_cast<int>(P.GetSize());
  if (n < 2) return 0;
  // 6. The offset point is the upper one unless the height is negative.
  auto pairOf = [&](const CAcGePoint2d& vertex, const CAcGePoint2d& offset) {
    return L >= 0.0 ? NewPair(offset, vertex) : NewPair(vertex, offset);
  };
  // 4. Inner vertices, mitred.
  for (int i = 1; i <= n - 2; ++i)
    AddTail(pairOf(P[i], CornerOffset(P[i], P[i] - P[i - 1], P[i + 1] - P[i], s, L)));
  // 5. The ends: square to their segments when open, mitred once and used twice when closed.
  if (P[0].DistanceTo(P[n - 1]) >= kSamePoint) {
    AddHead(pairOf(P[0], EndOffset(P[0], P[1] - P[0], s, L)));
    AddTail(pairOf(P[n - 1], EndOffset(P[n - 1], P[n - 1] - P[n - 2], s, L)));
  } else {
    const CAcGePoint2d start = CornerOffset(P[0], P[0] - P[n - 2], P[1] - P[0], s, L);
    AddHead(pairOf(P[0], start));
    AddTail(pairOf(P[0], start));
  }
  return 1;
}

int CNcTaperNodeList::AddVariableTaperPairs(const CAcGePointArrayPair&, int, double) { return 1; }

void CNcTaperNodeList::DeleteAll() {
  for (POSITION pos = GetHeadPosition(); pos != nullptr;) delete GetNext(pos);
  RemoveAll();
}
