// A fresh host session for the picking tests (the path classes registered), with helpers to draw
// a rectangle and read the chain of a path.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/cad/cad.h"
#include "platform/cad/ed/testing/HostSessionTest.h"
#include "plugin/path/AcDbPath.h"

class PickJigFixture : public HostSessionTest {
 public:
  void SetUp() override {
    static bool registered = false;
    if (!registered) {
      CAcDbPath::rxInit();
      registered = true;
    }
    HostSessionTest::SetUp();
  }
  // Adds a layer to the working drawing unless it is there.
  static void AddLayer(const char* name) {
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->getSymbolTable(table, AcDb::kForWrite), Acad::eOk);
    if (!table->has(name)) {
      AcDbLayerTableRecord* rec = new AcDbLayerTableRecord;
      rec->setName(name);
      table->add(rec);
      rec->close();
    }
    table->close();
  }
  // The rectangle (0,0)-(40,20) as four lines, anticlockwise.
  void Rectangle() {
    AddLine(0, 0, 40, 0);
    AddLine(40, 0, 40, 20);
    AddLine(40, 20, 0, 20);
    AddLine(0, 20, 0, 0);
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
};
