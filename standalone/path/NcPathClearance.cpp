#include "standalone/path/NcPathClearance.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/mfc/ui/ui.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/AcGePath2d.h"
#include "standalone/model/AcGeSegmentIterator.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcSettings.h"
#include "standalone/path/AcDbPath.h"
#include "standalone/path/NcNcWriter.h"
#include "standalone/path/NcPassTrackBuilder.h"

namespace {

// Program words are whole micrometres: a wire within a micrometre of its distance keeps it.
constexpr double kClearanceTol = 0.001;
// Arcs wider than this go to the builder in three parts, as its own contours do.
constexpr double kSplitSweep = 0.9 * kAcGePi;

// The elementary segments of the path after its start record and lead-in, in millimetres, as
// pieces in the direction of travel.
std::vector<passclear::Piece> DrawnPieces(CAcGePath2d& curve) {
  std::vector<passclear::Piece> out;
  std::unique_ptr<CAcGeSegmentIterator> it(curve.NewSegmentIterator());
  it->First();
  int index = 0;
  double x = 0, y = 0;
  for (; !it->IsDone(); it->Next(), ++index) {
    CAcGeSegment2d seg = it->Current();
    seg.ScaleUnits(1.0);
    // Record 0 is the threading point, record 1 the lead-in to the entry.
    if (index >= 2) {
      if (seg.m_bIsArc) {
        const double a0 = std::atan2(y - seg.m_doCenterY, x - seg.m_doCenterX);
        const double sweep = seg.m_nDirection == 1 ? -seg.m_doSweep : seg.m_doSweep;
        passclear::Piece arc = passclear::Piece::Arc(seg.m_doCenterX, seg.m_doCenterY, seg.m_doRadius, a0, sweep);
        // The ends as written, not as the circle puts them.
        arc.ax = x, arc.ay = y, arc.bx = seg.m_doEndX, arc.by = seg.m_doEndY;
        out.push_back(arc);
      } else if (std::hypot(seg.m_doEndX - x, seg.m_doEndY - y) > 1e-6) {
        out.push_back(passclear::Piece::Line(x, y, seg.m_doEndX, seg.m_doEndY));
      }
    }
    x = seg.m_doEndX;
    y = seg.m_doEndY;
  }
  return out;
}

// The pieces into the builder's contour: lines by direction and length, arcs by their angles
// (from the lower to the higher), the wide ones in three parts.
void FeedBuilder(CNcPassTrackBuilder& b, const std::vector<passclear::Piece>& pieces) {
  for (const passclear::Piece& p : pieces) {
    if (!p.arc) {
      const double len = std::hypot(p.bx - p.ax, p.by - p.ay);
      if (len > 0) b.AddLine(p.ax, p.ay, (p.bx - p.ax) / len, (p.by - p.ay) / len, len);
      continue;
    }
    const INT ccw = p.sweep > 0 ? 1 : 0;
    const double a0 = ccw ? p.a0 : p.a0 + p.sweep, a1 = a0 + std::fabs(p.sweep);
    const int parts = std::fabs(p.sweep) > kSplitSweep ? 3 : 1;
    const double step = (a1 - a0) / parts;
    for (int k = 0; k < parts; ++k) {
      const double from = ccw ? a0 + k * step : a1 - (k + 1) * step;
      b.AddArc(p.cx, p.cy, p.r, from, from + step, ccw);
    }
  }
}

void AppendWire(const CNcTrackSegList& list, std::vector<passclear::Piece>& out) {
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    const CNcTrackSeg* seg = list.GetNext(pos);
    if (seg->m_nKind == kNcSegArc) {
      const auto* a = static_cast<const CNcTrackArcSeg*>(seg);
      const double sweep = a->m_doA1 - a->m_doA0;
      out.push_back(a->m_bCCW ? passclear::Piece::Arc(a->m_doCX, a->m_doCY, a->m_doRadius, a->m_doA0, sweep)
                              : passclear::Piece::Arc(a->m_doCX, a->m_doCY, a->m_doRadius, a->m_doA1, -sweep));
      continue;
    }
    double sx, sy, ex, ey;
    seg->GetStartPoint(sx, sy);
    seg->GetEndPoint(ex, ey);
    out.push_back(passclear::Piece::Line(sx, sy, ex, ey));
  }
}

