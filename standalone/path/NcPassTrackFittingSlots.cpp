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

void AppendPieces(const CNcTrackSegList& list, std::vector<passclear::Piece>& out) {
  out.reserve(out.size() + static_cast<size_t>(list.GetCount()));
  for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(NcPieceOf(list.GetNext(pos)));
}

// Ends of a chord and of the arc it stands for this near are one.
constexpr double kSameEnd = 1e-9;

// The drawn list as pieces; a line that stands for an arc of the contour (`contour`, of the same
// id and ends: an arc whose offset would vanish is made its chord) as that arc, so that the round
// end of a slot as wide as the path is walked to its centre, not to where the chords' offsets
// meet.
void AppendDrawnPieces(const CNcTrackSegList& list, const CNcTrackSegList& contour, std::vector<passclear::Piece>& out) {
  std::unordered_map<INT, const CNcTrackSeg*> arcs;
  for (POSITION pos = contour.GetHeadPosition(); pos;) {
    const CNcTrackSeg* s = contour.GetNext(pos);
    if (s->m_nKind == kNcSegArc) arcs.emplace(s->m_nId, s);
  }
  out.reserve(out.size() + static_cast<size_t>(list.GetCount()));
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    const CNcTrackSeg* s = list.GetNext(pos);
    const auto arc = s->m_nKind == kNcSegArc ? arcs.end() : arcs.find(s->m_nId);
    if (arc != arcs.end()) {
      double ax, ay, bx, by, cx, cy, dx, dy;
      s->GetStartPoint(ax, ay);
      s->GetEndPoint(bx, by);
      arc->second->GetStartPoint(cx, cy);
      arc->second->GetEndPoint(dx, dy);
      if (std::hypot(ax - cx, ay - cy) <= kSameEnd && std::hypot(bx - dx, by - dy) <= kSameEnd) {
        out.push_back(NcPieceOf(arc->second));
        continue;
      }
    }
    out.push_back(NcPieceOf(s));
  }
}

double LineLength(const CNcTrackSeg* s) {
  double ax, ay, bx, by;
  s->GetStartPoint(ax, ay);
  s->GetEndPoint(bx, by);
  return std::hypot(bx - ax, by - ay);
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

void CNcPassTrackBuilder::AppendContourPieces(std::vector<passclear::Piece>& out) const { AppendPieces(m_contour, out); }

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
  const size_t count = segs.size();
  // Made when a stretch is first walked.
  std::vector<passclear::Piece> pieces;
  std::unique_ptr<passclear::FittingStretch> fitting;
  std::vector<passclear::FittedPiece> walked;
  int restored = 0;
  // Walks the stretch the joins cut out from the segment at pa (made of drawn segment `first`) to
  // the one at pb (of drawn segment `last`, numbered past the chain's count where the stretch goes
  // on round the chain's start), the bridges `gone` between them removed. The segments between
  // are put back after pa, those past the chain's end before pb (at the list's head, where the
  // chain begins).
  auto restore = [&](POSITION pa, POSITION pb, const std::vector<POSITION>& gone, size_t first, size_t last) {
    CNcTrackSeg* a = list.GetAt(pa);
    CNcTrackSeg* b = list.GetAt(pb);
    // Drawn segments between them were cut out; each end of the kind of its drawn segment.
    if (last < first + 2 || a->m_nKind != segs[first % count]->m_nKind || b->m_nKind != segs[last % count]->m_nKind)
      return;
    if (!fitting) {
      AppendDrawnPieces(drawn, m_contour, pieces);
      if (contour != nullptr && contour->empty()) AppendPieces(m_contour, *contour);
      fitting = std::make_unique<passclear::FittingStretch>(pieces, d, side, contour, SharedClearance(contour, d));
    }
    double ax, ay, bx, by;
    a->GetStartPoint(ax, ay);
    b->GetEndPoint(bx, by);
    if (!fitting->Walk(first, last, ax, ay, bx, by, walked)) return;
    SetWalked(a, walked.front());
    SetWalked(b, walked.back());
    for (const POSITION g : gone) {
      delete list.GetAt(g);
      list.RemoveAt(g);
    }
    // The segments between them put back, but those that come to nothing (an arc come to its
    // centre, where the wire turns back at a slot's round end, or a floor as wide as the path).
    POSITION after = pa;
    bool putBack = false;
    for (size_t j = 1; j + 1 < walked.size(); ++j) {
      const passclear::FittedPiece& f = walked[j];
      if (f.point || std::fabs(f.along) < kLost) continue;
      putBack = true;
      CNcTrackSeg* s = segs[(first + j) % count]->Clone();
      SetWalked(s, f);
      if (first + j < count)
        after = list.InsertAfter(after, s);
      else
        list.InsertBefore(pb, s);
    }
    // Over the chain's start with nothing put back (the walls of a slot a hair wider than the path
    // turning back at its round end's centre), the walls' lines end apart by what came to nothing:
    // they meet half way, where the wire turns back, so that the closure leaves them as they are
    // instead of joining them as lines that turn back (run on past the end and bridged).
    if (last >= count && !putBack && a->m_nKind != kNcSegArc && b->m_nKind != kNcSegArc) {
      double as, ast, ae, aet, bs, bst, be, bet;
      a->GetStartPoint(as, ast);
      a->GetEndPoint(ae, aet);
      b->GetStartPoint(bs, bst);
      b->GetEndPoint(be, bet);
      const double mx = (ae + bs) / 2, my = (aet + bst) / 2;
      passclear::FittedPiece f;
      f.piece = passclear::Piece::Line(as, ast, mx, my);
      SetWalked(a, f);
      f.piece = passclear::Piece::Line(mx, my, be, bet);
      SetWalked(b, f);
    }
    ++restored;
  };
  POSITION live = nullptr;        // the last segment made of a drawn one
  std::vector<POSITION> between;  // the bridges after it
  POSITION head = nullptr;        // the first segment made of a drawn one
  std::vector<POSITION> leading;  // the bridges before it
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    const POSITION here = pos;
    CNcTrackSeg* b = list.GetNext(pos);
    const auto ib = number.find(b->m_nId);
    // A line the joins left of no length (where the offsets of the round end's arcs, made their
    // chords, meet the walls) goes with the stretch round it, as a bridge does.
    if (ib == number.end() || (b->m_nKind != kNcSegArc && pos != nullptr && LineLength(b) < kLost)) {
      between.push_back(here);
      continue;
    }
    const POSITION previous = live;
    live = here;
    std::vector<POSITION> bridges;
    bridges.swap(between);
    if (previous == nullptr) {
      head = here;
      leading.swap(bridges);
      continue;
    }
    restore(previous, here, bridges, number.at(list.GetAt(previous)->m_nId), ib->second);
  }
  // Round a closed contour's start: a stretch cut out over the list's end and its head (the chain
  // entered on a slot as wide as the path) runs from the last segment to the first.
  if (m_bClosed && &drawn == &m_main && m_boss.IsEmpty() && head != nullptr && live != head) {
    const size_t first = number.at(list.GetAt(live)->m_nId), last = number.at(list.GetAt(head)->m_nId);
    if (last < first) {
      between.insert(between.end(), leading.begin(), leading.end());
      restore(live, head, between, first, last + count);
    }
  }
  return restored;
}
