// 3B import: lines by quadrant, arcs from their start point about their centre, the line-error
// question, skipped lines, and one undo step per file.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/mfc/ui/TestDriver.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/path/Nc3BImporter.h"
#include "standalone/path/tests/ImportTestUtil.h"

namespace {

void ExpectAt(const CAcGePoint2d& p, double x, double y, const std::string& what = "") {
  EXPECT_NEAR(p.x, x, 1e-9) << what;
  EXPECT_NEAR(p.y, y, 1e-9) << what;
}

class Import3B : public ::testing::Test {
protected:
  void SetUp() override { g_pNcLangStrings->FillEnglish(); }
  int Import(const std::string& text) {
    std::istringstream in(text);
    CNc3BImporter importer(nullptr, &view);
    return importer.ImportStream(in);
  }
  // Every curve in drawing order, with the checks that hold for any import: each starts where the
  // one before ended, and every arc keeps its radius from start to end.
  std::vector<CAcDbCurve*> Chain() {
    std::vector<CAcDbCurve*> out;
    const CAcDbEntityList& list = view.db.GetEntityList();
    for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(static_cast<CAcDbCurve*>(list.GetNext(pos)));
    CAcGePoint2d at(0, 0);
    for (CAcDbCurve* c : out) {
      EXPECT_NEAR(0, StartOf(c).DistanceTo(at), 1e-9);
      if (auto* a = dynamic_cast<CAcDbArc*>(c)) {
        const CAcGeArc2d& g = a->GetGeArc();
        EXPECT_NEAR(g.GetRadius(), StartOf(c).DistanceTo(g.Center()), 1e-9);
        EXPECT_NEAR(g.GetRadius(), EndOf(c).DistanceTo(g.Center()), 1e-9);
      }
      at = EndOf(c);
    }
    return out;
  }

