// Dialog templates of the wire alignment point: 156 (position and radius) and 366 (a new radius).
// Chinese only; the same templates serve every language.
#include <iterator>

#include "plugin/commands/create/DlgCmdEditDuiDao.h"

namespace {
using K = kes::ui::DlgItemKind;
using Item = kes::ui::DlgItemTemplate;

// The eight position buttons lie round the picture of the workpiece, in radio-group order.
const Item kEditDuiDaoItems[] = {
    {-1, K::Picture, nullptr, 0, 40, 12, 100, 60, nullptr},
    {349, K::AutoRadioButton, nullptr, WS_GROUP | WS_TABSTOP, 28, 74, 10, 10, nullptr},
    {350, K::AutoRadioButton, nullptr, 0, 86, 74, 10, 10, nullptr},
    {351, K::AutoRadioButton, nullptr, 0, 142, 74, 10, 10, nullptr},
    {239, K::AutoRadioButton, nullptr, 0, 142, 37, 10, 10, nullptr},
    {352, K::AutoRadioButton, nullptr, 0, 142, 0, 10, 10, nullptr},
    {353, K::AutoRadioButton, nullptr, 0, 86, 0, 10, 10, nullptr},
    {354, K::AutoRadioButton, nullptr, 0, 28, 0, 10, 10, nullptr},
    {355, K::AutoRadioButton, nullptr, 0, 28, 37, 10, 10, nullptr},
    {-1, K::Label, "钼丝半径:", 0, 20, 94, 40, 10, nullptr},
    {256, K::DropDown, nullptr, WS_GROUP | WS_TABSTOP, 62, 92, 70, 80, nullptr},
    {-1, K::Label, "( mm )", 0, 136, 94, 30, 10, nullptr},
    {1, K::DefPushButton, "确定", WS_GROUP | WS_TABSTOP, 30, 114, 50, 14, nullptr},
    {2, K::PushButton, "取消", WS_TABSTOP, 100, 114, 50, 14, nullptr},
};

// Control 347 has to equal IDC_ADDMUSI_RADIUS, which DoDataExchange ties to m_doMuSi. Buttons 1
// and 2 are the standard IDOK and IDCANCEL, which CDialog handles without message map entries; the
// caller adds the radius only when DoModal returns IDOK.
const Item kAddMuSiItems[] = {
    {-1, K::Label, "钼丝半径:", 0, 10, 12, 40, 10, nullptr},
    {347, K::Edit, nullptr, WS_TABSTOP, 52, 10, 60, 12, nullptr},
    {-1, K::Label, "( mm )", 0, 116, 12, 30, 10, nullptr},
    {1, K::DefPushButton, "确定", WS_TABSTOP, 20, 34, 50, 14, nullptr},
    {2, K::PushButton, "取消", WS_TABSTOP, 84, 34, 50, 14, nullptr},
};

// The ids are the ones the dialog constructors use by default. Item counts come from the arrays
// themselves, so a control added above needs no change here.
const kes::ui::DlgTemplate kTemplates[] = {
    {IDD_EDIT_DUIDAO, "编辑对刀点", 180, 136, kEditDuiDaoItems, std::size(kEditDuiDaoItems)},
    {IDD_EDIT_DUIDAO_ADDMUSI, "增加钼丝种类", 156, 56, kAddMuSiItems, std::size(kAddMuSiItems)},
};
}  // namespace

// Both dialog constructors call this, so the templates are known before DoModal looks for them,
// whichever dialog is built first.
void RegisterDuiDaoTemplates() {
  // A local static is initialised on the first call only, which makes later calls do nothing. The
  // comma expression drops the registration's own result and yields true.
  static const bool once = (kes::ui::RegisterDialogTemplates(kTemplates, std::size(kTemplates)), true);
  (void)once;
}
