// Every class the drawing files as an object, named once so that a program linking the model
// library keeps their registrations and can read any of them back from a file or an undo image
// (a static library's object file that nothing names is left out of the program, and with it the
// class's registration).
#include "standalone/model/AcDbFiledClasses.h"

#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbGear.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcDbParamEntities.h"
#include "standalone/model/AcDbPoint.h"
#include "standalone/model/AcGeCurveParam2d.h"
#include "standalone/model/AcGePath2d.h"
#include "standalone/model/AcGeVertex2d.h"

#include <iterator>

namespace {
CRuntimeClass* const kFiledClasses[] = {
      RUNTIME_CLASS(CAcDbLine),          RUNTIME_CLASS(CAcDbArc),           RUNTIME_CLASS(CAcDbCircle),
      RUNTIME_CLASS(CAcDbPoint),         RUNTIME_CLASS(CAcDbEllipse),       RUNTIME_CLASS(CAcDbArchimedes),
      RUNTIME_CLASS(CAcDbCycloid),       RUNTIME_CLASS(CAcDbHyperbola),     RUNTIME_CLASS(CAcDbInvolute),
      RUNTIME_CLASS(CAcDbParabola),      RUNTIME_CLASS(CAcDbSpline),        RUNTIME_CLASS(CAcDbParam),
      RUNTIME_CLASS(CAcDbGear),          RUNTIME_CLASS(CAcDbGearBar),       RUNTIME_CLASS(CAcGeLine2d),
      RUNTIME_CLASS(CAcGeArc2d),         RUNTIME_CLASS(CAcGeCircle2d),      RUNTIME_CLASS(CAcGeCurveParam2d),
      RUNTIME_CLASS(CAcGePath2d),        RUNTIME_CLASS(CAcGeVertex2d),      RUNTIME_CLASS(CAcGeSpline2dVertex),
};
}  // namespace

CRuntimeClass* const* AcDbFiledClasses(int& count) {
  count = static_cast<int>(std::size(kFiledClasses));
  return kFiledClasses;
}
