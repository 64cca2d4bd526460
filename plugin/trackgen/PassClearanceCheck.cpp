// The contour made ready for the compensation (short lines that vanish under it, an entry within
// the trim of a corner), and the last look at the pass contours before tracks are made of them: a
// pass that comes nearer to the drawn contour than its compensation (a slot or neck narrower than
// the wire's path) or that runs over itself (a contour that touches itself) would cut into the
// part; the run stops and the user is told where.
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "common/path/BridgedFeatures.h"
#include "common/path/EntryMouth.h"
#include "common/path/LeadInCrossing.h"
#include "common/path/PartWidth.h"
#include "common/path/WirePathFit.h"
#include "common/path/MouthRounding.h"
#include "common/path/OpenPassEnds.h"
#include "common/path/PassClearance.h"
#include "common/path/TurnRemainder.h"
#include "common/path/WidthDecimals.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/trackgen/PathHelper3.h"
#include "plugin/trackgen/ClearanceMessages.h"

using namespace trackgen;

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Records are whole micrometres: a pass within a micrometre of its distance keeps it.
constexpr double kClearanceTol = 0.001;
// Two pieces of a contour nearer than this touch, for the clearance's own search.
constexpr double kSelfContact = 1e-7;

// The element as a piece; false for an element that is neither line nor arc.
bool PieceOf(CGeEnt2d* e, passclear::Piece& out) {
  if (e->m_nType == GE_KIND_ARC) {
    // A proper arc as it is held: centre, radius and its angles in its sense of travel.
    const auto* arc = static_cast<const CGeArc2d*>(e);
    double ccw = passclear::FmodTurn(arc->m_dAngle2 - arc->m_dAngle1, kTwoPi);
    if (ccw <= 0) ccw += kTwoPi;
    // Its ends as the pass has them.
    double sx, sy, ex, ey;
    e->GetStartPoint(sx, sy);
    e->GetEndPoint(ex, ey);
    if (!arc->m_bCollapsed && !arc->m_bIsPoint && arc->m_dRadius > 0 && ccw > 1e-9 && ccw < kTwoPi - 1e-9) {
      const double cx = arc->m_ptCenter.x, cy = arc->m_ptCenter.y, r = arc->m_dRadius;
      out = arc->m_bDir ? passclear::Piece::Arc(cx, cy, r, arc->m_dAngle1, ccw, sx, sy, ex, ey)
                        : passclear::Piece::Arc(cx, cy, r, arc->m_dAngle2, -ccw, sx, sy, ex, ey);
      return true;
    }
    // Otherwise the arc through its own start, middle and end points.
    double mx, my;
    e->GetMidPoint(mx, my);
    const double ax = mx - sx, ay = my - sy, bx = ex - mx, by = ey - my;
    const double cross = ax * by - ay * bx;
    const double chord = std::hypot(ex - sx, ey - sy);
    if (std::fabs(cross) <= 1e-12 * (1 + chord * chord)) {
      out = passclear::Piece::Line(sx, sy, ex, ey);
      return true;
    }
    const double d = 2 * (sx * (my - ey) + mx * (ey - sy) + ex * (sy - my));
    const double s2 = sx * sx + sy * sy, m2 = mx * mx + my * my, e2 = ex * ex + ey * ey;
    const double cx = (s2 * (my - ey) + m2 * (ey - sy) + e2 * (sy - my)) / d;
    const double cy = (s2 * (ex - mx) + m2 * (sx - ex) + e2 * (mx - sx)) / d;
    const double a0 = std::atan2(sy - cy, sx - cx), a1 = std::atan2(ey - cy, ex - cx);
    double sweep = a1 - a0;
    if (cross > 0) {
      while (sweep <= 0) sweep += kTwoPi;
    } else {
      while (sweep >= 0) sweep -= kTwoPi;
    }
    out = passclear::Piece::Arc(cx, cy, std::hypot(sx - cx, sy - cy), a0, sweep);
    return true;
  }
  if (e->m_nType != GE_KIND_LINE) return false;
  const AcGePoint2d s = StartPt(e), t = EndPt(e);
  out = passclear::Piece::Line(s.x, s.y, t.x, t.y);
  return true;
}

// The element as a piece appended to out; false for an element that is neither line nor arc.
bool AppendPiece(CGeEnt2d* e, std::vector<passclear::Piece>& out) {
  passclear::Piece p;
  if (!PieceOf(e, p)) return false;
  out.push_back(p);
  return true;
}

void AppendPieces(CGeEnt2dList& list, std::vector<passclear::Piece>& out) {
  for (POSITION pos = list.GetHeadPosition(); pos;) AppendPiece(list.GetNext(pos), out);
}

// The check's clearance, kept from one run to the next for contours of up to kKeptClearancePieces
// pieces: its tables are made again in the memory the last run had (given back after every run,
// that memory would come back fresh from the system on the next, page by page). A larger
// contour's tables are given back after its check, so that they do not stand on top of what the
// later steps and the task's writing need. One is kept for the module, not one per thread (the
// module's thread-local storage would be allocated on the fly in every thread that ran a check):
// a check that finds it in use by another thread makes its own.
constexpr size_t kKeptClearancePieces = size_t{1} << 15;

