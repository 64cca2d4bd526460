/*
 * Appends one string to the extended data of a picked line, under an application name typed by the
 * user. The data is read as a resbuf chain, extended, written back whole and then released.
 */
#include "plugin/aids/AppDataTest.h"

#include "platform/cad/ed/ed.h"
#include "plugin/send/SendSteps.h"

namespace {
// The data chain's last buffer.
resbuf* LastOf(resbuf* rb) {
  while (rb->rbnext) rb = rb->rbnext;
  return rb;
}
}  // namespace

void TestAppData() {
  resbuf* filter = acutBuildList(RTDXF0, "LINE", 0);
  AcDbObjectId id;
  const PickResult picked = PickOneEntity(filter, id);
  acutRelRb(filter);
  if (picked != ePickMade) return;

  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForWrite) != Acad::eOk) return;
  char appName[133] = {};
  char text[133] = {};
  acedGetString(0, "Enter application name: ", appName, sizeof(appName));
  acedGetString(0, "Enter string to be added: ", text, sizeof(text));

  resbuf* chain = obj->xData(appName);
  resbuf* added = acutNewRb(AcDb::kDxfXTextString);
  kesRbSetString(added, text);
  if (chain) {
    LastOf(chain)->rbnext = added;
  } else {
    // The name must be registered before setXData accepts it, and a new chain must open with the
    // application name, ahead of its strings.
    acdbRegApp(appName);
    chain = acutNewRb(AcDb::kDxfRegAppName);
    kesRbSetString(chain, appName);
    chain->rbnext = added;
  }
  obj->setXData(chain);
  acutRelRb(chain);
  obj->close();
}
