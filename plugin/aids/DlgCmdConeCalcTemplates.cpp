// Dialog templates of the cone calculator: the host (229, 251, 281), the one-cone page (230, 253,
// 283), the two-cone page (231, 254, 282), the elevation / base-plane page (232, 252, 284) and the
// two-angle page (264, 265, 285); Chinese, English (and Turkish), Russian in that order.
#include <iterator>

#include "plugin/aids/DlgCmdConeCalc.h"
#include "plugin/aids/DlgCmdConeCalcPages.h"
#include "plugin/core/TriLangTemplates.h"

namespace {

using aids::kEditStyle;
using aids::kEn;
using aids::kRu;
using aids::kZh;
using aids::TriRow;
using aids::TriVersion;
using kes::ui::DlgItemKind;

// The user can select and copy the text but not type; the program can still set it. It marks the
// fields meant for computed diameters.
constexpr DWORD kReadOnly = kEditStyle | ES_READONLY;
// Without WS_TABSTOP the keyboard passes these controls by. Group boxes and pictures use it as
// well as labels.
constexpr DWORD kLabel = WS_GROUP;
// WS_TABSTOP lets the Tab key reach the button, and WS_GROUP starts a new group at it, so the
// arrow keys do not run on into it from the controls before.
constexpr DWORD kButton = WS_GROUP | WS_TABSTOP;

// Both ids are bound in the host's DoDataExchange, and 252 also stands in its notification map.
// Control 364 is created without WS_VISIBLE, yet it still has a rectangle, and that is what
// ShowPage reads to place a page. Control 252 does not clash with dialog template 252, as the two
// kinds of id are looked up separately.
const TriRow kHostRows[] = {
    {252, DlgItemKind::TabCtrl, nullptr, nullptr, nullptr, WS_TABSTOP},
    {364, DlgItemKind::Picture, nullptr, nullptr, nullptr, WS_CHILD},  // the page area, hidden
};
// The host's id is passed in by whoever constructs it, while the page ids follow the global
// language, so the caller has to choose the host by that same language. For English and Russian,
// OnInitDialog replaces the title given here; the Chinese one stays.
const TriVersion kHostVersions[] = {{229, "锥度计算器", kZh}, {251, "Cone Calc", kEn}, {281, "锥度计算器", kRu}};

// The numbered rows must cover the ids in the DoDataExchange of CDlgCmdConeCalc_H_ByOneCone, or
// the exchange fails when the page opens. Rows with id -1 are not addressed by the code. Field 371
// is read-only because OnChangeDownDiameter fills it. The results 374 and 375 are ordinary edits,
// so UpdateData(TRUE) reads them back like inputs, and text typed there must be a number within
// the Result range.
const TriRow kOneConeRows[] = {
    {-1, DlgItemKind::GroupBox, "一个锥体参数", "One cone parameter", "Параметры Одного конуса", kLabel},
    {-1, DlgItemKind::Label, "标高H1(mm):", "Distance between top and bottom wheel  -- H1(mm):",
     "Расстояние между верхним и нижним роликами(H1):", kLabel},
    {366, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {-1, DlgItemKind::Label, "基面H2(mm):", "Distance between workpiece and bottom wheel -- H2(mm):",
     "Расстояние с плоскости базиса до нижнего ролика(H2):", kLabel},
    {367, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {-1, DlgItemKind::Label, "工件厚度h(mm):", "WorkPiece Height -- h(mm):", "Толщина заготовки h (mm):", kLabel},
    {368, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {-1, DlgItemKind::Label, "单边锥度(度):", "Taper Angle(degree):", "Угол с одной стороны (град.)", kLabel},
    {369, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {-1, DlgItemKind::Label, "下圆直径(mm):", "Diameter of bottom circle(mm):", "Диаметр нижней окружности(mm):", kLabel},
    {370, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {-1, DlgItemKind::Label, "上圆直径(mm):", "Diameter of top circle(mm):", "Диаметр верхней окружности (mm):", kLabel},
    {371, DlgItemKind::Edit, nullptr, nullptr, nullptr, kReadOnly},
    {-1, DlgItemKind::Label, "实测下圆Y向直径(mm):", "Metrical diameter of bottom circle by direction Y(mm):",
     "Фактический диаметр нижней окружности по Y(mm):", kLabel},
    {372, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {-1, DlgItemKind::Label, "实测上圆Y向直径(mm):", "Metrical diameter of top circle by direction Y(mm):",
     "Фактический диаметр верхней окружности по Y(mm):", kLabel},
    {1038, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {-1, DlgItemKind::GroupBox, "计算结果", "Result", "Результат", kLabel},
    {-1, DlgItemKind::Label, "保存名称:", "Name:", "Сохранить как:", kLabel},
    {373, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {-1, DlgItemKind::Label, "标高(mm):", "Distance between top and bottom wheel(mm):",
     "Расстояние между верхним и нижним роликами:", kLabel},
    {374, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {-1, DlgItemKind::Label, "基面(mm):", "Distance between workpiece and bottom wheel(mm):",
     "Расстояние с плоскости базиса до нижнего ролика:", kLabel},
    {375, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {1, DlgItemKind::PushButton, "计算", "Calc", "Счет", kButton},
    {365, DlgItemKind::PushButton, "应用到锥度编程", "Save", "Сохранять", kButton},
};
// The pages have no title of their own, hence the null captions. The ids have to agree with the
// oneCone column of the tables in the host's source file.
const TriVersion kOneConeVersions[] = {{230, nullptr, kZh}, {253, nullptr, kEn}, {283, nullptr, kRu}};

// The page class binds none of these edits, so what they contain stays in the window and is
// neither read nor stored. Id 1038 also occurs on the one-cone page, where it is the measured top
// diameter; the two do not meet, since each page looks up its own controls.
const TriRow kTwoConeRows[] = {
    {-1, DlgItemKind::GroupBox, "两个锥体参数", "Two cone parameter", "两个锥体参数", kLabel},
    {-1, DlgItemKind::Label, "第一个锥体", "First cone", "第一个锥体", kLabel},
    {1033, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {1034, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {1035, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {1036, DlgItemKind::Edit, nullptr, nullptr, nullptr, kReadOnly},
    {1037, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {-1, DlgItemKind::Label, "第二个锥体", "Second cone", "第二个锥体", kLabel},
    {1038, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {1042, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {1043, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {1044, DlgItemKind::Edit, nullptr, nullptr, nullptr, kReadOnly},
    {1045, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {1041, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {1039, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {1040, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {1, DlgItemKind::PushButton, "计算", "Calc", "Счет", kButton},
    {365, DlgItemKind::PushButton, "保存", "Save", "Save", kButton},
};
// The ids follow no fixed step between languages: the English two-cone page comes right after the
// one-cone page (254 after 253), the Russian one right before it (282 before 283). They cannot be
// computed from each other and must be listed.
const TriVersion kTwoConeVersions[] = {{231, nullptr, kZh}, {254, nullptr, kEn}, {282, nullptr, kRu}};

// One layout serves both modes, so it holds both result pairs, and the page hides one of them when
// it opens. That is why the result labels have the ids 382 and 383 instead of -1: they must be
// found to be hidden. There is no thickness and no top diameter here, as the calculation needs
// only the measured bottom diameter.
const TriRow kByOneConeRows[] = {
    {-1, DlgItemKind::GroupBox, "一个锥体参数", "One cone parameter", "Параметры Одного конуса", kLabel},
    {-1, DlgItemKind::Label, "原标高H1(mm):", "Distance between top and bottom wheel  -- H1(mm):",
     "Расстояние между верхним и нижним роликами(H1):", kLabel},
    {366, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {-1, DlgItemKind::Label, "原基面H2(mm):", "Distance between workpiece and bottom wheel -- H2(mm):",
     "Расстояние с плоскости базиса до нижнего ролика(H2):", kLabel},
    {367, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {-1, DlgItemKind::Label, "单边锥度(度):", "Taper Angle(degree):", "Угол с одной стороны (град.)", kLabel},
    {369, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {-1, DlgItemKind::Label, "下圆直径(mm):", "Diameter of bottom circle(mm):", "Диаметр нижней окружности(mm):", kLabel},
    {370, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {-1, DlgItemKind::Label, "实测下圆Y向直径(mm):", "Metrical diameter of bottom circle by direction Y(mm):",
     "Фактический диаметр нижней окружности по Y(mm):", kLabel},
    {372, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {1089, DlgItemKind::Picture, nullptr, nullptr, nullptr, kLabel},
    {-1, DlgItemKind::GroupBox, "计算结果", "Result", "Результат", kLabel},
    {382, DlgItemKind::Label, "标高H1(mm):", "Distance between top and bottom wheel  -- H1(mm):",
     "Расстояние между верхним и нижним роликами(H1):", kLabel},
    {374, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {383, DlgItemKind::Label, "基面H2(mm):", "Distance between workpiece and bottom wheel -- H2(mm):",
     "Расстояние с плоскости базиса до нижнего ролика(H2):", kLabel},
    {375, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {1, DlgItemKind::PushButton, "计算", "Calc", "Счет", kButton},
    {365, DlgItemKind::PushButton, "应用到锥度编程", "Save", "Сохранять", kButton},
};
// Each id appears twice in the host's table, as elevation and as base plane: two windows are made
// from one template.
const TriVersion kByOneConeVersions[] = {{232, nullptr, kZh}, {252, nullptr, kEn}, {284, nullptr, kRu}};

// The labels spell out the formula that OnCalc applies: the original H1 times the tangent of the
// set angle (field 384), divided by the tangent of the actual angle (field 368). A change to the
// calculation needs these texts changed too. Label 382 has an id but is not bound in this page's
// class.
const TriRow kTwoAngleRows[] = {
    {-1, DlgItemKind::GroupBox, "一个锥体参数", "Parameter", "Параметры конусности", kLabel},
    {-1, DlgItemKind::Label, "原标高(mm):", "Distance between top and bottom wheel  -- H1(mm):",
     "Расстояние между верхним и нижним роликами(H1)(mm):", kLabel},
    {366, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {-1, DlgItemKind::Label, "设定斜度角(度):", "Design Angle (degree):", "Заданный угол (град.):", kLabel},
    {384, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {-1, DlgItemKind::Label, "实际斜度角(度):", "Actual Angle(degree):", "Фактический угол (град.):", kLabel},
    {368, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {-1, DlgItemKind::Label, "实际标高 = 原标高   X", "(Actual H1) = H1   X", "Фактическая высота = H1   X", kLabel},
    {-1, DlgItemKind::Label, "tg(设定斜度角)", "tg(Design Angle)", "tg(Заданный угол)", kLabel},
    {1090, DlgItemKind::Picture, nullptr, nullptr, nullptr, kLabel},
    {-1, DlgItemKind::Label, "tg(实际斜度角)", "tg(Actual Angle)", "tg(Фактический угол )", kLabel},
    {-1, DlgItemKind::GroupBox, "计算结果", "Result", "Результат", kLabel},
    {382, DlgItemKind::Label, "标高H1(mm):", "Actual H1(mm):", "Фактическая высота (mm):", kLabel},
    {374, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {1, DlgItemKind::PushButton, "计算", "Calc", "Счет", kButton},
    {365, DlgItemKind::PushButton, "应用到锥度编程", "Save", "Сохранять", kButton},
};
// These ids have to agree with the twoAngle column of the host's table.
const TriVersion kTwoAngleVersions[] = {{264, nullptr, kZh}, {265, nullptr, kEn}, {285, nullptr, kRu}};

}  // namespace

// Called from the constructors of the host and the pages when their template is not found, which
// is before the window is created and the template needed. The complete set is registered in one
// go, so a single missing id is enough of a test for the callers. The lengths come from std::size,
// so a row added to a table needs no change here.
void RegisterDlgTemplates_ConeCalc() {
  using aids::RegisterTriTemplates;
  // The host gets no WS_CHILD: it is a window of its own, while the pages below live inside it.
  RegisterTriTemplates(kHostRows, std::size(kHostRows), kHostVersions, std::size(kHostVersions));
  // WS_CHILD makes the page part of the host's client area, which ShowPage relies on when it
  // positions the page in client coordinates.
  RegisterTriTemplates(kOneConeRows, std::size(kOneConeRows), kOneConeVersions, std::size(kOneConeVersions), WS_CHILD);
  // Needed although no tab leads to this page, because the host creates its window along with the
  // others.
  RegisterTriTemplates(kTwoConeRows, std::size(kTwoConeRows), kTwoConeVersions, std::size(kTwoConeVersions), WS_CHILD);
  RegisterTriTemplates(kByOneConeRows, std::size(kByOneConeRows), kByOneConeVersions, std::size(kByOneConeVersions),
                       WS_CHILD);
  RegisterTriTemplates(kTwoAngleRows, std::size(kTwoAngleRows), kTwoAngleVersions, std::size(kTwoAngleVersions),
                       WS_CHILD);
}
