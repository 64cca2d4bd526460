// The picking fixture for the taper path editing commands: the newer taper path class registered
// and a path of it opened by id.
#pragma once
#include "plugin/commands/edit/tests/EditJigFixture.h"
#include "plugin/path/AcDbPath4AxisNew.h"

class TaperEditFixture : public EditJigFixture {
 public:
  void SetUp() override {
    static const bool registered = (CAcDbPath4AxisNew::rxInit(), true);
    (void)registered;
    EditJigFixture::SetUp();
  }
  // The newer taper path of the id, open for reading; null when the id names none.
  static CAcDbPath4AxisNew* OpenNew(const AcDbObjectId& id) {
    AcDbObject* obj = nullptr;
    if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) return nullptr;
    if (obj->isA() != CAcDbPath4AxisNew::desc()) {
      obj->close();
      return nullptr;
    }
    return static_cast<CAcDbPath4AxisNew*>(obj);
  }
};