// Where the wire stands at the entry: the entry moved by d to the side of the first piece.
void EntryOffsetPoint(const passclear::Piece& first, int sideSign, double d, double& x, double& y) {
  double tx, ty;
  if (first.arc) {
    const double s = first.sweep > 0 ? 1.0 : -1.0;
    tx = -s * std::sin(first.a0);
    ty = s * std::cos(first.a0);
  } else {
    const double len = std::hypot(first.bx - first.ax, first.by - first.ay);
    tx = (first.bx - first.ax) / len;
    ty = (first.by - first.ay) / len;
  }
  x = first.ax + sideSign * d * ty;
  y = first.ay - sideSign * d * tx;
}

double Orient(double ax, double ay, double bx, double by, double cx, double cy) {
  return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

// Where two pieces that do not follow each other meet or touch: lines exactly, arcs by points
// along them.
bool PiecesTouch(const passclear::Piece& p, const passclear::Piece& q, double& x, double& y) {
  constexpr double kTouch = 1e-6;
  if (!p.arc && !q.arc) {
    const double o1 = Orient(p.ax, p.ay, p.bx, p.by, q.ax, q.ay), o2 = Orient(p.ax, p.ay, p.bx, p.by, q.bx, q.by);
    const double o3 = Orient(q.ax, q.ay, q.bx, q.by, p.ax, p.ay), o4 = Orient(q.ax, q.ay, q.bx, q.by, p.bx, p.by);
    if (((o1 < 0 && o2 > 0) || (o1 > 0 && o2 < 0)) && ((o3 < 0 && o4 > 0) || (o3 > 0 && o4 < 0))) {
      const double t = o3 / (o3 - o4);
      x = p.ax + t * (p.bx - p.ax), y = p.ay + t * (p.by - p.ay);
      return true;
    }
  }
  const int n = (p.arc || q.arc) ? 64 : 1;
  for (int pass = 0; pass < 2; ++pass) {
    const passclear::Piece& a = pass ? q : p;
    const passclear::Piece& b = pass ? p : q;
    for (int k = 0; k <= n; ++k) {
      a.PointAt(static_cast<double>(k) / n, x, y);
      if (b.DistanceTo(x, y) < kTouch) return true;
    }
  }
  return false;
}

// Where the drawn contour touches itself (a slit of no width, a loop meeting its own side).
bool ContourTouchesItself(const std::vector<passclear::Piece>& c, double& x, double& y) {
  const size_t n = c.size();
  if (n < 3) return false;
  struct Box {
    double x0, y0, x1, y1;
  };
  std::vector<Box> boxes;
  for (const passclear::Piece& p : c) {
    if (p.arc) boxes.push_back({p.cx - p.r, p.cy - p.r, p.cx + p.r, p.cy + p.r});
    else boxes.push_back({std::fmin(p.ax, p.bx), std::fmin(p.ay, p.by), std::fmax(p.ax, p.bx), std::fmax(p.ay, p.by)});
  }
  constexpr double kGrow = 1e-6;
  // A sweep along x over the boxes sorted by their left sides: only boxes that overlap in x meet.
  std::vector<size_t> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return boxes[a].x0 < boxes[b].x0; });
  for (size_t k = 0; k < n; ++k) {
    const size_t i = order[k];
    const Box& a = boxes[i];
    for (size_t m = k + 1; m < n && boxes[order[m]].x0 <= a.x1 + kGrow; ++m) {
      const size_t j = order[m];
      // Neighbours along the contour share their end.
      const size_t lo = std::min(i, j), hi = std::max(i, j);
      if (hi == lo + 1 || (lo == 0 && hi == n - 1)) continue;
      const Box& b = boxes[j];
      if (a.y1 + kGrow < b.y0 || b.y1 + kGrow < a.y0) continue;
      if (PiecesTouch(c[i], c[j], x, y)) return true;
    }
  }
  return false;
}

}  // namespace

