// The DXF import of small drawings whose references would place up to 10^12 entities (the
// crafted drawings the DXF readers are fuzzed with): what a reference places is counted before it
// places anything, and a reference that would take its block or the drawing past the import's
// budget of a hundred thousand placed entities is left out whole and named, so that the import
// keeps what fits and no more. The work is held by the budget: what the import brings is counted,
// never timed.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/mfc/ui/TestDriver.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/path/NcDxfImporter.h"
#include "standalone/path/tests/ImportTestUtil.h"

TEST(DxfImportBudget, DrawingsThatPlaceTooManyStopAtTheBudget) {
  g_pNcLangStrings->FillEnglish();
  kes::ui::TestDriver driver;
  const struct {
    const char* file;
    long long curves;     // curves placed: the references that fit whole
    const char* leftOut;  // the line the user reads
  } cases[] = {
      // An array of arrays that would pass the budget is left out whole; the reference that
      // holds it places nothing.
      {"nested_arrays.dxf", 0, "1 entity not imported: 1 INSERT"},
      {"nested_arrays_deep.dxf", 0, "1 entity not imported: 1 INSERT"},
      // A fan-out of ten references a level, nine levels deep (10^9 asked): in each level past
      // 10^5, ten references of 10^5 each, the first fits, the nine after it are left out.
      {"fan_out.dxf", 100000, "36 entities not imported: 36 INSERT"},
      // Five levels deep: the 10^5 lines fit.
      {"horvik_fan_out_100000.dxf", 100000, ""},
      // A binary tree 30 deep: two references of 2^16 each, the second would pass the budget.
      {"binary_tree.dxf", 65536, "14 entities not imported: 14 INSERT"},
      {"self_inserting.dxf", 1, "10 entities not imported: 10 INSERT"},
      // References to an empty block place nothing but are walked all the same: each counts one.
      {"nested_arrays_of_nothing.dxf", 0, "1 entity not imported: 1 INSERT"},
      // A small array that fits beside nested arrays that would place 8.1e9 lines.
      {"horvik_nested_arrays_451.dxf", 100, "1 entity not imported: 1 INSERT"},
      // A small array of a line, an arc and a circle; a reference whose arrays of arrays would
      // place 4e6, left out whole; one that fits: an array of 2500 references to a block whose
      // array of 7.5e7 is left out (each cell counting one), and an array of 7500.
      {"horvik_nested_arrays_763.dxf", 48 + 7500, "3 entities not imported: 3 INSERT"},
      // The same with a block whose name is damaged (the references to it find none and are
      // left out) and rows 10^8 apart: 15 048 curves fit, 6000 of them billions of units out,
      // where they enter the drawing sorted by place as near ones do.
      {"horvik_nested_arrays_766.dxf", 48 + 2 * 7500, "2502 entities not imported: 2502 INSERT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::ifstream in(std::string(KES_SOURCE_DIR) + "/fuzz/seeds/dxf_import/" + c.file, std::ios::binary);
    ASSERT_TRUE(in.good());
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_LE(text.str().size(), 4096u);
    CImportView v;
    std::string leftOut;
    {
      CNcDxfImporter importer(nullptr, &v);
      importer.ReadText(text.str());
      leftOut = importer.LeftOut();
    }
    const size_t placed = v.All<CAcDbCurve>().size();
    EXPECT_EQ(placed, static_cast<size_t>(v.db.GetCount()));
    EXPECT_EQ(placed, static_cast<size_t>(c.curves));
    // The references left out, and nothing else, are named (the self-inserting block's among them).
    EXPECT_EQ(leftOut, c.leftOut);
    EXPECT_LE(placed, 100000u);
  }
}

// Arrays of arrays of a block whose only reference is left out (its block is missing, or it is
// the block itself) place nothing either: each cell still counts one, so the outer array would
// pass the budget and is left out whole, named once.
TEST(DxfImportBudget, ArraysOfReferencesThatPlaceNothingStopAtTheBudget) {
  g_pNcLangStrings->FillEnglish();
  kes::ui::TestDriver driver;
  auto block = [](const std::string& name, const std::string& body) {
    return "0\nBLOCK\n8\n0\n2\n" + name + "\n10\n0\n20\n0\n" + body + "0\nENDBLK\n8\n0\n";
  };
  auto insert = [](const std::string& name, int side) {
    return "0\nINSERT\n8\n0\n2\n" + name + "\n10\n0\n20\n0\n70\n" + std::to_string(side) + "\n71\n" +
           std::to_string(side) + "\n44\n2\n45\n2\n";
  };
  const struct {
    const char* name;
    const char* inner;  // the block B's one reference names this block
  } cases[] = {{"a missing block", "NOWHERE"}, {"the block itself", "B"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = "0\nSECTION\n2\nBLOCKS\n" + block("B", insert(c.inner, 1)) + block("L1", insert("B", 316)) +
                             block("L2", insert("L1", 316)) + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + insert("L2", 1) +
                             "0\nENDSEC\n0\nEOF\n";
    ASSERT_LE(text.size(), 4096u);
    CImportView v;
    std::string leftOut;
    {
      CNcDxfImporter importer(nullptr, &v);
      ASSERT_TRUE(importer.ReadText(text));
      leftOut = importer.LeftOut();
    }
    EXPECT_EQ(v.db.GetCount(), 0);
    EXPECT_EQ("1 entity not imported: 1 INSERT", leftOut);
  }
}
