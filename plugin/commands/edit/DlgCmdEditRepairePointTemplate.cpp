// Dialog template 510 of the repair cut settings (Chinese only; every language).
#include <iterator>

#include "plugin/commands/edit/DlgCmdEditRepairePoint.h"

namespace {
using K = kes::ui::DlgItemKind;
using Item = kes::ui::DlgItemTemplate;

// Ids 213, 250 and 1024 must equal the IDC_RP_ values of the header. The single-selection style
// matches OnClickTable, which takes the first selected row, and the owner-draw style leaves
// painting the rows to the list class.
const Item kItems[] = {
    {1, K::DefPushButton, "确定", WS_TABSTOP, 150, 144, 54, 18, nullptr},
    {2, K::PushButton, "取消", WS_TABSTOP, 240, 144, 54, 18, nullptr},
    {213, K::ListCtrl, nullptr, LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED | WS_TABSTOP, 7, 42, 359, 96, nullptr},
    {250, K::PushButton, "到数据库", WS_TABSTOP, 240, 18, 54, 18, nullptr},
    {191, K::Label, "加工次数:", 0, 30, 18, 42, 12, nullptr},
    {1024, K::DropList, nullptr, WS_TABSTOP, 72, 18, 48, 42, nullptr},
};

const kes::ui::DlgTemplate kTemplate = {IDD_EDIT_REPAIREPOINT, "修刀点参数设置", 373, 169, kItems, std::size(kItems)};
}  // namespace

void RegisterRepairePointTemplate() {
  // Registers on the first call; later dialogs find the static already set.
  static const bool once = (kes::ui::RegisterDialogTemplate(kTemplate), true);
  (void)once;
}
