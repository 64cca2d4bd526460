// Which controls of a dialog template reach beyond the dialog's edges, overlap one another, have a
// static text or a drop-list item that does not fit them at the dialog's font, and which radio
// groups Tab never enters.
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

// Pairs of controls: whether the check names them as overlapping.
TEST(TemplateFitTest, OverlappingControlsAreNamedUnlessAGroupBoxHoldsTheOther) {
  constexpr DWORD kHidden = WS_CHILD | SS_LEFT;
  struct Case {
    const char* name;
    DlgItemTemplate a, b;
    bool overlap;
  } cases[] = {
      {"a unit label over an edit's neighbour", {194, DlgItemKind::Label, "mm", 0, 102, 36, 15, 10, nullptr},
       {193, DlgItemKind::Label, "Over:", 0, 110, 36, 50, 10, nullptr}, true},
      {"side by side, touching", {1, DlgItemKind::Edit, nullptr, 0, 10, 10, 30, 12, nullptr},
       {2, DlgItemKind::Label, "mm", 0, 40, 10, 15, 10, nullptr}, false},
      {"a group box holding a radio button", {-1, DlgItemKind::GroupBox, "Side", 0, 7, 7, 100, 40, nullptr},
       {3, DlgItemKind::AutoRadioButton, "Left", 0, 14, 18, 50, 10, nullptr}, false},
      {"a combo's open list over a group box's bottom line", {-1, DlgItemKind::GroupBox, "Generator", 0, 7, 64, 100, 96, nullptr},
       {290, DlgItemKind::DropList, nullptr, 0, 16, 142, 36, 60, nullptr}, false},
      {"a combo crossing a group box's bottom line when closed", {-1, DlgItemKind::GroupBox, "Generator", 0, 7, 64, 100, 96, nullptr},
       {291, DlgItemKind::DropList, nullptr, 0, 16, 152, 36, 60, nullptr}, true},
      {"a label hidden in the template", {4, DlgItemKind::Label, "x", kHidden, 10, 10, 30, 10, nullptr},
       {5, DlgItemKind::Edit, nullptr, 0, 20, 10, 30, 12, nullptr}, false},
      {"two buttons in one place, shown one at a time", {250, DlgItemKind::PushButton, "To Database", 0, 470, 62, 56, 14, nullptr},
       {251, DlgItemKind::PushButton, "New DB", 0, 470, 62, 56, 14, nullptr}, false},
      {"a button half over another", {252, DlgItemKind::PushButton, "A", 0, 470, 62, 56, 14, nullptr},
       {253, DlgItemKind::PushButton, "B", 0, 470, 70, 56, 14, nullptr}, true},
      {"a tab control holding its page's tree", {252, DlgItemKind::TabCtrl, nullptr, 0, 7, 140, 200, 70, nullptr},
       {344, DlgItemKind::TreeCtrl, nullptr, 0, 10, 156, 194, 50, nullptr}, false},
      {"a tree running out of its tab control", {252, DlgItemKind::TabCtrl, nullptr, 0, 7, 140, 200, 70, nullptr},
       {344, DlgItemKind::TreeCtrl, nullptr, 0, 10, 156, 194, 60, nullptr}, true},
      {"a frame in a tree's place", {345, DlgItemKind::Picture, nullptr, 0, 10, 156, 194, 50, nullptr},
       {344, DlgItemKind::TreeCtrl, nullptr, 0, 10, 156, 194, 50, nullptr}, true},
      {"two group boxes crossing", {6, DlgItemKind::GroupBox, "A", 0, 0, 0, 50, 50, nullptr},
       {7, DlgItemKind::GroupBox, "B", 0, 40, 40, 50, 50, nullptr}, true},
  };
  for (const Case& c : cases) {
    const DlgItemTemplate items[] = {c.a, c.b};
    const DlgTemplate t{9001, "overlap", 300, 220, items, std::size(items)};
    const std::string found = kes::ui::OverlappingControls(t);
    EXPECT_EQ(c.overlap, !found.empty()) << c.name << ": " << found;
  }
}

