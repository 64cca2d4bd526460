/*
 * Builds the item lists of two dialog templates in code and registers them with the dialog layer.
 * Each builder starts with the fixed buttons, then loops over tables of captions, positions and
 * control ids to lay out seven cut rows, and ends with two trees. The id tables are also exported,
 * so a control's id and its place in the grid come from the same row. The order of the ids in a
 * builder's local array has to follow the order of its column heads, since both are indexed by the
 * same column number.
 */
#include "plugin/procdb/makers/BrowserTemplate.h"

#include <iterator>
#include <vector>

#include "platform/mfc/ui/DialogTemplate.h"

// Look ids up here rather than computing them: the last row runs 1441, 1445, 1443, and the skipped
// 1442 and 1444 are the user and factory list boxes. The second row uses all eight places and has
// no closing 0, so a loop over a row needs the bound of 8 as well.
const int kBrowserChoiceIds[4][8] = {
    {1348, 1421, 1422, 1423, 1424, 1425, 0, 0},
    {1426, 1427, 1428, 1429, 1430, 1431, 1432, 1433},
    {1434, 1435, 1436, 1437, 1438, 1439, 1440, 0},
    {1441, 1445, 1443, 0, 0, 0, 0, 0},
};

// Pulse width, interval, tracking and speed limit ids rise by 1 per row, current and wire speed
// ids by 2. The group ids do not: after 1137 they run 1141, 1140, 1139, 1138. Some numbers recur
// in kBrowserNewRows for another column; 1135 is the first row's group here and its voltage there.
const BrowserRowIds kBrowserRows[7] = {
    {281, 1135, 1093, 1100, 1156, 1157, 1142, 1149}, {290, 1136, 1094, 1101, 1158, 1159, 1143, 1150},
    {299, 1137, 1095, 1102, 1160, 1161, 1144, 1151}, {308, 1141, 1096, 1103, 1162, 1163, 1145, 1152},
    {317, 1140, 1097, 1104, 1164, 1165, 1146, 1153}, {326, 1139, 1098, 1105, 1166, 1167, 1147, 1154},
    {335, 1138, 1099, 1106, 1168, 1169, 1148, 1155},
};

// Offsets 281 + 9k, pulse widths 1093 + k, intervals 1100 + k, group widths 1107 + 2k, group
// intervals 1108 + 2k, trackings 1142 + k, speed limits 1149 + k; the combo ids as the template
// numbers them.
const BrowserNewRowIds kBrowserNewRows[7] = {
    {281, 1093, 1100, 1107, 1108, 1121, 1128, 1135, 1142, 1149},
    {290, 1094, 1101, 1109, 1110, 1122, 1129, 1136, 1143, 1150},
    {299, 1095, 1102, 1111, 1112, 1123, 1134, 1141, 1144, 1151},
    {308, 1096, 1103, 1113, 1114, 1127, 1133, 1140, 1145, 1152},
    {317, 1097, 1104, 1115, 1116, 1126, 1132, 1139, 1146, 1153},
    {326, 1098, 1105, 1117, 1118, 1125, 1131, 1138, 1147, 1154},
    {335, 1099, 1106, 1119, 1120, 1124, 1130, 1137, 1148, 1155},
};

