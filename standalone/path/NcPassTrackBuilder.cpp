#include "standalone/path/NcPassTrackBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "common/path/ArcTangents.h"
#include "common/path/SmoothDips.h"

#include "standalone/model/AcGeArc2d.h"
#include "standalone/model/AcGeCircle2d.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcSettings.h"
#include "standalone/path/AcDbPath.h"
#include "standalone/path/AcDbPathNTimes.h"

namespace {
constexpr double kMinPiece = 0.001;        // shortest line, smallest radius, shortest arc
constexpr double kMinSagitta = 0.002;      // flatter arcs are entered as lines
constexpr double kKeptMitre = 0.0005;      // ... unless their chord's mitres stand off more than this
constexpr double kUnitTol = 1e-6;          // a direction's squared length may differ from 1 by this
constexpr double kClosedTol = 0.002;
constexpr double kSplitSweep = 0.9 * kAcGePi;
constexpr double kNoBoss = 0.2;            // boss lengths up to this leave the contour whole
constexpr double kBossFit = 0.1;           // a segment this close to the rest is the boss
constexpr double kPassStep = 0.002;        // smallest offset, and smallest step between passes
constexpr double kMaxRadiusCorrection = 0.01;
constexpr double kSameArc = 1e-9;  // the parts of one arc share its centre and radius within this
// Whether b is the next part of the arc a, split where a ends: an arc on the same circle, the
// same way round, starting there.
bool NextPart(const CNcTrackSeg& a, const CNcTrackSeg& b) {
  if (a.m_nKind != kNcSegArc || b.m_nKind != kNcSegArc) return false;
  const auto& p = static_cast<const CNcTrackArcSeg&>(a);
  const auto& q = static_cast<const CNcTrackArcSeg&>(b);
  double ex, ey, bx, by;
  p.GetEndPoint(ex, ey);
  q.GetStartPoint(bx, by);
  return p.m_bCCW == q.m_bCCW && std::hypot(p.m_doCX - q.m_doCX, p.m_doCY - q.m_doCY) <= kSameArc &&
         std::fabs(p.m_doRadius - q.m_doRadius) <= kSameArc && std::hypot(bx - ex, by - ey) <= kSameArc;
}

// Whether the segment's offset at d (with the radius correction dr) is kept: a line, or an arc
// whose offset keeps the least radius.
bool Stays(const CNcTrackSeg& seg, double d, double dr) {
  return seg.m_nKind != kNcSegArc ||
         static_cast<const CNcTrackArcSeg&>(seg).OffsetRadius(d, dr) >= kNcLeastOffsetRadius;
}

// The vanishing arc at `at` of the source and the other parts of its arc, taken out of the source
// when they make a dip the wire cannot enter between neighbours whose offsets at d stay
// (passclear::DropsDip; sideSign the wire's side of the contour). Of a source that runs round
// (closed), the head follows the tail: a dip the source begins or ends with (the entry at its end
// or inside it) has its neighbour, and the parts of its arc, round the seam. pos, the position after
// `at`, then moves past the parts, onto the arc left in the dip's place at a corner beside it
// when there is one. The arc at `at` is left to the caller.
bool DropsSmoothDip(CNcTrackSegList& source, POSITION at, POSITION& pos, double d, double dr, int sideSign, bool closed) {
  const CNcTrackSeg* first = source.GetAt(at);
  if (first->m_nKind != kNcSegArc) return false;
  // A dip of the compensation's own radius is reached, not gone across.
  if (!(static_cast<const CNcTrackArcSeg*>(first)->OffsetRadius(d, dr) < -passclear::kDipUnder)) return false;
  const int n = static_cast<int>(source.GetCount());
  // The positions one on and one back, round the seam of a closed source.
  auto next = [&](POSITION p) {
    source.GetNext(p);
    return p == nullptr && closed ? source.GetHeadPosition() : p;
  };
  auto back = [&](POSITION p) {
    source.GetPrev(p);
    return p == nullptr && closed ? source.GetTailPosition() : p;
  };
  // The run of the arc's parts: back from `at` round the seam (an entry inside the dip; the
  // parts before `at` are still to come), and on from it.
  POSITION begin = at, end = at;
  int len = 1;
  const CNcTrackSeg* start = first;
  const CNcTrackSeg* last = first;
  if (at == source.GetHeadPosition())
    for (POSITION b = back(begin); len < n && b != nullptr && b != at && NextPart(*source.GetAt(b), *start); b = back(b))
      begin = b, start = source.GetAt(b), ++len;
  for (POSITION a = next(end); len < n && a != nullptr && a != begin && NextPart(*last, *source.GetAt(a)); a = next(a))
    end = a, last = source.GetAt(a), ++len;
  const POSITION before = back(begin), after = next(end);
  if (before == nullptr || after == nullptr || len + 2 > n) return false;
  const CNcTrackSeg& prev = *source.GetAt(before);
  const CNcTrackSeg& following = *source.GetAt(after);
  if (!Stays(prev, d, dr) || !Stays(following, d, dr)) return false;
  passclear::DipCorners corners;
  if (!passclear::DropsDip(NcPieceOf(&prev), NcPieceOf(start), NcPieceOf(last), NcPieceOf(&following), sideSign, corners))
    return false;
  // Whether the dip lies at the seam: the source begins or ends with it, or it holds the head.
  const bool seam = at == source.GetHeadPosition() || begin != at || after == source.GetHeadPosition();
  const INT id = first->m_nId;
  // Past the dip: on at `after`, or at the end when `after` is the head round the seam (offset
  // already).
  const POSITION on = after == source.GetHeadPosition() ? nullptr : after;
  for (POSITION p = begin;;) {
    const POSITION part = p;
    const bool done = p == end;
    p = next(p);
    if (part != at) {
      delete source.GetAt(part);
      source.RemoveAt(part);
    }
    if (done) break;
  }
  source.RemoveAt(at);
  // The corner arcs in the dip's place; at the seam, each on the side of it its end of the dip
  // lay (a corner at the dip's start at the tail, one at its end before `after` unless that is
  // the head), so that the passes still start where the entry parted the contour, beside where a
  // corner's circle meets the other's or the other neighbour's offset. pos moves onto the first
  // still to be offset.
  pos = on;
  if (corners.atEnd) {
    CNcTrackSeg* arc = NcSegmentOf(corners.end, id);
    pos = on != nullptr ? source.InsertBefore(on, arc) : source.AddTail(arc);
  }
  if (corners.atStart) {
    CNcTrackSeg* arc = NcSegmentOf(corners.start, id);
    POSITION put = nullptr;
    if (!seam) put = source.InsertBefore(corners.atEnd ? pos : after, arc);
    else if (corners.atEnd && on == nullptr) put = source.InsertBefore(pos, arc);
    else put = source.AddTail(arc);
    if (!seam || pos == nullptr || (corners.atEnd && on == nullptr)) pos = put;
  }
  return true;
}

}  // namespace