struct KeptClearanceStore {
  // Guards `busy`: a check that finds the store busy (another thread's, or a run's on this thread
  // that is not done) makes its own tables. The store is held from a run's first look at its
  // drawn contour to its check, so it is not a lock held that long.
  std::mutex lock;
  bool busy = false;
  std::unique_ptr<passclear::ContourClearance> clearance;
  // The pieces of the pass being checked, kept as the clearance is (for passes of up to
  // kKeptClearancePieces pieces).
  std::vector<passclear::Piece> pass;
};

KeptClearanceStore& KeptStore() {
  static KeptClearanceStore store;
  return store;
}

// The clearance a check works with, borrowed from the kept one when nothing else holds it; on
// leaving it lets go of the contour it borrowed (the kept tables stay for a small contour), however
// the check ends.
class KeptClearanceUse {
public:
  explicit KeptClearanceUse(bool large) : large_(large) {
    KeptClearanceStore& store = KeptStore();
    {
      std::lock_guard<std::mutex> guard(store.lock);
      held_ = !store.busy;
      store.busy = true;
    }
    if (held_) {
      if (!store.clearance) store.clearance = std::make_unique<passclear::ContourClearance>();
      clearance_ = store.clearance.get();
    } else {
      own_ = std::make_unique<passclear::ContourClearance>();
      clearance_ = own_.get();
    }
  }
  ~KeptClearanceUse() {
    if (!held_) return;
    KeptClearanceStore& store = KeptStore();
    if (large_)
      store.clearance.reset();
    else
      clearance_->Reset(std::vector<passclear::Piece>{}, 0);
    std::lock_guard<std::mutex> guard(store.lock);
    store.busy = false;
  }
  KeptClearanceUse(const KeptClearanceUse&) = delete;
  KeptClearanceUse& operator=(const KeptClearanceUse&) = delete;
  passclear::ContourClearance& Clearance() { return *clearance_; }
  // A vector for the pass's pieces: the kept one for a pass of up to kKeptClearancePieces pieces
  // when the store is this check's.
  std::vector<passclear::Piece>& Pass(size_t pieces) {
    return held_ && pieces <= kKeptClearancePieces ? KeptStore().pass : ownPass_;
  }

private:
  bool large_;
  bool held_ = false;
  std::unique_ptr<passclear::ContourClearance> own_;
  std::vector<passclear::Piece> ownPass_;
  passclear::ContourClearance* clearance_ = nullptr;
};

// The contour's touches as the clearance was asked for them: no two pieces but neighbours within
// gap (clear), for the largest gap asked so far.
struct TouchAnswer {
  double gap = -1;
  bool clear = false;
};

// A finding of the pass at compensation d against the drawn contour (closed, the wire on side
// sideSign): a contour that touches itself named where, a pass too near named at the point of the
// drawing nearest it with the part's width there and the width the wire's path needs.
void ReportClearance(const passclear::Finding& f, double d, const std::vector<passclear::Piece>& drawn, bool closed,
                     int sideSign) {
  if (f.fault != passclear::Fault::Crossing) {
    double x = f.x, y = f.y;
    passclear::NearestOnAll(drawn, f.x, f.y, x, y);
    // Where the part leaves the wire's path room, the pass itself has gone wrong: a width that
    // is not too narrow is not named as if it were.
    const double width = passclear::PartWidthAt(drawn, closed, sideSign, x, y, d);
    if (passclear::FitsWirePath(width, d)) Say_PassOnPartSide(x, y);
    else Say_TooNarrow(x, y, width, 2 * d);
    return;
  }
  const double x = passclear::ShownCoordinate(f.x), y = passclear::ShownCoordinate(f.y);
  char text[400];
  switch (g_pGlobalParam->m_dwLanguageID) {
    case 1:
      std::snprintf(text, sizeof text, "\n图形在(%.3f, %.3f)处自身相接, 补偿%.3f后的轨迹在此自相交, 会切入工件!", x, y, d);
      break;
    case 3:
      std::snprintf(text, sizeof text, "\nКонтур касается сам себя в (%.3f, %.3f): траектория с коррекцией %.3f пересекает себя!",
                    x, y, d);
      break;
    default:
      std::snprintf(text, sizeof text,
                    "\nThe contour touches itself at (%.3f, %.3f): the pass compensated by %.3f runs over itself and would cut into the part!",
                    x, y, d);
      break;
  }
  acutPrintf("%s", text);
}

// Whether the wire at compensation d, touching the drawn contour at (x, y) from its side
// (sideSign: 1 right, -1 left of the contour's way), keeps clear of every piece of it to the
// rounding the fit of the wire's path allows. At a vertex either piece's normal may carry it: at
// an inner corner neither does (the other wall is in the way), at an outer one both do.
bool WireFitsAgainst(const std::vector<passclear::Piece>& drawn, int sideSign, double x, double y, double d) {
  constexpr double kOnPiece = 1e-6;
  for (const passclear::Piece& p : drawn) {
    if (p.DistanceTo(x, y) > kOnPiece) continue;
    // The piece's unit tangent at the point, its way along the contour.
    double tx = p.bx - p.ax, ty = p.by - p.ay;
    if (p.arc) {
      const double rx = x - p.cx, ry = y - p.cy;
      tx = p.sweep > 0 ? -ry : ry;
      ty = p.sweep > 0 ? rx : -rx;
    }
    const double len = std::hypot(tx, ty);
    if (len <= 0) continue;
    const double cx = x + sideSign * d * ty / len, cy = y - sideSign * d * tx / len;
    bool clear = true;
    for (const passclear::Piece& q : drawn)
      if (q.DistanceTo(cx, cy) < d - passclear::kWirePathFit) {
        clear = false;
        break;
      }
    if (clear) return true;
  }
  return false;
}

