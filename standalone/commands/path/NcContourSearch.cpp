#include "standalone/commands/path/NcContourSearch.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "standalone/framework/NcCommandView.h"
#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcGeArc2d.h"
#include "standalone/model/AcGeCircle2d.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/AcGePath2d.h"
#include "standalone/model/AcGeTolerance.h"
#include "standalone/model/NcViewport.h"

namespace {
constexpr double kFarAway = 1e8;
constexpr double kPointTol = 0.001;
constexpr double kParamTol = 0.001;
constexpr double kCircleGap = 1e-10;
constexpr double kDirectionSample = 0.01;
constexpr double kArrowPixels = 36;
constexpr double kPickAperture = 3;

CAcGePoint2d StartOf(CAcGeCurve2d* c) {
  CAcGePoint2d p;
  c->GetStartPoint(p);
  return p;
}
CAcGePoint2d EndOf(CAcGeCurve2d* c) {
  CAcGePoint2d p;
  c->GetEndPoint(p);
  return p;
}
// A piece shorter than the point tolerance: its ends are one point for the drawing, but it still
// leads from one of them to the other. Lines and arcs only: other curves do not all tell their
// length.
bool IsTiny(CAcGeCurve2d* c) {
  double len = 0;
  return (dynamic_cast<CAcGeLine2d*>(c) || dynamic_cast<CAcGeArc2d*>(c)) && c->GetLength(len) && len < kPointTol;
}

// The distance from p to the curve: a line's to its segment (its own measure fails for a line
// shorter than the tolerance and for a point just before its start), else the curve's own, else
// the nearer end.
double DistanceFrom(CAcGeCurve2d* c, const CAcGePoint2d& p) {
  if (auto* line = dynamic_cast<CAcGeLine2d*>(c)) return p.DistanceTo(ClosestPointOnSegment(StartOf(line), EndOf(line), p));
  double d = 0;
  if (c->GetDistanceTo(p.x, p.y, d)) return d;
  return std::min(p.DistanceTo(StartOf(c)), p.DistanceTo(EndOf(c)));
}

// The cell of the ends index that holds p, and the key of a cell.
int64_t CellOf(double v) { return static_cast<int64_t>(std::floor(v / kPointTol)); }
uint64_t CellKey(int64_t cx, int64_t cy) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cy);
}
}  // namespace

void NcDrawArrow(CDC* pDC, CNcViewport* pViewport, const CAcGePoint2d& s, double angle, double u, double halfWidth,
                 COLORREF colour) {
  const double c = std::cos(angle), n = std::sin(angle);
  auto at = [&](double x, double y) {
    POINT p{};
    pViewport->WorldToScreen(CAcGePoint2d(s.x + x * c - y * n, s.y + x * n + y * c), p);
    return p;
  };
  const POINT base = at(0, 0), tip = at(u, 0);
  const POINT head[3] = {tip, at(u / 2, halfWidth), at(u / 2, -halfWidth)};
  CPen pen(PS_SOLID, 1, colour);
  CBrush brush(colour);
  CPen* oldPen = pDC->SelectObject(&pen);
  CBrush* oldBrush = pDC->SelectObject(&brush);
  pDC->MoveTo(base);
  pDC->LineTo(tip);
  pDC->Polygon(head, 3);
  pDC->SelectObject(oldBrush);
  pDC->SelectObject(oldPen);
}

CNcContourSearch::CNcContourSearch(CNcCommandView* pView, Mode mode, bool resetSelectionOnClear)
    : gePath(nullptr), selectedIndex(-1), lastSourceId(-1), currentSourceId(-1), m_pView(pView), m_mode(mode),
      m_resetSelectionOnClear(resetSelectionOnClear) {}

CNcContourSearch::~CNcContourSearch() = default;

