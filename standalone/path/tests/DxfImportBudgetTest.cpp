// The DXF import of small drawings whose references would place up to 10^12 entities (the
// crafted drawings the host's DXF reader is fuzzed with): each stops at the import's budget of a
// million placed entities and names the references it left out.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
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
    long long lines;  // lines placed: the budget, or all the drawing places
  } cases[] = {
      {"nested_arrays.dxf", 1000000}, {"nested_arrays_deep.dxf", 1000000}, {"fan_out.dxf", 1000000},
      {"binary_tree.dxf", 1000000},   {"self_inserting.dxf", 1},
      // References to an empty block place nothing but are walked all the same: each counts one.
      {"nested_arrays_of_nothing.dxf", 0},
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
    const size_t placed = v.All<CAcDbLine>().size();
    EXPECT_EQ(placed, static_cast<size_t>(v.db.GetCount()));
    EXPECT_EQ(placed, static_cast<size_t>(c.lines));
    // The references left out, and nothing else, are named (the self-inserting block's among them).
    EXPECT_TRUE(std::regex_match(leftOut, std::regex("([1-9][0-9]*) entit(y|ies) not imported: \\1 INSERT"))) << leftOut;
  }
}

// Arrays of arrays of a block whose only reference is left out (its block is missing, or it is
// the block itself) place nothing either: each cell still counts one, and the walk stops at the
// budget with the references it left out named.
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
    // Every cell of B reached within the budget names its reference, the cells past it theirs:
    // more than the budget, far fewer than the 316^4 cells of the drawing.
    std::smatch m;
    ASSERT_TRUE(std::regex_match(leftOut, m, std::regex("([1-9][0-9]*) entities not imported: \\1 INSERT"))) << leftOut;
    const long long n = std::stoll(m[1].str());
    EXPECT_GT(n, 1000000);
    EXPECT_LT(n, 2000000);
  }
}