// The arc's sense and angles those of the piece.
void SetArcAngles(CGeArc2d* arc, const passclear::Piece& p) {
  arc->m_bDir = p.sweep > 0 ? 1 : 0;
  arc->m_dAngle1 = p.sweep > 0 ? p.a0 : p.a0 + p.sweep;
  arc->m_dAngle2 = arc->m_dAngle1 + std::fabs(p.sweep);
}

// The list with the mouths it goes across rounded (see common/path/MouthRounding.h) by `round`
// (the finder's Round or RoundFacingCorners): elements kept whole stay as they are, cut ones are
// copies with their new ends, the arcs about the mouth's corners are new and carry the number of
// the element before them.
template <class Round>
void RoundListMouths(Round round, CGeEnt2dList& list, double d) {
  if (list.IsEmpty()) return;
  std::vector<passclear::Piece> pass;
  std::vector<CGeEnt2d*> elements;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    CGeEnt2d* e = list.GetNext(pos);
    if (AppendPiece(e, pass)) elements.push_back(e);
  }
  // Elements of other kinds stay where they are: such a list is left alone.
  if (elements.size() != static_cast<size_t>(list.GetCount())) return;
  std::vector<passclear::RoundedPiece> rounded;
  if (!round(pass, d, rounded)) return;
  std::vector<bool> used(elements.size(), false);
  CGeEnt2dList result;
  int id = elements.front()->m_nID;
  for (const passclear::RoundedPiece& r : rounded) {
    const passclear::Piece& p = r.piece;
    if (r.from >= 0) {
      CGeEnt2d* e = elements[static_cast<size_t>(r.from)];
      id = e->m_nID;
      if (!r.trimmed && !used[static_cast<size_t>(r.from)]) {
        used[static_cast<size_t>(r.from)] = true;
        result.AddTail(e);
        continue;
      }
      CGeEnt2d* part = e->Clone();
      if (part->m_nType == GE_KIND_ARC && p.arc) {
        SetArcAngles(static_cast<CGeArc2d*>(part), p);
      } else {
        part->SetStartPt(p.ax, p.ay);
        part->SetEndPt(p.bx, p.by);
      }
      part->UpdateTangents();
      result.AddTail(part);
      continue;
    }
    auto* arc = new CGeArc2d();
    arc->m_nID = id;
    arc->m_ptCenter.set(p.cx, p.cy);
    arc->m_dRadius = p.r;
    SetArcAngles(arc, p);
    arc->UpdateTangents();
    result.AddTail(arc);
  }
  for (size_t i = 0; i < elements.size(); ++i)
    if (!used[i]) delete elements[i];
  list.RemoveAll();
  for (POSITION pos = result.GetHeadPosition(); pos;) list.AddTail(result.GetNext(pos));
  result.RemoveAll();
}

}  // namespace

bool Report_ChainEndTooNear(const std::vector<passclear::Piece>& pass, const std::vector<passclear::Piece>& drawn,
                            double ex, double ey, double d, double extra) {
  double width = 0;
  if (!passclear::PassesChainEndTooNear(pass, drawn, ex, ey, d, extra, width)) return false;
  if (passclear::FitsWirePath(width, d)) Say_PassOnPartSide(ex, ey);
  else Say_TooNarrow(ex, ey, width, 2 * d);
  return true;
}

struct CAcDbPathHelper3::DrawnLook {
  explicit DrawnLook(bool large) : use(large), large(large) {}
  KeptClearanceUse use;
  // A contour of more than kKeptClearancePieces pieces is looked at by the check alone.
  bool large;
  // The reach the clearance is made for (none yet below 0), and what it answered for touches.
  double reach = -1;
  TouchAnswer touches;

  // The clearance of the drawn contour up to the reach: made when first asked for, and again for
  // another reach.
  passclear::ContourClearance& Clearance(const std::vector<passclear::Piece>& drawn, double r) {
    if (reach != r) use.Clearance().Borrow(drawn, r), reach = r;
    return use.Clearance();
  }
};

void CAcDbPathHelper3::DrawnLookRelease::operator()(DrawnLook* look) const { delete look; }

CAcDbPathHelper3::DrawnLook& CAcDbPathHelper3::Look() {
  if (!m_look) m_look.reset(new DrawnLook(m_drawnKept.size() > kKeptClearancePieces));
  return *m_look;
}

bool CAcDbPathHelper3::DrawnKeepsClear(double gap) {
  // A contour of more pieces than are kept is looked at by the check alone: nothing of the check
  // is made for it before the check itself (its tables would stand on top of the run's lists).
  if (!m_bDrawnKept || !(gap > 0) || m_drawnKept.size() > kKeptClearancePieces) return false;
  DrawnLook& look = Look();
  if (look.touches.gap < gap) {
    // The clearance the check will take, made for the passes the path has (the check makes it
    // again when fewer of them are valid).
    double reach = 0;
    for (int p = 0; p <= m_nTimes && p < kPasses; ++p) reach = std::fmax(reach, std::fabs(m_oTrackParam[p].m_doOffset));
    look.touches = {gap, look.Clearance(m_drawnKept, reach).KeepsApart(m_bClosed, gap)};
  }
  return look.touches.clear;
}

