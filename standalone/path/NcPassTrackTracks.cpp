// The last steps of the multi-pass builder: closed contours get each pass closed on itself, the
// main part joined to the boss, the single boss pass fitted and the over-cut added; corners are
// cleared; then every pass list becomes a track of the path with its record, label and pause.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/codec.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcSettings.h"
#include "standalone/path/AcDbPathNTimes.h"
#include "standalone/path/NcPassTrackBuilder.h"
#include "standalone/path/NcTrack.h"

namespace {
constexpr double kClosureTol = 0.05;    // contour ends this close are joined
constexpr double kSeamParallel = 1e-5;  // tangent differences shorter than this have no direction
constexpr double kSeamMet = 1e-9;       // ends of a seam this near meet already
constexpr double kMinOverCut = 0.1;
constexpr double kMaxOverCut = 10.0;
constexpr double kOverCutRest = 0.01;   // the over-cut copy stops with this little left
constexpr double kParallel = 1e-6;
constexpr double kMinExcursion = 0.1;
constexpr double kRetractMin = 0.6;     // a retract track from this distance on
constexpr double kRetractStep = 0.5;    // the last pass runs this far towards the end point
constexpr int kLabelChars = 31;
constexpr double kLeadClear = 1e-6;    // a lead this much nearer the chain than the wire offset cuts into it

double Dist(double x0, double y0, double x1, double y1) { return std::hypot(x1 - x0, y1 - y0); }

// The corner of a lead from (px, py) to (sx, sy) round the vertex of the chain the straight line
// between them comes nearest: the vertex c, the circle about it through (sx, sy), the tangent to
// that circle from (px, py) met by the tangent at (sx, sy). False where the nearest point of the
// chain is no vertex, (px, py) lies within that circle, or the line from it to (sx, sy) does not
// cross the circle.
bool LeadRoundVertex(const std::vector<passclear::Piece>& chain, double px, double py, double sx, double sy,
                     double& vx, double& vy) {
  const passclear::Piece way = passclear::Piece::Line(px, py, sx, sy);
  double least = INFINITY, cx = 0, cy = 0;
  for (const passclear::Piece& piece : chain) {
    double gx, gy, nx, ny;
    const double gap = passclear::Gap(way, piece, gx, gy);
    if (!(gap < least)) continue;
    passclear::NearestOn(piece, gx, gy, nx, ny);
    least = gap, cx = nx, cy = ny;
  }
  bool vertex = false;
  for (const passclear::Piece& piece : chain)
    vertex = vertex || Dist(cx, cy, piece.ax, piece.ay) <= kSeamMet || Dist(cx, cy, piece.bx, piece.by) <= kSeamMet;
  const double r = Dist(sx, sy, cx, cy), l = Dist(px, py, cx, cy);
  if (!vertex || !(r > 0) || !(l > r)) return false;
  const double aS = std::atan2(sy - cy, sx - cx), aP = std::atan2(py - cy, px - cx);
  const double delta = std::remainder(aP - aS, 2 * kAcGePi), turn = delta > 0 ? 1.0 : -1.0;
  // The angle from the start's direction to where the tangent from (px, py) touches the circle.
  const double touch = delta - turn * std::acos(r / l);
  if (!(touch * turn > 0)) return false;
  const double a = aS + touch / 2, reach = r / std::cos(touch / 2);
  vx = cx + reach * std::cos(a), vy = cy + reach * std::sin(a);
  return true;
}

}  // namespace

void NcSetPassLabel(CTrackParam& p, const CString& label) {
  const std::string gbk = kes::Utf8ToGbk(std::string(static_cast<const char*>(label)));
  size_t n = 0;
  while (n < gbk.size()) {
    const size_t w = static_cast<unsigned char>(gbk[n]) >= 0x80 ? 2 : 1;
    if (n + w > static_cast<size_t>(kLabelChars)) break;
    n += w;
  }
  std::memset(p.m_szName, 0, sizeof p.m_szName);
  std::memcpy(p.m_szName, gbk.data(), n);
}

