/*
 * Turns a contour into a chain of upper and lower point pairs, with the upper point set off
 * sideways by the taper distance. The constant form handles the whole contour with one angle. The
 * variable form cuts the contour at each sync point, gives the interior vertices of each piece an
 * interpolated angle, adds the sync point's own nodes and carries its second angle into the next
 * piece. Both forms add the start node last and at the head, so the chain is in contour order only
 * if the list was empty on entry.
 */
#include "plugin/taper/TaperVariable.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

double Limit(double a) { return std::max(-45.0, std::min(45.0, a)); }
double Side(double a) { return a > 0.0 ? 1.0 : -1.0; }
// Never negative, since the direction comes from Side alone. For 2 degrees and height 20 it is 20
// * tan(2°), about 0.698.
double Dist(double a, double h) { return std::fabs(h * std::tan(Limit(a) * kPi / 180.0)); }

// Coincident points give the zero vector instead of a division by zero.
AcGeVector2d Unit(const AcGeVector2d& v) {
  const double l = v.length();
  return l > 0.0 ? v / l : AcGeVector2d(0.0, 0.0);
}

// The segment's normal on the angle's side: right of the direction of travel for a positive angle.
AcGeVector2d Normal(const AcGePoint2d& p, const AcGePoint2d& q, double a) {
  const AcGeVector2d u = Unit(q - p);
  // Travel along +x has u = (1, 0), so a positive angle gives (0, -1).
  return AcGeVector2d(u.y, -u.x) * Side(Limit(a));
}

void Append(CPath4AxisNodeList& nodes, const AcGePoint2d& up, const AcGePoint2d& low, bool atHead = false) {
  CAcDbPath4AxisNode* n = new CAcDbPath4AxisNode;
  n->m_ptUpper = up;
  n->m_ptLower = low;
  if (atHead) {
    nodes.AddHead(n);
  } else {
    nodes.AddTail(n);
  }
}

// Only interior vertices get nodes here; the piece's two ends are left to the sync nodes and the
// end nodes. The angle runs from a0 to a1 with the vertex's parameter: from 0 to 4 degrees at t =
// 0.25 it is 1 degree.
void Calc_NodePiece(CPath4AxisNodeList& nodes, CHelperMLine2d& piece, double a0, double a1, double h) {
  const int n = static_cast<int>(piece.m_arrPoints.GetSize());
  if (n < 3) return;
  piece.CalcParams();
  for (int k = 1; k + 1 < n; ++k) {
    const double t = k - 1 < piece.m_arrParams.GetSize() ? piece.m_arrParams[k - 1] : 0.0;
    const double a = a0 + (a1 - a0) * t;
    const AcGePoint2d p = piece.m_arrPoints[k];
    Append(nodes, TaperMitre(piece.m_arrPoints[k - 1], p, piece.m_arrPoints[k + 1], a, h), p);
  }
}

// Type 1 gives one node with a common upper point; type 2 gives two nodes over the same lower
// point, so the upper end moves from the first offset to the second while the lower end stands
// still. Other types add nothing.
void Calc_NodeAtSync(CPath4AxisNodeList& nodes, const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& c,
                     double b1, double b2, double h, int type) {
  const AcGeVector2d n1 = Normal(a, b, b1) * Dist(b1, h), n2 = Normal(b, c, b2) * Dist(b2, h);
  if (type == 1) {
    const AcGeVector2d u = Unit(b - a), v = Unit(c - b);
    const double den = u.x * v.y - u.y * v.x;
    AcGePoint2d up = b;
    if (std::fabs(den) >= 1e-6) {
      // Crossing of the two offset lines (unbounded).
      const AcGePoint2d p1 = a + n1, p2 = b + n2;
      const AcGeVector2d w = p2 - p1;
      // Crossing p1 + u * t with v removes the second line's unknown. For (0,0), (10,0), (10,10)
      // and both distances 1 on the right, p1 = (0,-1), p2 = (11,0), t = 11 and the upper point is
      // (11,-1).
      const double t = (w.x * v.y - w.y * v.x) / den;
      up = p1 + u * t;
    }
    Append(nodes, up, b);
  } else if (type == 2) {
    Append(nodes, b + n1, b);
    Append(nodes, b + n2, b);
  }
}

