#include "plugin/taper/TaperDerived.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/cad/AcDbPolyline.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeLine2d.h"
#include "plugin/trackgen/PathHelper3.h"

namespace {

constexpr double kPi = 3.14159265358979323846;


// Unit tangent of travel at a point of an arc.
AcGeVector2d ArcTangent(CGeArc2d* a, const AcGePoint2d& p) {
  const AcGeVector2d r = (p - a->m_ptCenter) / a->m_dRadius;
  return a->m_bDir ? AcGeVector2d(-r.y, r.x) : AcGeVector2d(r.y, -r.x);
}
AcGeVector2d StartTangent(CGeEnt2d* e) {
  if (e->m_nType == GE_KIND_LINE) return static_cast<CGeLine2d*>(e)->m_vecDir;
  return ArcTangent(static_cast<CGeArc2d*>(e), trackgen::StartPt(e));
}
AcGeVector2d EndTangent(CGeEnt2d* e) {
  if (e->m_nType == GE_KIND_LINE) return static_cast<CGeLine2d*>(e)->m_vecDir;
  return ArcTangent(static_cast<CGeArc2d*>(e), trackgen::EndPt(e));
}

double Cross(const AcGeVector2d& a, const AcGeVector2d& b) { return a.x * b.y - a.y * b.x; }

// The line runs from its start to p.
void LineTo(CGeLine2d* l, const AcGePoint2d& p) { l->SetPoints(l->m_ptStart.x, l->m_ptStart.y, p.x, p.y); }

// The line starts at p and keeps its end.
void LineFrom(CGeLine2d* l, const AcGePoint2d& p) {
  const AcGePoint2d e = trackgen::EndPt(l);
  l->m_ptStart = p;
  LineTo(l, e);
}

void SetGap(CGeEnt2d* a, CGeEnt2d* b) {
  const AcGePoint2d p = trackgen::StartPt(b);
  if (p.distanceTo(trackgen::EndPt(a)) <= 0.001) return;
  a->m_nEndCornerNum = 1;
  a->m_dEndCornerX[0] = p.x;
  a->m_dEndCornerY[0] = p.y;
}

double AngleOf(CGeArc2d* a, const AcGePoint2d& p) { return std::atan2(p.y - a->m_ptCenter.y, p.x - a->m_ptCenter.x); }

// Crossings of an unbounded line with a circle.
int LineCircle(const AcGePoint2d& p, const AcGeVector2d& u, const AcGePoint2d& c, double r, AcGePoint2d out[2]) {
  const AcGeVector2d w = p - c;
  const double b = w.x * u.x + w.y * u.y;
  const double disc = b * b - (w.lengthSqrd() - r * r);
  if (disc < -1e-9) return 0;
  const double s = std::sqrt(std::max(disc, 0.0));
  out[0] = p + u * (-b - s);
  out[1] = p + u * (-b + s);
  return s < 1e-9 ? 1 : 2;
}

int CircleCircle(CGeArc2d* a, CGeArc2d* b, AcGePoint2d out[2]) {
  const AcGeVector2d v = b->m_ptCenter - a->m_ptCenter;
  const double d = v.length();
  if (d < 1e-9) return 0;
  const double ra = a->m_dRadius, rb = b->m_dRadius;
  if (d > ra + rb + 1e-9 || d < std::fabs(ra - rb) - 1e-9) return 0;
  const double x = (d * d + ra * ra - rb * rb) / (2.0 * d);
  const double h = std::sqrt(std::max(ra * ra - x * x, 0.0));
  const AcGeVector2d u = v / d, n(-u.y, u.x);
  out[0] = a->m_ptCenter + u * x + n * h;
  out[1] = a->m_ptCenter + u * x - n * h;
  return h < 1e-9 ? 1 : 2;
}

const AcGePoint2d& Nearer(const AcGePoint2d pts[2], int n, const AcGePoint2d& to) {
  return (n < 2 || pts[0].distanceTo(to) <= pts[1].distanceTo(to)) ? pts[0] : pts[1];
}

void Trim_LineLine(CGeLine2d* a, CGeLine2d* b) {
  const AcGeVector2d u = a->m_vecDir, v = b->m_vecDir;
  if (std::fabs(Cross(-u, v)) >= 1e-6) {
    const AcGeVector2d w = b->m_ptStart - a->m_ptStart;
    const double t = Cross(w, v) / Cross(u, v);
    const AcGePoint2d x = a->m_ptStart + u * t;
    LineTo(a, x);
    LineFrom(b, x);
  } else if ((u + v).length() >= 1.0) {
    LineTo(a, b->m_ptStart);
  }
}

void Trim_LineArc(CGeLine2d* a, CGeArc2d* b) {
  AcGePoint2d x[2];
  const int n = LineCircle(a->m_ptStart, a->m_vecDir, b->m_ptCenter, b->m_dRadius, x);
  if (n == 0) {
    SetGap(a, b);
    return;
  }
  const AcGePoint2d p = Nearer(x, n, trackgen::EndPt(a));
  LineTo(a, p);
  b->SetStartAngle(AngleOf(b, p));
}

void Trim_ArcLine(CGeArc2d* a, CGeLine2d* b) {
  AcGePoint2d x[2];
  const int n = LineCircle(b->m_ptStart, b->m_vecDir, a->m_ptCenter, a->m_dRadius, x);
  if (n == 0) {
    SetGap(a, b);
    return;
  }
  const AcGePoint2d p = Nearer(x, n, b->m_ptStart);
  const AcGeVector2d dir = b->m_vecDir;
  LineFrom(b, p);
  // A start moved past the end keeps the line's direction.
  if (dir.x * b->m_vecDir.x + dir.y * b->m_vecDir.y < 0.0) {
    b->m_vecDir = b->m_vecStartTan = b->m_vecEndTan = dir;
    b->m_bError = 0;
  }
  a->SetEndAngle(AngleOf(a, p));
}

void Trim_ArcArc(CGeArc2d* a, CGeArc2d* b) {
  AcGePoint2d x[2];
  const int n = CircleCircle(a, b, x);
  if (n == 2 || (n == 1 && trackgen::EndPt(a).distanceTo(trackgen::StartPt(b)) <= 0.001)) {
    const AcGePoint2d p = Nearer(x, n, trackgen::EndPt(a));
    a->SetEndAngle(AngleOf(a, p));
    b->SetStartAngle(AngleOf(b, p));
    return;
  }
  SetGap(a, b);
}

void Trim_Corner(CGeEnt2d* a, CGeEnt2d* b) {
  const bool la = a->m_nType == GE_KIND_LINE, lb = b->m_nType == GE_KIND_LINE;
  const bool aa = a->m_nType == GE_KIND_ARC, ab = b->m_nType == GE_KIND_ARC;
  if (la && lb) {
    Trim_LineLine(static_cast<CGeLine2d*>(a), static_cast<CGeLine2d*>(b));
    return;
  }
  if (!(la || aa) || !(lb || ab)) return;
  // Tangent joins of a line and an arc (or two arcs) that already meet stay as they are.
  const AcGeVector2d u = EndTangent(a), v = StartTangent(b);
  if (std::fabs(Cross(-u, v)) < 1e-6 && trackgen::EndPt(a).distanceTo(trackgen::StartPt(b)) <= 0.001) return;
  if (la && ab) Trim_LineArc(static_cast<CGeLine2d*>(a), static_cast<CGeArc2d*>(b));
  if (aa && lb) Trim_ArcLine(static_cast<CGeArc2d*>(a), static_cast<CGeLine2d*>(b));
  if (aa && ab) Trim_ArcArc(static_cast<CGeArc2d*>(a), static_cast<CGeArc2d*>(b));
}

// The shift of a tangent arc between two lines that keeps its radius: along its corner's bisector.
bool Calc_FixedRadiusShift(CGeEnt2d* prev, CGeEnt2d* x, CGeEnt2d* next, double angle, AcGeVector2d& out) {
  if (prev == nullptr || next == nullptr || prev->m_nType != GE_KIND_LINE || next->m_nType != GE_KIND_LINE ||
      x->m_nType != GE_KIND_ARC)
    return false;
  const AcGeVector2d ts = StartTangent(x), te = EndTangent(x);
  const AcGeVector2d pe = EndTangent(prev), ns = StartTangent(next);
  if (std::fabs(pe.x - ts.x) + std::fabs(pe.y - ts.y) > 0.0001) return false;
  if (std::fabs(te.x - ns.x) + std::fabs(te.y - ns.y) > 0.0001) return false;
  AcGeVector2d u = te - ts;
  if (u.length() < 1e-12) return false;
  u = u / u.length();
  const double w = std::acos(std::max(-1.0, std::min(1.0, u.x * te.x + u.y * te.y)));
  const double z = Cross(ts, te);
  double rot = 0.0;
  if (angle <= 0.0)
    rot = z <= 0.0 ? w : kPi - w;
  else
    rot = z <= 0.0 ? -(kPi - w) : -w;
  const AcGeVector2d r(ts.x * std::cos(rot) - ts.y * std::sin(rot), ts.x * std::sin(rot) + ts.y * std::cos(rot));
  double sw = std::sin(w);
  if (std::fabs(sw) < 1e-7) sw = 1e-7;
  out = r / sw;
  return true;
}

// A feature whose walls the offset moved past each other altogether (a notch closed by the taper,
// its mitre standing out beyond the edges it lies in): its lines run backwards after trimming.
// Where the lines before and after such a run of lines meet (or run on along one line), the run
// stands still at that point, so that the face goes straight across where the feature was and
// keeps an element for each of the other face's; the lines beside it run to that point. Runs whose
// neighbours are parallel apart (a slot whose walls passed each other, its floor still inside the
// part) are left as trimmed.
void Close_VanishedFeatures(std::vector<CGeEnt2d*>& ents, const std::vector<AcGeVector2d>& ways, bool closed) {
  const size_t n = ents.size();
  if (n < 3) return;
  auto backwards = [&](size_t i) {
    if (ents[i]->m_nType != GE_KIND_LINE) return false;
    const CGeLine2d* l = static_cast<CGeLine2d*>(ents[i]);
    return l->m_dLength > 1e-6 && l->m_vecDir.x * ways[i].x + l->m_vecDir.y * ways[i].y < 0.0;
  };
  std::vector<bool> back(n);
  for (size_t i = 0; i < n; ++i) back[i] = backwards(i);
  for (size_t i = 0; i < n; ++i) {
    // The start of a run: backwards, the element before not.
    const size_t before = (i + n - 1) % n;
    if (!back[i] || (back[before] && (closed || i > 0)) || (!closed && i == 0)) continue;
    size_t j = i;
    while (back[(j + 1) % n] && (closed || j + 1 < n) && (j + 1) % n != i) j = (j + 1) % n;
    const size_t after = (j + 1) % n;
    if ((!closed && j + 1 >= n) || back[after] || after == i) continue;
    if (ents[before]->m_nType != GE_KIND_LINE || ents[after]->m_nType != GE_KIND_LINE) continue;
    CGeLine2d* a = static_cast<CGeLine2d*>(ents[before]);
    CGeLine2d* b = static_cast<CGeLine2d*>(ents[after]);
    const AcGeVector2d u = a->m_vecDir, v = b->m_vecDir;
    const AcGePoint2d aEnd = trackgen::EndPt(a), bEnd = trackgen::EndPt(b);
    AcGePoint2d p;
    if (std::fabs(Cross(u, v)) >= 1e-6) {
      p = a->m_ptStart + u * (Cross(b->m_ptStart - a->m_ptStart, v) / Cross(u, v));
    } else {
      const AcGeVector2d w = b->m_ptStart - a->m_ptStart;
      if (std::fabs(Cross(u, w)) > 1e-9 || u.x * v.x + u.y * v.y < 0.0) continue;
      p = AcGePoint2d((aEnd.x + b->m_ptStart.x) / 2.0, (aEnd.y + b->m_ptStart.y) / 2.0);
    }
    // Each neighbour keeps its way.
    if ((p - a->m_ptStart).dotProduct(u) <= 0.0 || (bEnd - p).dotProduct(v) <= 0.0) continue;
    LineTo(a, p);
    LineFrom(b, p);
    for (size_t k = i;; k = (k + 1) % n) {
      CGeLine2d* l = static_cast<CGeLine2d*>(ents[k]);
      l->m_ptStart = p;
      l->m_dLength = 0.0;
      if (k == j) break;
    }
  }
}

}  // namespace