passclear::Piece NcPieceOf(const CNcTrackSeg* seg) {
  double ax, ay, bx, by;
  seg->GetStartPoint(ax, ay);
  seg->GetEndPoint(bx, by);
  if (seg->m_nKind != kNcSegArc) return passclear::Piece::Line(ax, ay, bx, by);
  const auto* a = static_cast<const CNcTrackArcSeg*>(seg);
  const double sweep = a->m_doA1 - a->m_doA0;
  return a->m_bCCW ? passclear::Piece::Arc(a->m_doCX, a->m_doCY, a->m_doRadius, a->m_doA0, sweep, ax, ay, bx, by)
                   : passclear::Piece::Arc(a->m_doCX, a->m_doCY, a->m_doRadius, a->m_doA1, -sweep, ax, ay, bx, by);
}

CNcTrackSeg* NcSegmentOf(const passclear::Piece& p, INT id) {
  if (!p.arc) {
    auto* l = new CNcTrackLineSeg(p.ax, p.ay, p.bx, p.by);
    l->m_nId = id;
    return l;
  }
  auto* a = new CNcTrackArcSeg();
  a->m_nId = id;
  a->m_doCX = p.cx;
  a->m_doCY = p.cy;
  a->m_doRadius = p.r;
  a->m_bCCW = p.sweep > 0 ? 1 : 0;
  a->m_doA0 = p.sweep > 0 ? p.a0 : p.a0 + p.sweep;
  a->m_doA1 = a->m_doA0 + std::fabs(p.sweep);
  a->UpdateTangents();
  return a;
}

