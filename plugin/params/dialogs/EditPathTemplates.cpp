// The multi-pass parameter dialog's templates: one layout, three languages. The Chinese form has
// the label of the second offset and shows the tab pause distance; the others hide it.
#include "plugin/params/dialogs/EditPathTemplates.h"

#include <iterator>
#include <vector>

#include "platform/mfc/ui/DialogTemplate.h"

namespace {
using K = kes::ui::DlgItemKind;
using Item = kes::ui::DlgItemTemplate;

// Without WS_VISIBLE the control is created but not seen, so code that looks it up by id still
// finds it. Edit 214 gets this style in the English and Russian forms.
constexpr DWORD kHiddenEdit = WS_CHILD | ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// Used for 218 and 219, which start hidden and disabled in all three languages.
constexpr DWORD kHiddenDisabledEdit = kHiddenEdit | WS_DISABLED;
constexpr DWORD kHiddenLabel = WS_CHILD | SS_LEFT;
constexpr DWORD kHiddenButton = WS_CHILD | BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kHiddenCheck = WS_CHILD | BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kList = LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED | WS_TABSTOP | WS_GROUP;

// The language tables fill these fields by position. Since all are plain strings, a text left out
// or swapped still compiles and moves captions onto the wrong controls; a new field needs its text
// at the same place in each table.
struct FormTexts {
  const char *group, *cuts, *tab, *comp, *overCut, *tabOnce, *none, *left, *right, *before, *after, *outline, *inner,
      *noClear, *leftClear, *rightClear, *clearLabel, *pauseFront, *pauseBack, *arc, *linear, *tip, *toDb, *newDb, *ok,
      *cancel;
};
// The nullptr is clearLabel: the Chinese form has no caption above its three corner-clearing
// buttons.
constexpr FormTexts kCN{"加工设置", "加工次数", "凸模台宽", "钼丝补偿:", "过  切  量:", "台阶加工1次,偏移",
                        "无偏移", "左偏移", "右偏移", "加工台阶前暂停", "加工台阶后 暂停", "加工外形", "加工内孔",
                        "无清角", "左侧清角", "右侧清角", nullptr, "凸台割一刀割断前", "(mm)暂停", "圆弧补偿:",
                        "线性补偿:", "多次加工补偿示意图", "到数据库", "新数据库", "确定", "取消"};
// The two Chinese strings caption the tab pause distance. They do not show in this form or the
// Russian one, because Form gives their labels a hidden style when chinese is false.
constexpr FormTexts kEN{"Parameter", "Cut Times:", "Boss Length", "Offset:", "Over Cutting:",
                        "Cut once at boss,allowance", "None", "Left Offset", "Right Offset",
                        "Pause at boss start point", "Pause at boss end point", "Outline", "Inner hole", "None",
                        "Left", "Right", "ClearAngle:", "凸台割一刀割断前", "(mm)暂停", "ArcCorrect:",
                        "LinearCorrect:", "Tip", "To Database", "New DB", "&OK", "&Cancel"};
constexpr FormTexts kRU{"Параметры", "Проходы:", "Ширина бобышки", "Компенсация:", "Перерез:",
                        "Бобышка за 1 проход, припуск", "Без смещения", "Смещение налево", "Смещение направо",
                        "Пауза в начале бобышки", "Пауза в конце бобышки", "Контур", "Отверстие", "Нет",
                        "Слева", "Справа", "Зачистка углов:", "凸台割一刀割断前", "(mm)暂停", "ArcCorrect:",
                        "LinearCorrect:", "Схема", "В базу", "New DB", "Готово", "Отмена"};

// Builds the rows for one language. Ids, positions and row order do not depend on the language, so
// the dialog code can treat the forms alike; the chinese flag only decides whether the second
// offset's label, the pause labels and edit 214 are visible.
std::vector<Item> Form(const FormTexts& t, bool chinese) {
  const DWORD pauseLabel = chinese ? DWORD(0) : kHiddenLabel;
  // The order of rows sets the tab order and the radio groups. Group 203, 201, 202 ends at check
  // box 204, 207 and 210 end at 206, and 206, 211, 212 end at the list, because those rows carry
  // WS_GROUP. Buttons 250 and 251 have the same rectangle, so only one of them can be seen at a
  // time.
  std::vector<Item> v = {
      {-1, K::GroupBox, t.group, 0, 7, 4, 250, 190, nullptr},
      {-1, K::Label, t.cuts, 0, 14, 18, 56, 10, nullptr},
      {208, K::Edit, nullptr, WS_TABSTOP, 72, 16, 30, 12, nullptr},
      {-1, K::Label, t.tab, 0, 120, 18, 72, 10, nullptr},
      {209, K::Edit, nullptr, WS_TABSTOP, 194, 16, 40, 12, nullptr},
      {-1, K::Label, "mm", 0, 236, 18, 15, 10, nullptr},
      {-1, K::Label, t.comp, 0, 14, 36, 56, 10, nullptr},
      {216, K::Edit, nullptr, WS_TABSTOP, 72, 34, 30, 12, nullptr},
      {-1, K::Label, "mm", 0, 104, 36, 15, 10, nullptr},
      {-1, K::Label, t.overCut, 0, 120, 36, 72, 10, nullptr},
      {217, K::Edit, nullptr, WS_TABSTOP, 194, 34, 40, 12, nullptr},
      {-1, K::Label, "mm", 0, 236, 36, 15, 10, nullptr},
      {-1, K::Label, chinese ? "<偏移2>" : nullptr, chinese ? DWORD(0) : kHiddenLabel, 14, 54, 56, 10, nullptr},
      {221, K::Edit, nullptr, WS_TABSTOP, 72, 52, 30, 12, nullptr},
      {355, K::AutoCheckBox, t.tabOnce, WS_TABSTOP, 110, 54, 90, 10, nullptr},
      {220, K::Edit, nullptr, WS_TABSTOP, 200, 52, 30, 12, nullptr},
      {-1, K::Label, "mm", 0, 232, 54, 15, 10, nullptr},
      {203, K::AutoRadioButton, t.none, WS_GROUP | WS_TABSTOP, 14, 72, 70, 10, nullptr},
      {201, K::AutoRadioButton, t.left, 0, 90, 72, 70, 10, nullptr},
      {202, K::AutoRadioButton, t.right, 0, 166, 72, 70, 10, nullptr},
      {204, K::AutoCheckBox, t.before, WS_GROUP | WS_TABSTOP, 14, 88, 110, 10, nullptr},
      {205, K::AutoCheckBox, t.after, WS_TABSTOP, 130, 88, 110, 10, nullptr},
      {207, K::AutoRadioButton, t.outline, WS_GROUP | WS_TABSTOP, 14, 104, 70, 10, nullptr},
      {210, K::AutoRadioButton, t.inner, 0, 90, 104, 70, 10, nullptr},
      {-1, K::Label, t.clearLabel, 0, 14, 120, 72, 10, nullptr},
      {206, K::AutoRadioButton, t.noClear, WS_GROUP | WS_TABSTOP, 14, 132, 70, 10, nullptr},
      {211, K::AutoRadioButton, t.leftClear, 0, 90, 132, 70, 10, nullptr},
      {212, K::AutoRadioButton, t.rightClear, 0, 166, 132, 70, 10, nullptr},
      {-1, K::Label, t.pauseFront, pauseLabel, 14, 150, 90, 10, nullptr},
      {214, K::Edit, nullptr, chinese ? DWORD(WS_TABSTOP) : kHiddenEdit, 106, 148, 40, 12, nullptr},
      {-1, K::Label, t.pauseBack, pauseLabel, 150, 150, 40, 10, nullptr},
      {-1, K::Label, t.arc, kHiddenLabel, 14, 168, 50, 10, nullptr},
      {218, K::Edit, nullptr, kHiddenDisabledEdit, 70, 166, 30, 12, nullptr},
      {-1, K::Label, t.linear, kHiddenLabel, 110, 168, 50, 10, nullptr},
      {219, K::Edit, nullptr, kHiddenDisabledEdit, 165, 166, 30, 12, nullptr},
      {356, K::AutoCheckBox, "左侧清角", kHiddenCheck, 14, 180, 60, 10, nullptr},
      {357, K::AutoCheckBox, "右侧清角", kHiddenCheck, 90, 180, 60, 10, nullptr},
      {-1, K::GroupBox, t.tip, 0, 264, 4, 150, 96, nullptr},
      {381, K::Picture, nullptr, WS_CHILD | WS_VISIBLE | SS_BITMAP, 270, 14, 138, 80, nullptr},
      {213, K::ListCtrl, nullptr, kList, 7, 200, 520, 110, nullptr},
      {IDOK, K::DefPushButton, t.ok, WS_GROUP | WS_TABSTOP, 470, 8, 56, 14, nullptr},
      {IDCANCEL, K::PushButton, t.cancel, WS_TABSTOP, 470, 26, 56, 14, nullptr},
      {250, K::PushButton, t.toDb, WS_TABSTOP, 470, 62, 56, 14, nullptr},
      {251, K::PushButton, t.newDb, WS_TABSTOP, 470, 62, 56, 14, nullptr},
      {423, K::PushButton, "...", kHiddenButton, 240, 130, 14, 12, nullptr},
  };
  return v;
}

void RegisterAll() {
  // Static because the templates below keep bare pointers into these vectors; as locals they would
  // be destroyed on return and leave any kept pointer dangling. The index ties a form to its id: 0
  // Chinese, 1 English, 2 Russian.
  static const std::vector<Item> forms[] = {Form(kCN, true), Form(kEN, false), Form(kRU, false)};
  // All three share one size, which holds the list at the bottom: it ends at 200 + 110 = 310 of
  // 318 units.
  const kes::ui::DlgTemplate templates[] = {
      {IDD_EDITPATH_CN, "多次加工轨迹", 534, 318, forms[0].data(), forms[0].size()},
      {IDD_EDITPATH_EN, "Edit Process Path", 534, 318, forms[1].data(), forms[1].size()},
      {IDD_EDITPATH_RU, "Параметры обработки", 534, 318, forms[2].data(), forms[2].size()},
  };
  kes::ui::RegisterDialogTemplates(templates, std::size(templates));
}
}  // namespace

void RegisterEditPathTemplates() {
  // Runs RegisterAll on the first call only, so it can be called each time a dialog is about to be
  // built.
  static const bool done = (RegisterAll(), true);
  (void)done;
}
