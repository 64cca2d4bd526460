// What the import keeps of a drawing and what it leaves out and names, by the table both DXF
// readers are held to (testdata/dxf/kept_or_named.txt): a 3-D polyline lying flat is cut, one
// that is not flat is not projected but named, circles of no positive radius are named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/testing/TextTable.h"
#include "standalone/model/AcGeCurve2d.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/path/NcDxfImporter.h"
#include "standalone/path/tests/ImportTestUtil.h"

namespace {

TEST(DxfImportKeptOrNamed, ByTheSharedTable) {
  g_pNcLangStrings->FillEnglish();
  const auto rows = kes_testing::ReadTextTable(std::string(KES_SOURCE_DIR) + "/testdata/dxf/kept_or_named.txt");
  ASSERT_EQ(7u, rows.size());
  for (auto cells : rows) {
    cells.resize(5);
    SCOPED_TRACE(cells[0]);
    CImportView view;
    std::string leftOut;
    {
      CNcDxfImporter importer(nullptr, &view);
      ASSERT_TRUE(importer.ReadFile((std::string(KES_SOURCE_DIR) + "/testdata/dxf/" + cells[0]).c_str()));
      leftOut = importer.LeftOut();
    }
    EXPECT_EQ(cells[4], leftOut);
    double length = 0;
    for (CAcDbCurve* c : view.All<CAcDbCurve>()) {
      double l = 0;
      ASSERT_TRUE(c->GetGeCurve()->GetLength(l));
      length += l;
    }
    EXPECT_NEAR(std::stod(cells[3]), length, 1e-3);
    if (cells[0] == "poly3d_flat.dxf") {
      // Seen from above: the four sides of the drawn rectangle, closed.
      const CAcGePoint2d corners[] = {{0, 0}, {40, 0}, {40, 30}, {0, 30}};
      auto lines = view.All<CAcDbLine>();
      ASSERT_EQ(4u, lines.size());
      for (int i = 0; i < 4; ++i) {
        EXPECT_LT(StartOf(lines[i]).DistanceTo(corners[i]), 1e-9) << i;
        EXPECT_LT(EndOf(lines[i]).DistanceTo(corners[(i + 1) % 4]), 1e-9) << i;
      }
    }
  }
}

}  // namespace