void CNcTrackSegList::Clear() {
  for (POSITION pos = GetHeadPosition(); pos;) delete GetNext(pos);
  RemoveAll();
}

void CNcTrackSegList::AddClones(const CNcTrackSegList& from) {
  for (POSITION pos = from.GetHeadPosition(); pos;) AddTail(from.GetNext(pos)->Clone());
}

CNcPassTrackBuilder::CNcPassTrackBuilder() : CNcPassTrackBuilder(*g_pNcSettings) {}

CNcPassTrackBuilder::CNcPassTrackBuilder(CNcSettings& s)
    : m_pPath(nullptr), m_bClosed(0), m_nElement(kNcFirstElementId), m_nLastPass(s.m_GY_nTimes),
      m_nEffectiveLastPass(-1), m_bPauseBeforeBoss(s.m_GY_bPauseBeforeTaiJie), m_bPauseAfterBoss(s.m_GY_bPauseAfterTaiJie),
      m_doBossLength(s.m_GY_doTaiJie), m_nOffsetSide(s.m_GY_nOffsetType), m_doWireOffset(s.m_GY_doOffset),
      m_nWorkKind(s.m_GY_bIsNeiKong), m_doOverCut(s.m_GY_doOverCut), m_bBossOnce(s.m_GY_bTaiJieOneTime),
      m_doBossAllowance(s.m_GY_doOffsetOfTaiJie), m_nClearSide(s.m_GY_nClearAngle), m_settings(s) {
  for (int i = 0; i < kNcBuilderPasses; ++i)
    std::memcpy(m_param[i].Bytes(), s.m_GY_oTrackParam[i].Bytes(), sizeof(CTrackParam));
  // Offsets become cumulative: each pass runs at the wire offset plus the increments of the
  // passes from it to the last, so the first pass is the farthest from the contour.
  for (int i = 0; i < kNcBuilderPasses; ++i) {
    double sum = m_doWireOffset;
    for (int k = i; k <= m_nLastPass && k < kNcBuilderPasses; ++k) sum += s.m_GY_oTrackParam[k].m_doOffset;
    m_param[i].m_doOffset = sum;
  }
  if (m_nWorkKind == 1) m_bBossOnce = 0;
}

CNcPassTrackBuilder::~CNcPassTrackBuilder() { ClearAll(); }