void CAcDbPathHelper3::Round_PassMouths() {
  const int side = OffsetSide();
  if (side == 0 || m_listEnt.IsEmpty()) return;
  std::vector<passclear::Piece> own;
  if (!m_bDrawnKept) AppendPieces(m_listEnt, own);
  const std::vector<passclear::Piece>& drawn = m_bDrawnKept ? m_drawnKept : own;
  double reach = 0;
  for (int p = 0; p <= m_nTimesValid && p < kPasses; ++p) reach = std::fmax(reach, std::fabs(m_oTrackParam[p].m_doOffset));
  const passclear::MouthFinder mouths(drawn, m_bClosed, side, reach);
  auto across = [&](const std::vector<passclear::Piece>& pass, double d, std::vector<passclear::RoundedPiece>& out) {
    return mouths.Round(pass, d, out);
  };
  // Then the corners of the mouths the wire passes (or reaches down to), which it turns round as
  // it passes between them.
  auto corners = [&](const std::vector<passclear::Piece>& pass, double d, std::vector<passclear::RoundedPiece>& out) {
    return mouths.RoundFacingCorners(pass, d, out);
  };
  for (int p = 0; p <= m_nTimesValid && p < kPasses; ++p) {
    const double d = std::fabs(m_oTrackParam[p].m_doOffset);
    if (mouths.Any(d)) {
      RoundListMouths(across, m_listPass[p], d);
      RoundListMouths(across, m_listPassTaiJie[p], d);
    }
    if (mouths.AnyFacingCorners(d)) {
      RoundListMouths(corners, m_listPass[p], d);
      RoundListMouths(corners, m_listPassTaiJie[p], d);
    }
  }
}

bool CAcDbPathHelper3::Get_PassStartForEntry(CGeEnt2dList& pass, const std::vector<passclear::Piece>& drawn, double d,
                                             AcGePoint2d& start) {
  std::vector<passclear::Piece> wire;
  wire.reserve(static_cast<size_t>(pass.GetCount()));
  AppendPieces(pass, wire);
  double x = 0, y = 0;
  if (!passclear::WireStartForEntry(drawn, wire, d, d + kClearanceTol, x, y)) return false;
  start.set(x, y);
  return true;
}

void CAcDbPathHelper3::Keep_DrawnContour() {
  std::vector<passclear::Piece>& contour = m_drawnKept;
  contour.clear();
  contour.reserve(static_cast<size_t>(m_listEnt.GetCount()));
  AppendPieces(m_listEnt, contour);
  m_bDrawnKept = true;
  if (!m_listEnt.IsEmpty()) m_ptEntryPicked = StartPt(m_listEnt.GetHead());
}

