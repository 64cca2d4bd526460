// The DXF import of small drawings whose references would place up to 10^12 entities (the
// crafted drawings the host's DXF reader is fuzzed with): each stops at the import's budget of a
// million placed entities and names the references it left out.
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
    bool cut;  // more than the budget would be placed
  } cases[] = {
      {"nested_arrays.dxf", true}, {"nested_arrays_deep.dxf", true}, {"fan_out.dxf", true},
      {"binary_tree.dxf", true},   {"self_inserting.dxf", false},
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
    EXPECT_GE(placed, 1u);
    EXPECT_LE(placed, 1000000u);
    if (c.cut) {
      EXPECT_EQ(placed, 1000000u);
    }
    // The references left out are named (the self-inserting block's among them).
    EXPECT_NE(leftOut.find(" INSERT"), std::string::npos) << leftOut;
  }
}