int CNcPassTrackBuilder::Build() {
  ClearAll();
  // The path keeps the side, the wire offset and the cuts' records its passes were made with.
  if (m_pPath != nullptr) {
    m_pPath->m_GY_nOffsetType = m_nOffsetSide;
    m_pPath->m_GY_doOffset = m_doWireOffset;
    m_pPath->m_GY_nTimes = m_nLastPass;
    for (int i = 0; i < kNcPathNTimesPasses && i < kNcBuilderPasses; ++i)
      std::memcpy(m_pPath->m_GY_oTrackParam[i].Bytes(), m_settings.m_GY_oTrackParam[i].Bytes(), sizeof(CTrackParam));
  }
  ConvertContour();
  m_bClosed = IsContourClosed() ? 1 : 0;
  if (!SplitBoss()) return 0;
  SettlePassCount();
  MakeOffsetCopies();
  const int side = SideSign();
  if (side != 0) {
    for (int i = 0; i < kNcBuilderPasses; ++i) {
      const double d = std::fabs(m_param[i].m_doOffset);
      JoinCorners(d, side, m_mainPass[i]);
      if (m_bClosed && m_boss.IsEmpty()) JoinCollapsedSeam(d, side, m_mainPass[i]);
      JoinCorners(d, side, m_bossPass[i]);
    }
    if (m_bBossOnce) JoinCorners(std::fabs(m_doBossAllowance) + std::fabs(m_doWireOffset), side, m_bossOnce);
  }
  for (int i = 0; i < kNcBuilderPasses; ++i) {
    InsertBridges(m_mainPass[i]);
    InsertBridges(m_bossPass[i]);
  }
  // The drawn contour's pieces, made when a pass first has a slot to put back, or at once for an
  // open chain without a boss: each pass of it is held to the chain at its own offset as the
  // one-pass check holds the wire's path (a side of a pass parted for good where the wire cannot
  // be goes, and its ends are fitted to the chain's).
  std::vector<passclear::Piece> contour;
  const bool open = !m_bClosed && side != 0 && m_boss.IsEmpty();
  if (open) AppendContourPieces(contour);
  // The passes' fitting slots and mouths are held to one clearance of these pieces, let go of
  // when Build ends.
  struct Shared {
    CNcPassTrackBuilder& b;
    ~Shared() { b.LetGoOfSharedClearance(); }
  } shared{*this};
  m_sharedContour = &contour;
  m_sharedMade = false;
  m_sharedReach = 0;
  for (int i = 0; i <= m_nEffectiveLastPass && i < kNcBuilderPasses; ++i)
    m_sharedReach = std::max(m_sharedReach, std::fabs(m_param[i].m_doOffset));
  const passclear::OpenChain* given = m_openChain;
  for (int i = 0; i < kNcBuilderPasses; ++i) {
    const double d = std::fabs(m_param[i].m_doOffset);
    passclear::OpenChain chain;
    if (open && !contour.empty()) {
      chain.drawn = &contour;
      chain.sx = contour.front().ax, chain.sy = contour.front().ay;
      chain.ex = contour.back().bx, chain.ey = contour.back().by;
      chain.d = d;
      m_openChain = &chain;
    }
    RemoveCollapsed(m_mainPass[i], d, true);
    RemoveCollapsed(m_bossPass[i], d, true);
    // A slot exactly as wide as the pass's path is gone down, not across.
    RestoreFittingSlots(m_mainPass[i], m_main, d, &contour);
    RestoreFittingSlots(m_bossPass[i], m_boss, d, &contour);
    if (m_openChain == &chain) FitOpenPassEnds(m_mainPass[i], chain);
    m_openChain = given;
  }
  // An open chain's passes go round the mouths they cross as the closed ones do.
  if (open) RoundPassMouths();
  if (m_bClosed) {
    JoinClosure();
    RoundPassMouths();
    JoinMainToBoss();
    FitBossOnce();
    AddOverCut();
  }
  ClearCorners();
  return WriteTracks();
}

namespace {

// The shared clearance, kept on the thread from one Build to the next so that the room of its
// tables need not be had again page by page (made afresh, a plate of a thousand slots spends as
// long on that memory as on laying them out); that of a contour of more pieces than this is let go
// of after it (it would hold megabytes for nothing).
constexpr size_t kKeptClearancePieces = 1 << 15;

std::unique_ptr<passclear::ContourClearance>& KeptClearance() {
  thread_local std::unique_ptr<passclear::ContourClearance> kept;
  return kept;
}

}  // namespace

passclear::ContourClearance* CNcPassTrackBuilder::SharedClearance(const std::vector<passclear::Piece>* contour,
                                                                   double d) {
  if (contour == nullptr || contour != m_sharedContour || contour->empty() || !(d <= m_sharedReach)) return nullptr;
  std::unique_ptr<passclear::ContourClearance>& kept = KeptClearance();
  if (!m_sharedMade) {
    if (!kept) kept = std::make_unique<passclear::ContourClearance>();
    kept->Borrow(*contour, m_sharedReach);
    m_sharedMade = true;
  }
  return kept.get();
}

void CNcPassTrackBuilder::LetGoOfSharedClearance() {
  std::unique_ptr<passclear::ContourClearance>& kept = KeptClearance();
  if (m_sharedMade && kept) {
    // Held to no contour once Build's pieces are gone.
    static const std::vector<passclear::Piece> kNone;
    if (m_sharedContour->size() > kKeptClearancePieces) kept.reset();
    else kept->Borrow(kNone, 0);
  }
  m_sharedContour = nullptr;
  m_sharedMade = false;
}

