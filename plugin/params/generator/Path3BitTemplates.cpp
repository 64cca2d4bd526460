// The 3-bit multi-cut dialogs' templates. The forms share one layout; each differs in its texts
// and in which controls it holds or hides.
#include "plugin/params/generator/Path3BitTemplates.h"

#include <iterator>
#include <vector>

#include "platform/mfc/ui/DialogTemplate.h"

namespace {
using K = kes::ui::DlgItemKind;
using Item = kes::ui::DlgItemTemplate;

// The hidden styles are spelled out with WS_CHILD and without WS_VISIBLE, while visible items pass
// only their extra bits. A hidden control still exists, which matters for 218: the base dialog
// exchanges it on each form, and DDX fails on an ID that is not there.
constexpr DWORD kHiddenEdit = WS_CHILD | ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kHiddenDisabledEdit = kHiddenEdit | WS_DISABLED;
constexpr DWORD kHiddenLabel = WS_CHILD | SS_LEFT | WS_GROUP;
constexpr DWORD kHiddenButton = WS_CHILD | BS_PUSHBUTTON | WS_TABSTOP;
// WS_GROUP makes the open-shape radio a group of its own. DDX_Radio on 207 therefore stops after
// 210 and yields 0 or 1, or -1 when neither is checked. Windows does not clear buttons across
// groups, so checking 471 leaves 207 and 210 as they are.
constexpr DWORD kHiddenRadio = WS_CHILD | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
// Single selection suits ClickedCut, which takes the first selected row. Owner drawing leaves the
// painting of the rows to the list's class.
constexpr DWORD kList = LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED | WS_TABSTOP;

// The three tables below fill these 25 pointers by position. A text added in the middle has to be
// added at the same place in each table, or the later captions shift by one without a compile
// error.
struct FormTexts {
  const char *cuts, *tab, *comp, *overCut, *linear, *tabOnce, *second, *pauseFront, *pauseBack, *none, *left, *right,
      *before, *after, *outline, *inner, *noClear, *leftClear, *rightClear, *open, *load, *save, *toDb, *ok, *cancel;
};
constexpr FormTexts kCN{"加工次数", "凸模台宽", "钼丝补偿:", "过  切  量:", "线性补偿:", "台阶加工1次,偏移", "[偏移2]",
                        "凸台割一刀割断前", "(mm)暂停", "无偏移", "左偏移", "右偏移", "加工台阶前 暂停", "加工台阶后 暂停",
                        "加工外形", "加工内孔", "无清角", "左侧清角", "右侧清角", "不封闭图形", "读参数表", "保存参数表",
                        "到数据库", "确定", "取消"};
// pauseFront and pauseBack stand on either side of edit 214. The Chinese sentence runs across the
// edit, while here the whole sentence goes in front and only the unit follows.
constexpr FormTexts kEN{"Cut times", "Boss width", "Offset:", "Over cut:", "Linear:", "Boss cut once, offset", "[Offset2]",
                        "Pause before cutting off the boss", "(mm)", "No offset", "Left", "Right", "Pause before boss",
                        "Pause after boss", "Outline", "Inner hole", "No clearing", "Left clearing", "Right clearing",
                        "Open", "Load table", "Save table", "To database", "OK", "Cancel"};
constexpr FormTexts kRU{"Проходы", "Ширина бобышки", "Компенсация:", "Перерез:", "Линейная:", "Бобышка за 1 проход",
                        "[Смещение2]", "Пауза перед отрезкой", "(mm)", "Без смещения", "Влево", "Вправо",
                        "Пауза до бобышки", "Пауза после бобышки", "Контур", "Отверстие", "Без зачистки",
                        "Зачистка слева", "Зачистка справа", "Open", "Загрузить", "Сохранить", "В базу", "Готово",
                        "Отмена"};

// What a form holds: the open-shape radio, the visible pause distance, the import and export
// buttons and the second offset; the database button shows only on the Mursel form.
struct FormShape {
  // The initializers in RegisterAll rely on this order.
  bool openShape, pauseDistance, table, secondOffset, toDbVisible;
};

// Builds the items of one form in their final order, which decides the tab order and where a radio
// group ends. The open-shape caption is a separate argument because 295 and 316 share the Chinese
// texts but label that button differently.
std::vector<Item> Form(const FormTexts& t, const char* openText, FormShape f) {
  // These 20 items are on each form. The ID -1 marks labels that need no address. Radio IDs do not
  // follow the screen order: 203 comes first with WS_GROUP, then 201 and 202.
  std::vector<Item> v = {
      {-1, K::Label, t.cuts, 0, 7, 9, 56, 10, nullptr},
      {208, K::Edit, nullptr, WS_TABSTOP, 65, 7, 30, 12, nullptr},
      {-1, K::Label, t.tab, 0, 100, 9, 72, 10, nullptr},
      {209, K::Edit, nullptr, WS_TABSTOP, 174, 7, 40, 12, nullptr},
      {-1, K::Label, t.comp, 0, 7, 27, 56, 10, nullptr},
      {216, K::Edit, nullptr, WS_TABSTOP, 65, 25, 30, 12, nullptr},
      {-1, K::Label, t.overCut, 0, 100, 27, 72, 10, nullptr},
      {217, K::Edit, nullptr, WS_TABSTOP, 174, 25, 40, 12, nullptr},
      {-1, K::Label, t.linear, kHiddenLabel, 220, 27, 40, 10, nullptr},
      {218, K::Edit, nullptr, kHiddenDisabledEdit, 262, 25, 30, 12, nullptr},
      {219, K::Edit, nullptr, kHiddenDisabledEdit, 262, 7, 30, 12, nullptr},
      {203, K::AutoRadioButton, t.none, WS_GROUP | WS_TABSTOP, 7, 45, 55, 10, nullptr},
      {201, K::AutoRadioButton, t.left, 0, 65, 45, 55, 10, nullptr},
      {202, K::AutoRadioButton, t.right, 0, 123, 45, 55, 10, nullptr},
      {204, K::AutoCheckBox, t.before, WS_GROUP, 7, 61, 90, 10, nullptr},
      {205, K::AutoCheckBox, t.after, 0, 100, 61, 90, 10, nullptr},
      {355, K::AutoCheckBox, t.tabOnce, 0, 7, 77, 90, 10, nullptr},
      {220, K::Edit, nullptr, WS_TABSTOP, 100, 75, 40, 12, nullptr},
      {207, K::AutoRadioButton, t.outline, WS_GROUP | WS_TABSTOP, 7, 93, 55, 10, nullptr},
      {210, K::AutoRadioButton, t.inner, 0, 65, 93, 55, 10, nullptr},
  };
  // Hidden until the dialog shows it under OEM skin 2.
  if (f.openShape) v.push_back({471, K::AutoRadioButton, openText, kHiddenRadio, 123, 93, 70, 10, nullptr});
  // WS_GROUP on 206 ends the group before it, so these items must come after the shape radios.
  // Button 250 is on each form and only its visibility changes.
  const Item rest[] = {
      {206, K::AutoRadioButton, t.noClear, WS_GROUP | WS_TABSTOP, 7, 109, 55, 10, nullptr},
      {211, K::AutoRadioButton, t.leftClear, 0, 65, 109, 55, 10, nullptr},
      {212, K::AutoRadioButton, t.rightClear, 0, 123, 109, 55, 10, nullptr},
      {213, K::ListCtrl, nullptr, kList | WS_GROUP, 200, 45, 260, 110, nullptr},
      {IDOK, K::DefPushButton, t.ok, WS_GROUP, 470, 7, 50, 14, nullptr},
      {IDCANCEL, K::PushButton, t.cancel, 0, 470, 25, 50, 14, nullptr},
      {250, K::PushButton, t.toDb, f.toDbVisible ? DWORD(0) : kHiddenButton, 470, 61, 50, 14, nullptr},
  };
  v.insert(v.end(), std::begin(rest), std::end(rest));
  if (f.secondOffset) {
    v.push_back({-1, K::Label, t.second, 0, 7, 127, 56, 10, nullptr});
    v.push_back({221, K::Edit, nullptr, WS_TABSTOP, 65, 125, 40, 12, nullptr});
  }
  // Forms with a second offset but no pause distance, 318 and 360, still get edit 214 and its two
  // labels, only hidden. The Mursel form has neither flag and gets none of the three.
  if (f.pauseDistance || f.secondOffset) {
    const DWORD label = f.pauseDistance ? DWORD(0) : kHiddenLabel;
    v.push_back({-1, K::Label, t.pauseFront, label, 7, 141, 92, 18, nullptr});
    v.push_back({214, K::Edit, nullptr, f.pauseDistance ? DWORD(WS_TABSTOP) : kHiddenEdit, 100, 143, 40, 12, nullptr});
    v.push_back({-1, K::Label, t.pauseBack, label, 145, 145, 40, 10, nullptr});
  }
  if (f.table) {
    v.push_back({251, K::PushButton, t.load, 0, 470, 97, 50, 14, nullptr});
    v.push_back({252, K::PushButton, t.save, 0, 470, 115, 50, 14, nullptr});
  }
  return v;
}

void RegisterAll() {
  // Static, because the templates below point into these vectors and the items must outlive this
  // call. The position in the array is the index used there.
  static const std::vector<Item> forms[] = {
      Form(kCN, "不封闭图形", {true, true, true, true, false}),  // 295
      Form(kEN, nullptr, {false, true, true, true, false}),     // 296
      Form(kCN, "开形状", {true, true, true, true, false}),    // 316
      Form(kEN, "Open", {true, false, true, true, false}),      // 318
      Form(kRU, "Open", {true, false, true, true, false}),      // 360
      Form(kCN, nullptr, {false, false, false, false, true}),   // 299
  };
  // Each row must pair its ID with the right index: 299 takes forms[5]. Sizes are read from the
  // vectors because they differ: 295 has 20 + 1 + 7 + 2 + 3 + 2 = 35 items, 299 has 20 + 7 = 27.
  const kes::ui::DlgTemplate templates[] = {
      {IDD_PATH3BIT_CN, "多次加工轨迹 3Bit", 530, 165, forms[0].data(), forms[0].size()},
      {IDD_PATH3BIT_EN, "多次加工轨迹", 530, 165, forms[1].data(), forms[1].size()},
      {IDD_PATH3BIT_SKIN2_CN, "多次加工轨迹 3Bit", 530, 165, forms[2].data(), forms[2].size()},
      {IDD_PATH3BIT_SKIN2_EN, "3Bit Path", 530, 165, forms[3].data(), forms[3].size()},
      {IDD_PATH3BIT_SKIN2_RU, "Часть 3Bit", 530, 165, forms[4].data(), forms[4].size()},
      {IDD_PATH3BIT_MURSEL, "多次加工轨迹", 530, 165, forms[5].data(), forms[5].size()},
  };
  kes::ui::RegisterDialogTemplates(templates, std::size(templates));
}
}  // namespace

void RegisterPath3BitTemplates() {
  // A local static is initialized on the first call only, so RegisterAll runs once however many
  // dialogs are constructed. The comma expression gives the initializer its value, as RegisterAll
  // returns none.
  static const bool done = (RegisterAll(), true);
  (void)done;
}