bool CAcDbPathHelper3::Check_PassClearance() {
  m_bridged.clear();
  // Nothing of the check, nor the drawn contour, is kept after it, however it ends.
  struct LetGo {
    CAcDbPathHelper3& h;
    ~LetGo() {
      h.m_look.reset();
      h.m_bDrawnKept = false;
      std::vector<passclear::Piece>().swap(h.m_drawnKept);
    }
  } letGo{*this};
  if (OffsetSide() == 0 || m_listEnt.IsEmpty()) return true;
  if (!m_bDrawnKept) {
    m_drawnKept.clear();
    m_drawnKept.reserve(static_cast<size_t>(m_listEnt.GetCount()));
    AppendPieces(m_listEnt, m_drawnKept);
    m_bDrawnKept = true;
  }
  const std::vector<passclear::Piece>& drawn = m_drawnKept;
  const double tol = kClearanceTol + std::fabs(m_pPath->m_GY_doExtra);
  double reach = 0;
  for (int p = 0; p <= m_nTimesValid && p < kPasses; ++p) reach = std::fmax(reach, std::fabs(m_oTrackParam[p].m_doOffset));
  // The clearance works on the drawn contour itself, which is looked at again for the features
  // the finishing pass bridges.
  DrawnLook& look = Look();
  passclear::ContourClearance& clearance = look.Clearance(drawn, reach);
  // A contour the touch search's look found clear of itself is not searched for touches again.
  if (m_bClosed && look.touches.clear && look.touches.gap >= kSelfContact) clearance.KeepsClearOfItself(true);
  // The first pass runs farthest out: a part narrower than any pass's path is narrower than its
  // path. The last pass is the finishing cut; the passes between lie between these two.
  const int last = std::min(m_nTimesValid, kPasses - 1);
  if (last < 0) return true;
  std::vector<int> passes{0};
  if (last > 0) passes.push_back(last);
  // An open chain's finishing pass is looked at first, as the one-pass run looks at its pass: where
  // it goes by the chain's start or end nearer than its path allows, the gap is named with its
  // width, as there, before a rough pass farther out, coming nearer still, is named without it.
  if (!m_bClosed && last > 0) std::swap(passes.front(), passes.back());
  size_t most = 0;
  for (int p : passes) most = std::max(most, static_cast<size_t>(m_listPass[p].GetCount() + m_listPassTaiJie[p].GetCount()));
  std::vector<passclear::Piece>& pass = look.use.Pass(most);
  pass.reserve(most);
  for (int p : passes) {
    pass.clear();
    AppendPieces(m_listPass[p], pass);
    AppendPieces(m_listPassTaiJie[p], pass);
    const double d = std::fabs(m_oTrackParam[p].m_doOffset);
    // A pass going by the chain's start or end nearer than its path allows is named there with the
    // gap's width first: the general look would find the same place and name it without the width.
    if (!m_bClosed && !m_listEnt.IsEmpty())
      for (const AcGePoint2d& end : {StartPt(m_listEnt.GetHead()), EndPt(m_listEnt.GetTail())})
        if (Report_ChainEndTooNear(pass, drawn, end.x, end.y, d, std::fabs(m_pPath->m_GY_doExtra))) return false;
    const passclear::Finding f = clearance.Check(pass, m_bClosed, d, tol, true, OffsetSide());
    if (f.fault != passclear::Fault::None) {
      ReportClearance(f, d, drawn, m_bClosed, OffsetSide());
      return false;
    }
  }
  // What the finishing pass leaves standing beyond the compensation (and a hair over the tolerance
  // the records allow) is a feature it goes across.
  if (passes.back() != last) {
    pass.clear();
    AppendPieces(m_listPass[last], pass);
    AppendPieces(m_listPassTaiJie[last], pass);
  }
  const double d = std::fabs(m_oTrackParam[last].m_doOffset);
  for (const passclear::BridgedFeature& b : passclear::FindBridgedFeatures(drawn, m_bClosed, pass, d, OffsetSide(), tol + kClearanceTol)) {
    // Only a feature narrower than the wire's path is gone across: on an open chain, a stretch
    // left standing where the part leaves the wire room (wider than its path by more than the
    // tolerance, the wire touching it there clear of the rest of the contour) is material the pass
    // failed to reach, and the run stops there. (Round a closed contour the pass comes back to
    // where it started; a pocket behind a mouth too narrow for the wire may be wider than its path
    // inside.)
    if (!m_bClosed && b.width > 2 * d + tol && WireFitsAgainst(drawn, OffsetSide(), b.x, b.y, d)) {
      m_bridged.clear();
      Say_PassOnPartSide(b.x, b.y);
      return false;
    }
    m_bridged.push_back({b.x, b.y, b.width});
  }
  return true;
}

void CAcDbPathHelper3::Say_BridgedFeatures() {
  const double d = std::fabs(m_oTrackParam[std::clamp(m_nTimesValid, 0, kPasses - 1)].m_doOffset);
  for (const Bridged& b : m_bridged) Say_BridgedFeature(b.x, b.y, b.width, d);
  m_bridged.clear();
}

void Say_BridgedFeature(double x, double y, double width, double d) {
  char text[400];
  x = passclear::ShownCoordinate(x), y = passclear::ShownCoordinate(y);
  const double need = 2 * d;
  const int n = passclear::WidthDecimals(width, need);
  switch (g_pGlobalParam->m_dwLanguageID) {
    case 1:
      std::snprintf(text, sizeof text, "\n图形在(%.3f, %.3f)处宽度只有%.*f, 电极丝轨迹需要%.*f, 已跨过.", x, y, n, width, n, need);
      break;
    case 3:
      std::snprintf(text, sizeof text, "\nШирина контура в (%.3f, %.3f) только %.*f, траектории проволоки нужно %.*f: перекрыто.", x,
                    y, n, width, n, need);
      break;
    default:
      std::snprintf(text, sizeof text, "\nThe contour is only %.*f wide at (%.3f, %.3f); the wire's path needs %.*f: bridged.", n,
                    width, x, y, n, need);
      break;
  }
  acutPrintf("%s", text);
}

void Report_PassClearance(const passclear::Finding& f, double d, const std::vector<passclear::Piece>& drawn, bool closed,
                          int sideSign) {
  ReportClearance(f, d, drawn, closed, sideSign);
}

void Say_PassOnPartSide(double x, double y) {
  x = passclear::ShownCoordinate(x), y = passclear::ShownCoordinate(y);
  char text[300];
  switch (g_pGlobalParam->m_dwLanguageID) {
    case 1:
      std::snprintf(text, sizeof text, "\n补偿后的轨迹在(%.3f, %.3f)处位于工件一侧, 会切入工件!", x, y);
      break;
    case 3:
      std::snprintf(text, sizeof text, "\nТраектория с коррекцией у (%.3f, %.3f) лежит со стороны детали и врежется в деталь!", x,
                    y);
      break;
    default:
      std::snprintf(text, sizeof text, "\nThe compensated pass runs on the part's side at (%.3f, %.3f): it would cut into the part!",
                    x, y);
      break;
  }
  acutPrintf("%s", text);
}

