// Publishes the host's own classes in the class dictionary when the registry starts.
#include "platform/cad/AcDbArcCircle.h"
#include "platform/cad/AcDbBlockReference.h"
#include "platform/cad/AcDbDatabase.h"
#include "platform/cad/AcDbEllipse.h"
#include "platform/cad/AcDbSpline.h"
#include "platform/cad/AcDbTextPoint.h"
#include "platform/cad/AcDbLine.h"
#include "platform/cad/AcDbPolyline.h"
#include "platform/cad/AcDbSymbolTables.h"
#include "platform/cad/AcRxBuiltin.h"

// Calls the static desc() of each listed class once, in table order. The table runs from the
// general classes to the more specific ones, for example AcDbObject, AcDbEntity, AcDbCurve and
// then AcDbLine. It holds plain function pointers, so a further host class needs its header and
// one more entry.
void kesRegisterHostClasses() {
  AcRxClass* (*const kDescs[])() = {
      &AcRxObject::desc,        &AcRxClass::desc,          &AcRxDictionary::desc,     &AcGiDrawable::desc,
      &AcDbObject::desc,        &AcDbDatabase::desc,       &AcDbEntity::desc,         &AcDbCurve::desc,
      &AcDbLine::desc,          &AcDbArc::desc,            &AcDbCircle::desc,         &AcDbPolyline::desc,
      &AcDbSymbolTable::desc,   &AcDbSymbolTableRecord::desc, &AcDbBlockTable::desc, &AcDbBlockTableRecord::desc,
      &AcDbLayerTable::desc,    &AcDbLayerTableRecord::desc, &AcDbRegAppTable::desc, &AcDbRegAppTableRecord::desc,
      &AcDbEllipse::desc,       &AcDbSpline::desc,         &AcDbText::desc,           &AcDbPoint::desc,
      &AcDbBlockReference::desc,
  };
  // The returned descriptor is dropped: the call itself is what counts here.
  for (auto* desc : kDescs) desc();
}
