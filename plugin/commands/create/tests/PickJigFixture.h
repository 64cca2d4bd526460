// A fresh host for the picking tests: test driver, empty working drawing, start values of the
// system variables and a view of (0,0)-(100,100); helpers to draw curves and read the chain.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/cad/cad.h"
#include "platform/mfc/ui/TestDriver.h"
#include "plugin/path/AcDbPath.h"

class PickJigFixture : public ::testing::Test {
 public:
  void SetUp() override {
    static bool registered = false;
    if (!registered) {
      CAcDbPath::rxInit();
      registered = true;
    }
    driver = std::make_unique<kes::ui::TestDriver>();
    kes::ed::InitHost();
    db = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    kes::ed::ResetSysVars();
    kes::ed::SetDocumentOpen(true);
    kes::ed::SetViewSize(1000, 1000);
    kes::ed::SetViewCenter(50, 50, 100);
    kes::ed::ClearHostCommandLog();
    kes::ed::ClearQueuedHostInput();
  }
  void TearDown() override {
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    db.reset();
    driver.reset();
  }
  void Script(std::initializer_list<const char*> lines) {
    for (const char* l : lines) driver->Push(l);
  }
  AcDbObjectId Add(AcDbEntity* ent) {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, ent), Acad::eOk);
    ms->close();
    ent->close();
    return id;
  }
  AcDbObjectId Line(double x0, double y0, double x1, double y1) {
    return Add(new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0)));
  }
  AcDbObjectId Circle(double cx, double cy, double r) {
    return Add(new AcDbCircle(AcGePoint3d(cx, cy, 0), AcGeVector3d::kZAxis, r));
  }
  // The rectangle (0,0)-(40,20) as four lines, anticlockwise.
  void Rectangle() {
    Line(0, 0, 40, 0);
    Line(40, 0, 40, 20);
    Line(40, 20, 0, 20);
    Line(0, 20, 0, 0);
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
  // The contour's curves as (from, to) in cutting order.
  static std::vector<std::pair<AcGePoint3d, AcGePoint3d>> Chain(const CAcDbPath& path) {
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> out;
    int i = 0;
    for (POSITION pos = path.m_listCurve.GetHeadPosition(); pos; ++i) {
      AcDbCurve* c = path.m_listCurve.GetNext(pos);
      AcGePoint3d s, e;
      c->getStartPoint(s);
      c->getEndPoint(e);
      if (path.m_arDirection[i]) out.emplace_back(s, e);
      else out.emplace_back(e, s);
    }
    return out;
  }
  // Each curve starts where the one before ends; returns the chain's total length.
  static double ExpectConnected(const CAcDbPath& path) {
    auto chain = Chain(path);
    double total = 0;
    for (size_t i = 0; i < chain.size(); ++i) {
      if (i > 0) {
        EXPECT_LT(chain[i - 1].second.distanceTo(chain[i].first), 1e-9) << "gap before curve " << i;
      }
    }
    int i = 0;
    for (POSITION pos = path.m_listCurve.GetHeadPosition(); pos; ++i) {
      AcDbCurve* c = path.m_listCurve.GetNext(pos);
      double p = 0, d = 0;
      c->getEndParam(p);
      c->getDistAtParam(p, d);
      total += d;
    }
    return total;
  }
  std::string Output() const { return driver->Output(); }

  std::unique_ptr<kes::ui::TestDriver> driver;
  std::unique_ptr<AcDbDatabase> db;
};
