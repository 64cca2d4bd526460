// Dialog templates of the cutting-order dialog (327) and its arrangement sub-dialog (332),
// Chinese only.
#include <iterator>

#include "plugin/send/DlgCmdEditPlanLine.h"

namespace {
using K = kes::ui::DlgItemKind;
using Item = kes::ui::DlgItemTemplate;

// BS_CHECKBOX does not change its mark on a click, unlike the automatic style; ShowArrangement
// sets it.
constexpr DWORD kCheck = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_CHECKBOX;  // set by the dialog

// The numbers must equal the IDC_PLAN_ values in the header, or the message map misses the
// buttons; 1 and 2 are IDOK and IDCANCEL, which CDialog handles itself. Single selection fits the
// one current row, and LVS_SHOWSELALWAYS keeps it marked while a button has the focus.
const Item kPlanLineItems[] = {
    {511, K::ListCtrl, nullptr, WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 7, 7, 250, 150, nullptr},
    {-1, K::GroupBox, "自动排序", 0, 264, 7, 70, 56, nullptr},
    {5, K::PushButton, "阵列排序", WS_TABSTOP, 272, 20, 54, 14, nullptr},
    {8, K::PushButton, "不规则排序", WS_TABSTOP, 272, 40, 54, 14, nullptr},
    {-1, K::GroupBox, "手动排序", 0, 264, 68, 70, 96, nullptr},
    {6, K::PushButton, "设为起始", WS_TABSTOP, 272, 80, 54, 14, nullptr},
    {7, K::PushButton, "设为终止", WS_TABSTOP, 272, 100, 54, 14, nullptr},
    {4, K::PushButton, "↑", WS_TABSTOP, 272, 120, 54, 14, nullptr},
    {3, K::PushButton, "↓", WS_TABSTOP, 272, 140, 54, 14, nullptr},
    {1, K::DefPushButton, "确定", WS_TABSTOP, 80, 166, 50, 14, nullptr},
    {2, K::PushButton, "取消", WS_TABSTOP, 140, 166, 50, 14, nullptr},
};

// In arrangement order 1 to 8.
const Item kArrayItems[] = {
    {515, K::CheckBox, "按行加工 - 左下角开始", kCheck, 10, 10, 110, 10, nullptr},
    {516, K::CheckBox, "按行加工 - 左上角开始", kCheck, 10, 24, 110, 10, nullptr},
    {517, K::CheckBox, "按行加工 - 右下角开始", kCheck, 10, 38, 110, 10, nullptr},
    {518, K::CheckBox, "按行加工 - 右上角开始", kCheck, 10, 52, 110, 10, nullptr},
    {519, K::CheckBox, "按列加工 - 左下角开始", kCheck, 126, 10, 110, 10, nullptr},
    {520, K::CheckBox, "按列加工 - 左上角开始", kCheck, 126, 24, 110, 10, nullptr},
    {521, K::CheckBox, "按列加工 - 右下角开始", kCheck, 126, 38, 110, 10, nullptr},
    {522, K::CheckBox, "按列加工 - 右上角开始", kCheck, 126, 52, 110, 10, nullptr},
    {1, K::DefPushButton, "确定", WS_TABSTOP, 60, 72, 50, 14, nullptr},
    {2, K::PushButton, "取消", WS_TABSTOP, 130, 72, 50, 14, nullptr},
};

// The item tables are referred to by pointer and count, so std::size follows when an item is
// added. The ids 515 to 522 have to stay consecutive, as the sub-dialog computes the arrangement
// from them.
const kes::ui::DlgTemplate kTemplates[] = {
    {IDD_EDIT_PLAN_LINE, "编辑计划线", 342, 188, kPlanLineItems, std::size(kPlanLineItems)},
    {IDD_EDIT_PLAN_LINE_ARRAY, "编辑计划线_阵列", 244, 94, kArrayItems, std::size(kArrayItems)},
};
}  // namespace

// The local static is initialised on the first call only, so both dialog constructors can call
// this freely; the comma expression just supplies its value.
void RegisterEditPlanLineTemplates() {
  static const bool once = (kes::ui::RegisterDialogTemplates(kTemplates, std::size(kTemplates)), true);
  (void)once;
}
