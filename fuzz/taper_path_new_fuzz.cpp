// A newer taper path's drawing record (the host's entity data, the version pair, the parameter
// block, the curve and record lists, the counted nodes and passes): any bytes either read whole or
// are refused with nothing half-read; what was read files out, draws, snaps and transforms again.
// (Its listing starts with the host's entity listing, which resolves the layer id of the host's
// data; the copy filer carries that id as it lay in memory, so it is left out here.)
#include <cstdint>
#include <vector>

#include "platform/cad/cad.h"
#include "plugin/path/AcDbPath4AxisNew.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (CAcDbPath4AxisNew::rxInit(), true);
  (void)registered;
  const std::vector<uint8_t> bytes(data, data + size);
  KesTypedDwgFiler in(bytes, AcDb::kCopyFiler, nullptr);
  CAcDbPath4AxisNew path;
  if (path.dwgInFields(&in) != Acad::eOk) {
    // A refused record leaves nothing behind: no nodes, passes or lists of its own.
    if (!path.m_listNode.IsEmpty() || !path.m_listTrack.IsEmpty() || !path.m_listSyncLine.IsEmpty() ||
        !path.m_listCurveUpper.IsEmpty() || !path.m_listTaperPause.IsEmpty() || path.m_nAttachCount != 0)
      __builtin_trap();
    return 0;
  }
  KesTypedDwgFiler out(AcDb::kCopyFiler, nullptr);
  path.dwgOutFields(&out);
  KesGiRecorder draw;
  path.worldDraw(&draw);
  AcGePoint3dArray snaps;
  AcDbIntArray ids;
  path.getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, ids, AcGeMatrix3d());
  path.transformBy(AcGeMatrix3d::rotation(0.5, AcGeVector3d::kZAxis, AcGePoint3d(1, 2, 0)));
  return 0;
}