bool NcCompensatedContour(CAcDbPath& path, std::vector<passclear::Piece>& contour, std::vector<passclear::Piece>& wire,
                          double& d) {
  CAcGePath2d& curve = *path.GetGePath();
  const int side = curve.GetSide();
  // What the program writes no compensation word for is cut on the drawn contour.
  if ((side != 1 && side != 2) || !(curve.GetOffset() >= kNcMinCompensation) || !curve.IsClosed()) return false;
  d = curve.GetOffset() / 1000.0;
  contour = DrawnPieces(curve);
  wire.clear();
  if (contour.empty()) return false;
  // The builder's offset of one pass at d, on settings of its own (no radius correction).
  CNcSettings settings;
  CNcPassTrackBuilder b(settings);
  b.m_nOffsetSide = side;
  b.m_doWireOffset = d;
  b.m_nLastPass = 0;
  b.m_nEffectiveLastPass = 0;
  b.m_param[0].m_doOffset = d;
  FeedBuilder(b, contour);
  b.m_bClosed = b.IsContourClosed() ? 1 : 0;
  b.m_main.AddClones(b.m_contour);
  const int s = b.SideSign();
  b.OffsetCopy(d, s, b.m_main, b.m_mainPass[0]);
  b.JoinCorners(d, s, b.m_mainPass[0]);
  b.InsertBridges(b.m_mainPass[0]);
  b.RemoveCollapsed(b.m_mainPass[0]);
  if (b.m_bClosed) b.JoinClosure();
  AppendWire(b.m_mainPass[0], wire);
  return true;
}

passclear::Finding NcCheckPathClearance(CAcDbPath& path, double& d) {
  std::vector<passclear::Piece> contour, wire;
  if (!NcCompensatedContour(path, contour, wire, d)) return {};
  passclear::ContourClearance clearance(contour, d);
  // The controller puts the wire beside the entry first: that point keeps the compensation too.
  const int sideSign = path.GetGePath()->GetSide() == 2 ? 1 : -1;
  double ex, ey;
  EntryOffsetPoint(contour.front(), sideSign, d, ex, ey);
  passclear::Finding f = clearance.Check({passclear::Piece::Line(ex, ey, ex, ey)}, false, d, kClearanceTol, false);
  if (f.fault != passclear::Fault::None) return f;
  // A contour that touches itself has the wire on both of its sides there.
  double tx, ty;
  if (ContourTouchesItself(contour, tx, ty)) {
    f.fault = passclear::Fault::Crossing;
    f.x = tx, f.y = ty, f.distance = 0;
    return f;
  }
  if (wire.empty()) {
    // Nothing of the contour is left at the compensation.
    f.fault = passclear::Fault::TooNear;
    f.x = ex, f.y = ey, f.distance = 0;
    return f;
  }
  // The wire's path along the whole contour: a slot or neck narrower than the wire's path.
  return clearance.Check(wire, true, d, kClearanceTol, true);
}

BOOL NcCheckListedClearance(const CNcTaskList& list) {
  for (POSITION pos = list.m_listPaths.GetHeadPosition(); pos;) {
    CAcDbPath* path = list.m_listPaths.GetNext(pos);
    double d = 0;
    const passclear::Finding f = NcCheckPathClearance(*path, d);
    if (f.fault == passclear::Fault::None) continue;
    CString text;
    if (f.fault == passclear::Fault::Crossing)
      text.Format(g_pNcLangStrings->Text(NcText::PathTouchesItself), f.x, f.y, d);
    else
      text.Format(g_pNcLangStrings->Text(NcText::PathNarrowerThanWire), f.x, f.y, d + f.distance, d);
    AfxMessageBox(text, MB_OK | MB_ICONSTOP);
    return FALSE;
  }
  return TRUE;
}
