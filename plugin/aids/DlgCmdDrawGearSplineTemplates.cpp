// Templates 227 (Chinese), 240 (English, Turkish) and 273 (Russian): the spline gear dialog.
#include <iterator>

#include "plugin/aids/GearTemplates.h"

namespace {
using K = kes::ui::DlgItemKind;

const char kModules[] =
    "0.1\n0.12\n0.15\n0.2\n0.25\n0.3\n0.4\n0.5\n0.6\n0.8\n1\n1.25\n1.5\n2\n2.5\n3\n4\n5\n6\n8\n10\n12\n16\n20\n25\n"
    "32\n40\n50\n0.35\n0.7\n0.9\n1.75\n2.25\n2.75\n3.5\n4.5\n5.5\n7\n9\n14\n18\n22\n23\n36\n45";

const GearDlgRow kRows[] = {
    {-1, K::GroupBox, {"花键参数", "GearSpline Parameter", "Параметры"}, 0, 7, 7, 254, 79, nullptr},
    {-1, K::Label, {"模数:", "Mould Number:", "Модуль:"}, 0, 35, 20, 0, 0, nullptr},
    {228, K::DropDown, {nullptr, nullptr, nullptr}, 0, 73, 17, 43, 112, kModules},
    {-1, K::Label, {"齿数:", "Gear Number:", "Число зубьев:"}, 0, 35, 34, 0, 0, nullptr},
    {232, K::Edit, {nullptr, nullptr, nullptr}, 0, 73, 31, 43, 14, nullptr},
    {-1, K::Label, {"有效齿数:", "ValidGearNumber:", "Эффективное число зубьев:"}, 0, 35, 48, 0, 0, nullptr},
    {234, K::Edit, {nullptr, nullptr, nullptr}, 0, 73, 46, 43, 14, nullptr},
    {-1, K::Label, {"压力角:", "Pressure Angle:", "Угол профиля на делительной окружности:"}, 0, 35, 63, 0, 0, nullptr},
    {229, K::DropDown, {nullptr, nullptr, nullptr}, 0, 73, 61, 43, 105, "20\n14.5\n15\n22.5\n25"},
    {-1, K::Label, {"大径:", "Big Diameter:", "Большой диаметр:"}, 0, 152, 16, 0, 0, nullptr},
    {236, K::Edit, {nullptr, nullptr, nullptr}, 0, 207, 14, 36, 14, nullptr},
    {-1, K::Label, {"mm", "mm", "mm"}, 0, 245, 16, 0, 0, nullptr},
    {-1, K::Label, {"小径:", "Small Diameter:", "Маленький диаметр:"}, 0, 152, 31, 0, 0, nullptr},
    {237, K::Edit, {nullptr, nullptr, nullptr}, 0, 207, 29, 36, 14, nullptr},
    {-1, K::Label, {"mm", "mm", "mm"}, 0, 245, 31, 0, 0, nullptr},
    {-1, K::Label, {"齿根导圆半径:", "Dedendum Radius:", "Радиус начальной окружности впадин:"}, 0, 152, 50, 0, 0,
     nullptr},
    {235, K::Edit, {nullptr, nullptr, nullptr}, 0, 207, 47, 36, 14, nullptr},
    {-1, K::Label, {"mm", "mm", "mm"}, 0, 245, 50, 0, 0, nullptr},
    {-1, K::Label, {"齿顶导圆半径:", "Addendum Radius:", "Радиус начальной окружности вершин:"}, 0, 152, 65, 0, 0,
     nullptr},
    {1035, K::Edit, {nullptr, nullptr, nullptr}, 0, 207, 62, 36, 14, nullptr},
    {-1, K::Label, {"mm", "mm", "mm"}, 0, 245, 65, 0, 0, nullptr},
    {1, K::DefPushButton, {"确定", "&OK", "Готово"}, 0, 153, 126, 50, 14, nullptr},
    {2, K::PushButton, {"取消", "&Cancel", "Отмена"}, 0, 211, 126, 50, 14, nullptr},
};
}  // namespace

const GearDlgForm g_formDrawGearSpline = {
    {227, 240, 273}, {"花键", "GearSpline", "Шлиц"}, {268, 268, 294}, {147, 147, 209}, kRows, std::size(kRows)};
