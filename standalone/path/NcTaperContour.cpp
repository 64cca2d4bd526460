#include "standalone/path/NcTaperContour.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/core/SegmentCells.h"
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

enum class SplitKind { kNone, kAtStart, kAtVertex, kAtLast, kInside };
// How a split point cuts a polyline: at its first vertex, at inner vertex i, at its last vertex,
// or inside the segment that ends at vertex i.
struct SplitAt {
  SplitKind kind = SplitKind::kNone;
  int i = 0;
};

// The first place along the n points q(0) .. q(n-1) that holds p: each segment's start vertex,
// then its end vertex, then its inside.
template <class Points>
SplitAt FindSplit(const Points& q, int n, const CAcGePoint2d& p) {
  for (int i = 1; i < n; ++i) {
    const CAcGePoint2d S = q(i - 1), E = q(i);
    if (S.DistanceTo(p) < kSamePoint) return i == 1 ? SplitAt{SplitKind::kAtStart, 0} : SplitAt{SplitKind::kAtVertex, i - 1};
    if (E.DistanceTo(p) < kSamePoint) return SplitAt{i == n - 1 ? SplitKind::kAtLast : SplitKind::kAtVertex, i};
    const CAcGeVector2d se = E - S, sp = p - S;
    const double len2 = se.LengthSqrd();
    if (len2 >= kOnSegmentSqrd) {
      const double u = (sp.x * se.x + sp.y * se.y) / len2;
      const double cross = sp.x * se.y - sp.y * se.x;
      if (u >= 0.0 && u <= 1.0 && cross * cross / len2 < kOnSegmentSqrd) return SplitAt{SplitKind::kInside, i};
    }
  }
  return {};
}

// The head entry of each occupied grid cell, by the cell's key: one flat table probed in turn, so
// a lookup touches one or two neighbouring slots and the table is one allocation.
class CellHeads {
public:
  void Reserve(size_t cells) {
    size_t size = 16;
    while (size < 2 * cells) size *= 2;
    if (size > m_slots.size()) Rehash(size);
  }
  // The cell's first entry, or -1 for a cell without any.
  int Head(unsigned long long key) const {
    if (m_slots.empty()) return -1;
    for (size_t i = Hash(key) & (m_slots.size() - 1);; i = (i + 1) & (m_slots.size() - 1)) {
      const Slot& s = m_slots[i];
      if (!s.taken) return -1;
      if (s.key == key) return s.head;
    }
  }
  // The cell's head, made (as -1, no entry yet) if the cell is new.
  int& HeadSlot(unsigned long long key) {
    if (2 * (m_used + 1) > m_slots.size()) Rehash(m_slots.empty() ? 16 : 2 * m_slots.size());
    for (size_t i = Hash(key) & (m_slots.size() - 1);; i = (i + 1) & (m_slots.size() - 1)) {
      Slot& s = m_slots[i];
      if (!s.taken) {
        s.key = key;
        s.taken = true;
        ++m_used;
        return s.head;
      }
      if (s.key == key) return s.head;
    }
  }

private:
  struct Slot {
    unsigned long long key = 0;
    int head = -1;
    bool taken = false;
  };
  // The cell's column and row interleaved bit by bit: cells near each other on the drawing get
  // slots near each other, so a path's run of cells stays within a few cache lines.
  static size_t Hash(unsigned long long k) {
    return static_cast<size_t>(Spread(static_cast<uint32_t>(k >> 32)) | (Spread(static_cast<uint32_t>(k)) << 1));
  }
  static uint64_t Spread(uint32_t v) {
    uint64_t x = v;
    x = (x | (x << 16)) & 0x0000FFFF0000FFFFULL;
    x = (x | (x << 8)) & 0x00FF00FF00FF00FFULL;
    x = (x | (x << 4)) & 0x0F0F0F0F0F0F0F0FULL;
    x = (x | (x << 2)) & 0x3333333333333333ULL;
    x = (x | (x << 1)) & 0x5555555555555555ULL;
    return x;
  }
  void Rehash(size_t size) {
    std::vector<Slot> old(size);
    old.swap(m_slots);
    for (const Slot& s : old) {
      if (!s.taken) continue;
      size_t i = Hash(s.key) & (size - 1);
      while (m_slots[i].taken) i = (i + 1) & (size - 1);
      m_slots[i] = s;
    }
  }
  std::vector<Slot> m_slots;
  size_t m_used = 0;
};

