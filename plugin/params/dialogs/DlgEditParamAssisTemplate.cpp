// Dialog template 109 of the per-cut parameter assistant (Chinese only; every language).
#include <iterator>

#include "plugin/params/dialogs/DlgEditParamAssis.h"

namespace {
using K = kes::ui::DlgItemKind;
using Item = kes::ui::DlgItemTemplate;

// 143 is IDC_PA_CUT, which DoDataExchange binds to the list; 1 and 2 are the standard OK and
// Cancel.
const Item kItems[] = {
    {-1, K::Label, "已有加工参数:", 0, 14, 16, 60, 12, nullptr},
    {143, K::DropList, nullptr, WS_TABSTOP, 76, 14, 110, 80, nullptr},
    {1, K::DefPushButton, "确定", WS_TABSTOP, 30, 50, 50, 16, nullptr},
    {2, K::PushButton, "取消", WS_TABSTOP, 120, 50, 50, 16, nullptr},
};

const kes::ui::DlgTemplate kTemplate = {IDD_EDIT_PARAM_ASSIS, "附属轨迹加工参数", 200, 76, kItems, std::size(kItems)};
}  // namespace

// The local static registers the template on the first call only, so every construction of the
// dialog can call this.
void RegisterParamAssisTemplate() {
  static const bool once = (kes::ui::RegisterDialogTemplate(kTemplate), true);
  (void)once;
}
