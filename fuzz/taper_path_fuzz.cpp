// A taper path's drawing record (the host's entity data, the header, the counted nodes and
// passes): any bytes either read whole or are refused with nothing half-read; what was read
// files out, draws and transforms again.
#include <cstdint>
#include <vector>

#include "platform/cad/cad.h"
#include "plugin/path/AcDbPath4AxisEx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  KesTypedDwgFiler in(bytes, AcDb::kCopyFiler, nullptr);
  CAcDbPath4AxisEx path;
  if (path.dwgInFields(&in) != Acad::eOk) {
    // A refused record leaves nothing behind.
    if (!path.m_listNode.IsEmpty() || !path.m_listTrack.IsEmpty()) __builtin_trap();
    return 0;
  }
  KesTypedDwgFiler out(AcDb::kCopyFiler, nullptr);
  path.dwgOutFields(&out);
  KesGiRecorder draw;
  path.worldDraw(&draw);
  path.transformBy(AcGeMatrix3d::rotation(0.5, AcGeVector3d::kZAxis, AcGePoint3d(1, 2, 0)));
  return 0;
}
