// A conic path as the stand-alone program files it (the path's contour, then its synchronisation
// parameters): any bytes either load or end in the archive's exception with nothing left behind;
// what loaded files again to the same bytes and numbers its markers.
#include <cstdint>
#include <vector>

#include "fuzz/FuzzArchive.h"
#include "standalone/path/AcDbPathConic.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CAcDbPathConic path;
  if (!kes::fuzz::LoadFromBytes(data, size, path)) return 0;
  kes::fuzz::CheckRefiles(path);
  if (path.GetMarkerCount() > 4096) return 0;
  std::vector<NcConicMarker> markers;
  path.GetMarkers(markers);
  path.AddSyncPoint(0.5);
  return 0;
}