  kes::ui::TestDriver driver;
  CImportView view;
};

TEST_F(Import3B, LinesRunFromTheOriginByQuadrant) {
  ASSERT_EQ(1, Import("N1: B1000B0B1000GXL1\nN2: B0B1000B1000GYL2\n"));
  auto c = Chain();
  ASSERT_EQ(2u, c.size());
  ExpectAt(EndOf(c[0]), 1, 0);
  ExpectAt(EndOf(c[1]), 1, 1);
  // The four quadrants of a line.
  CImportView v;
  {
    std::istringstream in("n1 b1000 b2000 b2000 gy l1\nN2 B1000B2000B2000GYL2\nN3 B1000B2000B2000GYL3\nN4 B1000B2000B2000GYL4\n");
    CNc3BImporter importer(nullptr, &v);
    importer.ImportStream(in);
  }
  auto lines = v.All<CAcDbLine>();
  ASSERT_EQ(4u, lines.size());
  ExpectAt(lines[0]->GetEnd(), 1, 2);
  ExpectAt(lines[1]->GetEnd(), 0, 4);
  ExpectAt(lines[2]->GetEnd(), -1, 2);
  ExpectAt(lines[3]->GetEnd(), 0, 0);
}

TEST_F(Import3B, ArcsStartAtTheCurrentPointAboutTheirCentre) {
  struct Case {
    const char* block;
    double cx, cy, ex, ey;
    int direction;  // 0 counter-clockwise, 1 clockwise
  } cases[] = {
      {"N1: B1000B0B1000GYNR1", -1, 0, -1, 1, 0},     // quarter from the positive x axis up
      {"N1: B0B1000B1000GXNR2", 0, -1, -1, -1, 0},    // quarter from the positive y axis left
      {"N1: B1000B0B1000GYSR4", -1, 0, -1, -1, 1},    // clockwise from the positive x axis down
      {"N1: B1000B0B2000GXNR1", -1, 0, -2, 0, 0},     // half circle counted along x, through the top
      {"N1: B0B1000B2000GYSR1", 0, -1, 0, -2, 1},     // half circle counted along y, through the right
  };
  for (const Case& k : cases) {
    CImportView v;
    {
      std::istringstream in(k.block);
      CNc3BImporter importer(nullptr, &v);
      EXPECT_EQ(1, importer.ImportStream(in)) << k.block;
    }
    auto arcs = v.All<CAcDbArc>();
    ASSERT_EQ(1u, arcs.size()) << k.block;
    const CAcGeArc2d& g = arcs[0]->GetGeArc();
    ExpectAt(g.Center(), k.cx, k.cy, k.block);
    EXPECT_NEAR(1, g.GetRadius(), 1e-9) << k.block;
    ExpectAt(StartOf(arcs[0]), 0, 0, k.block);
    ExpectAt(EndOf(arcs[0]), k.ex, k.ey, k.block);
    EXPECT_EQ(k.direction, g.GetDirection()) << k.block;
  }
}

TEST_F(Import3B, ArcsAndLinesChainInAProgram) {
  const char* program =
      "N1: B5000B0B5000GXL1\n"
      "N2: B0B2000B2000GXNR4\n"   // from (5,0), centre (5,2): counter-clockwise to (7,2)
      "N3: B0B3000B3000GYL1\n"
      "N4: B1000B1000B2000GXNR1\n"
      "N5: DD\n";
  ASSERT_EQ(1, Import(program));
  auto c = Chain();
  ASSERT_EQ(4u, c.size());
  ExpectAt(EndOf(c[1]), 7, 2);
  ExpectAt(EndOf(c[2]), 7, 5);
}

TEST_F(Import3B, BadBlocksAskWhetherToGoOn) {
  // Yes: the bad line is left out, the rest is drawn.
  driver.Push("%answer yes");
  ASSERT_EQ(1, Import("N1: BB0B1000GXL1\nN2: B1000B0B1000GXL1\n"));
  ASSERT_EQ(1u, driver.MessageBoxTexts().size());
  EXPECT_EQ("Error at line 1 , continue?", driver.MessageBoxTexts()[0]);
  EXPECT_EQ(1, view.db.GetCount());
  EXPECT_EQ(1, view.undo.CanUndo());
  // No: nothing of the file reaches the drawing, and no undo step is added.
  CImportView v;
  {
    driver.Push("%answer no");
    std::istringstream in("N1: B1000B0B1000GXL1\n\n  \nN2: B1000B0B1000GZL1\n");
    CNc3BImporter importer(nullptr, &v);
    EXPECT_EQ(0, importer.ImportStream(in));
  }
  EXPECT_EQ("Error at line 2 , continue?", driver.MessageBoxTexts().back());
  EXPECT_EQ(0, v.db.GetCount());
  EXPECT_EQ(0, v.undo.CanUndo());
}

TEST_F(Import3B, BlocksThatCannotBeReadOrDrawn) {
  const char* bad[] = {
      "N1: BB0B1000GXL1",          // no digit in x
      "N1: B1B0B1000GZL1",         // no axis
      "N1: B1B0B1000GXQ1",         // no instruction
      "N1: B1B0B1000GXL5",         // no quadrant 5
      "N1: B0B0B1000GXNR1",        // an arc without radius
      "N1: B1000B0B4000GYNR1",     // a full circle: the travel runs past the circle
      "N1: B1000B0B1000",          // no G
  };
  for (const char* b : bad) {
    CImportView v;
    kes::ui::TestDriver d;
    d.Push("%answer yes");
    {
      std::istringstream in(b);
      CNc3BImporter importer(nullptr, &v);
      EXPECT_EQ(1, importer.ImportStream(in)) << b;
    }
    EXPECT_EQ(1u, d.MessageBoxTexts().size()) << b;
    EXPECT_EQ(0, v.db.GetCount()) << b;
  }
}

TEST_F(Import3B, SkippedLinesAndEmptyFiles) {
  ASSERT_EQ(1, Import("\n   \n\t\n"));
  EXPECT_EQ(0, view.db.GetCount());
  EXPECT_EQ(1, view.undo.CanUndo());  // an empty step all the same
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
  CImportView v;
  {
    std::istringstream in("N9 DD\n; comment B1\nX1 B1000B0B1000GXL1\n");
    CNc3BImporter importer(nullptr, &v);
    EXPECT_EQ(1, importer.ImportStream(in));
  }
  EXPECT_EQ(0, v.db.GetCount());
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
}

TEST_F(Import3B, MissingFileIsReported) {
  {
    CNc3BImporter importer(nullptr, &view);
    EXPECT_EQ(0, importer.ImportFile("/nonexistent/a.3b"));
  }
  ASSERT_EQ(1u, driver.MessageBoxTexts().size());
  EXPECT_EQ("Can't open the 3B file:/nonexistent/a.3b!", driver.MessageBoxTexts()[0]);
  EXPECT_EQ(0, view.undo.CanUndo());
}

TEST_F(Import3B, UndoRemovesTheWholeFile) {
  ASSERT_EQ(1, Import("N1: B1000B0B1000GXL1\nN2: B0B1000B1000GYL2\nN3: B1000B0B1000GYNR1\n"));
  EXPECT_EQ(3, view.db.GetCount());
  view.undo.Undo();
  EXPECT_EQ(0, view.db.GetCount());
  view.undo.Redo();
  EXPECT_EQ(3, view.db.GetCount());
}

}  // namespace
