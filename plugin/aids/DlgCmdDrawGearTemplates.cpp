// Templates 213 (Chinese), 239 (English, Turkish) and 272 (Russian): the gear dialog.
#include <iterator>

#include "plugin/aids/GearTemplates.h"

namespace {
using K = kes::ui::DlgItemKind;

// Entries are separated by line breaks and ascend from 0.1 to 50. OnSelChangeModule copies the
// chosen entry unchanged into the module text, which is then stored in the settings and converted
// with atof, so an entry must be a plain decimal number with a point and no unit. Each listed
// value passes Check_Params, which accepts 0.05 to 50; a module below 0.1 can only be typed. A
// value added above 50 would be offered here and then refused when drawing.
const char kModules[] =
    "0.1\n0.12\n0.15\n0.2\n0.25\n0.3\n0.35\n0.4\n0.5\n0.6\n0.7\n0.8\n0.9\n1\n1.25\n1.5\n1.75\n2\n2.25\n2.5\n"
    "2.75\n3\n3.5\n4\n4.5\n5\n5.5\n6\n7\n8\n9\n10\n12\n14\n16\n18\n20\n22\n23\n25\n32\n36\n40\n45\n50";
// The hidden default button: what Enter presses.
constexpr DWORD kHiddenDefault = WS_CHILD | WS_TABSTOP | BS_DEFPUSHBUTTON;

// The IDs tie these rows to the dialog's data exchange and message map, so a changed ID must be
// changed there too. Row order matters for the radio buttons: WS_GROUP on 226 and 238 starts a
// group, and the dialog stores the position within it, so swapping 226 and 227 would exchange
// internal and external. The label after 239 carries WS_GROUP to end the second group. The
// coefficients 230 and 231 sit on the left above button 238, the diameters 236 and 237 on the
// right above 239, matching the mode each button selects.
const GearDlgRow kRows[] = {
    {-1, K::GroupBox, {"齿轮参数", "Parameter", "Параметры"}, 0,
     {{7, 7, 254, 125}, {7, 7, 373, 125}, {7, 7, 427, 125}}, nullptr},
    {-1, K::Label, {"模数:", "Mould Number:", "Модуль:"}, 0,
     {{35, 20, 36, 10}, {35, 20, 90, 10}, {35, 20, 112, 10}}, nullptr},
    {228, K::DropDown, {nullptr, nullptr, nullptr}, 0,
     {{73, 17, 43, 112}, {127, 17, 43, 112}, {149, 17, 43, 112}}, kModules},
    {-1, K::Label, {"齿数:", "Gear Number:", "Число зуб.:"}, 0,
     {{35, 34, 36, 10}, {35, 34, 90, 10}, {35, 34, 112, 10}}, nullptr},
    {232, K::Edit, {nullptr, nullptr, nullptr}, 0,
     {{73, 31, 43, 14}, {127, 31, 43, 14}, {149, 31, 43, 14}}, nullptr},
    {-1, K::Label, {"变位系数:", "ModificationCoefficient:", "Коэффициент изменения:"}, 0,
     {{35, 49, 36, 10}, {35, 49, 90, 10}, {35, 49, 112, 10}}, nullptr},
    {233, K::Edit, {nullptr, nullptr, nullptr}, 0,
     {{73, 46, 43, 14}, {127, 46, 43, 14}, {149, 46, 43, 14}}, nullptr},
    {-1, K::Label, {"有效齿数:", "ValidGearNumber:", "Эффективное число зубьев:"}, 0,
     {{35, 64, 36, 10}, {35, 64, 90, 10}, {35, 64, 112, 10}}, nullptr},
    {234, K::Edit, {nullptr, nullptr, nullptr}, 0,
     {{73, 62, 43, 14}, {127, 62, 43, 14}, {149, 62, 43, 14}}, nullptr},
    {-1, K::Label, {"分度圆压力角:", "Pressure Angle of Graduated Circle:", "Угол профиля на делительной окружности"}, 0,
     {{152, 20, 53, 10}, {180, 20, 138, 10}, {200, 20, 172, 10}}, nullptr},
    {229, K::DropDown, {nullptr, nullptr, nullptr}, 0,
     {{207, 17, 48, 105}, {320, 17, 48, 105}, {374, 17, 48, 105}}, "14.5\n15\n20\n22.5\n25"},
    {-1, K::Label, {"齿根导圆半径:", "Radius-GearRootLeadArc:", "Радиус начальной окружности впадин:"}, 0,
     {{152, 34, 53, 10}, {180, 34, 138, 10}, {200, 34, 172, 10}}, nullptr},
    {235, K::Edit, {nullptr, nullptr, nullptr}, 0,
     {{207, 31, 36, 14}, {320, 31, 36, 14}, {374, 31, 36, 14}}, nullptr},
    {-1, K::Label, {"mm", "mm", "mm"}, 0,
     {{245, 34, 15, 10}, {358, 34, 15, 10}, {412, 34, 15, 10}}, nullptr},
    {-1, K::Label, {"齿顶导圆半径:", "Radius-GearAddendumLeadArc:", "Радиус начальной окружности вершин"}, 0,
     {{152, 49, 53, 10}, {180, 49, 138, 10}, {200, 49, 172, 10}}, nullptr},
    {1035, K::Edit, {nullptr, nullptr, nullptr}, 0,
     {{207, 46, 36, 14}, {320, 46, 36, 14}, {374, 46, 36, 14}}, nullptr},
    {-1, K::Label, {"mm", "mm", "mm"}, 0,
     {{245, 49, 15, 10}, {358, 49, 15, 10}, {412, 49, 15, 10}}, nullptr},
    {226, K::AutoRadioButton, {"内齿轮", "Internal gear", "Внутренняя шестерня"}, WS_GROUP | WS_TABSTOP,
     {{155, 63, 36, 10}, {183, 63, 63, 10}, {203, 63, 102, 10}}, nullptr},
    {227, K::AutoRadioButton, {"外齿轮", "External gear", "Внешняя шестерня"}, 0,
     {{199, 63, 36, 10}, {250, 63, 66, 10}, {310, 63, 90, 10}}, nullptr},
    {-1, K::Picture, {nullptr, nullptr, nullptr}, 0,
     {{31, 77, 221, 1}, {31, 77, 325, 1}, {31, 77, 379, 1}}, nullptr},
    {-1, K::Label, {"齿顶高系数:", "Addendum Coefficient:", "Коэффициент высоты вершин:"}, 0,
     {{34, 84, 46, 10}, {34, 84, 106, 10}, {34, 84, 121, 10}}, nullptr},
    {230, K::DropDown, {nullptr, nullptr, nullptr}, 0,
     {{82, 82, 48, 92}, {142, 82, 48, 92}, {157, 82, 48, 92}}, "1\n0.8"},
    {-1, K::Label, {"齿顶隙系数:", "Addendum Gap Coefficient:", "Коэффициент шага вершин:"}, 0,
     {{34, 97, 46, 10}, {34, 97, 106, 10}, {34, 97, 121, 10}}, nullptr},
    {231, K::DropDown, {nullptr, nullptr, nullptr}, 0,
     {{82, 95, 48, 79}, {142, 95, 48, 79}, {157, 95, 48, 79}}, "0.25\n0.3"},
    {-1, K::Picture, {nullptr, nullptr, nullptr}, 0,
     {{137, 79, 1, 49}, {196, 79, 1, 49}, {211, 79, 1, 49}}, nullptr},
    {-1, K::Label, {"齿顶圆直径:", "Addendum Diameter:", "Диаметрокружности вершин:"}, 0,
     {{153, 84, 44, 10}, {200, 84, 83, 10}, {216, 84, 120, 10}}, nullptr},
    {236, K::Edit, {nullptr, nullptr, nullptr}, 0,
     {{199, 82, 43, 14}, {285, 82, 43, 14}, {338, 82, 43, 14}}, nullptr},
    {-1, K::Label, {"齿根圆直径:", "Dedendum Diameter:", "Диаметр окружности впадин:"}, 0,
     {{153, 99, 44, 10}, {200, 99, 83, 10}, {216, 99, 120, 10}}, nullptr},
    {237, K::Edit, {nullptr, nullptr, nullptr}, 0,
     {{199, 97, 43, 14}, {285, 97, 43, 14}, {338, 97, 43, 14}}, nullptr},
    {238, K::AutoRadioButton, {"参数一", "Parameter1", "Параметр 1"}, WS_GROUP | WS_TABSTOP,
     {{72, 115, 36, 10}, {72, 115, 59, 10}, {72, 115, 60, 10}}, nullptr},
    {239, K::AutoRadioButton, {"参数二", "Parameter2", "Параметр 2"}, 0,
     {{163, 115, 36, 10}, {200, 115, 59, 10}, {216, 115, 60, 10}}, nullptr},
    {-1, K::Label, {"跨齿数:", "Trans-number of teeth:", "Trans-number of teeth:"}, WS_GROUP,
     {{34, 139, 47, 10}, {34, 139, 97, 10}, {34, 139, 90, 10}}, nullptr},
    {361, K::Edit, {nullptr, nullptr, nullptr}, 0,
     {{83, 136, 40, 14}, {133, 136, 40, 14}, {126, 136, 40, 14}}, nullptr},
    {-1, K::Label, {"公法线长度:", "Common Normal Length:", "Длина нормали:"}, 0,
     {{34, 153, 47, 10}, {34, 153, 97, 10}, {34, 153, 90, 10}}, nullptr},
    {362, K::Edit, {nullptr, nullptr, nullptr}, 0,
     {{83, 151, 40, 14}, {133, 151, 40, 14}, {126, 151, 40, 14}}, nullptr},
    {363, K::AutoCheckBox, {"使用公法线长度修正齿轮", "Correct gear by common normal line", "Выправка по длине нормали"}, 0,
     {{138, 153, 95, 10}, {180, 153, 155, 10}, {216, 153, 128, 10}}, nullptr},
    {3, K::PushButton, {"确定", "&OK", "Готово"}, 0,
     {{159, 189, 50, 14}, {278, 189, 50, 14}, {332, 189, 50, 14}}, nullptr},
    {2, K::PushButton, {"取消", "&Cancel", "Отмена"}, 0,
     {{211, 189, 50, 14}, {330, 189, 50, 14}, {384, 189, 50, 14}}, nullptr},
    {1, K::DefPushButton, {"确定", "OK", "Готово"}, kHiddenDefault,
     {{17, 189, 50, 14}, {17, 189, 50, 14}, {17, 189, 50, 14}}, nullptr},
};
}  // namespace

// Language order is Chinese, English, Russian in each array, as in the rows, and the IDs must
// equal the IDD_ values of CDlgCmdDrawGear. The template ID 239 and the radio button 239 are
// unrelated, since control IDs count only within their dialog. Widths are the group box plus a
// margin of 7 on both sides: 254 + 14 = 268, 373 + 14 = 387, 427 + 14 = 441. The buttons end at
// 189 + 14 = 203, which with the same margin gives the height of 210; a row placed lower needs a
// larger height here.
const GearDlgForm g_formDrawGear = {
    {213, 239, 272}, {"齿轮", "Gear", "Шестерня"}, {268, 387, 441}, {210, 210, 211}, kRows, std::size(kRows)};