// Static texts at the dialog's font (8 points, 6 x 13 pixels to 4 x 8 dialog units): the texts
// of a line each, or of several lines, or wrapped onto further lines, that fit their controls and
// those that do not.
TEST(TemplateFitTest, StaticTextsWiderOrTallerThanTheirControlsAreNamed) {
  constexpr DWORD kNoWrap = WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP;
  constexpr DWORD kSimple = WS_CHILD | WS_VISIBLE | SS_SIMPLE;
  const char* const kPause = "Pause before cutting off the boss";
  struct Case {
    const char* caption;
    short cx, cy;
    bool fits;
    DlgItemKind kind = DlgItemKind::Label;
    DWORD style = 0;
  } cases[] = {
      {"mm", 15, 10, true},
      {"mm", 6, 10, false},
      {"过  切  量:", 50, 10, true},
      {"请先指定偏移方向!请先指定偏移方向!", 50, 10, false},
      {"脉宽\n (us)", 40, 18, true},
      {"脉宽\n (us)\n第三行", 40, 18, false},
      {"&Name:", 26, 10, true},
      // Words wrap onto a second line when the control is tall enough for it.
      {kPause, 90, 10, false},
      {kPause, 90, 20, true},
      {kPause, 90, 20, true, DlgItemKind::LabelCenter},
      {kPause, 90, 20, true, DlgItemKind::LabelRight},
      {kPause, 180, 10, true},
      // Texts that keep each line whole do not wrap.
      {kPause, 90, 20, false, DlgItemKind::Label, kNoWrap},
      {kPause, 90, 20, false, DlgItemKind::Label, kSimple},
      {kPause, 180, 10, true, DlgItemKind::Label, kNoWrap},
      // A word wider than its control is not broken, however tall the control.
      {"Efficiency(mm2/min):", 70, 40, false},
      {"Efficiency(mm2/min):", 80, 10, true},
      {"Speed of Skip: Efficiency(mm2/min):", 70, 40, false},
      // CJK text breaks between any two of its characters.
      {"请先指定偏移方向!请先指定偏移方向!", 50, 40, true},
      {"请先指定偏移方向!请先指定偏移方向!", 50, 20, false},
      {"锥度加工轨迹3位编码", 30, 30, true},
      // ... but not between a CJK character and a Latin one.
      {"锥度(mm)", 20, 30, false},
      // A line break starts a line that wraps in its turn.
      {"脉宽:\nPause before cutting off the boss", 90, 30, true},
      {"脉宽:\nPause before cutting off the boss", 90, 20, false},
  };
  for (const Case& c : cases) {
    const DlgItemTemplate item{-1, c.kind, c.caption, c.style, 10, 10, c.cx, c.cy, nullptr};
    const DlgTemplate t{9002, "texts", 300, 100, &item, 1};
    const std::string found = kes::ui::StaticTextsNotFitting(t);
    EXPECT_EQ(c.fits, found.empty()) << c.caption << " in " << c.cx << "x" << c.cy << ": " << found;
  }
}

// A drop list's items against the closed box's width less its arrow button, at the dialog's font.
TEST(TemplateFitTest, DropListItemsTooWideForTheClosedBoxAreNamed) {
  const char* const kWheels = "[小拖板]:下导轮不动,上导轮只平行移动\n[大摇摆]:下导轮绕X轴转动,上导轮摆动";
  struct Case {
    const char* items;
    short cx;
    DWORD style;
    bool fits;
  } cases[] = {
      {kWheels, 130, 0, false},  // the taper dialog's guide wheels as they were laid out
      {kWheels, 200, 0, true},
      {"Small\nBig", 40, 0, true},
      {"Small\nA much longer second item", 40, 0, false},  // any item, not only the first
      {kWheels, 60, WS_CHILD | CBS_DROPDOWNLIST, true},     // hidden in the template
      {nullptr, 10, 0, true},                               // items the program adds
  };
  for (const Case& c : cases) {
    const DlgItemTemplate item{240, DlgItemKind::DropList, nullptr, c.style, 10, 10, c.cx, 60, c.items};
    const DlgTemplate t{9003, "drop list", 300, 100, &item, 1};
    const std::string found = kes::ui::DropListItemsNotFitting(t);
    EXPECT_EQ(c.fits, found.empty()) << (c.items ? c.items : "(none)") << " in " << c.cx << ": " << found;
    if (!c.fits) EXPECT_NE(found.find("control 240"), std::string::npos) << found;
  }
}

