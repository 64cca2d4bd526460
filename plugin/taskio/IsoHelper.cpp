/*
 * Turns the segments of a pass into numbered G-code lines. WriteIso walks the polyline's vertices,
 * chooses a straight or an arc line for each segment and lets CIsoHelper format it. Coordinates
 * stay in millimetres until the formatters scale them, so callers must not scale them beforehand.
 */
#include "plugin/taskio/IsoHelper.h"

#include "plugin/geometry/PlineSeen.h"
#include "plugin/taskio/TrackArc.h"

double g_doIsoScale = 1.0;

namespace {
// With the factor at 1.0, 12.5 mm is printed as 12500.00.
double Iso(double mm) { return mm * 1000.0 * g_doIsoScale; }

// The line number is padded with zeros to six digits: 7 gives N000007.
CString Line(const char* format, int n) {
  CString s;
  s.Format(format, n);
  return s;
}
}  // namespace

CString CIsoHelper::M00(int n) { return Line("N%06d M00;\n", n); }
CString CIsoHelper::M02(int n) { return Line("N%06d M02;\n", n); }
CString CIsoHelper::M84(int n) { return Line("N%06d M84;\n", n); }
CString CIsoHelper::M85(int n) { return Line("N%06d M85;\n", n); }
CString CIsoHelper::G40(int n) { return Line("N%06d G40;\n", n); }

CString CIsoHelper::G01(int n, double x, double y) {
  CString s;
  s.Format("N%06d G01 X%.2f Y%.2f;\n", n, Iso(x), Iso(y));
  return s;
}

CString CIsoHelper::G02(int n, double x, double y, double i, double j) {
  CString s;
  s.Format("N%06d G02 X%.2f Y%.2f I%.2f J%.2f;\n", n, Iso(x), Iso(y), Iso(i), Iso(j));
  return s;
}

CString CIsoHelper::G03(int n, double x, double y, double i, double j) {
  CString s;
  s.Format("N%06d G03 X%.2f Y%.2f I%.2f J%.2f;\n", n, Iso(x), Iso(y), Iso(i), Iso(j));
  return s;
}

CString CIsoHelper::G41(int n, int d) {
  CString s;
  s.Format("N%06d G41 D%d;\n", n, d);
  return s;
}

CString CIsoHelper::G42(int n, int d) {
  CString s;
  s.Format("N%06d G42 D%d;\n", n, d);
  return s;
}

void WriteIso(CAcDbTrack& track, CStdioFile& file, int& number, double originX, double originY) {
  CIsoHelper iso;
  const AcDbPolyline& pl = track.m_oPolyline;
  const unsigned n = pl.numVerts();
  // The first vertex produces no line of its own, so a polyline of one vertex writes nothing
  // either.
  if (n == 0) return;
  AcGePoint2d p = kesgeo::PlineVertex(pl, 0);
  for (unsigned i = 1; i < n; ++i) {
    AcGePoint2d q = kesgeo::PlineVertex(pl, i);
    // A short segment is skipped and the next line starts from the last written point.
    if (p.distanceTo(q) < 0.001) continue;
    p = q;
    AcGePoint2d s = kesgeo::PlineVertex(pl, i - 1);
    double bulge = kesgeo::PlineBulge(pl, i - 1);
    TrackArc arc;
    const double x = q.x - originX, y = q.y - originY;
    if (TrackArcOf(s, q, bulge, arc)) {
      // The centre is given relative to the segment's start, so the origin is not subtracted here.
      const double ci = arc.center.x - s.x, cj = arc.center.y - s.y;
      // A positive bulge is a counterclockwise arc, which is G03; a negative one is G02.
      file.WriteString(bulge > 0.0 ? iso.G03(number, x, y, ci, cj) : iso.G02(number, x, y, ci, cj));
    } else {
      file.WriteString(iso.G01(number, x, y));
    }
    // Skipped segments use up no number.
    ++number;
  }
}

void WriteIsoHead(CAcDbTrack&, CStdioFile&, int&, double, double) {}

void WriteIsoTail(CAcDbTrack&, CStdioFile&, int&, double, double) {}