// Vertex p moved by d along the mitre of its two segments, on the angle's side.
AcGePoint2d MitreBy(const AcGePoint2d& a, const AcGePoint2d& p, const AcGePoint2d& c, double angle, double d) {
  AcGeVector2d b = Normal(a, p, angle) + Normal(p, c, angle);
  double k = 1.0;
  // The normals nearly cancel where the path doubles back on itself, so the vertex moves along the
  // travel direction instead.
  if (b.length() < 0.1) {
    b = Unit(p - a) * Side(Limit(angle));
  } else {
    b = Unit(b);
    const AcGeVector2d pa = Unit(a - p), pc = Unit(c - p);
    // The clamp keeps a rounded cosine such as 1.0000000001 within the domain of acos.
    const double g = std::acos(std::max(-1.0, std::min(1.0, pa.x * pc.x + pa.y * pc.y)));
    const double s = std::sin(g / 2.0);
    // Lengthens the move so that both segments end up d away: a right angle gives 1 / sin(45°),
    // about 1.414, a straight run gives 1.
    if (s > 1e-6) k = 1.0 / s;
  }
  return p + b * (k * d);
}

}  // namespace

AcGePoint2d TaperMitre(const AcGePoint2d& a, const AcGePoint2d& p, const AcGePoint2d& c, double angle, double h) {
  return MitreBy(a, p, c, angle, Dist(angle, h));
}

bool Calc_NodeConstTaper(CPath4AxisNodeList& nodes, const CHelperMLine2d& m, double angle, double h) {
  const INT_PTR n = m.m_arrPoints.GetSize();
  if (n < 2) return false;
  // Unlike Dist, this keeps the sign of h, so a negative height moves the points to the opposite
  // side as well.
  const double d = h * std::fabs(std::tan(Limit(angle) * kPi / 180.0));
  // The moved point is the upper one unless the height is negative.
  auto add = [&](const AcGePoint2d& moved, const AcGePoint2d& vertex, bool atHead) {
    if (d >= 0.0) {
      Append(nodes, moved, vertex, atHead);
    } else {
      Append(nodes, vertex, moved, atHead);
    }
  };
  for (INT_PTR k = 1; k + 1 < n; ++k)
    add(MitreBy(m.m_arrPoints[k - 1], m.m_arrPoints[k], m.m_arrPoints[k + 1], angle, d), m.m_arrPoints[k], false);
  const AcGePoint2d first = m.m_arrPoints[0], second = m.m_arrPoints[1];
  const AcGePoint2d last = m.m_arrPoints[n - 1], beforeLast = m.m_arrPoints[n - 2];
  // A closed contour is mitred across its seam, from the last segment into the first; an open end
  // has one segment only and moves square to it.
  if (first.distanceTo(last) <= 0.001) {
    const AcGePoint2d moved = MitreBy(beforeLast, first, second, angle, d);
    add(moved, first, true);
    add(moved, first, false);
  } else {
    add(first + Normal(first, second, angle) * d, first, true);
    add(last + Normal(beforeLast, last, angle) * d, last, false);
  }
  return true;
}

