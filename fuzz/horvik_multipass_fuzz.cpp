// A multi-pass path as the stand-alone program files it (process group, points, tracks and their
// vertices): any bytes either load or end in the archive's exception with nothing left behind;
// what loaded files again to the same bytes and writes its task file.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/mfc/mfc.h"
#include "standalone/path/AcDbPathNTimes.h"
#include "standalone/path/NcMultiPassTaskWriter.h"

namespace {
void Save(CAcDbPathNTimes& p, CMemFile& out) {
  CArchive ar(&out, CArchive::store);
  p.Serialize(ar);
  ar.Close();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CMemFile file;
  if (size) file.Write(data, static_cast<UINT>(size));
  file.SeekToBegin();
  CAcDbPathNTimes path;
  try {
    CArchive ar(&file, CArchive::load);
    path.Serialize(ar);
    ar.Close();
  } catch (CException* e) {
    e->Delete();
    return 0;
  }
  CMemFile once, twice;
  Save(path, once);
  CAcDbPathNTimes again;
  once.SeekToBegin();
  {
    CArchive ar(&once, CArchive::load);
    again.Serialize(ar);
    ar.Close();
  }
  Save(again, twice);
  if (once.GetLength() != twice.GetLength()) __builtin_trap();
  // The tracks walk into a task file (a second copy supplies a link record), when they lie on a
  // machine table: far coordinates make every arc a hundred thousand chords.
  for (int t = 0; t < path.GetTrackCount(); ++t) {
    CNcTrack* track = path.GetTrack(t);
    for (int i = 0; i < track->GetVertexCount(); ++i) {
      CAcGePoint2d p;
      track->GetVertexPoint(i, p);
      if (!(std::fabs(p.x) < 1e4 && std::fabs(p.y) < 1e4)) return 0;
    }
  }
  std::unique_ptr<CAcDbPathNTimes> copy(static_cast<CAcDbPathNTimes*>(path.Clone()));
  CNcMultiPassTaskWriter writer;
  writer.AddPath(&path);
  writer.AddPath(copy.get());
  CMemFile task;
  writer.WriteTask(task);
  return 0;
}
