// Dialog template 335 of the one-sided taper of an element (Chinese only; every language).
#include <iterator>

#include "plugin/commands/edit/DlgCmdEditOffsetNode.h"

namespace {
using K = kes::ui::DlgItemKind;
using Item = kes::ui::DlgItemTemplate;

// The dialog finds its controls by number, so 213 to 218, 539 and 540 must equal the IDC_ON_
// values of the header. Labels with id -1 are not looked up. Ids 1 and 2 lead to OnOK and
// OnCancel.
const Item kItems[] = {
    {1, K::DefPushButton, "确定", WS_TABSTOP, 50, 150, 60, 18, nullptr},
    {2, K::PushButton, "取消", WS_TABSTOP, 160, 150, 60, 18, nullptr},
    {-1, K::Label, "图形两端锥度:", 0, 20, 22, 64, 12, nullptr},
    {213, K::CheckBox, "相同", WS_TABSTOP, 95, 22, 50, 10, nullptr},
    {214, K::CheckBox, "不相同", WS_TABSTOP, 160, 22, 50, 10, nullptr},
    {-1, K::Label, "起始角度:", 0, 20, 62, 50, 12, nullptr},
    {539, K::Edit, nullptr, WS_TABSTOP, 75, 60, 60, 14, nullptr},
    {215, K::CheckBox, "左偏移", WS_TABSTOP, 150, 62, 45, 10, nullptr},
    {216, K::CheckBox, "右偏移", WS_TABSTOP, 205, 62, 45, 10, nullptr},
    {-1, K::Label, "终止角度:", 0, 20, 102, 50, 12, nullptr},
    {540, K::Edit, nullptr, WS_TABSTOP, 75, 100, 60, 14, nullptr},
    {217, K::CheckBox, "左偏移", WS_TABSTOP, 150, 102, 45, 10, nullptr},
    {218, K::CheckBox, "右偏移", WS_TABSTOP, 205, 102, 45, 10, nullptr},
};

// The item count comes from the array itself, so a row added above is counted without a change
// here.
const kes::ui::DlgTemplate kTemplate = {IDD_EDIT_OFFSETNODE, "变锥_单边角度设置", 270, 187, kItems, std::size(kItems)};
}  // namespace

void RegisterOffsetNodeTemplate() {
  // Each dialog object calls this from its constructor; the static lets the first call register
  // and the later ones pass.
  static const bool once = (kes::ui::RegisterDialogTemplate(kTemplate), true);
  (void)once;
}