// The contour is consumed: after a cut it holds only the first piece. Sync points must come in
// contour order, because each search covers just what remains; one that matches no segment is
// skipped together with its angles.
bool Calc_NodeVariableTaper(CPath4AxisNodeList& nodes, CHelperMLine2d& contour, const CAcDbPath& path, double h) {
  // The contour is cut at each sync point in turn as CHelperMLine2d::SplitAtPt cuts it, without
  // copying what remains at every cut: what remains is its first point r0 and the contour's
  // points from k on. The first piece stays in the contour; what remains at the end is rest.
  std::vector<AcGePoint2d> src;
  AcGePoint2d r0;
  int n = 0, k = 1;
  bool cut = false;
  // Captures by reference, so the indices follow r0 and k: with k = 3, at(1) is src[3].
  auto at = [&](int idx) { return idx == 0 ? r0 : src[static_cast<size_t>(k + idx - 1)]; };
  CHelperMLine2d later;  // a piece after the first, as a new piece of SplitAtPt would be
  double r = path.m_doSynAngleStart;
  for (INT_PTR i = 0; i < path.m_arSynPoint.GetSize(); ++i) {
    const tagAcDbPathSynPoint& sync = path.m_arSynPoint[i];
    if (!cut) {
      if (contour.m_arrPoints.GetSize() < 2) return false;
      if (src.empty()) {
        src.assign(contour.m_arrPoints.GetData(), contour.m_arrPoints.GetData() + contour.m_arrPoints.GetSize());
        n = static_cast<int>(src.size());
        r0 = src[0];
      }
    }
    const AcGePoint2d pt(sync.m_pt.x, sync.m_pt.y);
    const int len = 1 + (n - k);
    int match = 0, j = 1;
    for (; j < len && match == 0; ++j) match = CHelperMLine2d::MatchSegment(at(j - 1), at(j), pt);
    if (match == 0) continue;
    // The loop increments once more after a hit; stepping back makes j the end index of the
    // matched segment.
    --j;
    CHelperMLine2d& piece = cut ? later : contour;
    piece.m_arrPoints.SetSize(0);
    if (cut) piece.m_arrParams.SetSize(0);
    if (match == 1 && j == 1) {
      // At the first point: a zero-length piece, all of it remains.
      piece.m_arrPoints.Add(r0);
      // The doubled point supplies the two entries that the sync node reads from the end of the
      // piece.
      piece.m_arrPoints.Add(r0);
    } else if (match == 1) {
      for (int q = 0; q < j; ++q) piece.m_arrPoints.Add(at(q));
      r0 = at(j - 1);
      k += j - 1;
    } else if (match == 2 && j < len - 1) {
      for (int q = 0; q <= j; ++q) piece.m_arrPoints.Add(at(q));
      // r0 must be read before k moves, because at() counts from k. With k = 1 and j = 2, r0
      // becomes src[2] and k becomes 3.
      r0 = at(j);
      k += j;
    } else if (match == 2) {
      // At the last point: all of it is the piece, that point twice remains.
      for (int q = 0; q < len; ++q) piece.m_arrPoints.Add(at(q));
      r0 = src[static_cast<size_t>(n - 1)];
      k = n - 1;
    } else {
      for (int q = 0; q < j; ++q) piece.m_arrPoints.Add(at(q));
      piece.m_arrPoints.Add(pt);
      r0 = pt;
      // The matched segment's end stays in the remainder: with k = 1 and j = 2 the piece is r0,
      // src[1], pt, and pt, src[2] and so on remain.
      k += j - 1;
    }
    cut = true;
    const double before = sync.m_doValue40, after = sync.m_doValue48;
    Calc_NodePiece(nodes, piece, r, before, h);
    const INT_PTR pn = piece.m_arrPoints.GetSize();
    const AcGePoint2d next = 1 + (n - k) > 1 ? at(1) : at(0);
    Calc_NodeAtSync(nodes, piece.m_arrPoints[pn - 2], piece.m_arrPoints[pn - 1], next, before, after, h, sync.m_nIndex);
    r = after;
  }
  CHelperMLine2d rest;
  CHelperMLine2d* m = &contour;
  if (cut) {
    rest.m_arrPoints.SetSize(1 + (n - k));
    for (int q = 0; q < 1 + (n - k); ++q) rest.m_arrPoints[q] = at(q);
    m = &rest;
  }
  Calc_NodePiece(nodes, *m, r, path.m_doSynAngleEnd, h);
  const CHelperMLine2d& f = contour;
  const CHelperMLine2d& g = *m;
  const INT_PTR gn = g.m_arrPoints.GetSize();
  if (f.m_arrPoints.GetSize() < 2 || gn < 2) return true;
  const AcGePoint2d first = f.m_arrPoints[0], second = f.m_arrPoints[1];
  const AcGePoint2d last = g.m_arrPoints[gn - 1], beforeLast = g.m_arrPoints[gn - 2];
  const double a0 = path.m_doSynAngleStart, a1 = path.m_doSynAngleEnd;
  if (first.distanceTo(last) < 0.002) {
    // Nearly equal angles share one mitred upper point at the seam. Otherwise each end keeps its
    // own offset, and the chain's first and last upper points differ over the same lower point.
    if (std::fabs(a0 - a1) < 0.01) {
      const AcGePoint2d up = TaperMitre(beforeLast, first, second, (a0 + a1) / 2.0, h);
      Append(nodes, up, first);
      Append(nodes, up, first, true);
    } else {
      Append(nodes, first + Normal(first, second, a0) * Dist(a0, h), first, true);
      Append(nodes, first + Normal(beforeLast, first, a1) * Dist(a1, h), first);
    }
  } else {
    Append(nodes, first + Normal(first, second, a0) * Dist(a0, h), first, true);
    Append(nodes, last + Normal(beforeLast, last, a1) * Dist(a1, h), last);
  }
  return true;
}