void CNcPassTrackBuilder::ClearAll() {
  m_contour.Clear();
  m_main.Clear();
  m_boss.Clear();
  for (int i = 0; i < kNcBuilderPasses; ++i) {
    m_mainPass[i].Clear();
    m_bossPass[i].Clear();
    m_sparePass[i].Clear();
  }
  m_bossOnce.Clear();
}

bool CNcPassTrackBuilder::AddLine(double x, double y, double dirX, double dirY, double length) {
  if (std::fabs(dirX * dirX + dirY * dirY - 1.0) > kUnitTol) return false;
  auto* seg = new CNcTrackLineSeg;
  seg->m_nId = m_nElement++;
  seg->m_doX = x;
  seg->m_doY = y;
  seg->m_doDirX = dirX;
  seg->m_doDirY = dirY;
  seg->m_doLength = length;
  seg->SetTangentsFromDirection();
  m_contour.AddTail(seg);
  return true;
}

bool CNcPassTrackBuilder::KeepsSmallArc(double r, double sweep, INT bCCW) const {
  const int side = SideSign();
  if (side == 0 || !(r > 1e-6) || !(sweep > 0) || sweep >= kAcGePi) return false;
  // A counter-clockwise arc has its centre on the left: it grows with the wire on its right.
  if ((side > 0) != (bCCW != 0)) return false;
  // Its chord turns by a quarter of the sweep less than the arc at each end: the offsets meet
  // there at d / cos(sweep / 4) from the arc's ends, where the arc's offset keeps d. And the
  // chord's offset comes nearer the arc's middle than d by the arc's sagitta.
  return std::fabs(m_doWireOffset) * (1 / std::cos(sweep / 4) - 1) > kKeptMitre ||
         r * (1 - std::cos(sweep / 2)) > kKeptMitre;
}

bool CNcPassTrackBuilder::AddArc(double cx, double cy, double r, double a0, double a1, INT bCCW) {
  // A small fillet the wire passes outside is turned round at the compensation: it stays an arc.
  const bool keep = a0 < a1 && KeepsSmallArc(r, a1 - a0, bCCW);
  if (!keep && (r < kMinPiece || a0 >= a1 || (a1 - a0) * r < kMinPiece)) return false;
  if (!keep && a0 >= a1) return false;
  auto* seg = new CNcTrackArcSeg;
  seg->m_doCX = cx;
  seg->m_doCY = cy;
  seg->m_doRadius = r;
  seg->m_doA0 = a0;
  seg->m_doA1 = a1;
  seg->m_bCCW = bCCW ? 1 : 0;
  // A nearly straight arc goes in as its chord.
  if (!keep && r - r * std::cos((a1 - a0) / 2.0) < kMinSagitta) {
    double sx, sy, ex, ey;
    seg->GetStartPoint(sx, sy);
    seg->GetEndPoint(ex, ey);
    delete seg;
    const double chord = std::hypot(ex - sx, ey - sy);
    if (chord < kMinPiece) return false;
    return AddLine(sx, sy, (ex - sx) / chord, (ey - sy) / chord, chord);
  }
  seg->m_nId = m_nElement++;
  seg->UpdateTangents();
  m_contour.AddTail(seg);
  return true;
}

