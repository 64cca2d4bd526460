// Dialog template 140, "高级设置": one version (Chinese) for every language.
#include <iterator>

#include "plugin/menus/DlgCmdSettingEx.h"

namespace {

using kes::ui::DlgItemKind;
using kes::ui::DlgItemTemplate;

// Shared by the five edit fields. ES_AUTOHSCROLL lets the text run past the visible width, and
// WS_TABSTOP makes the field reachable with the Tab key.
const DWORD kEditStyle = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

// The ids must agree with the message map and DoDataExchange of the dialog class; rows with id -1
// are captions that the class does not look up. Row order matters for the radio buttons: a group
// runs from a WS_GROUP row to the next one, so 244/245, 242/243 and 240/241 must stay adjacent, in
// this order, with a WS_GROUP row after them. Edit rows have no text because the exchange fills
// them. Rows 112 and 114 are check boxes in separate groups, so Windows does not make them
// exclusive; the dialog class does.
const DlgItemTemplate kItems[] = {
    {1, DlgItemKind::DefPushButton, "确定", WS_GROUP, 0, 0, 0, 0, nullptr},
    {2, DlgItemKind::PushButton, "取消", 0, 0, 0, 0, 0, nullptr},
    {183, DlgItemKind::PushButton, "默认设置", 0, 0, 0, 0, 0, nullptr},
    {-1, DlgItemKind::GroupBox, "锥度轨迹偏移设置 :", WS_GROUP, 0, 0, 0, 0, nullptr},
    {105, DlgItemKind::AutoCheckBox, "是否进行不相邻图元之间的相交检测", WS_GROUP, 0, 0, 0, 0, nullptr},
    {-1, DlgItemKind::Label, "相交检测数量 :", WS_GROUP, 0, 0, 0, 0, nullptr},
    {113, DlgItemKind::Edit, nullptr, kEditStyle, 0, 0, 0, 0, nullptr},
    {-1, DlgItemKind::Label, "( 单位 : 个 )", WS_GROUP, 0, 0, 0, 0, nullptr},
    {-1, DlgItemKind::Label, "相交检测方式:", WS_GROUP, 0, 0, 0, 0, nullptr},
    {244, DlgItemKind::AutoRadioButton, "检测范围内全部检测", WS_GROUP | WS_TABSTOP, 0, 0, 0, 0, nullptr},
    {245, DlgItemKind::AutoRadioButton, "检测到第一个相交图元就退出", 0, 0, 0, 0, 0, nullptr},
    {-1, DlgItemKind::Label, "处理相交图元方式:", WS_GROUP, 0, 0, 0, 0, nullptr},
    {242, DlgItemKind::AutoRadioButton, "删除", WS_GROUP | WS_TABSTOP, 0, 0, 0, 0, nullptr},
    {243, DlgItemKind::AutoRadioButton, "缩减为点", 0, 0, 0, 0, 0, nullptr},
    {-1, DlgItemKind::Label, "处理哪部分相交图元:", WS_GROUP, 0, 0, 0, 0, nullptr},
    {240, DlgItemKind::AutoRadioButton, "数量少的部分", WS_GROUP | WS_TABSTOP, 0, 0, 0, 0, nullptr},
    {241, DlgItemKind::AutoRadioButton, "长度小的部分", 0, 0, 0, 0, 0, nullptr},
    {-1, DlgItemKind::GroupBox, "清角设置 :", WS_GROUP, 0, 0, 0, 0, nullptr},
    {-1, DlgItemKind::Label, "清角范围:   小于等于", WS_GROUP, 0, 0, 0, 0, nullptr},
    {180, DlgItemKind::Edit, nullptr, kEditStyle, 0, 0, 0, 0, nullptr},
    {-1, DlgItemKind::Label, "°", WS_GROUP, 0, 0, 0, 0, nullptr},
    {-1, DlgItemKind::GroupBox, "内孔台阶:", WS_GROUP, 0, 0, 0, 0, nullptr},
    {111, DlgItemKind::AutoCheckBox, "内孔有台阶", WS_GROUP, 0, 0, 0, 0, nullptr},
    {-1, DlgItemKind::GroupBox, "图元误差 :", WS_GROUP, 0, 0, 0, 0, nullptr},
    {-1, DlgItemKind::Label, "图元相邻误差: ", WS_GROUP, 0, 0, 0, 0, nullptr},
    {368, DlgItemKind::Edit, nullptr, kEditStyle, 0, 0, 0, 0, nullptr},
    {-1, DlgItemKind::Label, "共线误差: ", WS_GROUP, 0, 0, 0, 0, nullptr},
    {369, DlgItemKind::Edit, nullptr, kEditStyle, 0, 0, 0, 0, nullptr},
    {-1, DlgItemKind::Label, "共圆弧误差：", WS_GROUP, 0, 0, 0, 0, nullptr},
    {1003, DlgItemKind::Edit, nullptr, kEditStyle, 0, 0, 0, 0, nullptr},
    {-1, DlgItemKind::Label, "mm", WS_GROUP, 0, 0, 0, 0, nullptr},
    {-1, DlgItemKind::Label, "mm", WS_GROUP, 0, 0, 0, 0, nullptr},
    {271, DlgItemKind::GroupBox, "锥度版本", WS_GROUP, 0, 0, 0, 0, nullptr},
    {112, DlgItemKind::AutoCheckBox, "过渡版", WS_GROUP, 0, 0, 0, 0, nullptr},
    {114, DlgItemKind::AutoCheckBox, "最新版", WS_GROUP, 0, 0, 0, 0, nullptr},
};

// The item count comes from the array itself, so an added row needs no second change here.
const kes::ui::DlgTemplate kTemplate = {CDlgCmdSettingEx::IDD, "高级设置", 343, 320, kItems, std::size(kItems)};

}  // namespace

// Gives this file's private table a way out under its id. The dialog constructor calls it when a
// lookup of that id finds nothing, so a separate call beforehand is optional.
void RegisterDlgTemplate_SettingEx() { kes::ui::RegisterDialogTemplate(kTemplate); }