// Segments of the pieces a batch of splits has passed, in a grid of square cells, to tell quickly
// whether a split point may lie on one of them. A one-point segment stands for a point.
class PassedSegments {
public:
  // Cells about as wide as the median segment of the list.
  explicit PassedSegments(const CNcTaperContourList& list) {
    std::vector<double> lengths;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
      const CAcGePoint2dArray& q = list.GetNext(pos)->m_points;
      for (int i = 1; i < q.GetSize(); ++i) {
        const double d = q[i].DistanceTo(q[i - 1]);
        if (std::isfinite(d)) lengths.push_back(d);
      }
    }
    double cell = 0.0;
    if (!lengths.empty()) {
      std::nth_element(lengths.begin(), lengths.begin() + lengths.size() / 2, lengths.end());
      cell = lengths[lengths.size() / 2];
    }
    m_cell = cell >= 2.0 * kReach ? std::min(cell, kMaxCell) : 2.0 * kReach;
    // Every segment may be passed, most take a cell or two: room for them once, not by regrowing.
    m_cells.Reserve(2 * lengths.size());
    m_entries.reserve(2 * lengths.size());
  }

  void Add(const CAcGePointArrayPair& piece) {
    const CAcGePoint2dArray& q = piece.m_points;
    for (int i = 1; i < q.GetSize(); ++i) AddSegment(q[i - 1], q[i]);
  }

  // False only when p lies off every passed segment by more than any split tolerance.
  bool MayHold(const CAcGePoint2d& p) const {
    for (const Segment& s : m_everywhere)
      if (Distance(p, s) <= kHold) return true;
    const double cx = std::floor(p.x / m_cell), cy = std::floor(p.y / m_cell);
    if (!(std::fabs(cx) <= kMaxIndex && std::fabs(cy) <= kMaxIndex)) return true;
    for (int e = m_cells.Head(Key(static_cast<long long>(cx), static_cast<long long>(cy))); e >= 0; e = m_entries[e].next)
      if (Distance(p, m_entries[e].segment) <= kHold) return true;
    return false;
  }

private:
  struct Segment {
    CAcGePoint2d a, b;
  };
  // A split point holds on a segment no farther than sqrt(kOnSegmentSqrd) (or kSamePoint) from it;
  // cells take in every segment within kReach of them.
  static constexpr double kHold = 0.04;
  static constexpr double kReach = 0.05;
  static constexpr double kMaxCell = 1e6;
  static constexpr double kMaxIndex = 1e9;
  // A segment crossing more rows or columns than this is checked for every point instead.
  static constexpr double kMaxSpan = 4096;

  static double Distance(const CAcGePoint2d& p, const Segment& s) {
    const CAcGeVector2d ab = s.b - s.a, ap = p - s.a;
    const double len2 = ab.LengthSqrd();
    double t = len2 > 0.0 ? (ap.x * ab.x + ap.y * ab.y) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return p.DistanceTo(CAcGePoint2d(s.a.x + t * ab.x, s.a.y + t * ab.y));
  }

  static unsigned long long Key(long long cx, long long cy) {
    return (static_cast<unsigned long long>(cx) << 32) ^ (static_cast<unsigned long long>(cy) & 0xffffffffULL);
  }

  void AddSegment(const CAcGePoint2d& a, const CAcGePoint2d& b) {
    KesCellRange range;
    if (!KesCellRangeNear(a.x, a.y, b.x, b.y, kReach, m_cell, kMaxIndex, range) || range.Rows() > kMaxSpan ||
        range.Columns() > kMaxSpan) {
      m_everywhere.push_back({a, b});
      return;
    }
    KesForEachCellNear(a.x, a.y, b.x, b.y, kReach, m_cell, range, [this, &a, &b](int64_t c, int64_t r) {
      // Each cell heads a chain of its segments through m_entries.
      int& head = m_cells.HeadSlot(Key(c, r));
      m_entries.push_back({{a, b}, head});
      head = static_cast<int>(m_entries.size()) - 1;
    });
  }

  double m_cell = 1.0;
  struct Entry {
    Segment segment;
    int next;
  };
  CellHeads m_cells;
  std::vector<Entry> m_entries;
  std::vector<Segment> m_everywhere;
};