namespace {

// The seam cut of the single boss pass: a unit line from m along w, or along the left normal of e
// when w has no length.
CNcTrackLineSeg SeamLine(double mx, double my, double wx, double wy, double ex, double ey) {
  double len = std::hypot(wx, wy);
  if (len < kSeamParallel) {
    wx = -ey;
    wy = ex;
    len = std::hypot(wx, wy);
  }
  return CNcTrackLineSeg(mx, my, mx + wx / len, my + wy / len);
}
}  // namespace

void CNcPassTrackBuilder::JoinListSeam(CNcTrackSegList& tailList, CNcTrackSegList& headList, double d, int side) {
  // Ends that already meet (the walls of a slot as wide as the pass's path, entered on its floor,
  // walked down to the floor's offset) are not joined again: their lines run back along each
  // other, and a join would run them past the floor.
  double ex, ey, sx, sy;
  tailList.GetTail()->GetEndPoint(ex, ey);
  headList.GetHead()->GetStartPoint(sx, sy);
  if (Dist(ex, ey, sx, sy) > kSeamMet)
    JoinAt(tailList, tailList.GetTailPosition(), headList, headList.GetHeadPosition(), d, side);
  InsertStartBridge(headList, headList.GetHeadPosition());
  InsertEndBridge(tailList, tailList.GetTailPosition());
}

int CNcPassTrackBuilder::JoinClosure() {
  const int side = SideSign();
  if (side == 0 || m_contour.IsEmpty() || m_nEffectiveLastPass < 0) return 0;
  double sx, sy, ex, ey;
  m_contour.GetHead()->GetStartPoint(sx, sy);
  m_contour.GetTail()->GetEndPoint(ex, ey);
  if (Dist(sx, sy, ex, ey) > kClosureTol) return 1;
  for (int i = 0; i <= m_nEffectiveLastPass; ++i) {
    if (m_mainPass[i].IsEmpty()) continue;
    CNcTrackSegList& tail = m_bossPass[i].IsEmpty() ? m_mainPass[i] : m_bossPass[i];
    // A single segment closing on itself is joined to itself: no distinct pair.
    if (&tail == &m_mainPass[i] && m_mainPass[i].GetCount() < 2) continue;
    JoinListSeam(tail, m_mainPass[i], std::fabs(m_param[i].m_doOffset), side);
  }
  return 1;
}

int CNcPassTrackBuilder::JoinMainToBoss() {
  const int side = SideSign();
  if (side == 0 || m_nEffectiveLastPass < 0) return 0;
  for (int i = 0; i <= m_nEffectiveLastPass && !m_bossPass[i].IsEmpty(); ++i) {
    if (m_mainPass[i].IsEmpty()) continue;
    JoinListSeam(m_mainPass[i], m_bossPass[i], std::fabs(m_param[i].m_doOffset), side);
  }
  return 1;
}

int CNcPassTrackBuilder::FitBossOnce() {
  if (SideSign() == 0 || m_main.IsEmpty() || m_boss.IsEmpty() || m_bossOnce.IsEmpty()) return 0;
  double x[2], y[2];
  // Entry seam: main end to boss start.
  {
    const CNcTrackSeg* mainEnd = m_main.GetTail();
    const CNcTrackSeg* bossStart = m_boss.GetHead();
    double ax, ay, bx, by;
    mainEnd->GetEndPoint(ax, ay);
    bossStart->GetStartPoint(bx, by);
    const CNcTrackLineSeg cut = SeamLine((ax + bx) / 2, (ay + by) / 2, bossStart->m_doStartTanX - mainEnd->m_doEndTanX,
                                         bossStart->m_doStartTanY - mainEnd->m_doEndTanY, mainEnd->m_doEndTanX,
                                         mainEnd->m_doEndTanY);
    CNcTrackSeg* first = m_bossOnce.GetHead();
    const int k = cut.IntersectWith(*first, x, y);
    if (k > 0) {
      double sx, sy;
      first->GetStartPoint(sx, sy);
      const int pick = k == 2 && Dist(x[1], y[1], sx, sy) < Dist(x[0], y[0], sx, sy) ? 1 : 0;
      first->SetStartPoint(x[pick], y[pick]);
      first->CheckCollapsed();
    }
  }
  // Exit seam: boss end to main start.
  {
    const CNcTrackSeg* bossEnd = m_boss.GetTail();
    const CNcTrackSeg* mainStart = m_main.GetHead();
    double ax, ay, bx, by;
    bossEnd->GetEndPoint(ax, ay);
    mainStart->GetStartPoint(bx, by);
    const CNcTrackLineSeg cut = SeamLine((ax + bx) / 2, (ay + by) / 2, mainStart->m_doStartTanX - bossEnd->m_doEndTanX,
                                         mainStart->m_doStartTanY - bossEnd->m_doEndTanY, bossEnd->m_doEndTanX,
                                         bossEnd->m_doEndTanY);
    CNcTrackSeg* last = m_bossOnce.GetTail();
    const int k = cut.IntersectWith(*last, x, y);
    if (k > 0) {
      double ex, ey;
      last->GetEndPoint(ex, ey);
      const int pick = k == 2 && Dist(x[1], y[1], ex, ey) < Dist(x[0], y[0], ex, ey) ? 1 : 0;
      last->SetEndPoint(x[pick], y[pick]);
      last->CheckCollapsed();
    }
  }
  return 1;
}

