// A fresh host for each test: a test driver answering input, an empty working drawing, system
// variables at their start values, a 1000 x 1000 pixel view of the square (0,0)-(100,100).
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/cad/AcDbArcCircle.h"
#include "platform/cad/AcDbDatabase.h"
#include "platform/cad/AcDbLine.h"
#include "platform/cad/AcDbSymbolTables.h"
#include "platform/cad/ed/ed.h"
#include "platform/mfc/ui/TestDriver.h"

class EdFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    driver = std::make_unique<kes::ui::TestDriver>();
    kes::ed::InitHost();
    db = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    kes::ed::ResetSysVars();
    kes::ed::SetDocumentOpen(true);
    kes::ed::SetViewSize(1000, 1000);
    kes::ed::SetViewCenter(50, 50, 100);  // 0.1 world units a pixel; the pick box is 0.3
    kes::ed::ClearHostCommandLog();
    kes::ed::ClearQueuedHostInput();
  }
  void TearDown() override {
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    db.reset();
    driver.reset();
  }

  // Queues script lines for the next input calls.
  void Script(std::initializer_list<const char*> lines) {
    for (const char* l : lines) driver->Push(l);
  }

  // Appends an entity to model space and closes it.
  AcDbObjectId Add(AcDbEntity* ent) {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, ent), Acad::eOk);
    ms->close();
    ent->close();
    return id;
  }
  AcDbObjectId AddLine(double x0, double y0, double x1, double y1) {
    return Add(new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0)));
  }
  AcDbObjectId AddCircle(double cx, double cy, double r) {
    return Add(new AcDbCircle(AcGePoint3d(cx, cy, 0), AcGeVector3d::kZAxis, r));
  }
  size_t ModelSpaceCount() {
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return 0;
    size_t n = 0;
    for (const auto& id : ms->kesEntities())
      if (!id.isErased()) ++n;
    ms->close();
    return n;
  }
  std::string Output() const { return driver->Output(); }

  std::unique_ptr<kes::ui::TestDriver> driver;
  std::unique_ptr<AcDbDatabase> db;
};
