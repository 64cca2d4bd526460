// The records a taper path files for its passes and contour nodes: any bytes either read or stop
// at the filer's first failure; what was read files out and draws again.
#include <cstdint>
#include <vector>

#include "platform/cad/cad.h"
#include "plugin/path/AcDbPath4AxisNode.h"
#include "plugin/path/AcDbTrack4Axis.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the record: 0 the current pass record, 1 the old one, 2 a contour node.
  const int kind = data[0] % 3;
  const std::vector<uint8_t> bytes(data + 1, data + size);
  KesTypedDwgFiler in(bytes, AcDb::kCopyFiler, nullptr);
  KesTypedDwgFiler out(AcDb::kCopyFiler, nullptr);
  if (kind == 2) {
    CAcDbPath4AxisNode node;
    node.dwgInFields(&in);
    node.dwgOutFields(&out);
    return 0;
  }
  CAcDbTrack4Axis pass;
  if (kind == 0)
    pass.dwgInFields(&in);
  else
    pass.dwgInFields_V1(&in);
  if (kind == 0)
    pass.dwgOutFields(&out);
  else
    pass.dwgOutFields_V1(&out);
  KesGiRecorder draw;
  pass.Draw(&draw);
  pass.transformBy(AcGeMatrix3d());
  return 0;
}