int CNcPassTrackBuilder::AddOverCut() {
  const double L = m_doOverCut;
  if (L < kMinOverCut || L > kMaxOverCut || m_nEffectiveLastPass < 0) return 0;
  if ((m_nEffectiveLastPass + 1) % 2 != 0) return 0;
  for (int i = 0; i <= m_nEffectiveLastPass; ++i) {
    if (m_bossPass[i].IsEmpty()) continue;
    // The last L of the main pass, walked backwards; the copies go in front of the boss pass.
    double rest = L;
    for (POSITION pos = m_mainPass[i].GetTailPosition(); pos && rest > kOverCutRest;) {
      const CNcTrackSeg* seg = m_mainPass[i].GetPrev(pos);
      CNcTrackSeg* copy = seg->Clone();
      const double len = copy->GetLength();
      if (len > rest) {
        copy->TrimStart(len - rest);
        copy->UpdateTangents();
      }
      rest -= len;
      if (copy->CheckCollapsed()) {
        delete copy;
        continue;
      }
      m_bossPass[i].AddHead(copy);
    }
  }
  return 1;
}

int CNcPassTrackBuilder::ClearCorners() {
  const int c = m_nClearSide == 1 ? -1 : m_nClearSide == 2 ? 1 : 0;
  if (c == 0) return 1;
  const double A = m_settings.m_doPassJoinAngle;
  const double h = m_settings.m_doPassJoinLength;
  const bool bisector = m_settings.m_nPassJoinMode != 0;
  const bool offset = SideSign() != 0;
  for (int i = 0; i <= m_nEffectiveLastPass; ++i) {
    CNcTrackSegList& list = m_mainPass[i];
    const double d = offset ? m_param[i].m_doOffset : 0.0;
    const double depth = i == 0 ? h : h / 2.0;
    POSITION prevPos = list.GetHeadPosition();
    if (prevPos == nullptr) continue;
    POSITION nextPos = prevPos;
    list.GetNext(nextPos);
    while (nextPos != nullptr) {
      const CNcTrackSeg* prev = list.GetAt(prevPos);
      const CNcTrackSeg* next = list.GetAt(nextPos);
      const POSITION thisNext = nextPos;
      prevPos = nextPos;
      list.GetNext(nextPos);
      double ex = prev->m_doEndTanX, ey = prev->m_doEndTanY;
      const double el = std::hypot(ex, ey);
      double nx = next->m_doStartTanX, ny = next->m_doStartTanY;
      const double nl = std::hypot(nx, ny);
      if (el <= 0.0 || nl <= 0.0) continue;
      ex /= el;
      ey /= el;
      nx /= nl;
      ny /= nl;
      const double vx = -ex, vy = -ey;
      const double cross = ny * vx - nx * vy;
      if (std::fabs(cross) < kParallel) continue;
      const double k = cross > 0 ? c : -c;
      double bx = k * (vx + nx), by = k * (vy + ny);
      const double bl = std::hypot(bx, by);
      if (bl <= 0.0) continue;
      bx /= bl;
      by /= bl;
      const double alpha = std::acos(std::fmax(-1.0, std::fmin(1.0, vx * bx + vy * by)));
      if (alpha < kAcGePi - A / 2.0) continue;
      double Vx, Vy;
      if (bisector) {
        double s = d / std::sin(alpha) + depth;
        if (s < kMinExcursion) s = kMinExcursion;
        Vx = s * bx;
        Vy = s * by;
      } else {
        Vx = h * ex;
        Vy = h * ey;
      }
      double sx, sy;
      next->GetStartPoint(sx, sy);
      list.InsertBefore(thisNext, new CNcTrackLineSeg(sx, sy, sx + Vx, sy + Vy));
      list.InsertBefore(thisNext, new CNcTrackLineSeg(sx + Vx, sy + Vy, sx, sy));
    }
  }
  return 1;
}

