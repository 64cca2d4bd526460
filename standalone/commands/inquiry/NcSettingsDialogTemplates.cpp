// The templates of the settings and object-snap dialogs, Chinese and English.
#include <iterator>

#include "platform/mfc/ui/DialogTemplate.h"
#include "standalone/commands/inquiry/NcDlgSettings.h"

using kes::ui::DlgItemKind;
using kes::ui::DlgItemTemplate;
using kes::ui::DlgTemplate;

namespace {
using K = DlgItemKind;

// Lays out the settings dialog once, with each visible text as a parameter, so both languages
// share ids, positions and styles and a moved control moves in both. Fixed texts have id -1
// because no code addresses them. Item order is also the tab order. WS_GROUP on the mm button
// opens the radio group and WS_GROUP on the save box ends it; the radio exchange in CNcDlgSettings
// depends on both, since it counts buttons from mm up to the next group.
#define KES_SETTINGS_ITEMS(offset, um, fillet, d1, d2, unit, mm, inch, save, ok, cancel)             \
  {-1, K::Label, offset, 0, 10, 12, 55, 10, nullptr},                                                \
      {kNcSetWireOffset, K::Edit, nullptr, WS_TABSTOP, 70, 10, 60, 14, nullptr},                     \
      {-1, K::Label, um, 0, 135, 12, 25, 10, nullptr},                                               \
      {-1, K::Label, fillet, 0, 10, 32, 55, 10, nullptr},                                            \
      {kNcSetFilletRadius, K::Edit, nullptr, WS_TABSTOP, 70, 30, 60, 14, nullptr},                   \
      {-1, K::Label, d1, 0, 10, 52, 55, 10, nullptr},                                                \
      {kNcSetChamfer1, K::Edit, nullptr, WS_TABSTOP, 70, 50, 60, 14, nullptr},                       \
      {-1, K::Label, d2, 0, 10, 72, 55, 10, nullptr},                                                \
      {kNcSetChamfer2, K::Edit, nullptr, WS_TABSTOP, 70, 70, 60, 14, nullptr},                       \
      {-1, K::GroupBox, unit, 0, 165, 5, 70, 50, nullptr},                                           \
      {kNcSetUnitMM, K::AutoRadioButton, mm, WS_GROUP | WS_TABSTOP, 172, 18, 55, 10, nullptr},       \
      {kNcSetUnitInch, K::AutoRadioButton, inch, 0, 172, 34, 55, 10, nullptr},                       \
      {kNcSetSaveDefault, K::AutoCheckBox, save, WS_GROUP | WS_TABSTOP, 165, 62, 80, 10, nullptr},   \
      {IDOK, K::DefPushButton, ok, WS_TABSTOP, 120, 95, 50, 14, nullptr},                            \
      {IDCANCEL, K::PushButton, cancel, WS_TABSTOP, 180, 95, 50, 14, nullptr}

// The texts are matched to the parameters by position alone. All are strings, so two swapped ones
// would still compile and label the wrong control.
const DlgItemTemplate kSettingsEn[] = {KES_SETTINGS_ITEMS("Offset value:", "(um)", "Chamfer-R", "Chamfer-D1",
                                                          "Chamfer-D2", "Unit", "mm", "inch", "Save to default.",
                                                          "OK", "Cancel")};
const DlgItemTemplate kSettingsZh[] = {KES_SETTINGS_ITEMS("补偿值:", "(um)", "倒圆半径", "倒角距离1", "倒角距离2",
                                                          "单位", "毫米", "英寸", "保存为默认值", "确定", "取消")};

// Lays out the snap dialog: five boxes in the left column, four in the right. The ids must agree
// with kNcOSnapRows, which ties each box to its flag. Some of them, such as 1031, are also used in
// the settings dialog; that causes no clash because a control id is looked up within its own
// dialog.
#define KES_OSNAP_ITEMS(end, mid, inter, perp, node, centre, quad, tangent, nearest, ok, cancel)   \
  {1030, K::AutoCheckBox, end, WS_TABSTOP, 10, 10, 80, 10, nullptr},                               \
      {1031, K::AutoCheckBox, mid, WS_TABSTOP, 10, 25, 80, 10, nullptr},                           \
      {1036, K::AutoCheckBox, inter, WS_TABSTOP, 10, 40, 80, 10, nullptr},                         \
      {1037, K::AutoCheckBox, perp, WS_TABSTOP, 10, 55, 80, 10, nullptr},                          \
      {1038, K::AutoCheckBox, node, WS_TABSTOP, 10, 70, 80, 10, nullptr},                          \
      {1032, K::AutoCheckBox, centre, WS_TABSTOP, 100, 10, 80, 10, nullptr},                       \
      {1033, K::AutoCheckBox, quad, WS_TABSTOP, 100, 25, 80, 10, nullptr},                         \
      {1034, K::AutoCheckBox, tangent, WS_TABSTOP, 100, 40, 80, 10, nullptr},                      \
      {1035, K::AutoCheckBox, nearest, WS_TABSTOP, 100, 55, 80, 10, nullptr},                      \
      {IDOK, K::DefPushButton, ok, WS_TABSTOP, 70, 90, 50, 14, nullptr},                           \
      {IDCANCEL, K::PushButton, cancel, WS_TABSTOP, 130, 90, 50, 14, nullptr}

// As above, position decides: the fifth text, "Node", lands on box 1038, which kNcOSnapRows ties
// to kNcSnapNode.
const DlgItemTemplate kOSnapEn[] = {KES_OSNAP_ITEMS("End Point", "Mid Point", "Intersection", "Perpendicular", "Node",
                                                    "Center", "Quadrant", "Tangent", "Nearest", "OK", "Cancel")};
const DlgItemTemplate kOSnapZh[] = {KES_OSNAP_ITEMS("端点", "中点", "交点", "垂足", "节点", "圆心", "象限点", "切点",
                                                    "最近点", "确定", "取消")};
#undef KES_SETTINGS_ITEMS
#undef KES_OSNAP_ITEMS

// Pairs each template id with its title, size and items. The item count comes from std::size, so a
// control added to a macro is counted by itself. Controls have to stay inside the size given here:
// the save box starts at 165 and is 80 wide, which just reaches the settings width of 245.
const DlgTemplate kSettingsDialogs[] = {
    {kNcSettingsDialogZh, "参数设置", 245, 115, kSettingsZh, std::size(kSettingsZh), "宋体", 9},
    {kNcSettingsDialogEn, "Settings", 245, 115, kSettingsEn, std::size(kSettingsEn)},
    {kNcOSnapDialogZh, "捕捉设置", 190, 110, kOSnapZh, std::size(kOSnapZh), "宋体", 9},
    {kNcOSnapDialogEn, "OSnap", 190, 110, kOSnapEn, std::size(kOSnapEn)},
};
}  // namespace

// Both dialog constructors call this before passing on a template id. The static's initializer
// does the work on the first call, and later calls find it done.
void NcRegisterSettingsDialogs() {
  static const bool registered =
      (kes::ui::RegisterDialogTemplates(kSettingsDialogs, std::size(kSettingsDialogs)), true);
  (void)registered;
}