void CNcPassTrackBuilder::ConvertContour() {
  CAcDbPath* src = m_pPath ? m_pPath->GetSourcePath() : nullptr;
  if (src == nullptr) return;
  const auto& members = src->GetGePath()->Members();
  POSITION pos = members.GetHeadPosition();
  // The first member is the lead-in from the threading point.
  if (pos != nullptr) members.GetNext(pos);
  while (pos != nullptr) {
    CAcGeCurve2d* c = members.GetNext(pos);
    if (c->IsKindOf(RUNTIME_CLASS(CAcGeLine2d))) {
      auto* line = static_cast<CAcGeLine2d*>(c);
      const CAcGePoint2d s = line->StartPoint(), e = line->EndPoint();
      const double len = s.DistanceTo(e);
      if (len >= kMinPiece) AddLine(s.x, s.y, (e.x - s.x) / len, (e.y - s.y) / len, len);
    } else if (c->IsKindOf(RUNTIME_CLASS(CAcGeArc2d))) {
      auto* arc = static_cast<CAcGeArc2d*>(c);
      const INT ccw = arc->GetDirection() ? 0 : 1;
      double a0 = ccw ? arc->GetStartAngle() : arc->GetEndAngle();
      const double a1 = ccw ? arc->GetEndAngle() : arc->GetStartAngle();
      if (a1 < a0) a0 -= kAcGe2Pi;
      // A tiny arc goes, unless it is a fillet the wire passes outside (it turns round it).
      if (arc->GetRadius() < kMinPiece && !KeepsSmallArc(arc->GetRadius(), a1 - a0, ccw)) continue;
      const CAcGePoint2d& c0 = arc->Center();
      if (a1 - a0 <= kSplitSweep) {
        AddArc(c0.x, c0.y, arc->GetRadius(), a0, a1, ccw);
        continue;
      }
      // Three arcs of equal sweep, in the direction of travel.
      const double step = (a1 - a0) / 3.0;
      for (int k = 0; k < 3; ++k) {
        const double from = ccw ? a0 + k * step : a1 - (k + 1) * step;
        AddArc(c0.x, c0.y, arc->GetRadius(), from, from + step, ccw);
      }
    }
  }
}

bool CNcPassTrackBuilder::IsContourClosed() const {
  if (m_contour.GetCount() < 2) return false;
  double sx, sy, ex, ey;
  m_contour.GetHead()->GetStartPoint(sx, sy);
  m_contour.GetTail()->GetEndPoint(ex, ey);
  return std::hypot(ex - sx, ey - sy) < kClosedTol;
}

int CNcPassTrackBuilder::SplitBoss() {
  if (m_contour.IsEmpty()) return 0;
  if (std::fabs(m_doBossLength) <= kNoBoss) {
    m_main.AddClones(m_contour);
    return 1;
  }
  // Backwards from the last segment with the boss length still to take.
  double rest = m_doBossLength;
  POSITION pos = m_contour.GetTailPosition();
  POSITION before = nullptr;  // the segment before the one where the walk ended
  for (;;) {
    CNcTrackSeg* seg = m_contour.GetPrev(pos);
    const double len = seg->GetLength();
    if (std::fabs(len - rest) < kBossFit) {
      m_boss.AddHead(seg->Clone());
      before = pos;
      break;
    }
    if (len < rest) {
      m_boss.AddHead(seg->Clone());
      rest -= len;
      if (pos == nullptr) {
        ClearAll();
        AfxMessageBox(g_pNcLangStrings->Text(NcText::BossLengthError), MB_OK);
        return 0;
      }
      continue;
    }
    CNcTrackSeg* head = seg->Clone();
    head->TrimEnd(rest);
    head->UpdateTangents();
    m_main.AddHead(head);
    CNcTrackSeg* tail = seg->Clone();
    tail->TrimStart(len - rest);
    tail->UpdateTangents();
    m_boss.AddHead(tail);
    before = pos;
    break;
  }
  for (POSITION p = before; p;) m_main.AddHead(m_contour.GetPrev(p)->Clone());
  return 1;
}

void CNcPassTrackBuilder::SettlePassCount() {
  m_nEffectiveLastPass = -1;
  if (m_nLastPass < 0 || m_nLastPass >= kNcBuilderPasses) return;
  auto o = [&](int i) { return std::fabs(m_param[i].m_doOffset); };
  int n = m_nLastPass;
  // A pass too near the contour is the last; so is the one before a pass that comes no nearer.
  for (int i = 0; i <= n; ++i) {
    if (o(i) < kPassStep) {
      n = i;
      break;
    }
    if (i >= 1 && o(i) >= o(i - 1)) {
      n = i - 1;
      break;
    }
  }
  // A step smaller than kPassStep ends the passes before it.
  for (int i = 1; i <= n; ++i) {
    if (o(i - 1) - o(i) < kPassStep) {
      n = i - 1;
      break;
    }
  }
  m_nEffectiveLastPass = n;
}