void Say_TooNarrow(double x, double y, double width, double need) {
  x = passclear::ShownCoordinate(x), y = passclear::ShownCoordinate(y);
  char text[300];
  const int n = passclear::WidthDecimals(width, need);
  switch (g_pGlobalParam->m_dwLanguageID) {
    case 1:
      std::snprintf(text, sizeof text, "\n图形在(%.3f, %.3f)处宽度只有%.*f, 电极丝轨迹需要%.*f, 会切入工件!", x, y, n, width, n, need);
      break;
    case 3:
      std::snprintf(text, sizeof text, "\nШирина контура в (%.3f, %.3f) только %.*f, траектории проволоки нужно %.*f!", x, y, n,
                    width, n, need);
      break;
    default:
      std::snprintf(text, sizeof text, "\nThe contour is only %.*f wide at (%.3f, %.3f); the wire's path needs %.*f: it would cut into the part!",
                    n, width, x, y, n, need);
      break;
  }
  acutPrintf("%s", text);
}

bool CAcDbPathHelper3::Get_LeadInContour(LeadInContour& out) {
  out = LeadInContour{};
  FreeEntLists();
  Trans_PathToEntList();
  Judge_IsClosed();
  out.side = OffsetSide();
  if (m_listEnt.IsEmpty()) return false;
  AppendPieces(m_listEnt, out.pieces);
  if (out.pieces.empty()) return false;
  // A contour whose ends meet within the pieces too short to be taken (under a micrometre each)
  // runs round as well.
  constexpr double kClosedGap = 0.002;
  const passclear::Piece& a = out.pieces.front();
  const passclear::Piece& b = out.pieces.back();
  out.closed = m_bClosed || std::hypot(a.ax - b.bx, a.ay - b.by) < kClosedGap;
  return true;
}

bool CAcDbPathHelper3::Find_LeadInCrossing(double& x, double& y) {
  if (m_pPath->m_listTrack.IsEmpty()) return false;
  LeadInContour contour;
  if (!Get_LeadInContour(contour)) return false;
  // The lead-in: from the threading point to the first point of the first track it goes to.
  const AcDbPolyline& pl = m_pPath->m_listTrack.GetHead()->m_oPolyline;
  const AcGePoint2d T(m_pPath->m_ptStart.x, m_pPath->m_ptStart.y);
  for (unsigned i = 0; i < pl.numVerts(); ++i) {
    AcGePoint2d p;
    pl.getPointAt(i, p);
    if (p.distanceTo(T) <= 1e-9) continue;
    return ::Find_LeadInCrossing(contour, T, p, x, y);
  }
  return false;
}

void KeepLeadInContour(CGeEnt2dList& chain, bool closed, int side, LeadInContour& out) {
  out = LeadInContour{};
  AppendPieces(chain, out.pieces);
  out.closed = closed;
  out.side = side;
}

int InsideSide(const LeadInContour& contour) {
  if (!contour.closed || contour.pieces.empty()) return 0;
  // Twice the signed area: the chords and, for arcs, the segments between chord and arc.
  double area = 0;
  for (const passclear::Piece& p : contour.pieces) {
    area += p.ax * p.by - p.bx * p.ay;
    if (p.arc) area += p.r * p.r * (p.sweep - std::sin(p.sweep));
  }
  if (area > 0) return -1;
  if (area < 0) return 1;
  return 0;
}

bool Find_LeadInCrossing(const LeadInContour& contour, const AcGePoint2d& threading, const AcGePoint2d& passStart,
                         double& x, double& y) {
  if (contour.side == 0 || contour.pieces.empty() || threading.distanceTo(passStart) <= 1e-9) return false;
  const std::vector<passclear::Piece> lead{passclear::Piece::Line(threading.x, threading.y, passStart.x, passStart.y)};
  return passclear::LeadInCrossing(contour.pieces, contour.closed, contour.side, lead, x, y);
}

bool CAcDbPathHelper3::Join_EntryArcChord() {
  const int side = OffsetSide();
  if (!m_bClosed || side == 0 || m_listEnt.GetCount() < 3) return false;
  double d = 0;
  for (int i = 0; i <= m_nTimes && i < kPasses; ++i) d = std::fmax(d, std::fabs(m_oTrackParam[i].m_doOffset));
  CGeEnt2d* first = m_listEnt.GetHead();
  CGeEnt2d* last = m_listEnt.GetTail();
  const bool lineLast = last->m_nType == GE_KIND_LINE && first->m_nType == GE_KIND_ARC;
  if (!lineLast && !(first->m_nType == GE_KIND_LINE && last->m_nType == GE_KIND_ARC)) return false;
  if (EndPt(last).distanceTo(StartPt(first)) > 1e-9) return false;
  CGeEnt2d* arcEnt = lineLast ? first : last;
  const auto* arc = static_cast<const CGeArc2d*>(arcEnt);
  CGeEnt2d* line = lineLast ? last : first;
  // Only an arc the wire runs inside whose offset shrinks to its centre or vanishes (to a
  // micrometre): every point of it has its offset there, or none.
  const double left = arc->m_bDir ? arc->m_dRadius + side * d : arc->m_dRadius - side * d;
  if (left > 0.001) return false;
  // The line is a piece of the arc's circle: both its ends on it, running on from the arc (or
  // into it) the arc's way round, by less than a quarter turn.
  constexpr double kOnElement = 1e-7;
  const AcGePoint2d a = StartPt(line), b = EndPt(line), c = arc->m_ptCenter;
  const double r = arc->m_dRadius;
  if (std::fabs(a.distanceTo(c) - r) > kOnElement || std::fabs(b.distanceTo(c) - r) > kOnElement) return false;
  const double turn = std::atan2((a.x - c.x) * (b.y - c.y) - (a.y - c.y) * (b.x - c.x),
                                 (a.x - c.x) * (b.x - c.x) + (a.y - c.y) * (b.y - c.y));
  if ((turn > 0) != (arc->m_bDir != 0) || std::fabs(turn) >= std::acos(0.0)) return false;
  if (lineLast) {
    arcEnt->ResetStartPt(a.x, a.y);
    delete m_listEnt.RemoveTail();
  } else {
    arcEnt->ResetEndPt(b.x, b.y);
    delete m_listEnt.RemoveHead();
  }
  arcEnt->UpdateTangents();
  // The drawn contour the passes are held to takes the arc too (the chord stood up to its
  // sagitta inside it), and what was made from it goes; the entry as picked stays.
  if (m_bDrawnKept) {
    m_look.reset();
    m_drawnKept.clear();
    AppendPieces(m_listEnt, m_drawnKept);
  }
  return true;
}

