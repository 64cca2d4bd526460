// Templates 227 (Chinese), 240 (English, Turkish) and 273 (Russian): the spline gear dialog.
#include <iterator>

#include "plugin/aids/GearTemplates.h"

namespace {
using K = kes::ui::DlgItemKind;

// Entries are separated by line breaks. The chosen text itself becomes the module: the dialog
// stores it and converts it with atof, so an entry must be a plain decimal number with a point and
// no unit. The listed values run from 0.1 to 50, inside the 0.1 to 100 that Check_Params accepts.
// The sequence starts again at 0.35 after 50, so the list is not ascending as a whole.
const char kModules[] =
    "0.1\n0.12\n0.15\n0.2\n0.25\n0.3\n0.4\n0.5\n0.6\n0.8\n1\n1.25\n1.5\n2\n2.5\n3\n4\n5\n6\n8\n10\n12\n16\n20\n25\n"
    "32\n40\n50\n0.35\n0.7\n0.9\n1.75\n2.25\n2.75\n3.5\n4.5\n5.5\n7\n9\n14\n18\n22\n23\n36\n45";

// Each row gives the control ID, its kind, the Chinese, English and Russian captions, a style, one
// rectangle per language and the combo entries. The IDs must agree with those in
// CDlgCmdDrawGearSpline::DoDataExchange; -1 marks controls the dialog never addresses. Rectangles
// are x, y, width and height, and a combo's height includes its opened list.
const GearDlgRow kRows[] = {
    {-1, K::GroupBox, {"花键参数", "GearSpline Parameter", "Параметры"}, 0,
     {{7, 7, 254, 79}, {7, 7, 289, 79}, {7, 7, 476, 79}}, nullptr},
    {-1, K::Label, {"模数:", "Mould Number:", "Модуль:"}, 0,
     {{35, 20, 36, 10}, {35, 20, 72, 10}, {35, 20, 175, 10}}, nullptr},
    {228, K::DropDown, {nullptr, nullptr, nullptr}, 0,
     {{73, 17, 43, 112}, {109, 17, 43, 112}, {212, 17, 43, 112}}, kModules},
    {-1, K::Label, {"齿数:", "Gear Number:", "Число зубьев:"}, 0,
     {{35, 34, 36, 10}, {35, 34, 72, 10}, {35, 34, 175, 10}}, nullptr},
    {232, K::Edit, {nullptr, nullptr, nullptr}, 0,
     {{73, 31, 43, 14}, {109, 31, 43, 14}, {212, 31, 43, 14}}, nullptr},
    {-1, K::Label, {"有效齿数:", "ValidGearNumber:", "Эффективное число зубьев:"}, 0,
     {{35, 48, 36, 10}, {35, 48, 72, 10}, {35, 48, 175, 10}}, nullptr},
    {234, K::Edit, {nullptr, nullptr, nullptr}, 0,
     {{73, 46, 43, 14}, {109, 46, 43, 14}, {212, 46, 43, 14}}, nullptr},
    {-1, K::Label, {"压力角:", "Pressure Angle:", "Угол профиля на делительной окружности:"}, 0,
     {{35, 63, 36, 10}, {35, 63, 72, 10}, {35, 63, 175, 10}}, nullptr},
    {229, K::DropDown, {nullptr, nullptr, nullptr}, 0,
     {{73, 61, 43, 105}, {109, 61, 43, 105}, {212, 61, 43, 105}}, "20\n14.5\n15\n22.5\n25"},
    {-1, K::Label, {"大径:", "Big Diameter:", "Большой диаметр:"}, 0,
     {{152, 16, 53, 10}, {160, 16, 74, 10}, {262, 16, 159, 10}}, nullptr},
    {236, K::Edit, {nullptr, nullptr, nullptr}, 0,
     {{207, 14, 36, 14}, {236, 14, 36, 14}, {423, 14, 36, 14}}, nullptr},
    {-1, K::Label, {"mm", "mm", "mm"}, 0,
     {{245, 16, 15, 10}, {274, 16, 15, 10}, {461, 16, 15, 10}}, nullptr},
    {-1, K::Label, {"小径:", "Small Diameter:", "Маленький диаметр:"}, 0,
     {{152, 31, 53, 10}, {160, 31, 74, 10}, {262, 31, 159, 10}}, nullptr},
    {237, K::Edit, {nullptr, nullptr, nullptr}, 0,
     {{207, 29, 36, 14}, {236, 29, 36, 14}, {423, 29, 36, 14}}, nullptr},
    {-1, K::Label, {"mm", "mm", "mm"}, 0,
     {{245, 31, 15, 10}, {274, 31, 15, 10}, {461, 31, 15, 10}}, nullptr},
    {-1, K::Label, {"齿根导圆半径:", "Dedendum Radius:", "Радиус начальной окружности впадин:"}, 0,
     {{152, 50, 53, 10}, {160, 50, 74, 10}, {262, 50, 159, 10}}, nullptr},
    {235, K::Edit, {nullptr, nullptr, nullptr}, 0,
     {{207, 47, 36, 14}, {236, 47, 36, 14}, {423, 47, 36, 14}}, nullptr},
    {-1, K::Label, {"mm", "mm", "mm"}, 0,
     {{245, 50, 15, 10}, {274, 50, 15, 10}, {461, 50, 15, 10}}, nullptr},
    {-1, K::Label, {"齿顶导圆半径:", "Addendum Radius:", "Радиус начальной окружности вершин:"}, 0,
     {{152, 65, 53, 10}, {160, 65, 74, 10}, {262, 65, 159, 10}}, nullptr},
    {1035, K::Edit, {nullptr, nullptr, nullptr}, 0,
     {{207, 62, 36, 14}, {236, 62, 36, 14}, {423, 62, 36, 14}}, nullptr},
    {-1, K::Label, {"mm", "mm", "mm"}, 0,
     {{245, 65, 15, 10}, {274, 65, 15, 10}, {461, 65, 15, 10}}, nullptr},
    {1, K::DefPushButton, {"确定", "&OK", "Готово"}, 0,
     {{153, 126, 50, 14}, {189, 126, 50, 14}, {376, 126, 50, 14}}, nullptr},
    {2, K::PushButton, {"取消", "&Cancel", "Отмена"}, 0,
     {{211, 126, 50, 14}, {246, 126, 50, 14}, {433, 126, 50, 14}}, nullptr},
};
}  // namespace

// IDs, titles, widths and heights follow the same language order as the rows, and the IDs must
// equal the IDD_ values of the dialog class. A width is the group box plus a margin of 7 on each
// side: 254 + 14 = 268, 289 + 14 = 303, 476 + 14 = 490. Widening the box for a longer caption
// therefore means changing the width here as well.
const GearDlgForm g_formDrawGearSpline = {
    {227, 240, 273}, {"花键", "GearSpline", "Шлиц"}, {268, 303, 490}, {147, 147, 209}, kRows, std::size(kRows)};