namespace {
using K = kes::ui::DlgItemKind;
using Item = kes::ui::DlgItemTemplate;

// The level rows: label, then the choices' check boxes left to right.
struct LevelRow {
  const char* label;
  short y;
  // Unused places are null. The loop in BuildItems stops on the ids, not on the captions, so each
  // row needs as many captions as kBrowserChoiceIds has ids.
  const char* captions[8];
};
constexpr LevelRow kLevels[4] = {
    {"材料", 7, {"CR12", "45钢", "铝", "铜", "硬料", "软料"}},
    {"厚度", 40, {"0～20", "20～40", "40～60", "60～80", "80～100", "100～120", "120～150", "150～200"}},
    {"切割次数", 73, {"1", "2", "3", "4", "5", "6", "7"}},
    {"粗糙度", 106, {"粗", "标准", "细"}},
};

// The column heads of the cut table.
struct ColumnHead {
  const char* caption;
  // Also the left edge and width of the cells under the head.
  short x, cx;
};
constexpr ColumnHead kColumns[8] = {
    {"余量\n(mm)", 45, 36}, {"组号", 85, 30},      {"脉宽", 119, 30}, {"脉间", 153, 30},
    {"电流", 187, 30},      {"运丝\n速度", 221, 30}, {"跟踪", 255, 30}, {"加工\n限速", 289, 36},
};

std::vector<Item> BuildItems() {
  std::vector<Item> v = {
      {IDOK, K::DefPushButton, "确定", 0, 352, 42, 50, 28, nullptr},
      {IDCANCEL, K::PushButton, "取消", 0, 352, 78, 50, 28, nullptr},
      {IDC_DBB_EXPAND, K::PushButton, "︾", 0, 352, 114, 50, 28, nullptr},
      {IDC_DBB_ADD, K::PushButton, "添加到工艺库", 0, 352, 162, 50, 28, nullptr},
      {IDC_DBB_UPDATE, K::PushButton, "更新到工艺库", 0, 352, 198, 50, 28, nullptr},
      {IDC_DBB_DELETE, K::PushButton, "从工艺库删除", 0, 352, 234, 50, 28, nullptr},
  };
  for (int level = 0; level < 4; ++level) {
    const LevelRow& row = kLevels[level];
    v.push_back({-1, K::Label, row.label, 0, 7, row.y, 40, 10, nullptr});
    // Boxes are 36 wide at a pitch of 37. The eighth box of the thickness row starts at 50 + 37 *
    // 7 = 309 and ends at 345, just left of the buttons at 352.
    for (int c = 0; c < 8 && kBrowserChoiceIds[level][c]; ++c)
      v.push_back({kBrowserChoiceIds[level][c], K::AutoCheckBox, row.captions[c], 0, static_cast<short>(50 + 37 * c),
                   static_cast<short>(row.y + 12), 36, 12, nullptr});
  }
  v.push_back({IDC_DBB_FACTORY_LIST, K::AutoCheckBox, "工厂", 0, 300, 7, 40, 12, nullptr});
  v.push_back({IDC_DBB_USER_LIST, K::AutoCheckBox, "用户", 0, 300, 22, 40, 12, nullptr});
  for (const ColumnHead& c : kColumns) v.push_back({-1, K::LabelCenter, c.caption, 0, c.x, 139, c.cx, 18, nullptr});
  static const char* const kRowLabels[7] = {"第 1 刀:", "第 2 刀:", "第 3 刀:", "第 4 刀:",
                                            "第 5 刀:", "第 6 刀:", "第 7 刀:"};
  for (int k = 0; k < 7; ++k) {
    const BrowserRowIds& r = kBrowserRows[k];
    // The seventh row lands at 159 + 17 * 6 = 261 and its edits end at 275, above the trees at
    // 288. An eighth row would run into them.
    const short y = static_cast<short>(159 + 17 * k);
    v.push_back({-1, K::Label, kRowLabels[k], 0, 7, static_cast<short>(y + 2), 36, 10, nullptr});
    // Same order as kColumns. Column 1, the group, is the one drop list; its height of 80 includes
    // the opened list, while edits are 14 high.
    const int ids[8] = {r.offset, r.group, r.pulseWidth, r.interval, r.current, r.wireSpeed, r.tracking, r.limitSpeed};
    for (int col = 0; col < 8; ++col)
      v.push_back({ids[col], col == 1 ? K::DropList : K::Edit, nullptr, WS_TABSTOP, kColumns[col].x, y,
                   kColumns[col].cx, static_cast<short>(col == 1 ? 80 : 14), nullptr});
  }
  // Both trees take the same rectangle, so they cover each other when both are visible.
  v.push_back({IDC_DBB_TREE_USER, K::TreeCtrl, nullptr, WS_TABSTOP, 7, 288, 395, 108, nullptr});
  v.push_back({IDC_DBB_TREE_FACTORY, K::TreeCtrl, nullptr, WS_TABSTOP, 7, 288, 395, 108, nullptr});
  return v;
}

// Template 579: the buttons on the right, the ten column heads, seven rows, the trees below.
constexpr ColumnHead kNewColumns[10] = {
    {"余量\n(mm)", 45, 36}, {"脉宽", 85, 34},        {"脉间", 123, 34},       {"分组脉宽", 161, 34},
    {"分组脉间", 199, 34},  {"功放\n管数", 237, 34}, {"运丝\n速度", 275, 34}, {"加工\n电压", 313, 40},
    {"跟踪", 357, 30},      {"加工\n限速", 391, 34},
};

std::vector<Item> BuildNewItems() {
  std::vector<Item> v = {
      {IDOK, K::DefPushButton, "确定", 0, 430, 42, 50, 28, nullptr},
      {IDCANCEL, K::PushButton, "取消", 0, 430, 78, 50, 28, nullptr},
      {IDC_DBB_EXPAND, K::PushButton, "︾", 0, 430, 114, 50, 28, nullptr},
      {IDC_DBB_ADD, K::PushButton, "添加到工艺库", 0, 430, 162, 50, 28, nullptr},
      {IDC_DBB_UPDATE, K::PushButton, "更新到工艺库", 0, 430, 198, 50, 28, nullptr},
      {IDC_DBB_DELETE, K::PushButton, "从工艺库删除", 0, 430, 234, 50, 28, nullptr},
  };
  for (const ColumnHead& c : kNewColumns) v.push_back({-1, K::LabelCenter, c.caption, 0, c.x, 7, c.cx, 18, nullptr});
  static const char* const kRowLabels[7] = {"第 1 刀:", "第 2 刀:", "第 3 刀:", "第 4 刀:",
                                            "第 5 刀:", "第 6 刀:", "第 7 刀:"};
  for (int k = 0; k < 7; ++k) {
    const BrowserNewRowIds& r = kBrowserNewRows[k];
    // The table starts higher than in BuildItems because no check boxes stand above it. The last
    // row is at 130 and ends at 144; the trees begin at 150.
    const short y = static_cast<short>(28 + 17 * k);
    v.push_back({-1, K::Label, kRowLabels[k], 0, 7, static_cast<short>(y + 2), 36, 10, nullptr});
    const int ids[10] = {r.offset,     r.pulseWidth, r.interval, r.groupWidth, r.groupInterval,
                         r.powerTubes, r.wireSpeed,  r.voltage,  r.tracking,   r.limitSpeed};
    for (int col = 0; col < 10; ++col) {
      // Power tubes, wire speed and voltage are picked from lists; the other seven columns are
      // edits.
      const bool combo = col >= 5 && col <= 7;
      v.push_back({ids[col], combo ? K::DropList : K::Edit, nullptr, WS_TABSTOP, kNewColumns[col].x, y,
                   kNewColumns[col].cx, static_cast<short>(combo ? 80 : 14), nullptr});
    }
  }
  // These trees stand beside the buttons, not below them, so their right edge, 7 + 415 = 422, has
  // to stay left of 430.
  v.push_back({IDC_DBB_TREE_USER, K::TreeCtrl, nullptr, WS_TABSTOP, 7, 150, 415, 269, nullptr});
  v.push_back({IDC_DBB_TREE_FACTORY, K::TreeCtrl, nullptr, WS_TABSTOP, 7, 150, 415, 269, nullptr});
  return v;
}
}  // namespace

void RegisterBrowserTemplate() {
  // The template gets a pointer into this vector, so both are static and outlive the call. The
  // lists are built once, on the first call.
  static const std::vector<Item> items = BuildItems();
  static const kes::ui::DlgTemplate t{IDD_DB_BROWSER, "数据库", 409, 402, items.data(), items.size()};
  kes::ui::RegisterDialogTemplate(t);
  static const std::vector<Item> newItems = BuildNewItems();
  static const kes::ui::DlgTemplate n{IDD_DB_BROWSER_NEW, "新数据库", 487, 426, newItems.data(), newItems.size()};
  kes::ui::RegisterDialogTemplate(n);
}