double TaperOffsetDistance(double angleDeg, double h) {
  const double a = std::max(-45.0, std::min(45.0, angleDeg));
  return std::fabs(std::tan(a * kPi / 180.0)) * h;
}

void Calc_OffsetEntList(CGeEnt2dList& in, CGeEnt2dList& out, const CTaperOffsetSettings& s) {
  const double a = std::max(-45.0, std::min(45.0, s.m_doAngle));
  const double side = a > 0.0 ? 1.0 : -1.0;
  const double d = TaperOffsetDistance(a, s.m_doh);
  std::vector<CGeEnt2d*> ents;
  for (POSITION pos = in.GetHeadPosition(); pos;) ents.push_back(in.GetNext(pos));
  for (size_t i = 0; i < ents.size(); ++i) {
    CGeEnt2d* e = ents[i];
    CGeEnt2d* copy = nullptr;
    AcGeVector2d shift;
    if (s.m_nAngleOrRadius != 0 && e->m_nType == GE_KIND_ARC &&
        Calc_FixedRadiusShift(i > 0 ? ents[i - 1] : nullptr, e, i + 1 < ents.size() ? ents[i + 1] : nullptr, a,
                              shift)) {
      copy = e->GetOffsetCopy(0.0, 0.0);
      if (copy) copy->Move(shift.x * d, shift.y * d);
    } else {
      copy = e->GetOffsetCopy(side * d, 0.0);
    }
    if (copy == nullptr && e->m_nType == GE_KIND_ARC) {
      // Too small to offset: its chord in the direction of travel takes its place.
      const AcGePoint2d p = trackgen::StartPt(e), q = trackgen::EndPt(e);
      CGeLine2d chord;
      chord.SetPoints(p.x, p.y, q.x, q.y);
      copy = chord.GetOffsetCopy(side * d, 0.0);
    }
    if (copy) out.AddTail(copy);
  }
}

