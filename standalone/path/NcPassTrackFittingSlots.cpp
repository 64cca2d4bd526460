// The multi-pass builder's slots exactly as wide as a pass's path. Where a slot is twice the
// pass's offset wide, the offsets of its walls lie on one line: the corner joins meet them by
// rounding a hair apart or crossed, the floor's offset collapses, and the loop the walls leave is
// cut out, so that the pass would go across a slot the wire fits. Each stretch cut out so is
// walked again as its drawn segments moved by the offset (common/path/FittingStretch.h), down
// the slot's middle and back, where that keeps the offset from the whole drawn contour.
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "common/path/FittingStretch.h"
#include "standalone/path/NcPassTrackBuilder.h"

namespace {

// A segment put back shorter than this (the floor of a slot exactly as wide as the path) is left
// out: its neighbours meet where it would stand.
constexpr double kLost = 0.001;

// The segment as a piece in its direction of travel.
passclear::Piece PieceOf(const CNcTrackSeg* s) {
  double ax, ay, bx, by;
  s->GetStartPoint(ax, ay);
  s->GetEndPoint(bx, by);
  if (s->m_nKind != kNcSegArc) return passclear::Piece::Line(ax, ay, bx, by);
  const auto* a = static_cast<const CNcTrackArcSeg*>(s);
  const double sweep = a->m_doA1 - a->m_doA0;
  return a->m_bCCW ? passclear::Piece::Arc(a->m_doCX, a->m_doCY, a->m_doRadius, a->m_doA0, sweep, ax, ay, bx, by)
                   : passclear::Piece::Arc(a->m_doCX, a->m_doCY, a->m_doRadius, a->m_doA1, -sweep, ax, ay, bx, by);
}

void AppendPieces(const CNcTrackSegList& list, std::vector<passclear::Piece>& out) {
  out.reserve(out.size() + static_cast<size_t>(list.GetCount()));
  for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(PieceOf(list.GetNext(pos)));
}

// Makes the segment (of the walked piece's kind) the walked piece.
void SetWalked(CNcTrackSeg* s, const passclear::FittedPiece& f) {
  const passclear::Piece& p = f.piece;
  s->m_bCollapsed = false;
  s->m_startBridge.m_nCount = 0;
  s->m_endBridge.m_nCount = 0;
  if (s->m_nKind != kNcSegArc) {
    auto* l = static_cast<CNcTrackLineSeg*>(s);
    const double len = std::hypot(p.bx - p.ax, p.by - p.ay);
    l->m_doX = p.ax;
    l->m_doY = p.ay;
    if (len > 0) {
      l->m_doDirX = (p.bx - p.ax) / len;
      l->m_doDirY = (p.by - p.ay) / len;
    }
    l->m_doLength = len;
    l->SetTangentsFromDirection();
    return;
  }
  auto* a = static_cast<CNcTrackArcSeg*>(s);
  a->m_doCX = p.cx;
  a->m_doCY = p.cy;
  a->m_doRadius = p.r;
  a->m_bCCW = f.turn > 0 ? 1 : 0;
  a->m_doA0 = p.sweep > 0 ? p.a0 : p.a0 + p.sweep;
  a->m_doA1 = p.sweep > 0 ? p.a0 + p.sweep : p.a0;
  a->UpdateTangents();
}

}  // namespace

int CNcPassTrackBuilder::RestoreFittingSlots(CNcTrackSegList& list, const CNcTrackSegList& drawn, double d,
                                             std::vector<passclear::Piece>* contour) {
  const int side = SideSign();
  if (side == 0 || !(d > 0) || drawn.GetCount() < 3 || list.GetCount() < 2) return 0;
  // The drawn segments by their ids, in order.
  std::unordered_map<INT, size_t> number;
  std::vector<const CNcTrackSeg*> segs;
  for (POSITION pos = drawn.GetHeadPosition(); pos;) {
    const CNcTrackSeg* s = drawn.GetNext(pos);
    if (!number.emplace(s->m_nId, segs.size()).second) return 0;
    segs.push_back(s);
  }
  // Made when a stretch is first walked.
  std::vector<passclear::Piece> pieces;
  std::unique_ptr<passclear::FittingStretch> fitting;
  std::vector<passclear::FittedPiece> walked;
  int restored = 0;
  POSITION live = nullptr;        // the last segment made of a drawn one
  std::vector<POSITION> between;  // the bridges after it
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    const POSITION here = pos;
    CNcTrackSeg* b = list.GetNext(pos);
    const auto ib = number.find(b->m_nId);
    if (ib == number.end()) {
      between.push_back(here);
      continue;
    }
    const POSITION previous = live;
    live = here;
    std::vector<POSITION> bridges;
    bridges.swap(between);
    if (previous == nullptr) continue;
    CNcTrackSeg* a = list.GetAt(previous);
    const size_t first = number.at(a->m_nId), last = ib->second;
    // Drawn segments between them were cut out; each end of the kind of its drawn segment.
    if (last < first + 2 || a->m_nKind != segs[first]->m_nKind || b->m_nKind != segs[last]->m_nKind) continue;
    if (!fitting) {
      AppendPieces(drawn, pieces);
      if (contour != nullptr && contour->empty()) AppendPieces(m_contour, *contour);
      fitting = std::make_unique<passclear::FittingStretch>(pieces, d, side, contour);
    }
    double ax, ay, bx, by;
    a->GetStartPoint(ax, ay);
    b->GetEndPoint(bx, by);
    if (!fitting->Walk(first, last, ax, ay, bx, by, walked)) continue;
    SetWalked(a, walked.front());
    SetWalked(b, walked.back());
    for (const POSITION gone : bridges) {
      delete list.GetAt(gone);
      list.RemoveAt(gone);
    }
    // The segments between them put back after a, but those that come to nothing (an arc come to
    // its centre, where the wire turns back at a slot's round end, or a floor as wide as the path).
    POSITION after = previous;
    for (size_t j = 1; j + 1 < walked.size(); ++j) {
      const passclear::FittedPiece& f = walked[j];
      if (f.point || std::fabs(f.along) < kLost) continue;
      CNcTrackSeg* s = segs[first + j]->Clone();
      SetWalked(s, f);
      after = list.InsertAfter(after, s);
    }
    ++restored;
  }
  return restored;
}
