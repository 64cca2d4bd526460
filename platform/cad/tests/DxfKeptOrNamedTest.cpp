// What the host's reader keeps of a drawing and what it leaves out and names, by the table both
// DXF readers are held to (testdata/dxf/kept_or_named.txt): a 3-D polyline lying flat is read at
// its height, an ellipse whose ratio is just above 1 with its axes swapped; a polyline that is not
// flat and circles of no positive radius are named.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/cad/cad.h"
#include "platform/win/testing/TextTable.h"

namespace {

struct KeptRow {
  std::string file, notes;
  double length = 0;
};

// The rows of the table with the host reader's columns.
std::vector<KeptRow> KeptRows() {
  std::vector<KeptRow> rows;
  for (auto cells : kes_testing::ReadTextTable(std::string(KES_SOURCE_DIR) + "/testdata/dxf/kept_or_named.txt")) {
    cells.resize(5);
    rows.push_back({cells[0], cells[2], std::stod(cells[1])});
  }
  return rows;
}

TEST(DxfIn, KeptOrLeftOutAndNamedByTheSharedTable) {
  const std::vector<KeptRow> rows = KeptRows();
  ASSERT_EQ(7u, rows.size());
  for (const KeptRow& r : rows) {
    SCOPED_TRACE(r.file);
    AcDbDatabase db;
    std::string msg;
    ASSERT_EQ(Acad::eOk, db.dxfIn((std::string(KES_SOURCE_DIR) + "/testdata/dxf/" + r.file).c_str(), &msg)) << msg;
    EXPECT_EQ(r.notes, db.kesImportNotes());
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead));
    const std::vector<AcDbObjectId> ids = ms->kesEntities();
    ms->close();
    double length = 0;
    for (AcDbObjectId id : ids) {
      AcDbCurve* c = nullptr;
      if (acdbOpenObject(c, id, AcDb::kForRead) != Acad::eOk) continue;
      double end = 0, d = 0;
      EXPECT_EQ(Acad::eOk, c->getEndParam(end));
      EXPECT_EQ(Acad::eOk, c->getDistAtParam(end, d));
      length += d;
      if (r.file == "poly3d_flat.dxf") {
        // At its height, closed, through the drawn corners.
        const AcDbPolyline* pl = AcDbPolyline::cast(c);
        ASSERT_NE(nullptr, pl);
        EXPECT_TRUE(pl->isClosed());
        EXPECT_DOUBLE_EQ(5.0, pl->elevation());
        for (const AcGePoint3d& corner : {AcGePoint3d(0, 0, 5), AcGePoint3d(40, 0, 5), AcGePoint3d(40, 30, 5),
                                          AcGePoint3d(0, 30, 5)}) {
          AcGePoint3d on;
          ASSERT_EQ(Acad::eOk, c->getClosestPointTo(corner, on, false));
          EXPECT_LT(on.distanceTo(corner), 1e-9);
        }
      }
      if (r.file == "ellipse_ratio_above_one.dxf") {
        // The ellipse as written (centre (20, 15), axis (10, 0), ratio 1.0095) passes through its
        // points: every point of the written definition lies on the curve read.
        for (int k = 0; k < 16; ++k) {
          const double t = k * AcGe::kTwoPi / 16;
          const AcGePoint3d p(20 + 10 * std::cos(t), 15 + 10 * 1.0095 * std::sin(t), 0);
          AcGePoint3d on;
          ASSERT_EQ(Acad::eOk, c->getClosestPointTo(p, on, false));
          EXPECT_LT(on.distanceTo(p), 1e-9) << k;
        }
        EXPECT_TRUE(c->isClosed());
      }
      c->close();
    }
    EXPECT_NEAR(r.length, length, 1e-3);
  }
}

}  // namespace
