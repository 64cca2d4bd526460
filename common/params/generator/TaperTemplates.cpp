// The taper dialogs' templates. The forms share one layout; each differs in its texts and in the
// controls it holds or hides.
#include "common/params/generator/TaperTemplates.h"

#include <iterator>
#include <vector>

#include "common/params/generator/TaperParamSettings.h"
#include "platform/mfc/ui/DialogTemplate.h"

namespace {
using K = kes::ui::DlgItemKind;
using Item = kes::ui::DlgItemTemplate;

// The hidden styles are spelled out whole, with WS_CHILD but without WS_VISIBLE: the control is
// part of the dialog under its id and can be shown at run time, yet starts invisible. The control
// type bits have to be repeated because the word is complete in itself.
constexpr DWORD kHiddenCheck = WS_CHILD | BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kHiddenRadio = WS_CHILD | BS_AUTORADIOBUTTON | WS_TABSTOP;
constexpr DWORD kHiddenButton = WS_CHILD | BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kHiddenLabel = WS_CHILD | SS_LEFT;
constexpr DWORD kHiddenEdit = WS_CHILD | ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// Owner drawing means the dialog must paint each row itself. LVS_SHOWSELALWAYS keeps the chosen
// cut marked while the focus is on another control, and WS_GROUP closes the group opened by edit
// 223.
constexpr DWORD kList = LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED | WS_TABSTOP | WS_GROUP;

// The three language tables fill this struct by position and the members are all plain text
// pointers, so a swapped or missing entry compiles without complaint and puts wrong words on the
// controls. A new member must be added at the same place in kCN, kEN and kRU. wheelItems holds the
// drop list's entries in one string, separated by line breaks.
struct FormTexts {
  const char *cuts, *tab, *comp, *none, *left, *right, *before, *after, *outline, *inner, *tabOnce, *arcs, *wheel,
      *h1, *h2, *h, *r1, *kind0, *kind1, *kind2, *deg, *byNum, *byLength, *toDb, *newDb, *load, *save, *ok, *cancel,
      *small, *big, *shape, *bottomBig, *topBig, *hint, *level, *top, *bottom, *open, *match, *wheelItems;
};
constexpr FormTexts kCN{"加工次数", "凸模台宽", "钼丝补偿:", "无偏移", "左偏移", "右偏移", "加工台阶前是否暂停",
                        "加工台阶后是否暂停", "加工外形", "加工内孔", "台阶加工1次,偏移",
                        "两端相切的圆弧转角为固定半径模式", "导轮类型:", "请输入上导轮到下导轮距离(H1):",
                        "请输入下导轮到编程平面的距离(H2):", "请输入工件的高度(h):", "请输入上导轮的半径(R1):",
                        "上下异形", "指定锥度角(左锥为负,右锥为正)", "变锥(由同步点指定锥度角)", "度", "段数匹配",
                        "长度匹配", "到数据库", "新数据库", "读参数表", "保存参数表", "确定", "取消",
                        "[小拖板]:下导轮不动,上导轮只平行移动", "[大摇摆]:下导轮绕X轴转动,上导轮摆动", "锥体形状:",
                        "正锥(下大)", "倒锥(上大)", "(左锥为负,右锥为正)", "编程平面:", "上表面", "下表面",
                        "不封闭图形", "打勾长度匹配,否则自动匹配",
                        "[小拖板]:下导轮不动,上导轮只平行移动\n[大摇摆]:下导轮绕X轴转动,上导轮摆动"};
constexpr FormTexts kEN{"Cut Times:", "Boss Length:", "Offset:", "None", "Left Offset", "Right Offset",
                        "Pause at boss start point", "Pause at boss end point", "Outline", "Inner hole",
                        "Cut once at boss,allowance", "Arc tangent to lines", "Guide Wheel:",
                        "Distance of up and down guide wheel(H1):", "Distance of program plane to down wheel(H2):",
                        "The height of work piece(h):", "The radius of guide wheel(R1):", "Laid Abnormity",
                        "Taper angle(Left<->,Right<+>)", "Variable Taper by syn point.", "Deg", "Match By Num",
                        "Match By Length", "DataBase", "New DB", "Load list", "Save List", "&OK", "&Cancel",
                        "[Small Carriage]", "[Big swayer]", "Type:", "Bottom is big", "Top is big",
                        "(Left<->,Right<+>)", "Base Level:", "Top", "Bottom", "Open", "Match by length",
                        "[Small Carriage]\n[Big swayer]"};
constexpr FormTexts kRU{"Проходы:", "Ширина бобышки:", "Компенсация:", "Без смещения", "Влево", "Вправо",
                        "Пауза в начале бобышки", "Пауза в конце бобышки", "Контур", "Отверстие",
                        "Бобышка за 1 проход, припуск", "Дуги касательные к линиям", "Направляющие:",
                        "Расстояние между роликами(H1):", "От нижнего ролика до плоскости(H2):",
                        "Высота детали(h):", "Радиус ролика(R1):", "Разные контуры", "Угол конуса(Лев<->,Прав<+>)",
                        "Переменный конус", "Град", "По числу", "По длине", "База", "Новая база", "Загрузить",
                        "Сохранить", "Готово", "Отмена", "[Малая каретка]", "[Большой качатель]", "Тип:",
                        "Низ больше", "Верх больше", "(Лев<->,Прав<+>)", "База:", "Верх", "Низ", "Open",
                        "По длине", "[Малая каретка]\n[Большой качатель]"};

// What a form holds.
struct FormShape {
  bool skin2;     // the shape, plane and open-shape controls; no database or file buttons
  bool buttons;   // 517, 254, 252, 253 and the pairing radios 563 and 211
  bool toDbShown; // 517 visible
  bool horvik;    // the stand-alone program's form: no plug-in-only controls
  bool hintShown; // label 472 visible in the template
  // Given per form and not taken from FormTexts, because forms 315 and 329 use a shorter Chinese
  // wording than kCN.
  const char* kind1;  // text of radio 250
  // Form 315 alone departs from its language table: it asks for the distance to the workpiece's
  // lower surface, not to the programming plane.
  const char* h2;     // label of H2
};

// Builds the item list of one form: a fixed start, then blocks chosen by the shape's flags. Order
// matters beyond the looks, because in a Win32 dialog it sets the tab order, and a radio group
// runs from one WS_GROUP item to the next. Items keep only pointers to their texts, so those must
// outlive the form; the string literals used here do.
std::vector<Item> Form(const FormTexts& t, const FormShape f) {
  std::vector<Item> v = {
      {-1, K::Label, t.cuts, 0, 7, 9, 50, 10, nullptr},
      {208, K::Edit, nullptr, WS_TABSTOP, 65, 7, 30, 12, nullptr},
      {-1, K::Label, t.tab, 0, 100, 9, 74, 10, nullptr},
      {209, K::Edit, nullptr, WS_TABSTOP, 177, 7, 40, 12, nullptr},
      {-1, K::Label, t.comp, 0, 7, 27, 56, 10, nullptr},
      {216, K::Edit, nullptr, WS_TABSTOP, 65, 25, 30, 12, nullptr},
      {203, K::AutoRadioButton, t.none, WS_GROUP | WS_TABSTOP, 7, 45, 55, 10, nullptr},
      {201, K::AutoRadioButton, t.left, 0, 65, 45, 55, 10, nullptr},
      {202, K::AutoRadioButton, t.right, 0, 123, 45, 55, 10, nullptr},
      {204, K::AutoCheckBox, t.before, WS_GROUP, 7, 61, 90, 10, nullptr},
      {205, K::AutoCheckBox, t.after, 0, 100, 61, 90, 10, nullptr},
      {207, K::AutoRadioButton, t.outline, WS_GROUP | WS_TABSTOP, 7, 77, 55, 10, nullptr},
      {210, K::AutoRadioButton, t.inner, 0, 65, 77, 55, 10, nullptr},
  };
  // WS_GROUP gives this radio button a group of its own. Without it, it would join 207 and 210,
  // and checking it would clear the choice between outline and inner hole.
  if (f.skin2) v.push_back({471, K::AutoRadioButton, t.open, kHiddenRadio | WS_GROUP, 123, 77, 60, 10, nullptr});
  // Items of every form. Radios 249 to 251 form one group, ended by the WS_GROUP on edit 223. The
  // wheel drop list ends at x 291 + 144 = 435, which leaves 6 units in a form 441 wide.
  const Item common[] = {
      {-1, K::Label, t.wheel, 0, 226, 9, 63, 10, nullptr},
      {240, K::DropList, nullptr, WS_TABSTOP, 291, 7, 144, 60, t.wheelItems},
      {-1, K::Label, t.h1, 0, 226, 25, 130, 16, nullptr},
      {217, K::Edit, nullptr, WS_TABSTOP, 361, 25, 45, 12, nullptr},
      {-1, K::Label, f.h2, 0, 226, 41, 130, 16, nullptr},
      {218, K::Edit, nullptr, WS_TABSTOP, 361, 41, 45, 12, nullptr},
      {-1, K::Label, t.h, 0, 226, 59, 130, 10, nullptr},
      {219, K::Edit, nullptr, WS_TABSTOP, 361, 57, 45, 12, nullptr},
      {-1, K::Label, t.r1, 0, 226, 75, 130, 10, nullptr},
      {220, K::Edit, nullptr, WS_TABSTOP, 361, 73, 45, 12, nullptr},
      {221, K::Edit, nullptr, kHiddenEdit, 361, 89, 45, 12, nullptr},
      {249, K::AutoRadioButton, t.kind0, WS_GROUP | WS_TABSTOP, 226, 93, 60, 10, nullptr},
      {250, K::AutoRadioButton, f.kind1, 0, 226, 105, 120, 10, nullptr},
      {251, K::AutoRadioButton, t.kind2, 0, 226, 117, 120, 10, nullptr},
      {223, K::Edit, nullptr, WS_TABSTOP | WS_GROUP, 351, 103, 35, 12, nullptr},
      {-1, K::Label, t.deg, 0, 388, 105, 20, 10, nullptr},
      {213, K::ListCtrl, nullptr, kList, 7, 153, 414, 100, nullptr},
      {IDOK, K::DefPushButton, t.ok, WS_GROUP, 310, 262, 50, 14, nullptr},
      {IDCANCEL, K::PushButton, t.cancel, 0, 370, 262, 50, 14, nullptr},
  };
  v.insert(v.end(), std::begin(common), std::end(common));
  // The older form has no single-tab-cut and no fixed-radius controls.
  if (!f.horvik) {
    // Skin 2 forms still contain check box 421, only hidden, so its id exists there as in the
    // others.
    const Item plugin[] = {
        {355, K::AutoCheckBox, t.tabOnce, WS_GROUP, 7, 93, 90, 10, nullptr},
        {222, K::Edit, nullptr, WS_TABSTOP, 100, 91, 40, 12, nullptr},
        {421, K::AutoCheckBox, t.arcs, f.skin2 ? kHiddenCheck : DWORD(0), 7, 109, 180, 10, nullptr},
    };
    v.insert(v.end(), std::begin(plugin), std::end(plugin));
  }
  if (f.buttons) {
    // Radios 563 and 211 exclude each other as one group. Buttons 517 and 254 occupy the same
    // rectangle, so a change to the position of one applies to the other; toDbShown affects 517
    // alone.
    const Item buttons[] = {
        {563, K::AutoRadioButton, t.byNum, WS_GROUP | WS_TABSTOP, 226, 131, 60, 10, nullptr},
        {211, K::AutoRadioButton, t.byLength, 0, 291, 131, 60, 10, nullptr},
        {517, K::PushButton, t.toDb, f.toDbShown ? DWORD(0) : kHiddenButton, 7, 262, 50, 14, nullptr},
        {254, K::PushButton, t.newDb, 0, 7, 262, 50, 14, nullptr},
        {252, K::PushButton, t.load, 0, 65, 262, 50, 14, nullptr},
        {253, K::PushButton, t.save, 0, 123, 262, 50, 14, nullptr},
    };
    v.insert(v.end(), std::begin(buttons), std::end(buttons));
  }
  if (f.skin2) {
    // Pairs 469/470 and 473/474 are check boxes, so the dialog manager does not make them exclude
    // each other. Box 212 takes the place that radio 563 has in the button forms, which works
    // because no form sets both skin2 and buttons.
    const Item shape[] = {
        {-1, K::Label, t.shape, 0, 7, 125, 45, 10, nullptr},
        {469, K::AutoCheckBox, t.bottomBig, 0, 54, 125, 60, 10, nullptr},
        {470, K::AutoCheckBox, t.topBig, 0, 119, 125, 60, 10, nullptr},
        {472, K::Label, t.hint, f.hintShown ? DWORD(0) : kHiddenLabel, 351, 119, 70, 10, nullptr},
        {-1, K::Label, t.level, 0, 7, 139, 45, 10, nullptr},
        {473, K::AutoCheckBox, t.top, 0, 54, 139, 60, 10, nullptr},
        {474, K::AutoCheckBox, t.bottom, 0, 119, 139, 60, 10, nullptr},
        {212, K::AutoCheckBox, t.match, 0, 226, 131, 120, 10, nullptr},
    };
    v.insert(v.end(), std::begin(shape), std::end(shape));
  }
  return v;
}

void RegisterAll() {
  // Static because the templates below point into these vectors, whose items must stay in memory
  // after this function returns. The flags follow the order of FormShape: skin2, buttons,
  // toDbShown, horvik, hintShown. Form 301 has every flag off, so it lacks the buttons but keeps
  // the controls left out of 265 and 269.
  static const std::vector<Item> forms[] = {
      Form(kCN, {false, true, true, false, false, kCN.kind1, kCN.h2}),                     // 216
      Form(kEN, {false, true, false, false, false, kEN.kind1, kEN.h2}),                    // 248
      Form(kRU, {false, true, true, false, false, kRU.kind1, kRU.h2}),                     // 278
      Form(kCN, {true, false, false, false, true, "指定锥度角", "请输入下导轮到工件下表面的距离(H2):"}),  // 315
      Form(kEN, {true, false, false, false, false, kEN.kind1, kEN.h2}),                    // 319
      Form(kRU, {true, false, false, false, false, kRU.kind1, kRU.h2}),                    // 361
      Form(kCN, {true, false, false, false, true, "指定锥度角", kCN.h2}),                  // 329
      Form(kRU, {true, false, false, false, false, kRU.kind1, kRU.h2}),                    // 363
      Form(kCN, {false, false, false, false, false, kCN.kind1, kCN.h2}),                   // 301
      Form(kCN, {false, false, false, true, false, kCN.kind1, kCN.h2}),                    // 265
      Form(kEN, {false, false, false, true, false, kEN.kind1, kEN.h2}),                    // 269
  };
  // Forms are matched to ids by index, so a row inserted in the middle of the list above shifts
  // every later pairing. Each id that TaperTemplateFor can return needs an entry here.
  const kes::ui::DlgTemplate templates[] = {
      {IDD_TAPER_CN, "锥度加工参数设置", 441, 287, forms[0].data(), forms[0].size()},
      {IDD_TAPER_EN, "Taper Cutting Parameter", 441, 287, forms[1].data(), forms[1].size()},
      {IDD_TAPER_RU, "Параметры конусной резки", 441, 287, forms[2].data(), forms[2].size()},
      {IDD_TAPER_SKIN2_CN, "锥度加工参数设置", 441, 287, forms[3].data(), forms[3].size()},
      {IDD_TAPER_SKIN2_EN, "Taper Cutting Parameter", 441, 287, forms[4].data(), forms[4].size()},
      {IDD_TAPER_SKIN2_RU, "Параметры конусной резки", 441, 287, forms[5].data(), forms[5].size()},
      {IDD_TAPER_STRAIGHT, "直伸段参数设置", 441, 287, forms[6].data(), forms[6].size()},
      {IDD_TAPER_STRAIGHT_RU, "Настройка параметров прямой части", 441, 287, forms[7].data(), forms[7].size()},
      // Tall enough for its buttons (to y 276). Every form is wide enough for the guide wheels'
      // drop list to show its longest item whole.
      {IDD_TAPER_MURSEL, "锥度加工参数设置", 441, 280, forms[8].data(), forms[8].size()},
      {IDD_TAPER_HORVIK_CN, "锥度加工参数设置", 441, 287, forms[9].data(), forms[9].size()},
      {IDD_TAPER_HORVIK_EN, "Taper Cutting Parameter", 441, 287, forms[10].data(), forms[10].size()},
  };
  kes::ui::RegisterDialogTemplates(templates, std::size(templates));
}
}  // namespace

