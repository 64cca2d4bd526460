// The skin-17 templates. The editor: the cut rows across the top (thickness and material lists in
// row 1 only), the trees on their tab below, the record fields and buttons on the right.
#include "plugin/procdb/makers/VarsenTemplates.h"

#include <iterator>
#include <vector>

#include "platform/mfc/ui/DialogTemplate.h"

// Values stand in the member order of VarsenRowIds. The ids cannot be computed from the row:
// pulseWidth runs 359, 368, 379, 389, with steps of 9, 11 and 10. Code that needs a control of a
// row has to look it up here.
const VarsenRowIds kVarsenRows[7] = {
    {1312, 1311, 359, 361, 362, 358, 363, 364, 369, 366, 367},
    {1315, 1313, 368, 370, 371, 360, 372, 373, 377, 375, 376},
    {1318, 1316, 379, 380, 381, 378, 382, 383, 387, 385, 386},
    {1321, 1319, 389, 390, 391, 388, 392, 393, 397, 395, 396},
    {1324, 1322, 399, 400, 401, 398, 402, 403, 407, 405, 406},
    {1327, 1325, 409, 410, 411, 408, 412, 413, 417, 415, 416},
    {1330, 1328, 419, 420, 421, 418, 422, 423, 427, 425, 426},
};

