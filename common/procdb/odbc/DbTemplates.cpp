// The process database dialog templates. The editors' cut grids repeat one row layout seven
// times, so their tables are assembled from the row's columns below.
#include "common/procdb/odbc/DbTemplates.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/mfc/ui/DialogTemplate.h"

namespace {
using K = kes::ui::DlgItemKind;
using Item = kes::ui::DlgItemTemplate;

constexpr DWORD kPassword = ES_PASSWORD | WS_TABSTOP;
// The three hidden styles name WS_CHILD and the control's own bits but leave out WS_VISIBLE. The
// control therefore exists and answers to its id without being drawn.
constexpr DWORD kHiddenEdit = WS_CHILD | ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kHiddenCombo = WS_CHILD | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kHiddenLabel = WS_CHILD | SS_LEFT | WS_GROUP;

// ---- password, query and new-set dialogs ----

const Item kFactPass[] = {
    {-1, K::Label, "Password:", 0, 7, 9, 60, 10, nullptr},
    {378, K::Edit, nullptr, kPassword, 70, 7, 90, 12, nullptr},
    {-1, K::Label, "New Password:", 0, 7, 27, 60, 10, nullptr},
    {379, K::Edit, nullptr, kPassword, 70, 25, 90, 12, nullptr},
    {-1, K::Label, "Confirm:", 0, 7, 45, 60, 10, nullptr},
    {380, K::Edit, nullptr, kPassword, 70, 43, 90, 12, nullptr},
    {IDOK, K::DefPushButton, "OK", 0, 170, 7, 50, 14, nullptr},
    {IDCANCEL, K::PushButton, "Cancel", 0, 170, 25, 50, 14, nullptr},
};

// Filled by position in the language tables below, so a member added or moved here must be added
// or moved in both of them, or the captions shift by one.
struct QueryTexts {
  const char *material, *add, *del, *ignore, *height, *atLeast, *atMost, *efficiency, *roughness, *ok, *cancel;
};
constexpr QueryTexts kQueryCN{"材料:", "添加", "删除", "忽略", "工件厚度(mm):", "大于等于", "小于等于", "效率(mm2/min):",
                              "光洁度:", "确定(&O)", "取消(&C)"};
constexpr QueryTexts kQueryEN{"Material:", "Add", "Delete", "Ignore", "Thickness(mm):", ">=", "<=", "Efficiency(mm2/min):",
                              "Roughness:", "&OK", "&Cancel"};
// T is the name of a text table. Expanding the same rows for each language keeps ids and positions
// identical, so one dialog class can serve both. Labels sit two units below the top of their edits
// to line up with the text inside.
#define QUERY_ITEMS(T)                                                                           \
  {                                                                                              \
    {-1, K::Label, T.material, 0, 7, 9, 70, 10, nullptr},                                        \
    {350, K::DropDown, nullptr, CBS_SORT | WS_TABSTOP, 80, 7, 80, 80, nullptr},                  \
    {386, K::PushButton, T.add, 0, 165, 7, 34, 14, nullptr},                                     \
    {387, K::PushButton, T.del, 0, 202, 7, 34, 14, nullptr},                                     \
    {1085, K::AutoCheckBox, T.ignore, 0, 240, 9, 40, 10, nullptr},                               \
    {-1, K::Label, T.height, 0, 7, 29, 70, 10, nullptr},                                         \
    {-1, K::Label, T.atLeast, 0, 80, 29, 36, 10, nullptr},                                       \
    {1081, K::Edit, nullptr, WS_TABSTOP, 118, 27, 40, 12, nullptr},                              \
    {-1, K::Label, T.atMost, 0, 162, 29, 36, 10, nullptr},                                       \
    {1082, K::Edit, nullptr, WS_TABSTOP, 198, 27, 40, 12, nullptr},                              \
    {1086, K::AutoCheckBox, T.ignore, 0, 240, 29, 40, 10, nullptr},                              \
    {-1, K::Label, T.efficiency, 0, 7, 47, 84, 10, nullptr},                                     \
    {1083, K::Edit, nullptr, WS_TABSTOP, 118, 45, 40, 12, nullptr},                              \
    {1084, K::Edit, nullptr, WS_TABSTOP, 198, 45, 40, 12, nullptr},                              \
    {1087, K::AutoCheckBox, T.ignore, 0, 240, 47, 40, 10, nullptr},                              \
    {-1, K::Label, T.roughness, 0, 7, 65, 70, 10, nullptr},                                      \
    {1035, K::Edit, nullptr, WS_TABSTOP, 118, 63, 40, 12, nullptr},                              \
    {1036, K::Edit, nullptr, WS_TABSTOP, 198, 63, 40, 12, nullptr},                              \
    {1088, K::AutoCheckBox, T.ignore, 0, 240, 65, 40, 10, nullptr},                              \
    {IDOK, K::DefPushButton, T.ok, 0, 150, 86, 50, 14, nullptr},                                 \
    {IDCANCEL, K::PushButton, T.cancel, 0, 205, 86, 50, 14, nullptr},                            \
  }
const Item kQueryCN_[] = QUERY_ITEMS(kQueryCN);
const Item kQueryEN_[] = QUERY_ITEMS(kQueryEN);

// The hints are plain text and check nothing. They repeat the bounds that CheckDbHeader tests, so
// a changed limit has to be changed in both places.
struct LineNameTexts {
  const char *no, *noHint, *wire, *wireHint, *height, *heightHint, *comp, *compHint, *outline, *inner, *factory,
      *user, *ok, *cancel;
};
constexpr LineNameTexts kLineCN{"工艺号:", "(1-3000)", "钼丝直径(mm):", "(0.05-0.5)", "工件厚度(mm):", "(0.1-2000)",
                                "钼丝补偿(mm):", "(0.05-0.15)", "外形", "内孔", "工厂数据库", "用户数据库", "确定", "取消"};
constexpr LineNameTexts kLineEN{"Number:", "(1-3000)", "Wire D(mm):", "(0.05-0.5)", "Thickness(mm):", "(0.1-2000)",
                                "Offset(mm):", "(0.05-0.15)", "Outline", "Inner hole", "Factory database",
                                "User database", "OK", "Cancel"};
// WS_GROUP splits the radio buttons into the pairs 352/353 and 349/350, and the one on OK ends the
// second pair; without it, picking a database would clear the outline choice. Ids count within one
// dialog only: 349 is a radio button here but the thickness edit in the editors.
#define LINE_ITEMS(T)                                                                 \
  {                                                                                   \
    {-1, K::Label, T.no, 0, 7, 9, 60, 10, nullptr},                                   \
    {346, K::Edit, nullptr, WS_TABSTOP, 70, 7, 50, 12, nullptr},                      \
    {-1, K::Label, T.noHint, 0, 124, 9, 50, 10, nullptr},                             \
    {-1, K::Label, T.wire, 0, 7, 27, 60, 10, nullptr},                                \
    {347, K::Edit, nullptr, WS_TABSTOP, 70, 25, 50, 12, nullptr},                     \
    {-1, K::Label, T.wireHint, 0, 124, 27, 50, 10, nullptr},                          \
    {-1, K::Label, T.height, 0, 7, 45, 60, 10, nullptr},                              \
    {348, K::Edit, nullptr, WS_TABSTOP, 70, 43, 50, 12, nullptr},                     \
    {-1, K::Label, T.heightHint, 0, 124, 45, 50, 10, nullptr},                        \
    {-1, K::Label, T.comp, 0, 7, 63, 60, 10, nullptr},                                \
    {351, K::Edit, nullptr, WS_TABSTOP, 70, 61, 50, 12, nullptr},                     \
    {-1, K::Label, T.compHint, 0, 124, 63, 50, 10, nullptr},                          \
    {352, K::AutoRadioButton, T.outline, WS_GROUP | WS_TABSTOP, 7, 81, 50, 10, nullptr},           \
    {353, K::AutoRadioButton, T.inner, 0, 60, 81, 50, 10, nullptr},                   \
    {349, K::AutoRadioButton, T.factory, WS_GROUP | WS_TABSTOP, 7, 97, 70, 10, nullptr},           \
    {350, K::AutoRadioButton, T.user, WS_DISABLED, 80, 97, 70, 10, nullptr},          \
    {IDOK, K::DefPushButton, T.ok, WS_GROUP, 180, 7, 50, 14, nullptr},                \
    {IDCANCEL, K::PushButton, T.cancel, 0, 180, 25, 50, 14, nullptr},                 \
  }
const Item kLineCN_[] = LINE_ITEMS(kLineCN);
const Item kLineEN_[] = LINE_ITEMS(kLineEN);

// ---- the editors ----

// Texts of the editors' frame: header, tables, buttons and the cut check boxes.
struct EditorTexts {
  // Filled by position like the tables above, but user stands before factory here, the reverse of
  // LineNameTexts.
  const char *no, *noHint, *wire, *wireHint, *height, *heightHint, *material, *comp, *compHint, *outline, *inner,
      *user, *factory, *efficiency, *roughness, *group, *add, *update, *del, *query, *ok, *cancel;
  // One caption for each grid row; AddCutBoxes reads all seven entries.
  const char* cuts[7];
};
constexpr EditorTexts kEditCN{"工艺号:", "(1-3000)", "钼丝直径(mm):", "(0.05-0.5)", "工件厚度(mm):", "(0.1-2000)", "材料:",
                              "钼丝补偿(mm):", "(0.05-0.15)", "外形", "内孔", "用户数据库", "工厂数据库", "效率(mm2/min):",
                              "光洁度:", "加工参数", "添加到工艺库", "更新到工艺库", "从工艺库删除", "查询", "确定", "取消",
                              {"第1刀", "第2刀", "第3刀", "第4刀", "第5刀", "第6刀", "第7刀"}};
constexpr EditorTexts kEditEN{"Number:", "(1-3000)", "Wire D(mm):", "(0.05-0.5)", "Thickness(mm):", "(0.1-2000)",
                              "Material:", "Offset(mm):", "(0.05-0.15)", "Outline", "Inner hole", "User database",
                              "Factory database", "Efficiency(mm2/min):", "Roughness:", "Parameters", "Add", "Update",
                              "Delete", "Query", "OK", "Cancel",
                              {"First", "Second", "Third", "Fourth", "Fifth", "Sixth", "Seventh"}};
constexpr EditorTexts kEditRU{"Номер:", "(1-3000)", "Диаметр(mm):", "(0.05-0.5)", "Толщина(mm):", "(0.1-2000)",
                              "Материал:", "Компенсация(mm):", "(0.05-0.15)", "Контур", "Отверстие",
                              "База пользователя", "База завода", "Эффективность:", "Шероховатость:", "Параметры",
                              "Добавить", "Обновить", "Удалить", "Запрос", "OK", "Отмена",
                              {" проход 1", " проход 2", " проход 3", " проход 4", " проход 5", " проход 6",
                               " проход 7"}};

// One column of the cut grid: the control of row k has id first + step * (k - 1) unless ids
// lists all seven; heading and list items; a hidden column keeps its controls but hides them.
struct GridColumn {
  // With first 281 and step 9 the rows get 281, 290, 299 and so on to 335. Columns starting at 281
  // to 289 with that step interleave without a clash and end at 343, just below tree 344.
  int first, step;
  // When set, first and step are ignored. The array must have seven entries, one for each row from
  // the top.
  const int* ids;
  K kind;
  const char* heading;  // nullptr: no heading
  // List entries separated by newlines; nullptr for an edit column.
  const char* items;
  // Hiding swaps in one of the hidden styles, so the style member below has no effect on such a
  // column.
  bool hidden;
  // The default -1 suits a heading that no code has to find; a real id lets the dialog reach the
  // label.
  int headingId = -1;
  DWORD style = 0;  // extra style of the column's controls
  short width = 0;  // of the column's controls; 0: the grid's column width less 2
};

// Position and size in dialog units: the last two numbers are width and height, not the right and
// bottom edges of a Win32 RECT.
struct Rect {
  short x, y, cx, cy;
};

// Where an editor's frame stands: tab and trees, the header edits (347, 348, 349, 351, 350, 356,
// 357) with their range hints, the four radio buttons, the group box of the grid, the cut check
// boxes and the six buttons (244, 245, 246, 1080, OK, Cancel).
struct FrameLayout {
  // Both trees and the marker frame 345 take the same tree rectangle, one on top of the other.
  Rect tab, tree;
  // Each point is the left edge of the label and the top of the edit; AddFrame derives the edit
  // and the hint from it by fixed offsets.
  struct {
    short x, y;
  } edits[7];
  bool hints;
  // In the order of the radios table in AddFrame: 352, 353, 354, 355. The pairing is by index
  // alone.
  Rect radios[4];
  Rect group;
  // Top left of the first cut check box. AddGrid must be given the same point, or the cells no
  // longer stand beside their boxes.
  short gridX, gridY;
  Rect buttons[6];
};

// Shared by the check boxes and the grid cells so that both step down together: from y 150 the
// seventh row starts at 150 + 6 * 16 = 246.
constexpr int kRowH = 16;

constexpr FrameLayout kBaseFrame{
    {7, 7, 236, 270},
    {10, 24, 230, 250},
    {{250, 9}, {250, 27}, {250, 45}, {250, 63}, {450, 9}, {450, 27}, {450, 45}},
    true,
    {{450, 65, 50, 10}, {505, 65, 60, 10}, {450, 81, 70, 10}, {525, 81, 70, 10}},
    {247, 100, 494, 178},
    250,
    150,
    {{250, 284, 70, 14}, {325, 284, 70, 14}, {400, 284, 70, 14}, {475, 284, 50, 14}, {600, 284, 50, 14},
     {655, 284, 50, 14}},
};
// The Dorum editor: the wider cut rows on the left, header and buttons from x 430.
constexpr FrameLayout kDorumFrame{
    {3, 158, 418, 162},
    {6, 175, 412, 142},
    {{430, 9}, {430, 27}, {430, 45}, {430, 63}, {430, 81}, {430, 99}, {430, 117}},
    false,
    {{430, 137, 50, 10}, {485, 137, 60, 10}, {430, 153, 70, 10}, {500, 153, 70, 10}},
    {3, 2, 418, 152},
    7,
    36,
    {{430, 180, 70, 14}, {430, 198, 70, 14}, {430, 216, 70, 14}, {430, 234, 50, 14}, {430, 300, 50, 14},
     {500, 300, 50, 14}},
};

// Gives the boxes the ids 274 to 280, directly below the first grid id 281. The first box is
// disabled, so the user cannot switch the first cut on or off. The casts are needed because a
// braced initializer refuses to narrow int to short.
void AddCutBoxes(std::vector<Item>& v, const char* const* cuts, short x, short y) {
  for (int k = 0; k < 7; ++k)
    v.push_back({274 + k, K::AutoCheckBox, cuts[k], k == 0 ? DWORD(WS_DISABLED) : DWORD(0), x, short(y + kRowH * k), 44,
                 12, nullptr});
}

// Appends everything but the grid cells. The order of the calls matters: a dialog takes tab order
// and radio groups from the order of its items, so moving a block here changes how the keyboard
// walks through the editor.
void AddFrame(std::vector<Item>& v, const EditorTexts& t, const FrameLayout& f) {
  v.push_back({252, K::TabCtrl, nullptr, WS_TABSTOP, f.tab.x, f.tab.y, f.tab.cx, f.tab.cy, nullptr});
  // Frame 345 only marks where the dialog puts its trees: it stays hidden under them.
  for (int id : {345, 344, 346})
    v.push_back({id, id == 345 ? K::Picture : K::TreeCtrl, nullptr,
                 id == 345 ? DWORD(WS_CHILD | SS_ETCHEDFRAME) : DWORD(TVS_HASLINES | WS_TABSTOP),
                 f.tree.x, f.tree.y, f.tree.cx, f.tree.cy, nullptr});
  // Entry k takes its place from f.edits[k], so this table and the edits array of FrameLayout must
  // keep the same order and length. Material, efficiency and roughness have no range and pass
  // nullptr as hint.
  const struct {
    int id;
    const char *label, *hint;
  } edits[] = {{347, t.no, t.noHint},          {348, t.wire, t.wireHint},  {349, t.height, t.heightHint},
               {351, t.comp, t.compHint},      {350, t.material, nullptr}, {356, t.efficiency, nullptr},
               {357, t.roughness, nullptr}};
  // Traced for the process number in the base frame at (250, 9): label at (250, 11), edit at (334,
  // 9), hint at (388, 11). The hint is 50 wide and ends at 438, short of the second header column
  // at 450.
  for (size_t k = 0; k < std::size(edits); ++k) {
    const auto& e = edits[k];
    const short x = f.edits[k].x, y = f.edits[k].y;
    v.push_back({-1, K::Label, e.label, 0, x, short(y + 2), 82, 10, nullptr});
    v.push_back({e.id, K::Edit, nullptr, WS_TABSTOP, short(x + 84), y, 50, 12, nullptr});
    if (e.hint && f.hints) v.push_back({-1, K::Label, e.hint, 0, short(x + 138), short(y + 2), 50, 10, nullptr});
  }
  // Two groups, each opened by WS_GROUP: outline or inner hole, then user or factory database. The
  // second pair is disabled, so it can show a choice but not take one from the user.
  const struct {
    int id;
    const char* text;
    DWORD style;
  } radios[] = {{352, t.outline, WS_GROUP | WS_TABSTOP}, {353, t.inner, 0}, {354, t.user, WS_GROUP | WS_TABSTOP | WS_DISABLED},
                 {355, t.factory, WS_DISABLED}};
  for (size_t k = 0; k < std::size(radios); ++k)
    v.push_back({radios[k].id, K::AutoRadioButton, radios[k].text, radios[k].style, f.radios[k].x, f.radios[k].y,
                 f.radios[k].cx, f.radios[k].cy, nullptr});
  // Its WS_GROUP also closes the database pair of radio buttons before it.
  v.push_back({215, K::GroupBox, t.group, WS_GROUP, f.group.x, f.group.y, f.group.cx, f.group.cy, nullptr});
  AddCutBoxes(v, t.cuts, f.gridX, f.gridY);
  // Matched by index with f.buttons, as the edits are. OK is the default button and so answers the
  // Enter key.
  const struct {
    int id;
    K kind;
    const char* text;
  } buttons[] = {{244, K::PushButton, t.add},   {245, K::PushButton, t.update},      {246, K::PushButton, t.del},
                 {1080, K::PushButton, t.query}, {IDOK, K::DefPushButton, t.ok}, {IDCANCEL, K::PushButton, t.cancel}};
  for (size_t k = 0; k < std::size(buttons); ++k)
    v.push_back({buttons[k].id, buttons[k].kind, buttons[k].text, 0, f.buttons[k].x, f.buttons[k].y, f.buttons[k].cx,
                 f.buttons[k].cy, nullptr});
}

// The columns side by side right of the cut check boxes at (x, y), each colW dialog units wide
// with its gap unless it gives its own width.
void AddGrid(std::vector<Item>& v, const GridColumn* cols, size_t count, short gridX = 250, short gridY = 150,
             short colW = 34) {
  // Skips the check box column: 44 units of box and a gap of 2, so a grid at x 250 has its first
  // cell at 296.
  short x = short(gridX + 46);
  for (size_t c = 0; c < count; ++c) {
    const GridColumn& col = cols[c];
    // A column's own width leaves out the gap, while colW includes it: colW 40 gives cells 38
    // wide, and the step to the next column adds the 2 back.
    const short w = col.width ? col.width : short(colW - 2);
    const bool edit = col.kind == K::Edit;
    // The heading takes the 20 units above the first row with a gap of 2, enough for the two-line
    // texts. A null heading creates no label at all, not an empty one.
    if (col.heading)
      v.push_back({col.headingId, K::LabelCenter, col.heading, col.hidden ? kHiddenLabel : 0, x, short(gridY - 22), w,
                   20, nullptr});
    // Cells are added column by column, so the seven rows of one column follow each other in the
    // item order and Tab runs down a column before it moves right.
    for (int k = 0; k < 7; ++k) {
      const int id = col.ids ? col.ids[k] : col.first + col.step * k;
      // A hidden column gets the combo style for anything that is not an edit, so hide only edits
      // and drop-down lists this way.
      const DWORD style = col.hidden ? (edit ? kHiddenEdit : kHiddenCombo) : DWORD(WS_TABSTOP) | col.style;
      // For a combo box the height covers the opened list as well, hence 120 against 12; closed,
      // it still fits its row of 16.
      v.push_back({id, col.kind, nullptr, style, x, short(gridY + kRowH * k), w, short(edit ? 12 : 120), col.items});
    }
    // Hidden columns advance x too. In the Kimbel form four of them follow the allowance, so its
    // next visible column stands at 296 + 5 * 40 = 496 with an empty stretch before it.
    x = short(x + w + 2);
  }
}

// The base editor's ten columns (hidden: the Kimbel form's pulse, interval, group and voltage).
struct BaseHeadings {
  // Headings may hold a newline for their second line; in the item strings below, a newline
  // separates entries.
  const char *offset, *pulse, *interval, *groupWidth, *groupInterval, *tubes, *wire, *voltage, *tracking, *speed;
  const char *tubeItems, *wireItems, *voltageItems;
};
// Each of these tables lists the low voltage first. Keep that order in a translation, so that the
// same list position means the same voltage in every language.
constexpr BaseHeadings kBaseCN{"余量\n(mm)", "脉宽\n(us)", "脉冲\n间距", "分组\n脉宽", "分组\n间距", "功放\n管数", "运丝\n速度",
                               "加工\n电压", "跟踪", "加工\n限速", "0\n1\n2\n3\n4\n5\n6", "0\n1\n2\n3", "低电压\n高电压"};
constexpr BaseHeadings kBaseEN{"allowance\n(mm)", "Pon\n(us)", "Poff", "Group\nPon", "Group\nPoff", "Power\nTubes", "Wire",
                               "Voltage", "V-F", "Max\nSpeed", "0\n1\n2\n3\n4\n5\n6", "0\n1\n2\n3", "Low\nHigh"};
// The Kimbel tables carry texts for the hidden columns as well: those labels are still created,
// just not visible.
constexpr BaseHeadings kKimbelCN{"余量\n(mm)", "脉宽\n(us)", "脉冲\n间距", "分组\n脉宽", "分组\n间距", "组数", "运丝\n速度",
                                 "加工\n电压", "跟踪", "加工\n限速", "0\n1\n2\n3\n4\n5\n6", "0\n1\n2\n3", "低压\n高压"};
constexpr BaseHeadings kKimbelEN{"allowance\n(mm)", "Pon\n(us)", "Poff", "Group\nPon", "Group\nPoff", "Power\nCode", "Wire",
                                 "Voltage", "V-F", "Max\nSpeed", "0\n1\n2\n3\n4\n5\n6", "0\n1\n2\n3", "LowVolt\nHighVolt"};
constexpr BaseHeadings kKimbelRU{"Припу\nск(mm)", "Pon\n(us)", "Poff", "Group\nPon", "Group\nPoff", "Power\nCode",
                                 "Пере\nмотка", "Voltage", "Слеже\nние", "Макс. \nСкорость", "0\n1\n2\n3\n4\n5\n6",
                                 "0\n1\n2\n3", "Низкое напряжение\nВысокое напряжение"};

// The kimbel flag only decides which columns are hidden. Both forms contain the same ids, so code
// that looks up a cell finds it in either.
std::vector<Item> BaseEditor(const EditorTexts& t, const BaseHeadings& h, bool kimbel) {
  // Nine columns share the step 9, so the first row owns 281 to 289 and the second 290 to 298. The
  // speed column lies outside that block, with 1064 to 1070.
  const GridColumn cols[] = {
      {281, 9, nullptr, K::Edit, h.offset, nullptr, false},
      {282, 9, nullptr, K::Edit, h.pulse, nullptr, kimbel},
      {283, 9, nullptr, K::Edit, h.interval, nullptr, kimbel},
      {284, 9, nullptr, K::Edit, h.groupWidth, nullptr, kimbel},
      {285, 9, nullptr, K::Edit, h.groupInterval, nullptr, kimbel},
      {286, 9, nullptr, K::DropList, h.tubes, h.tubeItems, false},
      {287, 9, nullptr, K::DropList, h.wire, h.wireItems, false},
      {288, 9, nullptr, K::DropList, h.voltage, h.voltageItems, kimbel},
      {289, 9, nullptr, K::Edit, h.tracking, nullptr, false},
      {1064, 1, nullptr, K::Edit, h.speed, nullptr, false},
  };
  std::vector<Item> v;
  AddFrame(v, t, kBaseFrame);
  // 250 and 150 repeat the frame's gridX and gridY and must change with them. Ten columns of 40
  // end at 296 + 400 - 2 = 694, inside the group box, which reaches 741.
  AddGrid(v, cols, std::size(cols), 250, 150, 40);
  return v;
}

// The power-code editor's eleven columns.
const int kV82Pon[] = {358, 394, 364, 370, 376, 382, 388}, kV82Poff[] = {359, 395, 365, 371, 377, 383, 389},
          kV82IP[] = {360, 396, 366, 372, 378, 384, 390}, kV82Height[] = {361, 397, 367, 373, 379, 385, 391},
          kV82VF1[] = {362, 398, 368, 374, 380, 386, 392}, kV82VF2[] = {407, 408, 409, 410, 411, 412, 413},
          kV82Tension[] = {363, 399, 369, 375, 381, 387, 393}, kV82MA[] = {401, 402, 403, 404, 405, 406, 414};
constexpr const char* kPonItems =
    "0.8uS\n1.2uS\n1.6uS\n2.0uS\n4.0uS\n6.0uS\n8.0uS\n10uS\n20uS\n30uS\n40uS\n50uS\n60uS\n80uS\n100uS\n120uS";
// Position and text differ: the entry at index 4 reads 8 and the last, at index 7, reads 16.
// Inserting or sorting entries would change what an index stands for.
constexpr const char* kPoffItems = "3\n4\n5\n6\n8\n10\n12\n16";
constexpr const char* kIPItems = "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12";
// The leading spaces pad each entry to nine characters, the length of "160-300mm".
constexpr const char* kHeightItems =
    "    0-5mm\n   5-10mm\n  10-20mm\n  20-40mm\n  40-80mm\n 80-160mm\n160-300mm\n300-500mm\n500-800mm\n   <800mm";
// Here the text is one more than the zero-based index, whereas in the wire list below text and
// index agree.
constexpr const char* kVFItems = "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16";
constexpr const char* kWire16Items = "0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15";
// Eight steps of 2 N from 4 N: index 3 reads 10 N.
constexpr const char* kTensionItems = " 4 N\n 6 N\n 8 N\n10 N\n12 N\n14 N\n16 N\n18 N";
constexpr const char* kMAItems = "M0\nM1\nM2\nM3\nM4\nM5\nM6\nM7\nM8\nM9\nM10\nM11\nM12\nM13\nM14\nM15";

// The height list as wide as its longest item ("160-300mm"); the lists of short numbers narrower,
// so that the grid stays in its group.
constexpr short kV82HeightWidth = 59, kV82NumberWidth = 30;

// The flag picks the column headings and t the frame's texts; the caller has to pass a matching
// pair.
std::vector<Item> V82Editor(const EditorTexts& t, bool english) {
  // The id arrays exist because no fixed step fits: row one uses 358 to 363, row two 394 to 399,
  // and rows three to seven run on from 364 to 393. VF2 and MAdjust take ids from 401 to 414. With
  // the narrow and wide columns the grid ends at x 715; the wide height column beside ten columns
  // of full width would reach 755, past the group's edge at 741.
  const GridColumn cols[] = {
      {281, 9, nullptr, K::Edit, english ? "allowance\n(mm)" : "余量\n(mm)", nullptr, false},
      {0, 0, kV82Pon, K::DropList, english ? "Pon(us)" : "脉宽", kPonItems, false},
      {0, 0, kV82Poff, K::DropList, english ? "Poff" : "脉间", kPoffItems, false, -1, 0, kV82NumberWidth},
      {0, 0, kV82IP, K::DropList, english ? "IP" : "电流", kIPItems, false, -1, 0, kV82NumberWidth},
      {0, 0, kV82Height, K::DropList, english ? "Height" : "工件高度", kHeightItems, false, -1, 0, kV82HeightWidth},
      {0, 0, kV82VF1, K::DropList, english ? "VF1" : "变频细", kVFItems, false, -1, 0, kV82NumberWidth},
      {0, 0, kV82VF2, K::DropList, english ? "VF2" : "变频粗", kVFItems, false, -1, 0, kV82NumberWidth},
      {287, 9, nullptr, K::DropList, english ? "Wire" : "丝速", kWire16Items, false, -1, 0, kV82NumberWidth},
      {0, 0, kV82Tension, K::DropList, english ? "Tension" : "钼丝张力", kTensionItems, false},
      {1064, 1, nullptr, K::Edit, english ? "Max\nSpeed" : "加工\n限速", nullptr, false},
      {0, 0, kV82MA, K::DropList, english ? "MAdjust" : "材料调节", kMAItems, false},
  };
  std::vector<Item> v;
  AddFrame(v, t, kBaseFrame);
  // The 40 applies just to the columns that name no width of their own.
  AddGrid(v, cols, std::size(cols), 250, 150, 40);
  // The spare material list lies hidden, bound to nothing.
  v.push_back({400, K::DropList, nullptr, kHiddenCombo, 0, 0, 30, 120, kMAItems});
  return v;
}

// The 3-bit editor's fourteen columns, every cell an edit.
const int k3BitPOn[] = {393, 397, 398, 399, 400, 401, 402}, k3BitPOff[] = {394, 403, 404, 405, 406, 407, 408},
          k3BitMosfet[] = {395, 409, 410, 411, 412, 413, 414}, k3BitCurrent[] = {396, 415, 416, 417, 418, 419, 420},
          k3BitGroupOn[] = {287, 291, 293, 296, 300, 302, 305}, k3BitGroupOff[] = {288, 292, 294, 297, 301, 303, 306};

// The column headings are fixed Chinese texts, so only the frame follows t.
std::vector<Item> MurselEditor(const EditorTexts& t) {
  // The group width and group interval ids fill gaps that the step-9 columns leave: 290, 295, 298,
  // 299 and 304 belong to allowance, wire and tracking cells and are skipped in the arrays. Check
  // a new id against both schemes.
  const GridColumn cols[] = {
      {281, 9, nullptr, K::Edit, "余量\n(mm)", nullptr, false},
      {0, 0, k3BitPOn, K::Edit, "脉宽\n(us)", nullptr, false},
      {0, 0, k3BitPOff, K::Edit, "脉间", nullptr, false},
      {0, 0, k3BitMosfet, K::Edit, "功放", nullptr, false},
      {0, 0, k3BitCurrent, K::Edit, "电流", nullptr, false},
      {286, 9, nullptr, K::Edit, "丝速", nullptr, false},
      {0, 0, k3BitGroupOn, K::Edit, "组宽", nullptr, false},
      {0, 0, k3BitGroupOff, K::Edit, "组间", nullptr, false},
      {358, 1, nullptr, K::Edit, "组数", nullptr, false},
      {365, 1, nullptr, K::Edit, "阶梯", nullptr, false},
      {372, 1, nullptr, K::Edit, "组态", nullptr, false},
      {379, 1, nullptr, K::Edit, "电压", nullptr, false},
      {289, 9, nullptr, K::Edit, "跟踪", nullptr, false},
      {1064, 1, nullptr, K::Edit, "限速", nullptr, false},
  };
  std::vector<Item> v;
  // The fourteen columns reach past the base frame's group box: the group box widens with them.
  FrameLayout frame = kBaseFrame;
  // Fourteen columns of 34 end at 296 + 476 - 2 = 770. The base group would stop at 741; with 527
  // it reaches 774, still inside the dialog's 780. This has to be set before AddFrame copies the
  // rectangle into an item.
  frame.group.cx = 527;
  AddFrame(v, t, frame);
  // Uses the default origin 250, 150, which matches the base frame, and the default column width
  // of 34.
  AddGrid(v, cols, std::size(cols));
  return v;
}

// ---- the Dorum editors ----

constexpr const char* k0to3 = "0\n1\n2\n3";
// In these lists the text of an entry equals its index.
constexpr const char* k0to7 = "0\n1\n2\n3\n4\n5\n6\n7";
constexpr const char* k0to15 = "0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15";
constexpr const char* k0to1 = "0\n1";

// The Dorum cut row left to right, then the L, C and Q lists, hidden (with their labels 154, 520
// and 519 where the template has labels).
void DorumColumns(GridColumn (&cols)[15], const char* offset, bool lcqLabels) {
  // The columns from 448 to 454 use step 7 and interleave up to 496; HP and L are runs of their
  // own, 434 to 440 and 441 to 447. L, C and Q stand last so that hiding them leaves no gap
  // between visible columns.
  const GridColumn all[15] = {
      {281, 9, nullptr, K::Edit, offset, nullptr, false, -1, ES_CENTER},
      {282, 9, nullptr, K::Edit, "ON", nullptr, false, -1, ES_CENTER},
      {283, 9, nullptr, K::Edit, "OFF", nullptr, false, -1, ES_CENTER},
      {451, 7, nullptr, K::DropList, "IP", k0to15, false},
      {434, 1, nullptr, K::DropList, "HP", k0to3, false},
      {454, 7, nullptr, K::DropList, "TT", k0to3, false},
      {449, 7, nullptr, K::DropList, "FP", k0to3, false},
      {452, 7, nullptr, K::DropList, "FON", k0to7, false},
      {450, 7, nullptr, K::DropList, "SV1", k0to15, false},
      {289, 9, nullptr, K::Edit, "SV2", nullptr, false, -1, ES_CENTER},
      {1064, 1, nullptr, K::Edit, "XS", nullptr, false, -1, ES_CENTER},
      {287, 9, nullptr, K::DropList, "YS", k0to3, false},
      {441, 1, nullptr, K::DropList, lcqLabels ? "L" : nullptr, k0to1, true, 154},
      {448, 7, nullptr, K::DropList, lcqLabels ? "C" : nullptr, k0to1, true, 520},
      {453, 7, nullptr, K::DropList, lcqLabels ? "Q" : nullptr, k0to1, true, 519},
  };
  // An array cannot be assigned as a whole, so the rows are copied. The reference to an array of
  // 15 makes a caller with another size fail to compile.
  std::copy(std::begin(all), std::end(all), std::begin(cols));
}

std::vector<Item> DorumEditor(const EditorTexts& t, bool english) {
  GridColumn cols[15];
  // Must run before AddGrid, since it is what fills cols.
  DorumColumns(cols, english ? "Offset\n(mm)" : "余量\n(mm)", true);
  std::vector<Item> v;
  AddFrame(v, t, kDorumFrame);
  // At 30 units a column the twelve visible ones end at x 411, inside the group's 421. The three
  // hidden ones run on to 501, under the header fields that start at 430, which is harmless only
  // while they stay hidden.
  AddGrid(v, cols, std::size(cols), kDorumFrame.gridX, kDorumFrame.gridY, 30);
  return v;
}

// The user-table editor (325): the six option groups, the tables, OK, Cancel and the expand
// button on top (what the collapsed window shows); the cut rows, the trees and the edit buttons
// below.
struct OptionColumn {
  // One option group: the label on top, its check boxes below, at left edge x and with width w.
  const char* label;
  short x, w;
  // Entries not listed are zero, and the first zero ends the group. An id of 0 can therefore not
  // be used for an option.
  int ids[11];
  const char* texts[11];
};
// Position decides the place on screen, not the id: in the thickness group 523 and 524 follow 528.
// Keep ids and texts in step when adding an option.
const OptionColumn kOptionColumns[] = {
    {"钼丝直径(mm):", 7, 58, {503, 504, 505}, {"0.12", "0.18", "0.20"}},
    {"加工液:", 70, 55, {506, 507}, {"水基液体", "油基液"}},
    {"材料:", 130, 60, {509, 510, 511, 521, 522}, {"钢(硬)", "钢(软)", "铜", "铝", "硬质合金"}},
    {"厚度 ( mm ):",
     195,
     65,
     {512, 513, 514, 525, 526, 527, 528, 523, 524, 529, 530},
     {"1 ～ 20", "20 ～ 40", "40 ～ 60", "60 ～ 80", "80 ～ 100", "100 ～ 130", "130 ～ 160", "160 ～ 190", "190 ～ 220",
      "220 ～ 260", "260 ～ 300"}},
    {"切割次数:", 265, 60, {515, 516, 517, 534}, {"切割一次", "切一修一", "切一修二", "切一修三"}},
    {"粗糙度:", 330, 45, {518, 519, 520}, {"粗", " 标准", "细"}},
};
constexpr const char* kCutNames[7] = {"第1刀", "第2刀", "第3刀", "第4刀", "第5刀", "第6刀", "第7刀"};

// Builds its frame by hand instead of calling AddFrame, because it has no header edits or radio
// buttons and stacks its parts vertically.
std::vector<Item> DorumUserEditor() {
  std::vector<Item> v;
  for (const OptionColumn& c : kOptionColumns) {
    v.push_back({-1, K::Label, c.label, 0, c.x, 7, c.w, 10, nullptr});
    // The bound of 11 is needed as well as the zero test: the thickness group fills the whole
    // array and has no zero at its end. Its last box stands at 20 + 12 * 10 = 140, above the
    // grid's group box at 186.
    for (int k = 0; k < 11 && c.ids[k]; ++k)
      v.push_back({c.ids[k], K::AutoCheckBox, c.texts[k], WS_TABSTOP, c.x, short(20 + 12 * k), c.w, 10, nullptr});
  }
  // Database and shape are independent check boxes here, not radio pairs as in the other editors,
  // so both of a pair can be ticked.
  v.push_back({569, K::AutoCheckBox, "工厂数据库", WS_TABSTOP, 385, 20, 70, 10, nullptr});
  v.push_back({214, K::AutoCheckBox, "用户数据库", WS_TABSTOP, 385, 34, 70, 10, nullptr});
  v.push_back({213, K::AutoCheckBox, "外形", WS_TABSTOP, 385, 52, 50, 10, nullptr});
  v.push_back({212, K::AutoCheckBox, "内孔", WS_TABSTOP, 385, 66, 50, 10, nullptr});
  v.push_back({IDOK, K::DefPushButton, "确定", 0, 465, 20, 60, 14, nullptr});
  v.push_back({IDCANCEL, K::PushButton, "取消", 0, 465, 38, 60, 14, nullptr});
  v.push_back({499, K::PushButton, "︾", 0, 465, 56, 60, 14, nullptr});
  v.push_back({215, K::GroupBox, "0", WS_GROUP, 7, 186, 519, 142, nullptr});
  // The origin 12, 214 is given again to AddGrid below; the two must stay equal.
  AddCutBoxes(v, kCutNames, 12, 214);
  GridColumn cols[15];
  // False leaves out the labels of L, C and Q. Two of their ids, 519 and 520, already belong to
  // roughness check boxes in this dialog, so creating the labels would give two controls the same
  // id.
  DorumColumns(cols, "余量\n(mm)", false);
  // The first cell stands at 58, so fifteen columns of 36 end at 58 + 540 - 2 = 596. The visible
  // twelve end at 488, inside the group box.
  AddGrid(v, cols, std::size(cols), 12, 214, 36);
  v.push_back({252, K::TabCtrl, nullptr, WS_TABSTOP, 7, 331, 519, 77, nullptr});
  // The two trees cover the same rectangle, as in the other editors, so just one of them can be
  // seen at a time.
  v.push_back({344, K::TreeCtrl, nullptr, TVS_HASLINES | WS_TABSTOP, 8, 345, 516, 61, nullptr});
  v.push_back({346, K::TreeCtrl, nullptr, TVS_HASLINES | WS_TABSTOP, 8, 345, 516, 61, nullptr});
  v.push_back({244, K::PushButton, "添加到工艺库", 0, 7, 411, 80, 14, nullptr});
  v.push_back({245, K::PushButton, "更新到工艺库", 0, 92, 411, 80, 14, nullptr});
  v.push_back({246, K::PushButton, "从工艺库删除", 0, 177, 411, 80, 14, nullptr});
  v.push_back({1080, K::PushButton, "查询", 0, 262, 411, 50, 14, nullptr});
  return v;
}

// For the editors of the common size 748 by 305; the others spell out their own. The result refers
// to the vector's storage, so items must outlive it and must not be resized afterwards.
kes::ui::DlgTemplate Editor(UINT id, const char* caption, const std::vector<Item>& items) {
  return {id, caption, 748, 305, items.data(), items.size()};
}

// The static vectors are built on the first call and reused by later ones. Being static, they also
// keep the item pointers handed to the registry valid after this function returns; local vectors
// would leave them dangling.
void RegisterAll() {
  // The Russian editor combines the Russian frame with the English column headings, as there is no
  // Russian set for the base grid.
  static const std::vector<Item> base[] = {BaseEditor(kEditCN, kBaseCN, false), BaseEditor(kEditEN, kBaseEN, false),
                                           BaseEditor(kEditRU, kBaseEN, false)};
  static const std::vector<Item> v82[] = {V82Editor(kEditCN, false), V82Editor(kEditEN, true)};
  static const std::vector<Item> kimbel[] = {BaseEditor(kEditCN, kKimbelCN, true),
                                             BaseEditor(kEditEN, kKimbelEN, true),
                                             BaseEditor(kEditRU, kKimbelRU, true)};
  static const std::vector<Item> dorum[] = {DorumEditor(kEditCN, false), DorumEditor(kEditEN, true)};
  static const std::vector<Item> dorumUser = DorumUserEditor();
  static const std::vector<Item> mursel = MurselEditor(kEditCN);
  // Each row pairs a template id with its caption, size and items. The Russian query and line name
  // dialogs point at the English items. When a grid grows, check the width here against its last
  // column.
  const kes::ui::DlgTemplate templates[] = {
      Editor(IDD_DB_EDIT_CN, "专家库", base[0]),
      {IDD_DB_EDIT_3BIT, "专家库", 780, 305, mursel.data(), mursel.size()},
      Editor(IDD_DB_EDIT_EN, "Database", base[1]),
      Editor(IDD_DB_EDIT_RU, "База данных по технологии обработки", base[2]),
      Editor(IDD_DB_EDIT_V82, "专家库  V82", v82[0]),
      Editor(IDD_DB_EDIT_V82_EN, "Database  V82", v82[1]),
      Editor(IDD_DB_EDIT_KIMBEL_CN, "专家库", kimbel[0]),
      Editor(IDD_DB_EDIT_KIMBEL_EN, "Database", kimbel[1]),
      Editor(IDD_DB_EDIT_KIMBEL_RU, "База данных по технологии обработки", kimbel[2]),
      {IDD_DB_EDIT_DORUM, "专家库  Dorum", 574, 326, dorum[0].data(), dorum[0].size()},
      {IDD_DB_EDIT_DORUM_EN, "Database  Dorum", 574, 326, dorum[1].data(), dorum[1].size()},
      // Wide enough for the last columns of the cut rows (to x 596); the dialog sizes itself when it opens.
      {IDD_DB_DORUM_USER, "数据库", 600, 427, dorumUser.data(), dorumUser.size()},
      {IDD_DB_FACTPASS, "Password", 230, 65, kFactPass, std::size(kFactPass)},
      {IDD_DB_QUERY_CN, "数据库查询", 285, 106, kQueryCN_, std::size(kQueryCN_)},
      {IDD_DB_QUERY_EN, "Query", 285, 106, kQueryEN_, std::size(kQueryEN_)},
      {IDD_DB_QUERY_RU, "Query", 285, 106, kQueryEN_, std::size(kQueryEN_)},
      {IDD_DB_LINENAME_CN, "工艺信息", 236, 112, kLineCN_, std::size(kLineCN_)},
      {IDD_DB_LINENAME_EN, "Technics info", 236, 112, kLineEN_, std::size(kLineEN_)},
      {IDD_DB_LINENAME_RU, "Technics info", 236, 112, kLineEN_, std::size(kLineEN_)},
  };
  kes::ui::RegisterDialogTemplates(templates, std::size(templates));
}
}  // namespace

// Again on every use: the template ids are shared with the dialogs of the program that opens the
// database, which register their own templates under some of the same ids.
void RegisterDbTemplates() { RegisterAll(); }
