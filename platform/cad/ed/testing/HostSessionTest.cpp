/*
 * Puts the shared host into a known state before a test and gives it back its earlier working
 * drawing afterwards. Open must run first, since the other methods use the driver and drawing it
 * creates. Entities go in through Add, which closes them, so a test reopens them by id.
 */
#include "platform/cad/ed/testing/HostSessionTest.h"

#include "platform/cad/ed/ed.h"

void HostSession::Open() {
  driver = std::make_unique<kes::ui::TestDriver>();
  kes::ed::InitHost();
  // Read before setWorkingDatabase replaces it below, so that Close can put it back.
  previousDb = acdbHostApplicationServices()->kesPeekWorking();
  db = std::make_unique<AcDbDatabase>();
  acdbHostApplicationServices()->setWorkingDatabase(db.get());
  kes::ed::ResetSysVars();
  kes::ed::SetDocumentOpen(true);
  kes::ed::SetViewSize(1000, 1000);
  kes::ed::SetViewCenter(50, 50, 100);  // 0.1 world units a pixel; the pick box is 0.3
  kes::ed::ClearHostCommandLog();
  kes::ed::ClearQueuedHostInput();
  // A new drawing without a file, unchanged; no earlier EXIT ends this session's command line.
  kes::ed::SetDrawingFile("");
  kes::ed::MarkDrawingSaved();
  kes::ed::ClearQuitRequest();
}

void HostSession::Close() {
  kes::ed::ClearQueuedHostInput();
  // Must come before db.reset(), or the host's working database would be a deleted drawing.
  acdbHostApplicationServices()->setWorkingDatabase(previousDb);
  db.reset();
  driver.reset();
}

void HostSession::Script(std::initializer_list<const char*> lines) {
  for (const char* l : lines) driver->Push(l);
}

AcDbObjectId HostSession::Add(AcDbEntity* ent) {
  AcDbBlockTableRecord* ms = nullptr;
  EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(ms->appendAcDbEntity(id, ent), Acad::eOk);
  ms->close();
  ent->close();
  return id;
}

AcDbObjectId HostSession::AddLine(double x0, double y0, double x1, double y1) {
  return Add(new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0)));
}

AcDbObjectId HostSession::AddCircle(double cx, double cy, double r) {
  return Add(new AcDbCircle(AcGePoint3d(cx, cy, 0), AcGeVector3d::kZAxis, r));
}

size_t HostSession::ModelSpaceCount() {
  AcDbBlockTableRecord* ms = nullptr;
  // A model space that cannot be opened gives 0, the same as an empty one.
  if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return 0;
  size_t n = 0;
  for (const auto& id : ms->kesEntities())
    if (!id.isErased()) ++n;
  ms->close();
  return n;
}