namespace {
using K = kes::ui::DlgItemKind;
using Item = kes::ui::DlgItemTemplate;

// Columns of the rows, left to right: heading, where, and which control of a row.
struct VarsenColumn {
  const char* heading;
  short x, cx;
  K kind;
  // A pointer to member lets one column entry name the same control in all seven rows; the row is
  // supplied when the items are built.
  int VarsenRowIds::*member;  // nullptr: a row-1-only list (id below)
  int firstRowOnly;
};
// Each column starts 2 units after the end of the one before (50 + 50 + 2 = 102), so widening one
// means moving those to its right. The last ends at 476, just inside the right edge of the tab
// control at 477.
const VarsenColumn kColumns[] = {
    {"工件高度\n    (mm)", 50, 50, K::DropList, nullptr, kVarsenThicknessList},
    {"余量\n(mm)", 102, 30, K::Edit, &VarsenRowIds::allowance, 0},
    {"脉宽(us)", 134, 36, K::DropList, &VarsenRowIds::pulseWidth, 0},
    {"脉间", 172, 30, K::DropList, &VarsenRowIds::interval, 0},
    {"峰值\n电流", 204, 30, K::DropList, &VarsenRowIds::peakCurrent, 0},
    {"H/A伺服", 236, 30, K::DropList, &VarsenRowIds::servo, 0},
    {"间隙\n电压", 268, 30, K::DropList, &VarsenRowIds::gapVoltage, 0},
    {" 钼丝张力\n      (N)", 300, 36, K::DropList, &VarsenRowIds::tension, 0},
    {"丝速", 338, 26, K::DropList, &VarsenRowIds::wireSpeed, 0},
    {"切割\n材料", 366, 44, K::DropList, nullptr, kVarsenMaterialList},
    {"跟踪", 412, 28, K::Edit, &VarsenRowIds::tracking, 0},
    {"限速", 442, 34, K::Edit, &VarsenRowIds::speedLimit, 0},
};
constexpr const char* kCutNames[7] = {"第1刀", "第2刀", "第3刀", "第4刀", "第5刀", "第6刀", "第7刀"};

// Builds the items column by column, each heading followed by its cells from row 1 down. In a
// Win32 dialog the item order is also the tab order, so Tab runs down a column before it moves to
// the next.
std::vector<Item> EditorItems() {
  std::vector<Item> v;
  for (const VarsenColumn& c : kColumns) {
    v.push_back({-1, K::Label, c.heading, 0, c.x, 4, c.cx, 18, nullptr});
    for (int k = 0; k < 7; ++k) {
      // A column without a member has a single control, in the first row.
      if (!c.member && k > 0) break;
      // For the pulse width at k = 2 this gives id 379, placed at y = 24 + 16 x 2 = 56.
      const int id = c.member ? kVarsenRows[k].*c.member : c.firstRowOnly;
      // The height of a drop-down list includes its opened part, hence 90 against 12 for an edit
      // box. The lists may therefore overlap the rows below without covering them while closed.
      v.push_back({id, c.kind, nullptr, WS_TABSTOP, c.x, short(24 + 16 * k), c.cx, c.kind == K::Edit ? short(12) : short(90),
                   nullptr});
    }
  }
  // The box of the first cut is disabled, so the user cannot switch that row. The boxes sit one
  // unit lower than the cells and share their spacing of 16; a change of spacing must be made in
  // both places.
  for (int k = 0; k < 7; ++k)
    v.push_back({kVarsenRows[k].rowSwitch, K::AutoCheckBox, kCutNames[k], k == 0 ? DWORD(WS_DISABLED) : DWORD(0), 7,
                 short(25 + 16 * k), 40, 12, nullptr});
  // The tab control spans y 140 to 296, below the seventh row, which ends at 132. The frame and
  // both trees share one rectangle inside it, 10 to 474 across and 156 to 292 down.
  v.push_back({252, K::TabCtrl, nullptr, WS_TABSTOP, 7, 140, 470, 156, nullptr});
  // Frame 345 only marks where the dialog puts its trees: it stays hidden under them.
  for (int id : {345, 344, 346})
    v.push_back({id, id == 345 ? K::Picture : K::TreeCtrl, nullptr,
                 id == 345 ? DWORD(WS_CHILD | SS_ETCHEDFRAME) : DWORD(TVS_HASLINES | WS_TABSTOP), 10, 156, 464, 136, nullptr});
  v.push_back({-1, K::Label, "工艺号:", 0, 484, 9, 60, 10, nullptr});
  v.push_back({347, K::Edit, nullptr, WS_TABSTOP, 546, 7, 40, 12, nullptr});
  // The range is label text only; the template sets no limit on the edit box. The same goes for
  // the compensation range below.
  v.push_back({-1, K::Label, "(1-3000)", 0, 590, 9, 44, 10, nullptr});
  v.push_back({-1, K::Label, "钼丝补偿(mm):", 0, 484, 27, 60, 10, nullptr});
  v.push_back({351, K::Edit, nullptr, WS_TABSTOP, 546, 25, 40, 12, nullptr});
  v.push_back({-1, K::Label, "(0.05-0.15)", 0, 590, 27, 44, 10, nullptr});
  v.push_back({352, K::AutoRadioButton, "外形", WS_GROUP | WS_TABSTOP, 484, 45, 50, 10, nullptr});
  v.push_back({353, K::AutoRadioButton, "内孔", 0, 540, 45, 50, 10, nullptr});
  // WS_GROUP starts a second radio group here. Without it, choosing a database would clear the
  // contour choice of 352 and 353. Both database buttons start disabled.
  v.push_back({354, K::AutoRadioButton, "用户数据库", WS_GROUP | WS_TABSTOP | WS_DISABLED, 484, 61, 60, 10, nullptr});
  v.push_back({355, K::AutoRadioButton, "工厂数据库", WS_DISABLED, 548, 61, 60, 10, nullptr});
  v.push_back({-1, K::Label, "效率(mm2/min):", 0, 484, 79, 60, 10, nullptr});
  v.push_back({356, K::Edit, nullptr, WS_TABSTOP, 546, 77, 40, 12, nullptr});
  v.push_back({-1, K::Label, "光洁度:", 0, 484, 97, 60, 10, nullptr});
  v.push_back({357, K::Edit, nullptr, WS_TABSTOP, 546, 95, 40, 12, nullptr});
  const struct {
    int id;
    const char* text;
    short y;
  } buttons[] = {{244, "添加到工艺库", 150}, {245, "更新到工艺库", 168}, {246, "从工艺库删除", 186},
                 {1080, "查询", 204},        {IDOK, "确定", 264},         {IDCANCEL, "取消", 282}};
  // IDOK becomes the default button, the one Enter presses.
  for (const auto& b : buttons)
    v.push_back({b.id, b.id == IDOK ? K::DefPushButton : K::PushButton, b.text, 0, 484, b.y, 80, 14, nullptr});
  return v;
}

// One line per criterion of tagQytQuery, each with its own ignore box. The box ids do not follow
// the lines: 1085 is material, 1089 contour, 1086 thickness, 1087 efficiency and 1088 finish.
// WS_GROUP on 1089 ends the group of the two radio buttons. Ids 352 and 353 also occur in the
// editor, so they identify a control only within one dialog.
const Item kQuery[] = {
    {-1, K::Label, "材料:", 0, 7, 9, 70, 10, nullptr},
    {350, K::DropList, nullptr, WS_TABSTOP, 80, 7, 80, 90, nullptr},
    {1085, K::AutoCheckBox, "忽略", 0, 240, 9, 40, 10, nullptr},
    {352, K::AutoRadioButton, "外形", WS_GROUP | WS_TABSTOP, 80, 27, 40, 10, nullptr},
    {353, K::AutoRadioButton, "内孔", 0, 124, 27, 40, 10, nullptr},
    {1089, K::AutoCheckBox, "忽略", WS_GROUP, 240, 27, 40, 10, nullptr},
    {-1, K::Label, "工件厚度(mm):", 0, 7, 47, 70, 10, nullptr},
    {-1, K::Label, "大于等于", 0, 80, 47, 36, 10, nullptr},
    {1081, K::Edit, nullptr, WS_TABSTOP, 118, 45, 40, 12, nullptr},
    {-1, K::Label, "小于等于", 0, 162, 47, 36, 10, nullptr},
    {1082, K::Edit, nullptr, WS_TABSTOP, 198, 45, 40, 12, nullptr},
    {1086, K::AutoCheckBox, "忽略", 0, 240, 47, 40, 10, nullptr},
    {-1, K::Label, "效率(mm2/min):", 0, 7, 65, 70, 10, nullptr},
    {-1, K::Label, "大于等于", 0, 80, 65, 36, 10, nullptr},
    {1083, K::Edit, nullptr, WS_TABSTOP, 118, 63, 40, 12, nullptr},
    {-1, K::Label, "小于等于", 0, 162, 65, 36, 10, nullptr},
    {1084, K::Edit, nullptr, WS_TABSTOP, 198, 63, 40, 12, nullptr},
    {1087, K::AutoCheckBox, "忽略", 0, 240, 65, 40, 10, nullptr},
    {-1, K::Label, "光洁度:", 0, 7, 83, 70, 10, nullptr},
    {-1, K::Label, "大于等于", 0, 80, 83, 36, 10, nullptr},
    {1035, K::Edit, nullptr, WS_TABSTOP, 118, 81, 40, 12, nullptr},
    {-1, K::Label, "小于等于", 0, 162, 83, 36, 10, nullptr},
    {1036, K::Edit, nullptr, WS_TABSTOP, 198, 81, 40, 12, nullptr},
    {1088, K::AutoCheckBox, "忽略", 0, 240, 83, 40, 10, nullptr},
    {IDOK, K::DefPushButton, "确定(&O)", 0, 150, 104, 50, 14, nullptr},
    {IDCANCEL, K::PushButton, "取消(&C)", 0, 205, 104, 50, 14, nullptr},
};

void RegisterAll() {
  // The template entry holds a pointer into this vector, so the vector is static and outlives the
  // call.
  static const std::vector<Item> editor = EditorItems();
  const kes::ui::DlgTemplate templates[] = {
      {IDD_DB_EDIT_VARSEN, "专家库", 641, 303, editor.data(), editor.size()},
      {IDD_DB_QUERY_VARSEN, "数据库查询", 285, 124, kQuery, std::size(kQuery)},
  };
  kes::ui::RegisterDialogTemplates(templates, std::size(templates));
}
}  // namespace

void RegisterVarsenTemplates() {
  // The initializer of a function-local static runs once, on the first call, so repeated calls do
  // not register again. The comma expression supplies a value, since RegisterAll returns none.
  static const bool done = (RegisterAll(), true);
  (void)done;
}
