#include "standalone/path/NcDxfImporter.h"

#include <dxflib/dl_dxf.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>

#include "platform/mfc/ui/ui.h"
#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcDbPoint.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/NcLangStrings.h"
#include "platform/win/file_failures.h"
#include "standalone/path/NcDxfGuard.h"

namespace {
constexpr double kMinBulge = 0.00001;

bool Finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// Runs the library's reader on a stream. The library is outside code: whatever it throws on
// damaged input stays here, and what it reported before is kept.
void LibraryRead(std::istream& stream, CNcDxfImporter& importer) {
  auto reader = std::make_unique<DL_Dxf>();  // over a megabyte: not on the stack
  try {
    reader->in(stream, &importer);
  } catch (...) {
  }
}

}  // namespace

CNcDxfImporter::CNcDxfImporter(CNcDoc* pDocument, CNcCommandView* pView)
    : scale(1.0), announcedCount(0), closed(0), vertexCount(0), prevX(0), prevY(0), firstX(0), firstY(0),
      prevBulge(0), m_undo(pDocument, pView) {}

CNcDxfImporter::~CNcDxfImporter() = default;  // the undo scope commits

void CNcDxfImporter::AddEntity(CAcDbEntity* pEntity) { m_undo.AddCreated(pEntity); }

void CNcDxfImporter::addPoint(const DL_PointData& d) {
  if (!Finite({d.x * scale, d.y * scale})) return;
  AddEntity(new CAcDbPoint(CAcGePoint2d(d.x * scale, d.y * scale)));
}

void CNcDxfImporter::addLine(const DL_LineData& d) {
  if (!Finite({d.x1 * scale, d.y1 * scale, d.x2 * scale, d.y2 * scale})) return;
  AddEntity(new CAcDbLine(CAcGePoint2d(d.x1 * scale, d.y1 * scale), CAcGePoint2d(d.x2 * scale, d.y2 * scale)));
}

void CNcDxfImporter::addArc(const DL_ArcData& d) {
  const double a1 = d.angle1 * kAcGePi / 180.0, a2 = d.angle2 * kAcGePi / 180.0;
  if (!Finite({d.cx * scale, d.cy * scale, d.radius * scale, a1, a2})) return;
  AddEntity(new CAcDbArc(CAcGePoint2d(d.cx * scale, d.cy * scale), d.radius * scale, a1, a2, 0));
}

void CNcDxfImporter::addCircle(const DL_CircleData& d) {
  if (!Finite({d.cx * scale, d.cy * scale, d.radius * scale})) return;
  AddEntity(new CAcDbCircle(CAcGePoint2d(d.cx * scale, d.cy * scale), d.radius * scale));
}

void CNcDxfImporter::addPolyline(const DL_PolylineData& d) {
  announcedCount = static_cast<INT>(d.number);
  // The library announces no count for a classic polyline: the count of its vertices in the file.
  if (!m_polylineCounts.empty()) {
    if (m_polylineCounts.front() >= 0) announcedCount = m_polylineCounts.front();
    m_polylineCounts.pop_front();
  }
  closed = (d.flags & 1) ? 1 : 0;
  vertexCount = 0;
  prevX = prevY = 0.0;
}

void CNcDxfImporter::addVertex(const DL_VertexData& d) {
  if (vertexCount >= announcedCount) {
    vertexCount = 0;
    announcedCount = 0;
    return;
  }
  ++vertexCount;
  if (vertexCount == 1) {
    prevX = firstX = d.x;
    prevY = firstY = d.y;
    prevBulge = d.bulge;
    return;
  }
  AddSegment(prevX, prevY, d.x, d.y, prevBulge);
  prevX = d.x;
  prevY = d.y;
  prevBulge = d.bulge;
  if (vertexCount == announcedCount && closed) AddSegment(d.x, d.y, firstX, firstY, d.bulge);
}

void CNcDxfImporter::AddSegment(double x1, double y1, double x2, double y2, double bulge) {
  const CAcGePoint2d start(x1 * scale, y1 * scale), end(x2 * scale, y2 * scale);
  if (!Finite({start.x, start.y, end.x, end.y, bulge})) return;
  if (std::fabs(bulge) < kMinBulge) AddEntity(new CAcDbLine(start, end));
  else AddEntity(new CAcDbArc(start, end, bulge));
}

void CNcDxfImporter::setVariableDouble(const std::string& key, double value, int code) {
  if (key == "$DIMLFAC" && code == 40) scale = value;
}

BOOL CNcDxfImporter::ReadText(const std::string& text) {
  NcDxfScan scan;
  std::string guarded = NcDxfGuardText(text, scan);
  // A line the library cannot read would hold it for ever, and a text without a section is no
  // drawing: neither reaches the library.
  if (scan.lineTooLong || !scan.hasSection) return FALSE;
  m_polylineCounts = std::move(scan.polylineCounts);
  // The library reports an entity when the next one begins: a file cut short gets the end marker,
  // so that its last whole entity is imported too.
  if (!scan.ended) guarded += "\n0\nEOF\n";
  std::istringstream stream(guarded);
  LibraryRead(stream, *this);
  return TRUE;
}

BOOL CNcDxfImporter::ReadFile(const char* path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return FALSE;
  const std::streamoff size = file.tellg();
  if (size < 0 || size > kNcDxfMaxFileBytes) return FALSE;
  file.seekg(0);
  std::string text;
  try {
    text.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  if (!file.read(text.data(), size)) return FALSE;
  return ReadText(text);
}

void CNcDxfImporter::Run(CNcDoc* pDocument, CNcCommandView* pView) {
  CFileDialog dlg(TRUE, "Dxf", nullptr, OFN_HIDEREADONLY, "AutoCAD Dxf Files (*.Dxf)|*.Dxf|All Files (*.*)|*.*||");
  if (dlg.DoModal() != IDOK) return;
  CNcDxfImporter importer(pDocument, pView);
  if (!importer.ReadFile(dlg.GetPathName())) {
    AfxMessageBox(g_pNcLangStrings->Text(NcText::DxfReadError), MB_ICONINFORMATION);
    // Nothing was imported: a command-line run ends with a failure status.
    kes::CountFileFailure();
  }
}
