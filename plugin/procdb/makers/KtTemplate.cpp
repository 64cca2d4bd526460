// The skin-14 editor's template: the seven cut rows in the group box on the left (visible
// columns, then the hidden carriers of the record's other generator values), the record fields
// and buttons on the right, the two trees on their tab below the rows.
#include "plugin/procdb/makers/KtTemplate.h"

#include <iterator>
#include <vector>

#include "platform/mfc/ui/DialogTemplate.h"

namespace {
using K = kes::ui::DlgItemKind;
using Item = kes::ui::DlgItemTemplate;

// The hidden styles leave out WS_VISIBLE: the controls exist and can hold a value, but are not
// shown.
constexpr DWORD kHiddenEdit = WS_CHILD | ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kHiddenCombo = WS_CHILD | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

// One column of the rows: control of row k (0..6) is first + step*k, except the peak list.
struct KtColumn {
  // A first of 0 marks the column whose ids do not form an even run; ColumnId works those out.
  int first, step;
  K kind;
  const char* heading;
  // Entries are separated by line feeds; nullptr puts no entries in the template.
  const char* items;
  short x, cx;
  bool hidden;
};
const KtColumn kColumns[] = {
    {281, 9, K::Edit, "余量\n(mm)", nullptr, 56, 34, false},
    {513, 1, K::DropList, "脉宽\n(us)", nullptr, 94, 44, false},
    {520, 1, K::DropList, "脉间距", nullptr, 142, 38, false},
    {531, 1, K::DropList, "波形", nullptr, 184, 40, false},
    {0, 0, K::DropList, "峰值", nullptr, 228, 30, false},  // 538, then 507..512
    {287, 9, K::DropList, "运丝\n速度", "0\n1\n2\n3", 262, 30, false},
    {289, 9, K::Edit, "跟踪", nullptr, 296, 30, false},
    {1064, 1, K::Edit, "加工\n限速", nullptr, 330, 40, false},
    {282, 9, K::Edit, nullptr, nullptr, 0, 10, true},
    {283, 9, K::Edit, nullptr, nullptr, 0, 10, true},
    {284, 9, K::Edit, nullptr, nullptr, 0, 10, true},
    {285, 9, K::Edit, nullptr, nullptr, 0, 10, true},
    {286, 9, K::DropList, nullptr, "0\n1\n2\n3\n4\n5\n6", 0, 10, true},
    {288, 9, K::DropList, nullptr, "低电压\n高电压", 0, 10, true},
};
constexpr const char* kCutNames[7] = {"第1刀", "第2刀", "第3刀", "第4刀", "第5刀", "第6刀", "第7刀"};

struct KtField {
  int id;
  const char *label, *hint;
};
const KtField kFields[] = {
    {347, "工艺号:", "(1-3000)"},         {348, "钼丝直径(mm):", "(0.05-0.5)"}, {349, "工件厚度(mm):", "(0.1-2000)"},
    {351, "钼丝补偿(mm):", "(0.05-0.15)"}, {350, "材料:", nullptr},             {356, "效率(mm2/min):", nullptr},
    {357, "光洁度:", nullptr},
};

// For the peak list row 0 is 538 and row 3 is 509. In the other columns row 3 of the first one,
// for example, is 281 + 27 = 308.
int ColumnId(const KtColumn& c, int k) {
  if (c.first == 0) return k == 0 ? 538 : 507 + (k - 1);
  return c.first + c.step * k;
}

std::vector<Item> KtItems() {
  std::vector<Item> v;
  v.push_back({215, K::GroupBox, "加工参数", WS_GROUP, 3, 3, 380, 150, nullptr});
  for (const KtColumn& c : kColumns) {
    // The hidden columns have no heading and so get no label.
    if (c.heading) v.push_back({-1, K::Label, c.heading, 0, c.x, 12, c.cx, 18, nullptr});
    for (int k = 0; k < 7; ++k) {
      // Rows are 16 units apart, from 32 for row 0 to 128 for row 6, which keeps them inside the
      // group box that ends at 153.
      const short y = short(32 + 16 * k);
      // Hidden controls all share x 0 and so lie over one another within a row, which does not
      // matter as they are not shown.
      const DWORD style = c.hidden ? (c.kind == K::Edit ? kHiddenEdit : kHiddenCombo) : DWORD(WS_TABSTOP);
      v.push_back({ColumnId(c, k), c.kind, nullptr, style, c.x, y, c.cx, c.kind == K::Edit ? short(12) : short(20),
                   c.items});
    }
  }
  // The check boxes take ids 274..280, just below the first row's 281. The first is disabled, so
  // the user cannot change the state of cut 1; each box sits one unit below the top of its row.
  for (int k = 0; k < 7; ++k)
    v.push_back({274 + k, K::AutoCheckBox, kCutNames[k], k == 0 ? DWORD(WS_DISABLED) : DWORD(0), 8, short(33 + 16 * k),
                 44, 12, nullptr});
  v.push_back({252, K::TabCtrl, nullptr, WS_TABSTOP, 3, 158, 380, 168, nullptr});
  // Frame 345 only marks where the dialog puts its trees: it stays hidden under them.
  for (int id : {345, 344, 346})
    v.push_back({id, id == 345 ? K::Picture : K::TreeCtrl, nullptr,
                 id == 345 ? DWORD(WS_CHILD | SS_ETCHEDFRAME) : DWORD(TVS_HASLINES | WS_TABSTOP), 6, 175, 374, 148, nullptr});
  // Seven fields at a pitch of 18 run from 9 to 117, above the radio buttons at 140. Each edit box
  // starts two units above its label so that the texts line up.
  short y = 9;
  for (const KtField& f : kFields) {
    v.push_back({-1, K::Label, f.label, 0, 392, y, 62, 10, nullptr});
    v.push_back({f.id, K::Edit, nullptr, WS_TABSTOP, 456, short(y - 2), 50, 12, nullptr});
    if (f.hint) v.push_back({-1, K::Label, f.hint, 0, 510, y, 50, 10, nullptr});
    y = short(y + 18);
  }
  // WS_GROUP starts a new radio group, so 352/353 and 354/355 are chosen independently. Each pair
  // must stay together and in this order.
  v.push_back({352, K::AutoRadioButton, "外形", WS_GROUP | WS_TABSTOP, 392, 140, 50, 10, nullptr});
  v.push_back({353, K::AutoRadioButton, "内孔", 0, 446, 140, 50, 10, nullptr});
  v.push_back({354, K::AutoRadioButton, "用户数据库", WS_GROUP | WS_TABSTOP | WS_DISABLED, 392, 156, 60, 10, nullptr});
  v.push_back({355, K::AutoRadioButton, "工厂数据库", WS_DISABLED, 456, 156, 60, 10, nullptr});
  const struct {
    int id;
    const char* text;
    short y;
  } buttons[] = {{244, "添加到工艺库", 180}, {245, "更新到工艺库", 198}, {246, "从工艺库删除", 216},
                 {1080, "查询", 234},        {IDOK, "确定", 300},         {IDCANCEL, "取消", 300}};
  // OK and Cancel share the bottom line, 60 wide at 392 and 462; the other buttons are 80 wide and
  // stacked at 392.
  for (const auto& b : buttons)
    v.push_back({b.id, b.id == IDOK ? K::DefPushButton : K::PushButton, b.text, 0, b.id == IDCANCEL ? short(462) : short(392),
                 b.y, b.id == IDOK || b.id == IDCANCEL ? short(60) : short(80), 14, nullptr});
  return v;
}

void RegisterAll() {
  // Static because the template holds a bare pointer into this vector; the items must outlive this
  // call.
  static const std::vector<Item> items = KtItems();
  const kes::ui::DlgTemplate templates[] = {{IDD_DB_EDIT_KT, "专家库", 570, 330, items.data(), items.size()}};
  kes::ui::RegisterDialogTemplates(templates, std::size(templates));
}
}  // namespace

void RegisterKtTemplate() {
  // The static is initialised on the first call only, which is what runs RegisterAll; the comma
  // expression just supplies a value to store.
  static const bool done = (RegisterAll(), true);
  (void)done;
}