void CNcPassTrackBuilder::MakeOffsetCopies() {
  // A last pass index out of range leaves every pass list empty.
  if (m_nEffectiveLastPass < 0) return;
  const int side = SideSign();
  if (side == 0) {
    m_mainPass[0].AddClones(m_main);
    m_bossPass[0].AddClones(m_boss);
    return;
  }
  // Nearest the contour first: an arc that vanishes at a copy's offset becomes its chord in the
  // main and boss lists, which the copies farther out take too, while those nearer, made before,
  // keep their offset of the arc.
  struct Copy {
    double d;
    CNcTrackSegList *main, *boss;
  };
  std::vector<Copy> copies;
  for (int i = 0; i <= m_nEffectiveLastPass; ++i)
    copies.push_back({std::fabs(m_param[i].m_doOffset), &m_mainPass[i], &m_bossPass[i]});
  if (m_bBossOnce) copies.push_back({m_doBossAllowance + m_doWireOffset, nullptr, &m_bossOnce});
  std::stable_sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) { return a.d < b.d; });
  for (const Copy& c : copies) {
    if (c.main) OffsetCopy(c.d, side, m_main, *c.main);
    OffsetCopy(c.d, side, m_boss, *c.boss);
  }
}

void CNcPassTrackBuilder::OffsetCopy(double d, int side, CNcTrackSegList& source, CNcTrackSegList& target) {
  double& c = m_settings.m_doPassExtraLength;
  if (c > kMaxRadiusCorrection) c = kMaxRadiusCorrection;
  if (c < -kMaxRadiusCorrection) c = -kMaxRadiusCorrection;
  std::vector<passclear::Piece> tangents;
  for (POSITION pos = source.GetHeadPosition(); pos;) {
    const POSITION at = pos;
    CNcTrackSeg* seg = source.GetNext(pos);
    if (CNcTrackSeg* off = seg->CreateOffset(side * d, c)) {
      target.AddTail(off);
      continue;
    }
    double sx, sy, ex, ey;
    seg->GetStartPoint(sx, sy);
    seg->GetEndPoint(ex, ey);
    // An arc whose offset shrinks to under the least radius kept without running past its centre:
    // the offsets of its tangents, which meet beside the offset arc, where its chord's would stand
    // short of it. The source keeps the arc (a copy farther out may take its chord).
    if (seg->m_nKind == kNcSegArc) {
      const auto* arc = static_cast<const CNcTrackArcSeg*>(seg);
      if (arc->OffsetRadius(side * d, c) >= -passclear::kDipUnder) {
        tangents.clear();
        passclear::AppendArcTangents(NcPieceOf(arc), tangents);
        for (const passclear::Piece& t : tangents) {
          CNcTrackLineSeg line(t.ax, t.ay, t.bx, t.by);
          line.m_nId = seg->m_nId;
          target.AddTail(line.CreateOffset(side * d, c));
        }
        continue;
      }
    }
    // An arc that would vanish: its chord in its place, or nothing. A dip between neighbours that
    // stay (between two bumps curving the other way, or a bump and a plate's straight edge; with
    // the other parts of it ConvertContour put in) goes altogether, as the clearance check's
    // contour drops it: the wire's path is where the neighbours' offsets meet across it, or where
    // the circle about the corner at the straight edge meets the bump's, which the chords'
    // offsets, crossing in a loop short of the dip's mouth, would keep the wire from.
    if (DropsSmoothDip(source, at, pos, side * d, c, side, &source == &m_main && m_bClosed && m_boss.IsEmpty())) {
      delete seg;
      continue;
    }
    const double chord = std::hypot(ex - sx, ey - sy);
    if (chord >= kMinPiece) {
      auto* line = new CNcTrackLineSeg(sx, sy, ex, ey);
      line->m_nId = seg->m_nId;
      source.SetAt(at, line);
      target.AddTail(line->CreateOffset(side * d, c));
    } else {
      source.RemoveAt(at);
    }
    delete seg;
  }
}