int CNcContourSearch::PickCutPoint(const CAcGePoint2d& P, CAcGeLine2d* pLeadLine) {
  CAcDbDatabase* db = m_pView ? m_pView->Database() : nullptr;
  if (!db) return 0;
  CAcDbEntityArray near;
  db->PickCurveAt(P, kPickAperture, near);
  if (near.GetSize() == 0) return 0;
  double best = kFarAway;
  CAcGePoint2d Q(0, 0);
  CAcDbEntity* onEntity = nullptr;
  double onParam = 0;
  for (int i = 0; i < near.GetSize(); ++i) {
    CAcGeCurve2d* c = static_cast<CAcDbCurve*>(near[i])->GetGeCurve();
    double d = 0, t = 0;
    if (!c || !c->GetDistanceTo(P.x, P.y, d) || !(d < best)) continue;
    best = d;
    CAcGePoint2d q;
    if (c->GetParamAtPoint(P, t) && c->GetPointAtParam(t, q)) {
      Q = q;
      onEntity = near[i];
      onParam = t;
    }
  }
  // The search of the path commands takes a point within the parameter tolerance of a curve's end
  // to lie at that end and offers the curve from the end, not from the point: a cut point a few
  // micrometres beside a corner (as a nearest-point snap gives it, on the pixel next to the
  // corner) is the corner, or the path could not take the first curve offered.
  if (m_mode == Mode::PathCommand && onEntity && !onEntity->IsKindOf(RUNTIME_CLASS(CAcDbCircle))) {
    CAcGeCurve2d* c = static_cast<CAcDbCurve*>(onEntity)->GetGeCurve();
    double t0 = 0, t1 = 0;
    CAcGePoint2d end;
    if (!IsTiny(c) && c->GetStartParam(t0) && c->GetEndParam(t1)) {
      if (std::fabs(onParam - t0) < kParamTol && c->GetStartPoint(end)) Q = end;
      else if (std::fabs(onParam - t1) < kParamTol && c->GetEndPoint(end)) Q = end;
    }
  }
  if (pLeadLine) {
    pLeadLine->SetEndPoint(Q);
    pLeadLine->UpdateExtents();
  }
  entryPoint = std::make_unique<CAcGePoint2d>(Q);
  currentPoint = Q;
  return 1;
}

int CNcContourSearch::FindCandidates(const CAcGePoint2d& P) {
  ClearCandidates();
  CAcDbDatabase* db = m_pView ? m_pView->Database() : nullptr;
  if (!db) return 0;
  CAcDbEntityArray picked;
  db->PickCurvesThroughPoint(P, picked);
  std::vector<CAcDbEntity*> through(picked.GetData(), picked.GetData() + picked.GetSize());
  if (m_mode == Mode::PathCommand) AddCurvesEndingNear(P, through);
  currentSourceId = -1;
  for (CAcDbEntity* e : through) {
    currentSourceId = e->m_nId;
    if (e->IsKindOf(RUNTIME_CLASS(CAcDbCircle))) CircleCandidates(e, P);
    else CurveCandidates(e, P);
  }
  if (m_mode == Mode::PathCommand) {
    DropOverlappedCandidates();
    DropTinyCandidates();
  }
  if (candidates.empty()) return 0;
  if (m_mode == Mode::PathCommand && gePath && gePath->GetCount() > 1 && entryPoint) {
    CAcGePoint2d end;
    if (gePath->GetEndPoint(end) && end.DistanceTo(*entryPoint) < kPointTol) {
      ClearCandidates();
      return 0;
    }
  }
  return GetCandidateCount();
}

double CNcContourSearch::GapAt(const CAcGePoint2d& P) const {
  double gap = -1;
  // An end that the walk has passed (it lies on a piece already taken) is no way on: the gap is
  // measured to the curve ends off the walk and to the cut point.
  auto onWalk = [&](const CAcGePoint2d& q) {
    for (int i = 1; gePath && i < gePath->GetCount(); ++i) {
      double d = 0;
      if (gePath->GetAt(i)->GetDistanceTo(q.x, q.y, d) && d < kPointTol) return true;
    }
    return false;
  };
  auto consider = [&](const CAcGePoint2d& q) {
    const double d = P.DistanceTo(q);
    if (d >= kPointTol && (gap < 0 || d < gap)) gap = d;
  };
  if (entryPoint) consider(*entryPoint);
  CAcDbDatabase* db = m_pView ? m_pView->Database() : nullptr;
  if (!db) return gap;
  const CAcDbEntityList& list = db->GetEntityList();
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    auto* e = static_cast<CAcDbEntity*>(list.GetNext(pos));
    if (!e->IsKindOf(RUNTIME_CLASS(CAcDbCurve)) || AcDbIsPath(e)) continue;
    CAcGeCurve2d* c = static_cast<CAcDbCurve*>(e)->GetGeCurve();
    CAcGePoint2d q;
    if (c && c->GetStartPoint(q) && !onWalk(q)) consider(q);
    if (c && c->GetEndPoint(q) && !onWalk(q)) consider(q);
  }
  return gap;
}

