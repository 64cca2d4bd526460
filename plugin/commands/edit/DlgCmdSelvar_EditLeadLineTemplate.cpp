// Dialog template 616 of the lead-line speeds (one resource for every language).
#include <iterator>

#include "plugin/commands/edit/DlgCmdSelvar_EditLeadLine.h"

namespace {
using K = kes::ui::DlgItemKind;
using Item = kes::ui::DlgItemTemplate;

// Ids 306 and 582 must equal IDC_SL_VFSPEED and IDC_SL_LEADSPEED, through which the fields are
// read. The labels use -1 because no code looks them up.
const Item kItems[] = {
    {-1, K::Label, "跟踪 :", 0, 20, 22, 30, 12, nullptr},
    {306, K::Edit, nullptr, WS_TABSTOP, 55, 20, 60, 14, nullptr},
    {-1, K::Label, "限速 :", 0, 20, 48, 30, 12, nullptr},
    {582, K::Edit, nullptr, WS_TABSTOP, 55, 46, 60, 14, nullptr},
    {-1, K::Label, "步/秒", 0, 122, 48, 30, 12, nullptr},
    {1, K::DefPushButton, "确认", WS_TABSTOP, 30, 80, 50, 16, nullptr},
    {2, K::PushButton, "取消", WS_TABSTOP, 115, 80, 50, 16, nullptr},
};

// The length is taken from the array, so it follows added or removed items.
const kes::ui::DlgTemplate kTemplate = {IDD_SELVAR_LEADLINE, "Selvar_锥度轨迹_修改引线速度", 199, 107, kItems,
                                        std::size(kItems)};
}  // namespace

void RegisterSelvarLeadLineTemplate() {
  // The first call registers the template; the static skips the rest.
  static const bool once = (kes::ui::RegisterDialogTemplate(kTemplate), true);
  (void)once;
}
