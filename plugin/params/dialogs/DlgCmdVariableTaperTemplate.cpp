// Dialog template of the variable taper dialog (308), Chinese only.
#include <iterator>

#include "plugin/params/dialogs/DlgCmdVariableTaper.h"

namespace {
using K = kes::ui::DlgItemKind;
using Item = kes::ui::DlgItemTemplate;

// BS_CHECKBOX does not toggle by itself on a click. The dialog checks one box of a pair and clears
// the other, which makes each pair work like radio buttons.
constexpr DWORD kCheck = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_CHECKBOX;  // set by the dialog
constexpr DWORD kInfo = WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL;

// The numbers must agree with the control ids in the dialog's source; 1 and 2 are the standard OK
// and Cancel. Controls 548 and 538 lie exactly under 545 and 539, as only one set is visible at a
// time.
const Item kItems[] = {
    {-1, K::Label, "图形两端锥度:", 0, 8, 10, 60, 10, nullptr},
    {213, K::CheckBox, "相同", kCheck, 70, 9, 40, 10, nullptr},
    {214, K::CheckBox, "不相同", kCheck, 114, 9, 50, 10, nullptr},
    {548, K::Label, "锥度角:", 0, 8, 28, 50, 10, nullptr},
    {538, K::Edit, nullptr, WS_TABSTOP, 60, 26, 60, 12, nullptr},
    {545, K::Label, "起始锥度:", 0, 8, 28, 50, 10, nullptr},
    {539, K::Edit, nullptr, WS_TABSTOP, 60, 26, 60, 12, nullptr},
    {546, K::Label, "终止锥度:", 0, 8, 44, 50, 10, nullptr},
    {540, K::Edit, nullptr, WS_TABSTOP, 60, 42, 60, 12, nullptr},
    {547, K::Label, "修改引线锥度:", 0, 8, 62, 60, 10, nullptr},
    {537, K::CheckBox, "锥度与引线锥度一样的图元", kCheck, 70, 61, 120, 10, nullptr},
    {212, K::CheckBox, "全部图元的锥度", kCheck, 70, 74, 120, 10, nullptr},
    {541, K::Edit, nullptr, kInfo, 8, 90, 190, 96, nullptr},
    {542, K::PushButton, "上移", WS_TABSTOP, 8, 192, 44, 14, nullptr},
    {543, K::PushButton, "下移", WS_TABSTOP, 56, 192, 44, 14, nullptr},
    {1, K::DefPushButton, "确定", WS_TABSTOP, 104, 192, 44, 14, nullptr},
    {2, K::PushButton, "取消", WS_TABSTOP, 152, 192, 44, 14, nullptr},
};

const kes::ui::DlgTemplate kTemplates[] = {
    {IDD_VARIABLE_TAPER, "变锥设置", 206, 212, kItems, std::size(kItems)},
};
}  // namespace

// The local static registers on the first call only, so each dialog constructor can call this; the
// comma expression merely supplies a value to initialise it with.
void RegisterVariableTaperTemplate() {
  static const bool once = (kes::ui::RegisterDialogTemplates(kTemplates, std::size(kTemplates)), true);
  (void)once;
}
