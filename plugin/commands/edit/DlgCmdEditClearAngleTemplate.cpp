// Dialog template 340 of the corner-clearing settings (Chinese only; every language).
#include <iterator>

#include "plugin/commands/edit/DlgCmdEditClearAngle.h"

// Index is type minus 1, and the ids are not consecutive: type 4 is 166 but type 5 is 151. They
// must agree with kItems and with the dialog's message map. The extern declarations in the
// included header give both const arrays external linkage; without them the dialog code could not
// link to them.
const int kClearAngleTypeBoxes[7] = {163, 164, 165, 166, 151, 159, 160};
// The first two ids run against the number order: type 1 has 168 and type 2 has 167.
const int kClearAnglePictures[7] = {168, 167, 169, 170, 171, 172, 173};

namespace {
using K = kes::ui::DlgItemKind;
using Item = kes::ui::DlgItemTemplate;

// The seven pictures share one rectangle, so just one may be visible at a time. The labels of L1,
// L2 and R have ids of their own because they are hidden together with their fields; labels with
// -1 are not looked up.
const Item kItems[] = {
    {1, K::DefPushButton, "确定", WS_TABSTOP, 205, 213, 50, 14, nullptr},
    {2, K::PushButton, "取消", WS_TABSTOP, 280, 213, 50, 14, nullptr},
    {163, K::CheckBox, "角平分线", WS_TABSTOP, 12, 12, 54, 12, nullptr},
    {164, K::CheckBox, "外螺旋", WS_TABSTOP, 66, 12, 39, 12, nullptr},
    {165, K::CheckBox, "延长线", WS_TABSTOP, 108, 12, 39, 12, nullptr},
    {166, K::CheckBox, "V形", WS_TABSTOP, 150, 12, 39, 12, nullptr},
    {151, K::CheckBox, "半圆", WS_TABSTOP, 192, 12, 39, 12, nullptr},
    {159, K::CheckBox, "倒角", WS_TABSTOP, 234, 12, 39, 12, nullptr},
    {160, K::CheckBox, "沟槽", WS_TABSTOP, 276, 12, 39, 12, nullptr},
    {174, K::Label, "L1  ( mm ):", 0, 161, 36, 48, 12, nullptr},
    {176, K::Edit, nullptr, WS_TABSTOP, 240, 36, 40, 18, nullptr},
    {158, K::Label, "L2  ( mm ):", 0, 161, 60, 48, 12, nullptr},
    {177, K::Edit, nullptr, WS_TABSTOP, 240, 60, 40, 18, nullptr},
    {152, K::Label, " R  ( mm ):", 0, 161, 84, 48, 12, nullptr},
    {141, K::Edit, nullptr, WS_TABSTOP, 240, 84, 40, 18, nullptr},
    {168, K::Picture, nullptr, 0, 12, 30, 133, 185, nullptr},
    {167, K::Picture, nullptr, 0, 12, 30, 133, 185, nullptr},
    {169, K::Picture, nullptr, 0, 12, 30, 133, 185, nullptr},
    {170, K::Picture, nullptr, 0, 12, 30, 133, 185, nullptr},
    {171, K::Picture, nullptr, 0, 12, 30, 133, 185, nullptr},
    {172, K::Picture, nullptr, 0, 12, 30, 133, 185, nullptr},
    {173, K::Picture, nullptr, 0, 12, 30, 133, 185, nullptr},
    {162, K::CheckBox, "鼠标点选方向", WS_TABSTOP, 156, 110, 64, 10, nullptr},
    {178, K::CheckBox, "自动计算方向", WS_TABSTOP, 228, 110, 64, 10, nullptr},
    {157, K::CheckBox, "附属于原轨迹", WS_TABSTOP, 156, 132, 64, 10, nullptr},
    {161, K::CheckBox, "新轨迹", WS_TABSTOP, 228, 132, 40, 10, nullptr},
    {175, K::Label, "加工参数设置:", 0, 157, 151, 71, 12, nullptr},
    {143, K::DropList, nullptr, WS_TABSTOP, 162, 168, 168, 42, nullptr},
    {-1, K::Label, "清角范围:   小于等于", 0, 156, 186, 73, 8, nullptr},
    {180, K::Edit, nullptr, WS_TABSTOP, 234, 186, 36, 12, nullptr},
    {-1, K::Label, "°", 0, 277, 186, 9, 12, nullptr},
};

// The item count is taken from the array, so a new row needs no change here.
const kes::ui::DlgTemplate kTemplate = {IDD_EDIT_CLEARANGLE, "清角设置", 337, 234, kItems, std::size(kItems)};
}  // namespace

void RegisterClearAngleTemplate() {
  // The initializer of a local static runs on the first call only, so constructing further dialogs
  // does not register the template again. The comma expression supplies the value for the flag.
  static const bool once = (kes::ui::RegisterDialogTemplate(kTemplate), true);
  (void)once;
}