int CNcPassTrackBuilder::AppendListToTrack(CNcTrack* track, const CNcTrackSegList& list, bool forward) {
  if (list.IsEmpty()) return 0;
  double x, y, bulge;
  if (forward) {
    list.GetHead()->GetStartPoint(x, y);
    track->AddVertex(track->GetVertexCount(), x, y, 0.0);
    for (POSITION pos = list.GetHeadPosition(); pos;) {
      if (!list.GetNext(pos)->GetForwardVertex(x, y, bulge)) continue;
      track->SetBulge(track->GetVertexCount() - 1, bulge);
      track->AddVertex(track->GetVertexCount(), x, y, 0.0);
    }
  } else {
    list.GetTail()->GetEndPoint(x, y);
    track->AddVertex(track->GetVertexCount(), x, y, 0.0);
    for (POSITION pos = list.GetTailPosition(); pos;) {
      if (!list.GetPrev(pos)->GetBackwardVertex(x, y, bulge)) continue;
      track->SetBulge(track->GetVertexCount() - 1, bulge);
      track->AddVertex(track->GetVertexCount(), x, y, 0.0);
    }
  }
  return 1;
}

CNcTrack* CNcPassTrackBuilder::NewTrack(int pass, const CString& label) {
  auto* t = new CNcTrack;
  std::memcpy(t->m_param.Bytes(), m_settings.m_GY_oTrackParam[pass].Bytes(), sizeof(CTrackParam));
  NcSetPassLabel(t->m_param, label);
  t->m_param.m_byPauseAtEnd = 0;
  return t;
}

void CNcPassTrackBuilder::AddTrackToPath(CNcTrack* track) {
  if (m_pPath != nullptr)
    m_pPath->AddTrack(track);
  else
    delete track;
}

