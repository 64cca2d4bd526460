// Template 116 of the lead-type dialog, one resource for every language.
#include <iterator>

#include "platform/mfc/ui/DialogTemplate.h"
#include "plugin/params/dialogs/DlgCmdAutoPath_LeadType.h"

namespace {
using K = kes::ui::DlgItemKind;
using Item = kes::ui::DlgItemTemplate;

// The eight radios stand in the order of codes 0 to 7, from 161 at the right and on
// counterclockwise. Only 161 carries WS_GROUP, so they form one group and the position in it is
// the code; reordering these rows would change what a choice means. The pictures 262 to 269 share
// one rectangle, so ShowLeadTypePicture has to leave just one of them visible.
const Item kItems[] = {
    {1, K::DefPushButton, "确定", WS_TABSTOP, 12, 138, 54, 18, nullptr},
    {2, K::PushButton, "取消", WS_TABSTOP, 102, 138, 54, 18, nullptr},
    {-1, K::Label, "穿丝孔设置:", 0, 12, 12, 48, 8, nullptr},
    {260, K::Label, "半径小于", 0, 60, 12, 33, 10, nullptr},
    {259, K::Edit, nullptr, WS_TABSTOP, 96, 12, 36, 12, nullptr},
    {261, K::Label, "(mm)", 0, 132, 14, 21, 10, nullptr},
    {-1, K::Label, "切入点设置:", 0, 12, 33, 48, 9, nullptr},
    {161, K::AutoRadioButton, nullptr, WS_GROUP | WS_TABSTOP, 132, 69, 11, 9, nullptr},
    {162, K::AutoRadioButton, nullptr, 0, 132, 33, 9, 9, nullptr},
    {358, K::AutoRadioButton, nullptr, 0, 96, 33, 9, 9, nullptr},
    {357, K::AutoRadioButton, nullptr, 0, 60, 33, 9, 9, nullptr},
    {158, K::AutoRadioButton, nullptr, 0, 60, 69, 11, 9, nullptr},
    {359, K::AutoRadioButton, nullptr, 0, 60, 99, 11, 9, nullptr},
    {362, K::AutoRadioButton, nullptr, 0, 96, 99, 9, 9, nullptr},
    {363, K::AutoRadioButton, nullptr, 0, 132, 99, 11, 9, nullptr},
    {262, K::Picture, nullptr, 0, 72, 45, 54, 50, nullptr},
    {263, K::Picture, nullptr, 0, 72, 45, 54, 50, nullptr},
    {264, K::Picture, nullptr, 0, 72, 45, 54, 50, nullptr},
    {265, K::Picture, nullptr, 0, 72, 45, 54, 50, nullptr},
    {266, K::Picture, nullptr, 0, 72, 45, 54, 50, nullptr},
    {267, K::Picture, nullptr, 0, 72, 45, 54, 50, nullptr},
    {268, K::Picture, nullptr, 0, 72, 45, 54, 50, nullptr},
    {269, K::Picture, nullptr, 0, 72, 45, 54, 50, nullptr},
    {270, K::Label, "无穿丝孔, 外形引线长度(mm):", 0, 12, 114, 108, 12, nullptr},
    {160, K::Edit, nullptr, WS_TABSTOP, 120, 114, 36, 12, nullptr},
};

// The item count comes from the array, so a control added above is registered without a second
// edit.
const kes::ui::DlgTemplate kTemplate = {IDD_AUTOPATH_LEADTYPE, "自动编程_穿丝点、切入点设置", 169, 163, kItems,
                                        std::size(kItems)};
}  // namespace

void RegisterLeadTypeTemplate() {
  // The static initialiser runs on the first call only; the comma expression yields true after the
  // registration, so later calls do nothing.
  static const bool done = (kes::ui::RegisterDialogTemplate(kTemplate), true);
  (void)done;
}
