// Templates 213 (Chinese), 239 (English, Turkish) and 272 (Russian): the gear dialog.
#include <iterator>

#include "plugin/aids/GearTemplates.h"

namespace {
using K = kes::ui::DlgItemKind;

const char kModules[] =
    "0.1\n0.12\n0.15\n0.2\n0.25\n0.3\n0.35\n0.4\n0.5\n0.6\n0.7\n0.8\n0.9\n1\n1.25\n1.5\n1.75\n2\n2.25\n2.5\n"
    "2.75\n3\n3.5\n4\n4.5\n5\n5.5\n6\n7\n8\n9\n10\n12\n14\n16\n18\n20\n22\n23\n25\n32\n36\n40\n45\n50";
// The hidden default button: what Enter presses.
constexpr DWORD kHiddenDefault = WS_CHILD | WS_TABSTOP | BS_DEFPUSHBUTTON;

const GearDlgRow kRows[] = {
    {-1, K::GroupBox, {"齿轮参数", "Parameter", "Параметры"}, 0, 7, 7, 254, 125, nullptr},
    {-1, K::Label, {"模数:", "Mould Number:", "Модуль:"}, 0, 35, 20, 0, 0, nullptr},
    {228, K::DropDown, {nullptr, nullptr, nullptr}, 0, 73, 17, 43, 112, kModules},
    {-1, K::Label, {"齿数:", "Gear Number:", "Число зуб.:"}, 0, 35, 34, 0, 0, nullptr},
    {232, K::Edit, {nullptr, nullptr, nullptr}, 0, 73, 31, 43, 14, nullptr},
    {-1, K::Label, {"变位系数:", "ModificationCoefficient:", "Коэффициент изменения:"}, 0, 35, 49, 0, 0, nullptr},
    {233, K::Edit, {nullptr, nullptr, nullptr}, 0, 73, 46, 43, 14, nullptr},
    {-1, K::Label, {"有效齿数:", "ValidGearNumber:", "Эффективное число зубьев:"}, 0, 35, 64, 0, 0, nullptr},
    {234, K::Edit, {nullptr, nullptr, nullptr}, 0, 73, 62, 43, 14, nullptr},
    {-1, K::Label, {"分度圆压力角:", "Pressure Angle of Graduated Circle:", "Угол профиля на делительной окружности"}, 0,
     152, 20, 0, 0, nullptr},
    {229, K::DropDown, {nullptr, nullptr, nullptr}, 0, 207, 17, 48, 105, "14.5\n15\n20\n22.5\n25"},
    {-1, K::Label, {"齿根导圆半径:", "Radius-GearRootLeadArc:", "Радиус начальной окружности впадин:"}, 0, 152, 34, 0,
     0, nullptr},
    {235, K::Edit, {nullptr, nullptr, nullptr}, 0, 207, 31, 36, 14, nullptr},
    {-1, K::Label, {"mm", "mm", "mm"}, 0, 245, 34, 0, 0, nullptr},
    {-1, K::Label, {"齿顶导圆半径:", "Radius-GearAddendumLeadArc:", "Радиус начальной окружности вершин"}, 0, 152, 49,
     0, 0, nullptr},
    {1035, K::Edit, {nullptr, nullptr, nullptr}, 0, 207, 46, 36, 14, nullptr},
    {-1, K::Label, {"mm", "mm", "mm"}, 0, 245, 49, 0, 0, nullptr},
    {226, K::AutoRadioButton, {"内齿轮", "Internal gear", "Внутренняя шестерня"}, WS_GROUP, 155, 63, 0, 0, nullptr},
    {227, K::AutoRadioButton, {"外齿轮", "External gear", "Внешняя шестерня"}, 0, 199, 63, 0, 0, nullptr},
    {-1, K::Picture, {nullptr, nullptr, nullptr}, 0, 31, 77, 221, 1, nullptr},
    {-1, K::Label, {"齿顶高系数:", "Addendum Coefficient:", "Коэффициент высоты вершин:"}, 0, 34, 84, 0, 0, nullptr},
    {230, K::DropDown, {nullptr, nullptr, nullptr}, 0, 82, 82, 48, 92, "1\n0.8"},
    {-1, K::Label, {"齿顶隙系数:", "Addendum Gap Coefficient:", "Коэффициент шага вершин:"}, 0, 34, 97, 0, 0, nullptr},
    {231, K::DropDown, {nullptr, nullptr, nullptr}, 0, 82, 95, 48, 79, "0.25\n0.3"},
    {-1, K::Picture, {nullptr, nullptr, nullptr}, 0, 137, 79, 1, 49, nullptr},
    {-1, K::Label, {"齿顶圆直径:", "Addendum Diameter:", "Диаметрокружности вершин:"}, 0, 153, 84, 0, 0, nullptr},
    {236, K::Edit, {nullptr, nullptr, nullptr}, 0, 199, 82, 43, 14, nullptr},
    {-1, K::Label, {"齿根圆直径:", "Dedendum Diameter:", "Диаметр окружности впадин:"}, 0, 153, 99, 0, 0, nullptr},
    {237, K::Edit, {nullptr, nullptr, nullptr}, 0, 199, 97, 43, 14, nullptr},
    {238, K::AutoRadioButton, {"参数一", "Parameter1", "Параметр 1"}, WS_GROUP, 72, 115, 0, 0, nullptr},
    {239, K::AutoRadioButton, {"参数二", "Parameter2", "Параметр 2"}, 0, 163, 115, 0, 0, nullptr},
    {-1, K::Label, {"跨齿数:", "Trans-number of teeth:", "Trans-number of teeth:"}, WS_GROUP, 34, 139, 0, 0, nullptr},
    {361, K::Edit, {nullptr, nullptr, nullptr}, 0, 83, 136, 40, 14, nullptr},
    {-1, K::Label, {"公法线长度:", "Common Normal Length:", "Длина нормали:"}, 0, 34, 153, 0, 0, nullptr},
    {362, K::Edit, {nullptr, nullptr, nullptr}, 0, 83, 151, 40, 14, nullptr},
    {363, K::AutoCheckBox, {"使用公法线长度修正齿轮", "Correct gear by common normal line", "Выправка по длине нормали"}, 0,
     138, 153, 0, 0, nullptr},
    {3, K::PushButton, {"确定", "&OK", "Готово"}, 0, 159, 189, 50, 14, nullptr},
    {2, K::PushButton, {"取消", "&Cancel", "Отмена"}, 0, 211, 189, 50, 14, nullptr},
    {1, K::DefPushButton, {"确定", "OK", "Готово"}, kHiddenDefault, 17, 189, 50, 14, nullptr},
};
}  // namespace

const GearDlgForm g_formDrawGear = {
    {213, 239, 272}, {"齿轮", "Gear", "Шестерня"}, {268, 268, 411}, {210, 210, 211}, kRows, std::size(kRows)};