void Trim_Corners(CGeEnt2dList& list, bool closed) {
  std::vector<CGeEnt2d*> ents;
  for (POSITION pos = list.GetHeadPosition(); pos;) ents.push_back(list.GetNext(pos));
  std::vector<AcGeVector2d> ways;
  for (CGeEnt2d* e : ents) ways.push_back(e->m_nType == GE_KIND_LINE ? static_cast<CGeLine2d*>(e)->m_vecDir : AcGeVector2d());
  for (size_t i = 0; i + 1 < ents.size(); ++i) Trim_Corner(ents[i], ents[i + 1]);
  if (closed && ents.size() > 1) Trim_Corner(ents.back(), ents.front());
  Close_VanishedFeatures(ents, ways, closed);
}

void Trans_EntListToPath(CGeEnt2dList& list, CAcDbPath& work) {
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    AcDbPolyline* pl = list.GetNext(pos)->ToPline();
    if (pl) work.AddCurve(pl, true);
  }
}

void Calc_TaperOffsetPath(CAcDbPath* picked, CAcDbPath& work, const CTaperOffsetSettings& s) {
  CAcDbPathHelper3 helper(picked);
  helper.Trans_PathToEntList();
  CGeEnt2dList source, derived;
  helper.CopyEntList(source);
  Calc_OffsetEntList(source, derived, s);
  Trim_Corners(derived, s.m_bIsClosed);
  Trans_EntListToPath(derived, work);
  DeleteList_Ent(derived);
  DeleteList_Ent(source);
}
