#include "plugin/taskio/Track3B.h"

#include <cstdlib>

#include "common/taskio/MicroMeter.h"
#include "plugin/geometry/PlineSeen.h"
#include "plugin/taskio/TrackArc.h"

namespace {

INT Abs(INT v) { return v < 0 ? -v : v; }

// Where a point leaves its quadrant in the direction of travel, with the part of the arc up to
// there projected on the counting axis.
struct QuadrantExit {
  INT x, y;
};
QuadrantExit ExitOfQuadrant(bool ccw, int quadrant, INT r) {
  if (ccw) {
    switch (quadrant) {
      case 1: return {0, r};
      case 2: return {-r, 0};
      case 3: return {0, -r};
      default: return {r, 0};
    }
  }
  switch (quadrant) {
    case 1: return {r, 0};
    case 2: return {0, r};
    case 3: return {-r, 0};
    default: return {0, -r};
  }
}

// Projection on the counting axis of the arc part from p to the end of its quadrant.
INT PartToQuadrantEnd(bool ccw, int quadrant, INT r, INT px, INT py, bool gx) {
  // Parts that run towards the Y axis cover |x| along X and r - |y| along Y; parts that run
  // towards the X axis the other way round.
  const bool towardsYAxis = ccw ? (quadrant == 1 || quadrant == 3) : (quadrant == 2 || quadrant == 4);
  if (towardsYAxis) return gx ? Abs(px) : r - Abs(py);
  return gx ? r - Abs(px) : Abs(py);
}

}  // namespace

int Quadrant3B(bool ccw, INT x, INT y) {
  if (x == 0 && y == 0) return 0;
  if (ccw) {
    if (x > 0 && y >= 0) return 1;
    if (x <= 0 && y > 0) return 2;
    if (x < 0 && y <= 0) return 3;
    return 4;
  }
  if (x >= 0 && y > 0) return 1;
  if (x > 0 && y <= 0) return 4;
  if (x <= 0 && y < 0) return 3;
  return 2;
}

INT ArcCountLength3B(bool ccw, INT r, INT sx, INT sy, INT ex, INT ey, bool gx) {
  const int qEnd = Quadrant3B(ccw, ex, ey);
  INT px = sx, py = sy;
  INT count = 0;
  // At most four quadrant ends and the final part: an arc of nearly a whole turn starts and ends
  // in one quadrant with its end behind the start.
  for (int step = 0; step < 5; ++step) {
    const int q = Quadrant3B(ccw, px, py);
    if ((px == ex && py == ey) || q == 0 || qEnd == 0) break;
    if (q == qEnd) {
      // The end lies ahead within this quadrant when the turn from p to it has the arc's sense.
      const int64_t cross = static_cast<int64_t>(px) * ey - static_cast<int64_t>(py) * ex;
      if (ccw ? cross >= 0 : cross <= 0) {
        count += gx ? Abs(px - ex) : Abs(py - ey);
        break;
      }
    }
    count += PartToQuadrantEnd(ccw, q, r, px, py, gx);
    const QuadrantExit e = ExitOfQuadrant(ccw, q, r);
    px = e.x;
    py = e.y;
  }
  return count;
}

CString Format3BSegment(int number, INT dx, INT dy, double endX, double endY) {
  CString s;
  if (dx == 0 && dy == 0) return s;
  const bool gx = Abs(dx) > Abs(dy);
  const INT j = gx ? Abs(dx) : Abs(dy);
  const char* quadrant = "L1";
  if (dx > 0 && dy >= 0)
    quadrant = "L1";
  else if (dy > 0 && dx <= 0)
    quadrant = "L2";
  else if (dx < 0 && dy <= 0)
    quadrant = "L3";
  else
    quadrant = "L4";
  s.Format("N%4d: B%7d B%7d B%7d %s   %s ;%10.3f , %10.3f\n", number, Abs(dx), Abs(dy), j, gx ? "GX" : "GY",
           quadrant, endX, endY);
  return s;
}

CString Format3BArc(int number, bool ccw, INT r, INT sx, INT sy, INT ex, INT ey, double endX, double endY) {
  CString s;
  if (sx == ex && sy == ey) return s;
  const bool gx = !(Abs(ex) > Abs(ey));
  const INT j = ArcCountLength3B(ccw, r, sx, sy, ex, ey, gx);
  CString word;
  word.Format(ccw ? "NR%d" : "SR%d", Quadrant3B(ccw, sx, sy));
  s.Format("N%4d: B%7d B%7d B%7d %s  %s ;%10.3f , %10.3f\n", number, Abs(sx), Abs(sy), j, gx ? "GX" : "GY",
           (LPCTSTR)word, endX, endY);
  return s;
}

void Write3BSegmentLine(CStdioFile& file, int& number, INT dx, INT dy, double endX, double endY) {
  const CString s = Format3BSegment(number, dx, dy, endX, endY);
  if (s.IsEmpty()) return;
  file.WriteString(s);
  ++number;
}

void Write3BArcLine(CStdioFile& file, int& number, bool ccw, INT r, INT sx, INT sy, INT ex, INT ey, double endX,
                    double endY) {
  const CString s = Format3BArc(number, ccw, r, sx, sy, ex, ey, endX, endY);
  if (s.IsEmpty()) return;
  file.WriteString(s);
  ++number;
}

void Write3BPauseLine(CStdioFile& file, int& number) {
  CString s;
  s.Format("N%4d: D\n", number);
  file.WriteString(s);
  ++number;
}

void Write3BEndLine(CStdioFile& file, int& number) {
  CString s;
  s.Format("N%4d: DD\n", number);
  file.WriteString(s);
  ++number;
}

void Write3B(CAcDbTrack& track, CStdioFile& file, int& number, double originX, double originY, INT& runX, INT& runY,
             BOOL) {
  const AcDbPolyline& pl = track.m_oPolyline;
  const unsigned n = pl.numVerts();
  for (unsigned i = 1; i < n; ++i) {
    AcGePoint2d p, q;
    p = kesgeo::PlineVertex(pl, i - 1);
    q = kesgeo::PlineVertex(pl, i);
    if (p.distanceTo(q) < 0.001) continue;
    const double qx = q.x - originX, qy = q.y - originY;
    double bulge = kesgeo::PlineBulge(pl, i - 1);
    TrackArc arc;
    if (TrackArcOf(p, q, bulge, arc)) {
      const INT r = MmToMicron(arc.radius);
      const double cx = arc.center.x - originX, cy = arc.center.y - originY;
      const INT sx = RoundMicron(runX - cx * 1000.0);
      const INT sy = RoundMicron(runY - cy * 1000.0);
      runX = MmToMicron(qx);
      runY = MmToMicron(qy);
      const INT ex = RoundMicron(runX - cx * 1000.0);
      const INT ey = RoundMicron(runY - cy * 1000.0);
      Write3BArcLine(file, number, bulge > 0.0, r, sx, sy, ex, ey, qx, qy);
    } else {
      const INT dx = RoundMicron(qx * 1000.0 - runX);
      const INT dy = RoundMicron(qy * 1000.0 - runY);
      runX += dx;
      runY += dy;
      Write3BSegmentLine(file, number, dx, dy, qx, qy);
    }
  }
}