void CNcContourSearch::AddCurvesEndingNear(const CAcGePoint2d& P, std::vector<CAcDbEntity*>& through) {
  CAcDbDatabase* db = m_pView ? m_pView->Database() : nullptr;
  if (!db) return;
  if (!m_endsMade) {
    m_endsMade = true;
    const CAcDbEntityList& list = db->GetEntityList();
    for (POSITION pos = list.GetHeadPosition(); pos;) {
      auto* e = static_cast<CAcDbEntity*>(list.GetNext(pos));
      if (!e->IsKindOf(RUNTIME_CLASS(CAcDbCurve)) || AcDbIsPath(e) || e->IsKindOf(RUNTIME_CLASS(CAcDbCircle))) continue;
      CAcGeCurve2d* c = static_cast<CAcDbCurve*>(e)->GetGeCurve();
      CAcGePoint2d s, t;
      if (!c || !c->GetStartPoint(s) || !c->GetEndPoint(t)) continue;
      for (const CAcGePoint2d& q : {s, t}) {
        if (!std::isfinite(q.x) || !std::isfinite(q.y) || std::fabs(q.x) > 1e12 || std::fabs(q.y) > 1e12) continue;
        std::vector<CAcDbEntity*>& cell = m_ends[CellKey(CellOf(q.x), CellOf(q.y))];
        if (cell.empty() || cell.back() != e) cell.push_back(e);
      }
    }
  }
  if (!std::isfinite(P.x) || !std::isfinite(P.y) || std::fabs(P.x) > 1e12 || std::fabs(P.y) > 1e12) return;
  std::vector<std::pair<INT, CAcDbEntity*>> found;  // by id: the drawing's order
  // Each curve looked at once, those given already not at all (many curves may end at one point).
  std::unordered_set<CAcDbEntity*> seen(through.begin(), through.end());
  const int64_t cx = CellOf(P.x), cy = CellOf(P.y);
  for (int64_t i = cx - 1; i <= cx + 1; ++i)
    for (int64_t j = cy - 1; j <= cy + 1; ++j) {
      auto it = m_ends.find(CellKey(i, j));
      if (it == m_ends.end()) continue;
      for (CAcDbEntity* e : it->second) {
        if (!seen.insert(e).second) continue;
        CAcGeCurve2d* c = static_cast<CAcDbCurve*>(e)->GetGeCurve();
        CAcGePoint2d s, t;
        if (c->GetStartPoint(s) && c->GetEndPoint(t) && (P.DistanceTo(s) < kPointTol || P.DistanceTo(t) < kPointTol))
          found.emplace_back(e->m_nId, e);
      }
    }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& f : found) through.push_back(f.second);
}

int CNcContourSearch::TinyCurveCandidate(CAcDbEntity* pEntity, CAcGeCurve2d* c, const CAcGePoint2d& P) {
  const CAcGePoint2d start = StartOf(c), end = EndOf(c);
  const double ds = P.DistanceTo(start), de = P.DistanceTo(end);
  // A piece of no length leads nowhere; one whose ends both lie away from P is not met here.
  if (!(start.DistanceTo(end) > 0) || std::min(ds, de) >= kPointTol) return 0;
  CAcGeCurve2d* k = c->Clone();
  if (de < ds) k->Reverse();
  if (!AddCandidate(k, pEntity->m_nId)) delete k;
  return 1;
}

int CNcContourSearch::CurveCandidates(CAcDbEntity* pEntity, const CAcGePoint2d& P) {
  CAcGeCurve2d* c = static_cast<CAcDbCurve*>(pEntity)->GetGeCurve();
  CAcGePoint2d start, end;
  if (!c || !c->GetEndPoint(end) || !c->GetStartPoint(start)) return 0;
  const bool wizard = m_mode == Mode::Wizard;
  if (!wizard && IsTiny(c)) return TinyCurveCandidate(pEntity, c, P);
  double t = 0, t0 = 0, t1 = 0;
  if (!c->GetParamAtPoint(P, t) || !c->GetStartParam(t0) || !c->GetEndParam(t1)) return 0;
  // The parameter may run a little past an end (the curve's own tolerance, in parameter units):
  // a point there lies on the curve only when it lies at that end. Otherwise the end of a curve
  // met a hair before would pass for the point, and a walk along short pieces (the chord of a
  // tiny fillet) would be offered the way back along the curve before.
  if (!wizard && t > t1 && !(P.DistanceTo(end) < kPointTol)) return 0;
  if (!wizard && t < t0 && !(P.DistanceTo(start) < kPointTol)) return 0;
  // An end within the point tolerance of P is where P lies, whatever parameter P gets (a line
  // measures the parameter of a point just before its start as one just after it).
  bool atStart = P.DistanceTo(start) < kPointTol || (!wizard && std::fabs(t - t0) < kParamTol);
  bool atEnd = P.DistanceTo(end) < kPointTol || (!wizard && std::fabs(t - t1) < kParamTol);
  // The seam of a closed curve (a gear outline, a closed spline) is both its ends, whichever
  // parameter the point gets: the walk goes on past it.
  if ((atStart || atEnd) && start.DistanceTo(end) < kPointTol) atStart = atEnd = true;
  auto add = [&](CAcGeCurve2d* k) {
    if (!AddCandidate(k, pEntity->m_nId)) delete k;
  };
  if (atStart) add(c->Clone());
  if (atEnd) {
    CAcGeCurve2d* k = c->Clone();
    k->Reverse();
    add(k);
    return 1;
  }
  if (atStart) return 1;
  CAcGeCurve2d* first = c->Clone();
  CAcGeCurve2d* second = c->Clone();
  first->TrimEndAt(t);
  first->Reverse();
  second->TrimStartAt(t);
  add(first);
  add(second);
  return 1;
}

