// The templates of the erase and scale panels, Chinese and English.
#include <iterator>

#include "platform/mfc/ui/DialogTemplate.h"
#include "standalone/commands/edit/NcEditPanels.h"

using kes::ui::DlgItemKind;
using kes::ui::DlgItemTemplate;
using kes::ui::DlgTemplate;

namespace {
using K = DlgItemKind;

// Captions are matched by position, so both languages must pass all fourteen in this order. The
// boxes stand in two columns, at 7 and 70, with rows 13 units apart; the path box is set off by
// 16. The order of the items is also the tab order. Del is the default button, so Enter presses
// it, and it has its own id instead of IDOK, so the panel has to handle it itself.
#define KES_ERASE_ITEMS(point, line, arc, circle, parabola, involute, hyperbola, archimedes, cycloid, ellipse, path, \
                        all, del, cancel)                                                                           \
  {kNcErasePoint, K::AutoCheckBox, point, WS_TABSTOP, 7, 7, 60, 10, nullptr},                                        \
      {kNcEraseLine, K::AutoCheckBox, line, WS_TABSTOP, 70, 7, 60, 10, nullptr},                                     \
      {kNcEraseArc, K::AutoCheckBox, arc, WS_TABSTOP, 7, 20, 60, 10, nullptr},                                       \
      {kNcEraseCircle, K::AutoCheckBox, circle, WS_TABSTOP, 70, 20, 60, 10, nullptr},                                \
      {kNcEraseParabola, K::AutoCheckBox, parabola, WS_TABSTOP, 7, 33, 60, 10, nullptr},                             \
      {kNcEraseInvolute, K::AutoCheckBox, involute, WS_TABSTOP, 70, 33, 60, 10, nullptr},                            \
      {kNcEraseHyperbola, K::AutoCheckBox, hyperbola, WS_TABSTOP, 7, 46, 60, 10, nullptr},                           \
      {kNcEraseArchimedes, K::AutoCheckBox, archimedes, WS_TABSTOP, 70, 46, 60, 10, nullptr},                        \
      {kNcEraseCycloid, K::AutoCheckBox, cycloid, WS_TABSTOP, 7, 59, 60, 10, nullptr},                               \
      {kNcEraseEllipse, K::AutoCheckBox, ellipse, WS_TABSTOP, 70, 59, 60, 10, nullptr},                              \
      {kNcErasePath, K::AutoCheckBox, path, WS_TABSTOP, 7, 75, 60, 10, nullptr},                                     \
      {kNcEraseAll, K::PushButton, all, WS_TABSTOP, 7, 92, 40, 14, nullptr},                                         \
      {kNcEraseDel, K::DefPushButton, del, WS_TABSTOP, 52, 92, 40, 14, nullptr},                                     \
      {IDCANCEL, K::PushButton, cancel, WS_TABSTOP, 97, 92, 40, 14, nullptr}

// The ampersand makes D the button's shortcut key. The Chinese caption carries the same letter in
// brackets, so Alt+D works in both languages.
const DlgItemTemplate kEraseEn[] = {KES_ERASE_ITEMS("Point", "Line", "Arc", "Circle", "Parabola", "Involute",
                                                    "Hyperbola", "Archimedes", "Cycloid", "Ellipse", "Path", "All",
                                                    "&Del", "Cancel")};
const DlgItemTemplate kEraseZh[] = {KES_ERASE_ITEMS("点", "直线", "圆弧", "圆", "抛物线", "渐开线", "双曲线",
                                                    "阿基米德螺线", "摆线", "椭圆", "路径", "全部", "删除(&D)",
                                                    "取消")};

// The three fields are 18 units apart, at 7, 25 and 43, with each label 2 lower to centre it.
// kNcScaleOnShapes has the same number as kNcErasePoint, which works because an id needs to be
// unique only within its own dialog. Here the default button is IDOK, unlike in the erase panel.
#define KES_SCALE_ITEMS(baseX, baseY, factor, onShapes, hint, ok, cancel)                       \
  {-1, K::Label, baseX, 0, 7, 9, 50, 10, nullptr},                                              \
      {kNcScaleBaseX, K::Edit, nullptr, WS_TABSTOP, 60, 7, 60, 14, nullptr},                    \
      {-1, K::Label, baseY, 0, 7, 27, 50, 10, nullptr},                                         \
      {kNcScaleBaseY, K::Edit, nullptr, WS_TABSTOP, 60, 25, 60, 14, nullptr},                   \
      {-1, K::Label, factor, 0, 7, 45, 50, 10, nullptr},                                        \
      {kNcScaleFactor, K::Edit, nullptr, WS_TABSTOP, 60, 43, 60, 14, nullptr},                  \
      {kNcScaleOnShapes, K::AutoCheckBox, onShapes, WS_TABSTOP, 7, 62, 140, 10, nullptr},       \
      {-1, K::Label, hint, 0, 7, 77, 140, 10, nullptr},                                         \
      {IDOK, K::DefPushButton, ok, WS_TABSTOP, 30, 92, 50, 14, nullptr},                        \
      {IDCANCEL, K::PushButton, cancel, WS_TABSTOP, 90, 92, 50, 14, nullptr}

const DlgItemTemplate kScaleEn[] = {KES_SCALE_ITEMS("Base X:", "Base Y:", "Scale:", "The shape center is base point.",
                                                    "Please select shapes.", "OK", "Cancel")};
const DlgItemTemplate kScaleZh[] = {
    KES_SCALE_ITEMS("基点 X:", "基点 Y:", "比例:", "图形中心为基点", "请选择图形.", "确定", "取消")};

// Each count comes from std::size of its table, so a control added to a macro is picked up without
// a change here. The heights leave 6 units under the buttons, which end at 92 + 14 = 106 of 112.
// English rows leave out font and size and get the defaults of DlgTemplate.
const DlgTemplate kEditPanels[] = {
    {kNcEraseTemplateZh, "删除", 150, 112, kEraseZh, std::size(kEraseZh), "宋体", 9},
    {kNcEraseTemplateEn, "Erase", 150, 112, kEraseEn, std::size(kEraseEn)},
    {kNcScaleTemplateZh, "比例缩放", 155, 112, kScaleZh, std::size(kScaleZh), "宋体", 9},
    {kNcScaleTemplateEn, "Scale", 155, 112, kScaleEn, std::size(kScaleEn)},
};
}  // namespace

// The comma expression registers first and then yields true for the static, so the call happens
// once however often the function runs. The array can be passed as it is, with no copy, because it
// lives at namespace scope for the whole run.
void NcRegisterEditPanels() {
  static const bool registered = (kes::ui::RegisterDialogTemplates(kEditPanels, std::size(kEditPanels)), true);
  (void)registered;
}
