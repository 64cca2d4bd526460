// The taper batch holds every path's passes to its shape at the compensation before adding it, as
// the taper commands do: two squares joined by a neck 0.15 wide, cut as an inner hole at 0.1, get
// no path and the neck is named; the plate with a slot 0.15 wide open at its top edge, cut as an
// outer shape from a start hole below it, is made with the slot bridged and named once; the plain
// plate is made without a word.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "common/path/testing/SlotPlate.h"
#include "plugin/autoprog/CmdCreateAutoPath4Axis.h"
#include "plugin/autoprog/tests/BatchTestEnv.h"

namespace {

class BatchTaperClearanceTest : public BatchCommandTest {};

TEST_F(BatchTaperClearanceTest, PassesKeepTheCompensationOrTheShapeGetsNoPath) {
  using Outline = std::vector<std::pair<double, double>>;
  struct Row {
    const char* name;
    Outline outline;
    bool inner;
    int leadCode;
    std::vector<std::pair<double, double>> holes;  // start holes
    size_t paths;
    const char* said;  // a pattern of what the command line says once; null: no such text
  };
  const Outline necked = kes::reach::NeckedSquares();
  const Outline slotPlate = {{0, 0}, {40, 0}, {40, 30}, {20.15, 30}, {20.15, 22}, {20, 22}, {20, 30}, {0, 30}, {0, 0}};
  const Outline plate = {{0, 0}, {40, 0}, {40, 30}, {0, 30}, {0, 0}};
  const char* neckNamed = "图形在\\((4\\.[0-9]{3}), (1\\.9[0-9]{2}|2\\.0[0-9]{2})\\)处宽度只有0\\.150, 电极丝轨迹需要0\\.200";
  const char* slotNamed = "图形在\\((20\\.000|20\\.150), (2[2-9]\\.[0-9]{3})\\)处宽度只有0\\.150, 电极丝轨迹需要0\\.200, 已跨过\\.";
  const Row rows[] = {
      {"two squares joined by a neck 0.15 wide, inner hole", necked, true, 6, {{2, 2}}, 0, neckNamed},
      {"plate with a slot 0.15 wide, outer shape", slotPlate, false, 2, {{10, -1.6}}, 1, slotNamed},
      {"plain plate, outer shape", plate, false, 2, {{10, -1.6}}, 1, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TearDown();
    SetUp();
    g_pGlobalParam->m_bTaperVersion_Mid = false;
    for (size_t i = 0; i + 1 < r.outline.size(); ++i)
      AddLine(r.outline[i].first, r.outline[i].second, r.outline[i + 1].first, r.outline[i + 1].second);
    for (const auto& h : r.holes) AddCircle(h.first, h.second, 0.3);
    // Compensation 0.1, no taper, the lead direction of the row.
    std::ofstream(IniFile()) << "[AutoPath4Axis_P]\r\nm_Au4Axis_nLeadType=" << r.leadCode << "\r\n";
    const bool inner = r.inner;
    driver->OnDialog([inner](kes::ui::DialogAccess& d) {
      d.SetText(208, "1", nullptr);
      d.SetText(216, "0.1", nullptr);
      d.SetText(209, "0", nullptr);
      d.SetText(223, "0", nullptr);
      d.Click(inner ? 210 : 207, nullptr);
      d.Click(IDOK, nullptr);
    });
    SelectAll();
    {
      CCmdCreateAutoPath4Axis cmd;
      cmd.m_nTaperType = 1;
      cmd.RunCommand();
    }
    EXPECT_TRUE(driver->AtEnd());
    const std::string said = Output();
    auto paths = OpenTaperPaths();
    EXPECT_EQ(paths.size(), r.paths) << said;
    CloseAll(paths);
    const std::regex named("图形在\\(");
    const long texts = std::distance(std::sregex_iterator(said.begin(), said.end(), named), std::sregex_iterator());
    if (r.said == nullptr) {
      EXPECT_EQ(texts, 0) << said;
      continue;
    }
    const std::regex want(r.said);
    EXPECT_EQ(texts, 1) << said;
    EXPECT_EQ(std::distance(std::sregex_iterator(said.begin(), said.end(), want), std::sregex_iterator()), 1) << said;
  }
}

}  // namespace
