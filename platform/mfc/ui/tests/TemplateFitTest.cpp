// Which controls of a dialog template reach beyond the dialog's edges.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "platform/mfc/ui/TemplateCheck.h"

namespace {

using kes::ui::DlgItemKind;
using kes::ui::DlgItemTemplate;
using kes::ui::DlgTemplate;

TEST(TemplateFitTest, ControlsReachingBeyondTheDialogAreNamed) {
  struct Case {
    const char* name;
    DlgItemTemplate item;
    short cx, cy;   // the dialog
    bool outside;
  } cases[] = {
      {"inside, touching the corner", {1, DlgItemKind::PushButton, "OK", 0, 170, 80, 30, 20, nullptr}, 200, 100, false},
      {"one unit past the right edge", {2, DlgItemKind::PushButton, "取消", 0, 190, 10, 59, 14, nullptr}, 233, 129, true},
      {"past the bottom", {3, DlgItemKind::Edit, nullptr, 0, 10, 90, 50, 12, nullptr}, 200, 100, true},
      {"left of the dialog", {4, DlgItemKind::Label, "x", 0, -2, 10, 20, 10, nullptr}, 200, 100, true},
      {"a drop list whose open list reaches below", {5, DlgItemKind::DropList, nullptr, 0, 10, 80, 60, 100, nullptr}, 200, 100, false},
      {"a drop list closed below the edge", {6, DlgItemKind::DropList, nullptr, 0, 10, 95, 60, 100, nullptr}, 200, 100, true},
      {"a control laid out by the dialog", {7, DlgItemKind::Edit, nullptr, 0, 0, 0, 0, 0, nullptr}, 20, 10, false},
      {"a dialog sized to its controls", {8, DlgItemKind::Edit, nullptr, 0, 500, 500, 50, 12, nullptr}, 0, 0, false},
  };
  for (const Case& c : cases) {
    const DlgTemplate t{9000, "fit", c.cx, c.cy, &c.item, 1};
    const std::string found = kes::ui::ControlsOutsideDialog(t);
    EXPECT_EQ(c.outside, !found.empty()) << c.name << ": " << found;
    if (c.outside) {
      EXPECT_NE(found.find("control " + std::to_string(c.item.id)), std::string::npos) << found;
    }
  }
}

}  // namespace
