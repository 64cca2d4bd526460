// A multi-pass path as the stand-alone program files it (process group, points, tracks and their
// vertices): any bytes either load or end in the archive's exception with nothing left behind;
// what loaded files again to the same bytes and writes its task file.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#include "fuzz/FuzzArchive.h"
#include "standalone/path/AcDbPathNTimes.h"
#include "standalone/path/NcMultiPassTaskWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CAcDbPathNTimes path;
  if (!kes::fuzz::LoadFromBytes(data, size, path)) return 0;
  kes::fuzz::CheckRefiles(path);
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