int CNcContourSearch::CircleCandidates(CAcDbEntity* pEntity, const CAcGePoint2d& P) {
  auto* c = dynamic_cast<CAcGeCircle2d*>(static_cast<CAcDbCurve*>(pEntity)->GetGeCurve());
  if (!c) return 0;
  const double a = (P - c->Center()).Angle();
  const double r = c->GetRadius();
  auto* ccw = new CAcGeArc2d(c->Center(), r, a + kCircleGap, a - kCircleGap, 0);
  auto* cw = new CAcGeArc2d(c->Center(), r, a - kCircleGap, a + kCircleGap, 1);
  if (!AddCandidate(ccw, pEntity->m_nId)) delete ccw;
  if (!AddCandidate(cw, pEntity->m_nId)) delete cw;
  return 1;
}

int CNcContourSearch::AddCandidate(CAcGeCurve2d* k, INT sourceId) {
  if (m_mode == Mode::PathCommand && gePath && gePath->GetCount() > 0) {
    // The way the walk arrives: the last member's at its end (asked of the member, not of the
    // path, whose parameter is the sum over all its members).
    CAcGeCurve2d* last = gePath->GetAt(gePath->GetCount() - 1);
    double tp = 0, tk = 0, ap = 0, ak = 0;
    if (last && last->GetEndParam(tp) && last->GetTangentAngleAt(tp, ap) && k->GetStartParam(tk) &&
        k->GetTangentAngleAt(tk, ak)) {
      const double diff = std::fabs(ak - ap);
      const double eps = AcGeDocTolerance().m_doAngleTol;
      if (diff > kAcGePi - eps && diff < kAcGePi + eps &&
          (lastSourceId == currentSourceId || RunsBackAlongLast(k)))
        return 0;
    }
  }
  const CAcGePoint2d kStart = StartOf(k), kEnd = EndOf(k);
  std::vector<CAcGePoint2d> cuts;
  if (CAcDbDatabase* db = m_pView ? m_pView->Database() : nullptr) {
    const CAcDbIntersectTable& table = db->GetIntersectTable();
    for (int i = 0; i < table.GetCount(); ++i) {
      tagAcDbIntersectPoint rec;
      table.GetAt(i, rec);
      const INT kind = rec.nKind, id1 = rec.nId1, id2 = rec.nId2;
      if (kind != kAcDbIntersectKind || (id1 != sourceId && id2 != sourceId)) continue;
      const CAcGePoint2d p(double{rec.x}, double{rec.y});
      if (p.DistanceTo(kStart) < kPointTol || p.DistanceTo(kEnd) < kPointTol) continue;
      if (k->IsOnCurve(p)) cuts.push_back(p);
    }
  }
  if (entryPoint && k->IsOnCurve(*entryPoint) && entryPoint->DistanceTo(kStart) >= kPointTol) cuts.push_back(*entryPoint);
  // Each cut inside what is left shortens k: it ends at the cut nearest to its start.
  for (const CAcGePoint2d& p : cuts) {
    double t = 0;
    if (k->IsOnCurve(p) && p.DistanceTo(StartOf(k)) >= kPointTol && p.DistanceTo(EndOf(k)) >= kPointTol &&
        k->GetParamAtPoint(p, t))
      k->TrimEndAt(t);
  }
  candidates.emplace_back(k);
  candidateSourceIds.push_back(sourceId);
  return 1;
}

void CNcContourSearch::DropTinyCandidates() {
  if (candidates.size() < 2) return;
  for (size_t i = 0; i < candidates.size(); ++i) {
    CAcGeCurve2d* a = candidates[i].get();
    if (!IsTiny(a)) continue;
    const CAcGePoint2d e = EndOf(a);
    for (size_t j = 0; j < candidates.size(); ++j) {
      CAcGeCurve2d* b = candidates[j].get();
      if (i == j || IsTiny(b) || !(DistanceFrom(b, e) < kPointTol)) continue;
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
      candidateSourceIds.erase(candidateSourceIds.begin() + static_cast<std::ptrdiff_t>(i));
      --i;
      break;
    }
  }
}