// The first piece not yet passed by a batch of splits, read through a window onto a copy of its
// points, so that splitting off its front costs the front only.
class FrontWindow {
public:
  void Open(const CAcGePointArrayPair& piece) {
    const int n = static_cast<int>(piece.m_points.GetSize());
    m_base.resize(n);
    for (int k = 0; k < n; ++k) m_base[k] = piece.m_points[k];
    m_params.Copy(piece.m_params);
    m_from = 0;
    m_lead = false;
  }
  // Writes the remaining points back into the piece.
  void Close(CAcGePointArrayPair& piece) const {
    const int n = Count();
    piece.m_points.SetSize(n);
    for (int k = 0; k < n; ++k) piece.m_points[k] = (*this)(k);
    piece.m_params.Copy(m_params);
  }
  int Count() const { return (m_lead ? 1 : 0) + static_cast<int>(m_base.size()) - m_from; }
  CAcGePoint2d operator()(int k) const {
    if (m_lead) {
      if (k == 0) return m_leadPoint;
      --k;
    }
    return m_base[m_from + k];
  }
  // The first piece of a split anywhere but at the last vertex, as CAcGePointArrayPair::SplitAtPoint
  // leaves it (with the parameters); the window keeps the second.
  CAcGePointArrayPair* SplitOffFront(const SplitAt& at, const CAcGePoint2d& p) {
    auto* first = new CAcGePointArrayPair;
    first->m_params.Copy(m_params);
    m_params.RemoveAll();
    auto copy = [&](int count) {
      first->m_points.SetSize(count);
      for (int k = 0; k < count; ++k) first->m_points[k] = (*this)(k);
    };
    if (at.kind == SplitKind::kAtStart) {
      first->m_points.Add((*this)(0));
      first->m_points.Add((*this)(0));
    } else if (at.kind == SplitKind::kAtVertex) {
      copy(at.i + 1);
      Drop(at.i);
    } else {
      copy(at.i);
      first->m_points.Add(p);
      Drop(at.i);
      m_lead = true;
      m_leadPoint = p;
    }
    return first;
  }

private:
  void Drop(int count) {
    if (count == 0) return;
    m_from += count - (m_lead ? 1 : 0);
    m_lead = false;
  }

  std::vector<CAcGePoint2d> m_base;
  CArray<double, double> m_params;
  int m_from = 0;
  bool m_lead = false;
  CAcGePoint2d m_leadPoint;
};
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
  int from = 0;
  return GetPointAtParam(out, t, from);
}

int CAcGePointArrayPair::GetPointAtParam(CAcGePoint2d& out, double t, int& from) const {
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
  if (from < 0 || from > inner) from = 0;
  double l = from > 0 ? m_params[from - 1] : 0.0;
  for (int j = from; j < inner; ++j) {
    const double e = m_params[j];
    if (t < e) {
      from = j;
      lerp(j, (t - l) / (e - l));
      return 1;
    }
    l = e;
  }
  from = inner;
  lerp(n - 2, (t - l) / (1.0 - l));
  return 1;
}

