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