void CAcDbPathHelper3::Shift_StartToTrimmedCorner(bool asKept) {
  const int side = OffsetSide();
  if (!m_bClosed || side == 0 || m_listEnt.GetCount() < 3) return;
  double d = 0;
  for (int i = 0; i <= m_nTimes && i < kPasses; ++i) d = std::fmax(d, std::fabs(m_oTrackParam[i].m_doOffset));
  if (d < 0.002) return;
  CGeEnt2d* first = m_listEnt.GetHead();
  CGeEnt2d* last = m_listEnt.GetTail();
  const AcGePoint2d E = StartPt(first);
  const AcGeVector2d t = StartTan(first);
  const AcGePoint2d P(E.x + side * d * t.y, E.y - side * d * t.x);
  // The element, other than the two halves of the entry's, nearest to the entry's offset point:
  // the kept pieces are the list's own while it is as it was kept.
  std::vector<passclear::Piece> own;
  if (!asKept || !m_bDrawnKept) {
    own.reserve(static_cast<size_t>(m_listEnt.GetCount()));
    AppendPieces(m_listEnt, own);
  }
  const std::vector<passclear::Piece>& pieces = asKept && m_bDrawnKept ? m_drawnKept : own;
  const int n = static_cast<int>(pieces.size());
  if (n != m_listEnt.GetCount()) return;
  double best = d;
  int at = -1;
  for (int k = 1; k + 1 < n; ++k) {
    const double dist = pieces[static_cast<size_t>(k)].DistanceTo(P.x, P.y);
    if (dist < best) best = dist, at = k;
  }
  // The room beside the entry's offset point, d from it, as the wire's path needs it: an element
  // that leaves less than the shared fit rule allows (a wall of a slot narrower than the path,
  // however slightly) trims the entry's offsets to nothing.
  if (at < 0 || passclear::FitsWirePath(d + best, d)) return;
  // The corner on the side of that element: the last element's start or the first's end.
  const bool back = at > n - 1 - at;
  CGeEnt2d* keep = back ? first : last;
  CGeEnt2d* drop = back ? last : first;
  AcGePoint2d C = back ? StartPt(last) : EndPt(first);
  // Only the two halves of the element the entry splits join: an entry at a vertex has two
  // elements of their own there (at the mouth or floor of a slot narrower than the wire's path,
  // joining them would cut a line across the slot). A piece of an arc flat enough to be held as
  // its chord is a line: its far end still lies on the arc.
  constexpr double kOnElement = 1e-7;
  // A straight edge drawn as lines in a row (pieces of one wall, as the contour walk leaves them:
  // meeting, apart by less than a micrometre, or overlapping where the walk stepped back onto the
  // next piece) has its corner where the stretch they cover ends, not where the entry's piece does:
  // every line that lies on the edge's carrier, runs its way and reaches the stretch covered so
  // far goes too, at least two elements other than the entry's staying.
  int dropped = 1;
  if (keep->m_nType == GE_KIND_LINE && drop->m_nType == GE_KIND_LINE) {
    const AcGePoint2d a = StartPt(keep);
    const AcGeVector2d u = (EndPt(keep) - a).normal();
    // Along the carrier, from the entry's side towards the dropped stretch.
    const AcGeVector2d w = back ? -u : u;
    auto along = [&](const AcGePoint2d& p) { return w.x * (p.x - a.x) + w.y * (p.y - a.y); };
    auto off = [&](const AcGePoint2d& p) { return std::fabs(u.x * (p.y - a.y) - u.y * (p.x - a.x)); };
    constexpr double kPiecesMeet = 0.001;
    double reach = along(C);
    POSITION pos = back ? m_listEnt.GetTailPosition() : m_listEnt.GetHeadPosition();
    if (back) m_listEnt.GetPrev(pos);
    else m_listEnt.GetNext(pos);
    while (pos && m_listEnt.GetCount() - dropped > 3) {
      CGeEnt2d* e = back ? m_listEnt.GetPrev(pos) : m_listEnt.GetNext(pos);
      if (e->m_nType != GE_KIND_LINE) break;
      const AcGePoint2d near = back ? EndPt(e) : StartPt(e), far = back ? StartPt(e) : EndPt(e);
      const double sNear = along(near), sFar = along(far);
      if (off(near) > kOnElement || off(far) > kOnElement || sFar <= sNear || sNear > reach + kPiecesMeet) break;
      if (sFar > reach) reach = sFar, C = far;
      ++dropped;
    }
  }
  if (drop->m_nType != keep->m_nType) {
    if (keep->m_nType != GE_KIND_ARC || drop->m_nType != GE_KIND_LINE) return;
    const double r = static_cast<const CGeArc2d*>(keep)->m_dRadius, half = drop->GetLength() / 2;
    if (half >= r || r - std::sqrt(r * r - half * half) > 0.001 + kOnElement) return;
  }
  if (keep->m_nType == GE_KIND_LINE) {
    const AcGePoint2d a = StartPt(keep), b = EndPt(keep);
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    if (len <= 0 || std::fabs((b.x - a.x) * (C.y - a.y) - (b.y - a.y) * (C.x - a.x)) / len > kOnElement) return;
  } else if (keep->m_nType == GE_KIND_ARC) {
    const auto* arc = static_cast<const CGeArc2d*>(keep);
    if (std::fabs(std::hypot(C.x - arc->m_ptCenter.x, C.y - arc->m_ptCenter.y) - arc->m_dRadius) > kOnElement) return;
  }
  if (keep->m_nType == GE_KIND_LINE) {
    CGeLine2d* line = back ? NewLine(C, EndPt(first)) : NewLine(StartPt(last), C);
    line->m_nID = keep->m_nID;
    if (back) m_listEnt.SetAt(m_listEnt.GetHeadPosition(), line);
    else m_listEnt.SetAt(m_listEnt.GetTailPosition(), line);
    delete keep;
  } else if (keep->m_nType == GE_KIND_ARC) {
    if (back) keep->ResetStartPt(C.x, C.y);
    else keep->ResetEndPt(C.x, C.y);
    keep->UpdateTangents();
  } else {
    return;
  }
  for (int k = 0; k < dropped; ++k) delete (back ? m_listEnt.RemoveTail() : m_listEnt.RemoveHead());
}