void CNcPassTrackBuilder::AddPassLead(CNcTrack* track, double px, double py, const CNcTrackSegList& next, bool forward,
                                      const std::vector<passclear::Piece>& chain, double d, double own) {
  track->AddVertex(track->GetVertexCount(), px, py, 0.0);
  if (chain.empty() || next.IsEmpty()) return;
  // The line the pass starts with; of a pass closing on itself that starts with an arc, the line
  // it ends with, coming into the same point.
  const CNcTrackSeg* first = forward ? next.GetHead() : next.GetTail();
  bool atHead = forward;
  if (first->m_nKind == kNcSegArc) {
    double hx, hy, tx, ty;
    next.GetHead()->GetStartPoint(hx, hy);
    next.GetTail()->GetEndPoint(tx, ty);
    first = forward ? next.GetTail() : next.GetHead();
    atHead = !forward;
    if (first->m_nKind == kNcSegArc || next.GetCount() < 2 || Dist(hx, hy, tx, ty) > kSeamMet) return;
  }
  double sx, sy, bx, by;
  if (atHead) {
    first->GetStartPoint(sx, sy);
    first->GetEndPoint(bx, by);
  } else {
    first->GetEndPoint(sx, sy);
    first->GetStartPoint(bx, by);
  }
  // Whether the line from (ax, ay) to (x, y) keeps the offset o from every piece of the chain.
  const auto keeps = [&](double ax, double ay, double x, double y, double o) {
    const passclear::Piece way = passclear::Piece::Line(ax, ay, x, y);
    double gx, gy;
    for (const passclear::Piece& piece : chain)
      if (passclear::Gap(way, piece, gx, gy) < o - kLeadClear) return false;
    return true;
  };
  if (keeps(px, py, sx, sy, d)) return;
  // Else to the foot of the perpendicular on the line the pass starts with (on it, or on its run
  // back beyond the start), when the way there keeps the wire offset and the way on along the
  // line to the start keeps the pass's own; the pass then starts from there.
  const double lx = bx - sx, ly = by - sy, len2 = lx * lx + ly * ly;
  if (!(len2 > 0)) return;
  const double t = std::fmin(1.0, ((px - sx) * lx + (py - sy) * ly) / len2);
  const double qx = sx + t * lx, qy = sy + t * ly;
  if (Dist(qx, qy, sx, sy) > kSeamMet && keeps(px, py, qx, qy, d) && keeps(qx, qy, sx, sy, own)) {
    track->AddVertex(track->GetVertexCount(), qx, qy, 0.0);
    return;
  }
  // Else round the vertex of the chain the straight lead comes nearest (as the chain's end both
  // passes were cut back about, the next pass starting on the circle about it): along the tangent
  // from here to the circle about it through the pass's start, to where that meets the tangent at
  // the start, the pass then starting from there.
  double vx, vy;
  if (LeadRoundVertex(chain, px, py, sx, sy, vx, vy) && keeps(px, py, vx, vy, d) && keeps(vx, vy, sx, sy, own))
    track->AddVertex(track->GetVertexCount(), vx, vy, 0.0);
}