CAcGePointArrayPair* CAcGePointArrayPair::SplitAtPoint(const CAcGePoint2d& p) {
  const int n = static_cast<int>(m_points.GetSize());
  const SplitAt at = FindSplit([this](int k) { return m_points[k]; }, n, p);
  if (at.kind == SplitKind::kNone) return nullptr;
  // A new piece of the points from index `from` on, after `lead` when there is one; sized once.
  auto tail = [&](int from, const CAcGePoint2d* lead) {
    auto* second = new CAcGePointArrayPair;
    const int extra = lead != nullptr ? 1 : 0;
    second->m_points.SetSize(n - from + extra);
    if (lead != nullptr) second->m_points[0] = *lead;
    for (int k = from; k < n; ++k) second->m_points[k - from + extra] = m_points[k];
    return second;
  };
  switch (at.kind) {
    case SplitKind::kAtStart: {
      CAcGePointArrayPair* second = tail(0, nullptr);
      m_points.SetSize(2);
      m_points[1] = m_points[0];
      return second;
    }
    case SplitKind::kAtVertex: {
      CAcGePointArrayPair* second = tail(at.i, nullptr);
      m_points.SetSize(at.i + 1);
      return second;
    }
    case SplitKind::kAtLast: {
      auto* second = new CAcGePointArrayPair;
      second->m_points.Add(m_points[n - 1]);
      second->m_points.Add(m_points[n - 1]);
      return second;
    }
    default: {
      CAcGePointArrayPair* second = tail(at.i, &p);
      m_points.SetSize(at.i);
      m_points.Add(p);
      return second;
    }
  }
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

void CNcTaperContourList::SplitAtPoints(const std::vector<CAcGePoint2d>& points) {
  if (IsEmpty()) return;
  // Pieces before `hint` are in `passed`: a point off all of them is looked for from `hint` on.
  PassedSegments passed(*this);
  POSITION hint = GetHeadPosition();
  FrontWindow window;
  window.Open(*GetAt(hint));
  for (const CAcGePoint2d& p : points) {
    const bool fromHead = passed.MayHold(p);
    bool beforeHint = fromHead && GetHeadPosition() != hint;
    for (POSITION pos = fromHead ? GetHeadPosition() : hint; pos != nullptr; GetNext(pos)) {
      if (pos == hint) {
        beforeHint = false;
        const SplitAt at = FindSplit(window, window.Count(), p);
        if (at.kind == SplitKind::kNone) continue;
        if (at.kind == SplitKind::kAtLast) {
          CAcGePointArrayPair* whole = GetAt(hint);
          window.Close(*whole);
          passed.Add(*whole);
          const CAcGePoint2d last = whole->m_points[whole->m_points.GetSize() - 1];
          auto* end = new CAcGePointArrayPair;
          end->m_points.Add(last);
          end->m_points.Add(last);
          hint = InsertAfter(hint, end);
          window.Open(*end);
        } else {
          CAcGePointArrayPair* first = window.SplitOffFront(at, p);
          passed.Add(*first);
          InsertBefore(hint, first);
        }
        break;
      }
      CAcGePointArrayPair* piece = GetAt(pos);
      CAcGePointArrayPair* second = piece->SplitAtPoint(p);
      if (second == nullptr) continue;
      const POSITION after = InsertAfter(pos, second);
      passed.Add(*piece);
      if (beforeHint) {
        passed.Add(*second);
      } else {
        // Past the window: every piece up to this one is passed.
        window.Close(*GetAt(hint));
        for (POSITION q = hint; q != pos;) passed.Add(*GetNext(q));
        hint = after;
        window.Open(*second);
      }
      break;
    }
  }
  window.Close(*GetAt(hint));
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
  // The runs rise, so each lookup goes on where the one before stopped.
  merged.push_back(1.0);
  int fromUpper = 0, fromLower = 0;
  double before = 0.0;
  for (double t : merged) {
    if (!(t >= before)) fromUpper = fromLower = 0;
    before = t;
    upper.GetPointAtParam(u, t, fromUpper);
    lower.GetPointAtParam(l, t, fromLower);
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