// Radio groups that Tab enters (a button of the group with WS_TABSTOP) and those it never does.
TEST(TemplateFitTest, RadioGroupsWithoutATabStopAreNamed) {
  using K = DlgItemKind;
  const DlgItemTemplate noStop[] = {
      {208, K::Edit, nullptr, 0, 60, 7, 30, 12, nullptr},
      {203, K::AutoRadioButton, "无", WS_GROUP, 7, 26, 50, 10, nullptr},
      {201, K::AutoRadioButton, "左偏", 0, 60, 26, 60, 10, nullptr},
      {204, K::AutoCheckBox, "暂停", WS_GROUP, 200, 26, 110, 10, nullptr},
  };
  const DlgItemTemplate firstStops[] = {
      {203, K::AutoRadioButton, "无", WS_GROUP | WS_TABSTOP, 7, 26, 50, 10, nullptr},
      {201, K::AutoRadioButton, "左偏", 0, 60, 26, 60, 10, nullptr},
  };
  const DlgItemTemplate laterStops[] = {
      {203, K::RadioButton, "无", WS_GROUP, 7, 26, 50, 10, nullptr},
      {201, K::RadioButton, "左偏", WS_TABSTOP, 60, 26, 60, 10, nullptr},
  };
  // A label starts a group of its own: the radio buttons after it are a group without a stop.
  const DlgItemTemplate splitByLabel[] = {
      {203, K::AutoRadioButton, "无", WS_GROUP | WS_TABSTOP, 7, 26, 50, 10, nullptr},
      {-1, K::Label, "清角:", 0, 60, 26, 30, 10, nullptr},
      {206, K::AutoRadioButton, "左", 0, 100, 26, 30, 10, nullptr},
  };
  const DlgItemTemplate hiddenWithStop[] = {
      {471, K::AutoRadioButton, "Open", WS_CHILD | BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 7, 26, 50, 10, nullptr},
  };
  const DlgItemTemplate noRadios[] = {
      {204, K::AutoCheckBox, "暂停", WS_GROUP, 200, 26, 110, 10, nullptr},
  };
  struct Case {
    const char* name;
    const DlgItemTemplate* items;
    size_t count;
    const char* found;  // a piece of the report, "" when none is expected
  } cases[] = {
      {"a group marked WS_GROUP only", noStop, std::size(noStop), "radio group 203 \"无\" 201 \"左偏\" has no tab stop"},
      {"the first button a tab stop", firstStops, std::size(firstStops), ""},
      {"a later button a tab stop", laterStops, std::size(laterStops), ""},
      {"buttons after a label", splitByLabel, std::size(splitByLabel), "radio group 206 \"左\" has no tab stop"},
      {"hidden, with its tab stop", hiddenWithStop, std::size(hiddenWithStop), ""},
      {"no radio buttons", noRadios, std::size(noRadios), ""},
  };
  for (const Case& c : cases) {
    const DlgTemplate t{9004, "radios", 300, 100, c.items, c.count};
    const std::string found = kes::ui::RadioGroupsNoKeyReaches(t);
    if (*c.found) EXPECT_NE(found.find(c.found), std::string::npos) << c.name << ": " << found;
    else EXPECT_EQ(found, "") << c.name;
  }
}

}  // namespace
