// Dialog template 354 of the graft settings (Chinese only; every language).
#include <iterator>

#include "plugin/commands/edit/DlgCmdEditGraftPoint.h"

namespace {
using K = kes::ui::DlgItemKind;
using Item = kes::ui::DlgItemTemplate;

// Ids 1 and 2 are IDOK and IDCANCEL, which CDialog routes to OnOK and OnCancel; the other ids are
// how dialog code finds a control, so they must change together.
const Item kItems[] = {
    {1, K::DefPushButton, "确定", WS_TABSTOP, 30, 90, 48, 18, nullptr},
    {2, K::PushButton, "取消", WS_TABSTOP, 132, 90, 48, 18, nullptr},
    {143, K::DropList, nullptr, WS_TABSTOP, 30, 46, 150, 42, nullptr},
    {175, K::Label, "加工参数设置:", 0, 30, 29, 71, 12, nullptr},
    {157, K::CheckBox, "附属于原轨迹", WS_TABSTOP, 30, 12, 64, 10, nullptr},
    {161, K::CheckBox, "新轨迹", WS_TABSTOP, 102, 12, 40, 10, nullptr},
    {203, K::CheckBox, "图元反向", WS_TABSTOP, 30, 68, 48, 10, nullptr},
};

const kes::ui::DlgTemplate kTemplate = {IDD_EDIT_GRAFTPOINT, "轨迹拼接", 210, 115, kItems, std::size(kItems)};
}  // namespace

void RegisterGraftPointTemplate() {
  // The function-local static runs the registration on the first call and skips it on later ones;
  // the comma expression makes the value true whatever the call returns.
  static const bool once = (kes::ui::RegisterDialogTemplate(kTemplate), true);
  (void)once;
}