void CNcContourSearch::DropOverlappedCandidates() {
  // Two lines leaving the point the same way, the shorter lying on the longer, are one edge drawn
  // twice: the longer is the way on.
  for (size_t i = 0; i < candidates.size(); ++i) {
    auto* a = dynamic_cast<CAcGeLine2d*>(candidates[i].get());
    if (!a) continue;
    for (size_t j = 0; j < candidates.size(); ++j) {
      auto* b = dynamic_cast<CAcGeLine2d*>(candidates[j].get());
      double la = 0, lb = 0;
      if (i == j || !b || !a->GetLength(la) || !b->GetLength(lb) || la > lb) continue;
      if (la == lb && i < j) continue;  // of two equal lines the later goes
      const CAcGePoint2d e = EndOf(a);
      if (StartOf(a).DistanceTo(StartOf(b)) < kPointTol && DistanceFrom(b, e) < kPointTol) {
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
        candidateSourceIds.erase(candidateSourceIds.begin() + static_cast<std::ptrdiff_t>(i));
        --i;
        break;
      }
    }
  }
}

bool CNcContourSearch::RunsBackAlongLast(CAcGeCurve2d* k) const {
  auto* line = dynamic_cast<CAcGeLine2d*>(k);
  auto* last = gePath && gePath->GetCount() > 1 ? dynamic_cast<CAcGeLine2d*>(gePath->GetAt(gePath->GetCount() - 1))
                                                : nullptr;
  if (!line || !last) return false;
  // A line of another entity that turns back over the one just walked: the two are one edge
  // drawn twice, not a way on. Half the shorter length along it lies on the walked line (a line
  // shorter than the tolerance that turns back lies on it whole).
  double lk = 0, ll = 0;
  line->GetLength(lk);
  last->GetLength(ll);
  CAcGePoint2d q;
  if (!(lk > 0)) return false;
  const double t = std::min(lk, ll) / 2 / lk;
  if (!line->GetPointAtParam(t, q)) return false;
  return DistanceFrom(last, q) < kPointTol;
}

int CNcContourSearch::TakeCandidate() {
  if (selectedIndex < 0 || selectedIndex >= GetCandidateCount()) return 0;
  lastSourceId = candidateSourceIds[selectedIndex];
  CAcGeCurve2d* k = candidates[selectedIndex].release();
  candidates.erase(candidates.begin() + selectedIndex);
  candidateSourceIds.erase(candidateSourceIds.begin() + selectedIndex);
  if (!gePath || gePath->AddCurve(k) < 0) {
    delete k;
    return 0;
  }
  currentPoint = EndOf(k);
  return 1;
}

void CNcContourSearch::ClearCandidates() {
  candidates.clear();
  candidateSourceIds.clear();
  if (m_resetSelectionOnClear) selectedIndex = 0;
}

void CNcContourSearch::ChooseByDirection(const CAcGePoint2d& cursor) {
  selectedIndex = 0;
  double best = 0;
  for (int i = 0; i < GetCandidateCount(); ++i) {
    CAcGeCurve2d* k = candidates[i].get();
    const CAcGePoint2d s = StartOf(k);
    CAcGePoint2d m;
    k->GetPointAtParam(kDirectionSample, m);
    double d = std::fabs((m - s).AngleTo(cursor - s));
    if (d > kAcGePi) d = kAcGe2Pi - d;
    if (i == 0 || d < best) {
      best = d;
      selectedIndex = i;
    }
  }
}

void CNcContourSearch::DrawCandidateArrows(CDC* pDC) {
  CNcViewport* vp = m_pView ? m_pView->Viewport() : nullptr;
  if (!pDC || !vp || candidates.empty()) return;
  double u = 0;
  vp->PixelsToWorld(kArrowPixels, u);
  auto arrow = [&](CAcGeCurve2d* k, COLORREF colour) {
    double t0 = 0, a = 0;
    k->GetStartParam(t0);
    k->GetTangentAngleAt(t0, a);
    NcDrawArrow(pDC, vp, StartOf(k), a, u, u / 7, colour);
  };
  for (int i = 0; i < GetCandidateCount(); ++i)
    if (i != selectedIndex) arrow(candidates[i].get(), RGB(255, 0, 0));
  if (selectedIndex >= 0 && selectedIndex < GetCandidateCount()) arrow(candidates[selectedIndex].get(), RGB(0, 255, 0));
}