bool CAcDbPathHelper3::Drop_VanishingLines() {
  const int side = OffsetSide();
  if (side == 0 || m_listEnt.GetCount() < 3) return false;
  double d = 0;
  for (int i = 0; i <= m_nTimes && i < kPasses; ++i) d = std::fmax(d, std::fabs(m_oTrackParam[i].m_doOffset));
  if (d < 0.002) return false;
  bool dropped = false;
  // How much a corner from direction a to direction b trims from its lines when it turns towards
  // the compensated side (0 when it turns away).
  auto trim = [&](const AcGeVector2d& a, const AcGeVector2d& b) {
    const double cross = a.x * b.y - a.y * b.x, dot = a.x * b.x + a.y * b.y;
    if (side * cross >= 0) return 0.0;
    return d * std::tan(std::atan2(std::fabs(cross), dot) / 2);
  };
  // On a closed contour the last element leads into the first: a short line at either end of the
  // list (an entry at a small fillet) goes as well, and the contour then starts at the corner.
  const bool wrap = m_bClosed && EndPt(m_listEnt.GetTail()).distanceTo(StartPt(m_listEnt.GetHead())) < 0.001;
  POSITION pos = m_listEnt.GetHeadPosition();
  if (!wrap) m_listEnt.GetNext(pos);
  while (pos && m_listEnt.GetCount() >= 3) {
    POSITION cur = pos;
    CGeEnt2d* e = m_listEnt.GetNext(pos);
    if (pos == nullptr && !wrap) break;
    POSITION before = cur;
    m_listEnt.GetPrev(before);
    if (before == nullptr) before = m_listEnt.GetTailPosition();
    POSITION after = pos ? pos : m_listEnt.GetHeadPosition();
    CGeEnt2d* p = m_listEnt.GetAt(before);
    CGeEnt2d* n = m_listEnt.GetAt(after);
    if (e->m_nType != GE_KIND_LINE || p->m_nType != GE_KIND_LINE || n->m_nType != GE_KIND_LINE) continue;
    const AcGeVector2d tp = EndTan(p), te = StartTan(e), tn = StartTan(n);
    const double t1 = trim(tp, te), t2 = trim(te, tn);
    if (t1 <= 0 || t2 <= 0 || e->GetLength() >= t1 + t2) continue;
    // The neighbours' carriers meet where the sharp corner stands.
    const double cross = tp.x * tn.y - tp.y * tn.x;
    if (std::fabs(cross) < 1e-9) continue;
    const AcGePoint2d P = EndPt(p), Q = StartPt(n);
    const double u = ((Q.x - P.x) * tn.y - (Q.y - P.y) * tn.x) / cross;
    const AcGePoint2d X(P.x + u * tp.x, P.y + u * tp.y);
    if (X.distanceTo(P) > 2 * d || X.distanceTo(Q) > 2 * d) continue;
    CGeLine2d* a = NewLine(StartPt(p), X);
    a->m_nID = p->m_nID;
    CGeLine2d* b = NewLine(X, EndPt(n));
    b->m_nID = n->m_nID;
    m_listEnt.SetAt(before, a);
    m_listEnt.SetAt(after, b);
    delete p;
    delete n;
    m_listEnt.RemoveAt(cur);
    delete e;
    dropped = true;
    // The line that closed the contour went: the one after it is met again at the head.
    if (pos == nullptr) break;
  }
  return dropped;
}