int CNcPassTrackBuilder::WriteTracks() {
  if (m_pPath == nullptr) return 1;
  const int n = m_nEffectiveLastPass;
  const CNcLangStrings& texts = *g_pNcLangStrings;
  CAcGePoint2d P = m_pPath->m_ptStart;
  const CAcGePoint2d X = m_pPath->m_ptEnd;
  CNcTrack* last = nullptr;
  auto lead = [&](CNcTrack* t) { t->AddVertex(t->GetVertexCount(), P.x, P.y, 0.0); };
  auto finish = [&](CNcTrack* t) {
    t->GetLastPoint(P);
    AddTrackToPath(t);
    last = t;
  };
  const double wire = n >= 0 ? std::fabs(m_param[n].m_doOffset) : 0;
  if (m_nWorkKind == 0) {
    // An open chain's passes are led from one to the next keeping the wire offset from the chain.
    std::vector<passclear::Piece> chain;
    if (!m_bClosed && SideSign() != 0 && m_boss.IsEmpty() && n >= 0) AppendContourPieces(chain);
    bool forward = true;
    for (int i = 0; i <= n; ++i) {
      CNcTrack* t = NewTrack(i, texts.m_strPassName[i]);
      t->m_param.m_byPauseAtEnd = (i == n && m_bPauseBeforeBoss && !m_mainPass[i].IsEmpty()) ? 1 : 0;
      AddPassLead(t, P.x, P.y, m_mainPass[i], forward, i > 0 ? chain : std::vector<passclear::Piece>{}, wire,
                  std::fabs(m_param[i].m_doOffset));
      AppendListToTrack(t, m_mainPass[i], forward);
      finish(t);
      if (i < n) forward = !forward;
    }
    if (n >= 0 && !m_bossPass[0].IsEmpty()) {
      // The boss runs on in the direction of the last main pass, from where it ended.
      bool bossForward = forward;
      const CNcTrackSegList& firstBoss = m_bBossOnce && n > 0 ? m_bossOnce : m_bossPass[0];
      if (!firstBoss.IsEmpty() && last != nullptr) {
        double bx, by;
        if (bossForward)
          firstBoss.GetHead()->GetStartPoint(bx, by);
        else
          firstBoss.GetTail()->GetEndPoint(bx, by);
        last->AddVertex(last->GetVertexCount(), bx, by, 0.0);
        last->GetLastPoint(P);
      }
      if (m_bBossOnce && n > 0) {
        CNcTrack* t = NewTrack(0, texts.m_strStepPassName[n + 1 < kNcPassNameCount ? n + 1 : kNcPassNameCount - 1]);
        t->m_param.m_byPauseAtEnd = m_bPauseAfterBoss ? 1 : 0;
        AppendListToTrack(t, m_bossOnce, bossForward);
        finish(t);
      } else {
        for (int i = 0; i <= n; ++i) {
          CNcTrack* t = NewTrack(i, texts.m_strStepPassName[i]);
          t->m_param.m_byPauseAtEnd = (i == 0 && m_bPauseAfterBoss && !m_bossPass[i].IsEmpty()) ? 1 : 0;
          if (i > 0) lead(t);
          AppendListToTrack(t, m_bossPass[i], bossForward);
          finish(t);
          bossForward = !bossForward;
        }
        double sx, sy, ex, ey;
        m_bossPass[0].GetHead()->GetStartPoint(sx, sy);
        m_bossPass[0].GetTail()->GetEndPoint(ex, ey);
        if (Dist(ex, ey, P.x, P.y) > Dist(sx, sy, P.x, P.y))
          last->AddVertex(last->GetVertexCount(), sx, sy, 0.0);
        else
          last->AddVertex(last->GetVertexCount(), ex, ey, 0.0);
      }
    }
    if (last != nullptr) {
      // An empty last track (a single boss pass without geometry) leaves the running point.
      CAcGePoint2d E = P;
      last->GetLastPoint(E);
      const double dist = E.DistanceTo(X);
      if (n > 0 && dist >= kRetractMin) {
        const CAcGePoint2d M(E.x + kRetractStep * (X.x - E.x) / dist, E.y + kRetractStep * (X.y - E.y) / dist);
        last->AddVertex(last->GetVertexCount(), M.x, M.y, 0.0);
        CNcTrack* back = NewTrack(0, texts.Text(NcText::PassBack));
        back->AddVertex(0, M.x, M.y, 0.0);
        back->AddVertex(1, X.x, X.y, 0.0);
        AddTrackToPath(back);
      } else {
        last->AddVertex(last->GetVertexCount(), X.x, X.y, 0.0);
      }
    }
    return 1;
  }
  // Inner hole: every pass forwards, its boss pass right after it. A pass after the first is led
  // to from where the one before ended keeping the wire offset from the contour, as an open
  // chain's are (the rough pass ending on the circle about a corner beside a dip the finishing
  // pass reaches into, the straight way to the dip cuts the corner).
  std::vector<passclear::Piece> contour;
  if (SideSign() != 0 && m_boss.IsEmpty() && n > 0) AppendContourPieces(contour);
  for (int i = 0; i <= n; ++i) {
    CNcTrack* t = NewTrack(i, texts.m_strPassName[i]);
    t->m_param.m_byPauseAtEnd = (i == 0 && m_bPauseBeforeBoss && !m_bossPass[i].IsEmpty()) ? 1 : 0;
    if (i == 0) lead(t);
    else AddPassLead(t, P.x, P.y, m_mainPass[i], true, contour, wire, std::fabs(m_param[i].m_doOffset));
    AppendListToTrack(t, m_mainPass[i], true);
    finish(t);
    if (m_bossPass[i].IsEmpty()) continue;
    CNcTrack* b = NewTrack(i, texts.m_strStepPassName[i]);
    b->m_param.m_byPauseAtEnd = (i == 0 && m_bPauseAfterBoss) ? 1 : 0;
    lead(b);
    AppendListToTrack(b, m_bossPass[i], true);
    finish(b);
  }
  if (last != nullptr) {
    if (n > 0) {
      CNcTrack* back = NewTrack(0, texts.Text(NcText::PassBack));
      back->AddVertex(0, P.x, P.y, 0.0);
      back->AddVertex(1, X.x, X.y, 0.0);
      AddTrackToPath(back);
    } else {
      last->AddVertex(last->GetVertexCount(), X.x, X.y, 0.0);
    }
  }
  return 1;
}