void RegisterTaperTemplates() {
  // The initialiser of a function-local static runs once, even with several threads calling, so
  // repeated calls are harmless. The comma expression only supplies a value for the variable.
  static const bool done = (RegisterAll(), true);
  (void)done;
}

// The tests run from the strongest condition to the weakest: mode, countersink part, skin, then
// language alone. A countersink dialog's straight part under skin 2 therefore gets the straight
// form, not the skin's.
UINT TaperTemplateFor(int mode, DWORD language, DWORD skin, int countersinkPart, bool variableTaperEdit) {
  const bool en = language == 2 || language == 4, ru = language == 3;
  // Anything but language 1 gets the English form here, Russian included.
  if (mode == int(TaperDialogMode::Horvik)) return language == 1 ? IDD_TAPER_HORVIK_CN : IDD_TAPER_HORVIK_EN;
  if (mode == int(TaperDialogMode::Mursel3Bit)) return IDD_TAPER_MURSEL;
  // The straight part has two forms only, so languages 2 and 4 get 329, the one with Chinese
  // texts.
  if (countersinkPart == 1) return ru ? IDD_TAPER_STRAIGHT_RU : IDD_TAPER_STRAIGHT;
  if (countersinkPart == 2 || skin == 2) {
    // variableTaperEdit matters in this one case: language 3 under skin 2 with part 0 opens 319
    // instead of 361. With part 2 the flag is ignored.
    if (ru) return variableTaperEdit && countersinkPart == 0 ? IDD_TAPER_SKIN2_EN : IDD_TAPER_SKIN2_RU;
    return en ? IDD_TAPER_SKIN2_EN : IDD_TAPER_SKIN2_CN;
  }
  return en ? IDD_TAPER_EN : ru ? IDD_TAPER_RU : IDD_TAPER_CN;
}
