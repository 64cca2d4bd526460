// Contour builders, test outlines (star, gear, comb) and the geometric check of offset results,
// shared by the offset tests and the offset benchmark (no test framework here).
#pragma once
#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeEntList.h"
#include "plugin/geometry/GeLine2d.h"

namespace offtest {
constexpr double kPi = 3.14159265358979323846;

// One vertex of a contour outline: the point and the bulge of the segment that starts there.
struct Vtx {
  double x, y, bulge;
};

inline CGeLine2d* NewLine(double x1, double y1, double x2, double y2, int id) {
  CGeLine2d* l = new CGeLine2d();
  l->SetPoints(x1, y1, x2, y2);
  l->m_nID = id;
  return l;
}

// The arc from P to Q with the given (non-zero) bulge.
inline CGeArc2d* NewBulgeArc(double px, double py, double qx, double qy, double bulge, int id) {
  const double c = std::hypot(qx - px, qy - py);
  const double sweep = 4.0 * std::atan(std::fabs(bulge));
  const double r = c / (2.0 * std::sin(sweep / 2));
  const double ux = (qx - px) / c, uy = (qy - py) / c;
  const double k = r * std::cos(sweep / 2);  // centre distance from the chord middle, signed below
  const double mx = (px + qx) / 2, my = (py + qy) / 2;
  // Counter-clockwise travel has its centre to the left of the chord.
  const double s = bulge > 0 ? 1.0 : -1.0;
  const double cx = mx - uy * k * s, cy = my + ux * k * s;
  CGeArc2d* a = new CGeArc2d();
  a->m_ptCenter.set(cx, cy);
  a->m_dRadius = r;
  const double ap = std::atan2(py - cy, px - cx), aq = std::atan2(qy - cy, qx - cx);
  a->m_bDir = bulge > 0 ? 1 : 0;
  double a1 = bulge > 0 ? ap : aq, a2 = bulge > 0 ? aq : ap;
  if (a2 < a1) a2 += 2 * kPi;
  a->m_dAngle1 = a1;
  a->m_dAngle2 = a2;
  a->m_nID = id;
  a->UpdateTangents();
  return a;
}

// Appends the outline's segments with ids firstId, firstId + 100, ...; closed joins the last
// vertex to the first.
inline void BuildList(CGeEnt2dList& list, const std::vector<Vtx>& v, bool closed, int firstId = 10000) {
  const size_t n = v.size();
  const size_t segs = closed ? n : n - 1;
  for (size_t i = 0; i < segs; ++i) {
    const Vtx& p = v[i];
    const Vtx& q = v[(i + 1) % n];
    const int id = firstId + 100 * (int)i;
    if (p.bulge == 0.0) {
      list.AddTail(NewLine(p.x, p.y, q.x, q.y, id));
    } else {
      list.AddTail(NewBulgeArc(p.x, p.y, q.x, q.y, p.bulge, id));
    }
  }
}

// ---- test outlines, all closed and counter-clockwise ----

// n vertices round a circle whose circumference is n, each moved radially by up to ±0.4; every
// other segment is a shallow arc. The local shape does not depend on n.
inline std::vector<Vtx> StarOutline(int n) {
  std::mt19937 rng(12345);
  std::uniform_real_distribution<double> jitter(-0.4, 0.4);
  const double r0 = n / (2 * kPi);
  std::vector<Vtx> v;
  for (int i = 0; i < n; ++i) {
    const double t = 2 * kPi * i / n, r = r0 + jitter(rng);
    v.push_back(Vtx{r * std::cos(t), r * std::sin(t), (i % 2) ? (i % 4 == 1 ? 0.15 : -0.15) : 0.0});
  }
  return v;
}

// n / 4 teeth of four elements: flank line out, tip arc, flank line in, root arc.
inline std::vector<Vtx> GearOutline(int n) {
  const int teeth = n / 4;
  const double pitch = 2.0, r0 = teeth * pitch / (2 * kPi), h = 0.8;
  std::vector<Vtx> v;
  for (int i = 0; i < teeth; ++i) {
    const double t = 2 * kPi * i / teeth, dt = 2 * kPi / teeth;
    auto at = [&](double r, double a) { return Vtx{r * std::cos(a), r * std::sin(a), 0.0}; };
    Vtx a = at(r0, t), b = at(r0 + h, t + 0.15 * dt), c = at(r0 + h, t + 0.45 * dt), d = at(r0, t + 0.6 * dt);
    b.bulge = 0.2;   // tip, convex
    d.bulge = -0.2;  // root, concave
    v.insert(v.end(), {a, b, c, d});
  }
  return v;
}

// A comb on a ring: teeth 0.5 wide at the given pitch (measured on the ring) standing out from a
// ring of the given radius, each of four elements: a flank arc out, a tip line, a flank arc back
// and a short line across the notch bottom. The teeth are 4 % of the ring radius long and both
// flanks bow the same way (bulge 0.2), so on a large ring the flanks are long arcs with a deep
// sagitta that meet the notch lines almost square. Teeth that do not fill the ring are closed
// by the rest of the ring as one arc.
inline std::vector<Vtx> CombOutline(int teeth, double pitch, double ringRadius) {
  const double width = 0.5, depth = 0.04 * ringRadius, bulge = 0.2;
  const double step = pitch / ringRadius, tooth = width / ringRadius;
  const double tip = ringRadius + depth, tipStep = width / tip;
  auto at = [](double r, double a, double b) { return Vtx{r * std::cos(a), r * std::sin(a), b}; };
  std::vector<Vtx> v;
  for (int i = 0; i < teeth; ++i) {
    const double t = i * step;
    v.push_back(at(ringRadius, t, bulge));             // flank out
    v.push_back(at(tip, t, 0.0));                      // tip line
    v.push_back(at(tip, t + tipStep, -bulge));         // flank back
    v.push_back(at(ringRadius, t + tooth, 0.0));       // notch bottom
  }
  // The rest of the ring, from the last notch bottom on round to the start.
  const double used = teeth * step;
  if (used < 2 * kPi - 1e-9) v.push_back(at(ringRadius, used, std::tan((2 * kPi - used) / 4)));
  return v;
}

// ---- independent geometry of the checks ----
struct Pt {
  double x, y;
};
inline Pt StartPt(CGeEnt2d* e) {
  Pt p;
  e->GetStartPoint(p.x, p.y);
  return p;
}
inline Pt EndPt(CGeEnt2d* e) {
  Pt p;
  e->GetEndPoint(p.x, p.y);
  return p;
}
inline double Dist(Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Counter-clockwise angular range [a1, a2] of an arc, a2 - a1 in (0, 2pi].
inline void ArcRange(const CGeArc2d* a, double& a1, double& a2) {
  a1 = a->m_dAngle1;
  a2 = a->m_dAngle2;
  while (a2 < a1) a2 += 2 * kPi;
  while (a2 - a1 > 2 * kPi + 1e-9) a2 -= 2 * kPi;
}

inline double DistToElement(Pt p, CGeEnt2d* e) {
  if (const CGeArc2d* a = dynamic_cast<const CGeArc2d*>(e)) {
    double a1, a2;
    ArcRange(a, a1, a2);
    double th = std::atan2(p.y - a->m_ptCenter.y, p.x - a->m_ptCenter.x);
    while (th < a1) th += 2 * kPi;
    const double dc = std::hypot(p.x - a->m_ptCenter.x, p.y - a->m_ptCenter.y);
    if (th <= a2 + 1e-9) return std::fabs(dc - a->m_dRadius);
    Pt s{a->m_ptCenter.x + a->m_dRadius * std::cos(a1), a->m_ptCenter.y + a->m_dRadius * std::sin(a1)};
    Pt t{a->m_ptCenter.x + a->m_dRadius * std::cos(a2), a->m_ptCenter.y + a->m_dRadius * std::sin(a2)};
    return std::min(Dist(p, s), Dist(p, t));
  }
  Pt s = StartPt(e), t = EndPt(e);
  const double vx = t.x - s.x, vy = t.y - s.y, l2 = vx * vx + vy * vy;
  double u = l2 > 0 ? ((p.x - s.x) * vx + (p.y - s.y) * vy) / l2 : 0.0;
  u = std::clamp(u, 0.0, 1.0);
  return Dist(p, Pt{s.x + u * vx, s.y + u * vy});
}

inline double DistToContour(Pt p, const std::vector<CGeEnt2d*>& base) {
  double d = 1e300;
  for (CGeEnt2d* e : base) d = std::min(d, DistToElement(p, e));
  return d;
}

// Points along an element, ends included.
inline std::vector<Pt> Samples(CGeEnt2d* e, int n = 16) {
  std::vector<Pt> v;
  if (const CGeArc2d* a = dynamic_cast<const CGeArc2d*>(e)) {
    double a1, a2;
    ArcRange(a, a1, a2);
    for (int i = 0; i <= n; ++i) {
      const double t = a1 + (a2 - a1) * i / n;
      v.push_back(Pt{a->m_ptCenter.x + a->m_dRadius * std::cos(t), a->m_ptCenter.y + a->m_dRadius * std::sin(t)});
    }
    return v;
  }
  Pt s = StartPt(e), t = EndPt(e);
  for (int i = 0; i <= n; ++i) v.push_back(Pt{s.x + (t.x - s.x) * i / n, s.y + (t.y - s.y) * i / n});
  return v;
}

// Distance from a point to the carrier of an element: its infinite line or its full circle.
inline double DistToCarrier(Pt p, CGeEnt2d* e) {
  if (const CGeArc2d* a = dynamic_cast<const CGeArc2d*>(e))
    return std::fabs(std::hypot(p.x - a->m_ptCenter.x, p.y - a->m_ptCenter.y) - a->m_dRadius);
  Pt s = StartPt(e), t = EndPt(e);
  const double l = Dist(s, t);
  return std::fabs((t.x - s.x) * (p.y - s.y) - (t.y - s.y) * (p.x - s.x)) / l;
}

// A box tree over the elements of a contour, for "is any element nearer than d to this point".
class ElementIndex {
 public:
  explicit ElementIndex(const std::vector<CGeEnt2d*>& elements) : m_elements(elements) {
    m_items.reserve(elements.size());
    for (size_t i = 0; i < elements.size(); ++i)
      m_items.push_back(Item{BoxOf(elements[i]), (int)i, dynamic_cast<const CGeArc2d*>(elements[i])});
    if (!m_items.empty()) Build(0, (int)m_items.size());
  }

  // The element nearest to p among those nearer than limit, or null (then dist stays limit).
  CGeEnt2d* NearestWithin(Pt p, double limit, double& dist) const {
    dist = limit;
    CGeEnt2d* best = nullptr;
    if (m_nodes.empty()) return nullptr;
    std::vector<int> stack{0};
    while (!stack.empty()) {
      const Node& n = m_nodes[stack.back()];
      stack.pop_back();
      if (n.box.Dist2To(p) >= dist * dist) continue;
      if (n.count > 0) {
        for (int k = n.first; k < n.first + n.count; ++k) {
          if (m_items[k].box.Dist2To(p) >= dist * dist) continue;
          CGeEnt2d* e = m_elements[m_items[k].index];
          // An arc is never nearer than its circle.
          if (const CGeArc2d* a = m_items[k].arc) {
            const double cx = p.x - a->m_ptCenter.x, cy = p.y - a->m_ptCenter.y;
            if (std::fabs(std::sqrt(cx * cx + cy * cy) - a->m_dRadius) >= dist) continue;
          }
          const double d = DistToElement(p, e);
          if (d < dist) {
            dist = d;
            best = e;
          }
        }
      } else {
        stack.push_back(n.left);
        stack.push_back(n.right);
      }
    }
    return best;
  }

 private:
  struct Box {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    void Add(double x, double y) {
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
    void Add(const Box& b) {
      Add(b.x0, b.y0);
      Add(b.x1, b.y1);
    }
    // The squared distance from a point (0 inside).
    double Dist2To(Pt p) const {
      const double dx = std::max({x0 - p.x, 0.0, p.x - x1}), dy = std::max({y0 - p.y, 0.0, p.y - y1});
      return dx * dx + dy * dy;
    }
  };
  struct Item {
    Box box;
    int index;
    const CGeArc2d* arc;  // null for a line
  };
  struct Node {
    Box box;
    int left = -1, right = -1, first = 0, count = 0;
  };

  static Box BoxOf(CGeEnt2d* e) {
    Box b;
    const Pt s = StartPt(e), t = EndPt(e);
    b.Add(s.x, s.y);
    b.Add(t.x, t.y);
    if (const CGeArc2d* a = dynamic_cast<const CGeArc2d*>(e)) {
      double a1, a2;
      ArcRange(a, a1, a2);
      // The quadrant points the arc passes.
      for (int q = (int)std::ceil(a1 / (kPi / 2)); q * (kPi / 2) <= a2; ++q) {
        const double t = q * (kPi / 2);
        b.Add(a->m_ptCenter.x + a->m_dRadius * std::cos(t), a->m_ptCenter.y + a->m_dRadius * std::sin(t));
      }
    }
    return b;
  }

  int Build(int first, int count) {
    const int id = (int)m_nodes.size();
    m_nodes.push_back(Node());
    Box box;
    for (int k = first; k < first + count; ++k) box.Add(m_items[k].box);
    m_nodes[id].box = box;
    if (count <= 4) {
      m_nodes[id].first = first;
      m_nodes[id].count = count;
      return id;
    }
    const bool alongX = box.x1 - box.x0 >= box.y1 - box.y0;
    auto mid = [alongX](const Item& it) { return alongX ? it.box.x0 + it.box.x1 : it.box.y0 + it.box.y1; };
    const int half = count / 2;
    std::nth_element(m_items.begin() + first, m_items.begin() + first + half, m_items.begin() + first + count,
                     [&](const Item& a, const Item& b) { return mid(a) < mid(b); });
    const int left = Build(first, half);
    const int right = Build(first + half, count - half);
    m_nodes[id].left = left;
    m_nodes[id].right = right;
    return id;
  }

  const std::vector<CGeEnt2d*>& m_elements;
  std::vector<Item> m_items;
  std::vector<Node> m_nodes;
};

inline bool IsPlaceholder(CGeEnt2d* e) {
  return e->m_bOffsetFailed || e->m_bCollapsed || e->m_bIsPoint;
}

struct CheckOptions {
  double dMin = 0.0;  // smallest and largest offset of the base elements
  double dMax = 0.0;
  bool closed = true;    // the result must close
  double tol = 1e-4;     // distance tolerance
  double joinTol = 1e-3; // gap allowed between neighbours
  bool skipMovedArcs = false;  // arcs moved as corners keep their radius, not their distance
};

inline CheckOptions Single(double d, bool closed = true) {
  CheckOptions o;
  o.dMin = o.dMax = d;
  o.closed = closed;
  return o;
}

// The offset property of a result: every base element lies on the offset of its own original
// element (at the offset distance from that element's carrier), no point of any element comes
// nearer to the original contour than the offset (corner fills and guides lie outside it),
// neighbours join, and the result closes when the original did. Placeholders of failed or
// collapsed elements only have to join. An empty text means the result holds; otherwise it says
// where the first fault lies.
inline std::string OffsetFault(CGeEnt2dList& original, CGeEnt2dList& result, const CheckOptions& o) {
  std::vector<CGeEnt2d*> base;
  std::unordered_map<int, CGeEnt2d*> byId;
  POSITION pos = original.GetHeadPosition();
  while (pos != nullptr) {
    CGeEnt2d* e = original.GetNext(pos);
    base.push_back(e);
    byId.emplace(e->m_nID, e);
  }
  const ElementIndex index(base);
  std::vector<CGeEnt2d*> res;
  pos = result.GetHeadPosition();
  while (pos != nullptr) res.push_back(result.GetNext(pos));
  std::ostringstream out;
  out.precision(10);
  if (res.empty()) return "empty result";
  for (size_t i = 0; i < res.size(); ++i) {
    CGeEnt2d* e = res[i];
    if (i + 1 < res.size() || o.closed) {
      CGeEnt2d* n = res[(i + 1) % res.size()];
      const double gap = Dist(EndPt(e), StartPt(n));
      if (gap > o.joinTol) {
        out << "gap " << gap << " after element " << i << " (id " << e->m_nID << ")";
        return out.str();
      }
    }
    if (IsPlaceholder(e)) continue;
    const bool isBase = e->m_nID % 100 == 0;
    if (o.skipMovedArcs && e->m_nType == GE_KIND_ARC && isBase) continue;
    CGeEnt2d* own = nullptr;
    if (isBase) {
      auto it = byId.find(e->m_nID);
      if (it == byId.end()) {
        out << "no original element with id " << e->m_nID;
        return out.str();
      }
      own = it->second;
    }
    for (const Pt& p : Samples(e)) {
      double d = 0.0;
      if (index.NearestWithin(p, o.dMin - o.tol, d) != nullptr) {
        out << "element " << i << " (id " << e->m_nID << ") at (" << p.x << "," << p.y << ") is " << d
            << " from the original, nearer than " << o.dMin;
        return out.str();
      }
      if (own == nullptr) continue;
      const double dc = DistToCarrier(p, own);
      if (dc < o.dMin - o.tol || dc > o.dMax + o.tol) {
        out << "base element " << i << " (id " << e->m_nID << ") at (" << p.x << "," << p.y << ") is " << dc
            << " from its original's carrier, not within [" << o.dMin << ", " << o.dMax << "]";
        return out.str();
      }
    }
  }
  return std::string();
}
}  // namespace offtest
