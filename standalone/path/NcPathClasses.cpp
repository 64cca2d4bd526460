#include "standalone/path/NcPathClasses.h"

#include <iterator>

#include "standalone/model/AcDbDatabase.h"
#include "standalone/path/AcDbPath.h"
#include "standalone/path/AcDbPathNTimes.h"

namespace {
CRuntimeClass* const kPathClasses[] = {RUNTIME_CLASS(CAcDbPath), RUNTIME_CLASS(CAcDbPathNTimes)};
}

CRuntimeClass* const* NcPathFiledClasses(int& count) {
  // Window and crossing selection ask this library how a multi-pass path meets an edge.
  AcDbSetPathEdgeTest(NcPathMeetsEdge);
  count = static_cast<int>(std::size(kPathClasses));
  return kPathClasses;
}
