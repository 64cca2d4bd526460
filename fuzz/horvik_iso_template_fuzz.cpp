// One ISO template record as settings.ini holds it, taken into a template and used to write the
// three program bodies of a square and an arc path: whatever its texts and words, the writer
// writes or refuses, never crashes.
#include <cstdint>
#include <cstring>

#include "standalone/model/AcGeArc2d.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/path/AcDbPath.h"
#include "standalone/path/NcIsoTemplate.h"
#include "standalone/path/NcNcWriter.h"

namespace {
void AddLine(CAcGePath2d& c, double x0, double y0, double x1, double y1) {
  auto* line = new CAcGeLine2d(CAcGePoint2d(x0, y0), CAcGePoint2d(x1, y1));
  if (c.AddCurve(line) < 0) delete line;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tagNcIsoRecord rec;
  std::memset(&rec, 0, sizeof rec);
  std::memcpy(&rec, data, size < sizeof rec ? size : sizeof rec);
  CNcIsoTemplate iso;
  iso.FromRecord(rec);
  // The words past the record drive the path options.
  const uint8_t flags = size > sizeof rec ? data[sizeof rec] : 0;

  CAcDbPath square, arcPath;
  CAcGePath2d& s = *square.GetGePath();
  AddLine(s, 0, 0, 10, 0);
  AddLine(s, 10, 0, 10, 10);
  AddLine(s, 10, 10, 0, 0);
  s.SetClosed(1);
  s.SetSide(flags & 3);
  s.SetOffset(flags & 4 ? 5.0 : 1.0);
  auto* arc = new CAcGeArc2d;
  arc->SetFromStartCenterEnd(CAcGePoint2d(20, 0), CAcGePoint2d(25, 0), CAcGePoint2d(30, 0), (flags >> 3) & 1);
  if (arcPath.GetGePath()->AddCurve(arc) < 0) delete arc;
  arcPath.m_bRapidLink = (flags >> 4) & 1;

  CNcNcWriter writer;
  writer.SetTemplate(&iso);
  writer.m_bContinuousCut = (flags >> 5) & 1;
  writer.m_listPaths.AddTail(&square);
  writer.m_listPaths.AddTail(&arcPath);
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  writer.WriteProgramStart(ar);
  writer.WriteOriginLines(ar);
  writer.WriteProgram(ar);
  writer.WriteProgramPaused(ar);
  writer.WriteProgramLinked(ar);
  writer.WriteProgramEnd(ar);
  ar.Close();
  writer.m_listPaths.RemoveAll();
  return 0;
}
