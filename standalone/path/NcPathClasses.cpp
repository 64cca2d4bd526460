#include "standalone/path/NcPathClasses.h"

#include <iterator>

#include "standalone/path/AcDbPath.h"

namespace {
CRuntimeClass* const kPathClasses[] = {RUNTIME_CLASS(CAcDbPath)};
}

CRuntimeClass* const* NcPathFiledClasses(int& count) {
  count = static_cast<int>(std::size(kPathClasses));
  return kPathClasses;
}
