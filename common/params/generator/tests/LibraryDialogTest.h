// The library dialogs' test fixture: a test opener that hands a cut to the library the settings
// choose, and readers of the open dialog's controls and list rows.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/params/generator/ParamLibraryOpener.h"
#include "common/params/generator/tests/LibraryTestEnv.h"
#include "platform/mfc/ui/TestDriver.h"

using kes::ui::DialogAccess;

inline const kes::ui::ControlInfo* Find(const std::vector<kes::ui::ControlInfo>& controls, int id) {
  for (const auto& c : controls)
    if (c.id == id) return &c;
  return nullptr;
}
inline std::string ValueOf(DialogAccess& d, int id) {
  const auto controls = d.Controls();
  const auto* c = Find(controls, id);
  return c != nullptr ? c->value : "<none>";
}
inline bool IsEnabled(DialogAccess& d, int id) {
  const auto controls = d.Controls();
  const auto* c = Find(controls, id);
  return c != nullptr && c->enabled;
}
inline bool IsVisible(DialogAccess& d, int id) {
  const auto controls = d.Controls();
  const auto* c = Find(controls, id);
  return c != nullptr && c->visible;
}
// The cells of every row of the library list.
inline std::vector<std::vector<std::string>> Rows(DialogAccess& d) {
  std::vector<std::vector<std::string>> out;
  const auto controls = d.Controls();
  for (const std::string& row : Find(controls, 213)->items) {
    std::vector<std::string> cells;
    size_t at = 0;
    for (size_t bar; (bar = row.find(" | ", at)) != std::string::npos; at = bar + 3) cells.push_back(row.substr(at, bar - at));
    cells.push_back(row.substr(at));
    out.push_back(cells);
  }
  return out;
}

class DlgParamLibraryTest : public ::testing::Test {
 protected:
  // The test opener: hands cut 1 to the library the settings choose and takes it back on IDOK.
  INT_PTR Open(std::function<void(DialogAccess&)> act, BOOL offsetEditable = TRUE, int nCut = 1) {
    driver.OnDialog(std::move(act));
    return OpenParamLibrary(folder.settings, texts, nCut, cut, offsetEditable);
  }
  static void Set(DialogAccess& d, int id, const std::string& text) { ASSERT_TRUE(d.SetText(id, text, nullptr)) << id; }
  static void Click(DialogAccess& d, int id) { ASSERT_TRUE(d.Click(id, nullptr)) << id; }
  static void Pick(DialogAccess& d, int id, int index) { ASSERT_TRUE(d.Select(id, index, nullptr)) << id; }

  LibraryFolder folder;
  TestTexts texts;
  kes::ui::TestDriver driver;
  CTrackParam cut;
};

