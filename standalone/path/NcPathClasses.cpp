/*
 * Hands out the table of path entity classes and, in the same call, installs the test for whether
 * a path meets an edge; that test walks the path's lines through a small visitor, the two sharing
 * one flag.
 */
#include "standalone/path/NcPathClasses.h"

#include <iterator>

#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/AcGeTolerance.h"
#include "standalone/path/AcDbPath.h"
#include "standalone/path/AcDbPath4AxisEx.h"
#include "standalone/path/AcDbPathConic.h"
#include "standalone/path/AcDbPathNTimes.h"

namespace {
CRuntimeClass* const kPathClasses[] = {RUNTIME_CLASS(CAcDbPath), RUNTIME_CLASS(CAcDbPathNTimes),
                                       RUNTIME_CLASS(CAcDbPath4AxisEx), RUNTIME_CLASS(CAcDbPathConic)};

// Stops at the first line that meets the edge.
class CEdgeMeeter : public CNcLineCallback {
public:
  void OnLine(CAcGeLine2d& line, void* a, void* b) override {
    bool& met = *static_cast<bool*>(b);
    // Without this return, a later line that misses the edge would set the flag back to false.
    if (met) return;
    CAcGePoint2dArray pts;
    line.IntersectWith(*static_cast<CAcGeLine2d*>(a), pts, AcGeDocTolerance());
    met = pts.GetSize() > 0;
  }
};
}  // namespace

BOOL NcPathMeetsEdge(CAcDbEntity* pPath, CAcGeLine2d& edge) {
  if (pPath == nullptr) return 0;
  CEdgeMeeter meeter;
  bool met = false;
  // The edge and the flag travel as untyped pointers, so their order here must match the casts in
  // OnLine. An entity of neither class leaves met false and yields 0.
  if (pPath->IsKindOf(RUNTIME_CLASS(CAcDbPathNTimes)))
    static_cast<CAcDbPathNTimes*>(pPath)->EnumLines(meeter, &edge, &met);
  else if (pPath->IsKindOf(RUNTIME_CLASS(CAcDbPath4AxisEx)))
    static_cast<CAcDbPath4AxisEx*>(pPath)->EnumLines(meeter, &edge, &met);
  return met ? 1 : 0;
}

CRuntimeClass* const* NcPathFiledClasses(int& count) {
  // Window and crossing selection ask this library how a multi-pass or taper path meets an edge.
  AcDbSetPathEdgeTest(NcPathMeetsEdge);
  count = static_cast<int>(std::size(kPathClasses));
  // The table has static storage: the caller may keep the pointer but must not free it.
  return kPathClasses;
}
