// Dialog templates of the ordered send: the send-target dialog (359) and the taper parameter
// dialog (358). Chinese only.
#include <iterator>

#include "plugin/send/DlgSelectCardEx.h"

namespace {
using K = kes::ui::DlgItemKind;
using Item = kes::ui::DlgItemTemplate;

constexpr DWORD kHiddenButton = WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON;  // no WS_VISIBLE

// Cards 4 to 6 share their places with 210, 211 and 212 (203 and 210 are both at 10, 30), so they
// must stay hidden; they are listed because the dialog binds all seven card buttons. Box 157 is a
// plain BS_CHECKBOX, whose tick OnSetOrder sets.
const Item kSelectCardExItems[] = {
    {200, K::PushButton, "1号卡", 0, 10, 10, 50, 16, nullptr},
    {201, K::PushButton, "2号卡", 0, 65, 10, 50, 16, nullptr},
    {202, K::PushButton, "3号卡", 0, 120, 10, 50, 16, nullptr},
    {203, K::PushButton, "4号卡", kHiddenButton, 10, 30, 50, 16, nullptr},
    {204, K::PushButton, "5号卡", kHiddenButton, 65, 30, 50, 16, nullptr},
    {205, K::PushButton, "6号卡", kHiddenButton, 120, 30, 50, 16, nullptr},
    {210, K::PushButton, "虚拟卡", 0, 10, 30, 50, 16, nullptr},
    {211, K::PushButton, "保存TSK文件", 0, 65, 30, 50, 16, nullptr},
    {212, K::PushButton, "输出3B文件", 0, 120, 30, 50, 16, nullptr},
    {379, K::AutoCheckBox, "加工轨迹合并", 0, 10, 54, 100, 10, nullptr},
    {380, K::AutoCheckBox, "跳步时不暂停", 0, 10, 68, 100, 10, nullptr},
    {157, K::CheckBox, "设置加工顺序", WS_CHILD | WS_TABSTOP | BS_CHECKBOX, 10, 82, 100, 10, nullptr},
    {209, K::PushButton, "编辑卡号", kHiddenButton, 175, 10, 50, 16, nullptr},
    {2, K::PushButton, "取消", 0, 120, 84, 50, 16, nullptr},
};

// Box 213 ticks itself, so OnEdit only has to flip m_bEdit along with it; both start off. The card
// dialog uses 213 for an edit field, which does not clash because control ids belong to their own
// dialog. The height of 60 on the drop list covers the opened list, not the closed box.
const Item kSetParamItems[] = {
    {213, K::AutoCheckBox, "修改锥度参数", WS_TABSTOP, 10, 8, 100, 10, nullptr},
    {-1, K::Label, "导轮类型:", 0, 10, 26, 110, 10, nullptr},
    {1014, K::DropList, nullptr, WS_TABSTOP, 122, 24, 160, 60, nullptr},
    {-1, K::Label, "上下导轮距离（H1）:", 0, 10, 44, 110, 10, nullptr},
    {366, K::Edit, nullptr, WS_TABSTOP, 122, 42, 60, 12, nullptr},
    {-1, K::Label, "mm", 0, 186, 44, 20, 10, nullptr},
    {-1, K::Label, "下导轮到工件下表面距离（H2）:", 0, 10, 62, 110, 10, nullptr},
    {367, K::Edit, nullptr, WS_TABSTOP, 122, 60, 60, 12, nullptr},
    {-1, K::Label, "mm", 0, 186, 62, 20, 10, nullptr},
    {-1, K::Label, "上导轮半径（R1）:", 0, 10, 80, 110, 10, nullptr},
    {1002, K::Edit, nullptr, WS_TABSTOP, 122, 78, 60, 12, nullptr},
    {-1, K::Label, "mm", 0, 186, 80, 20, 10, nullptr},
    {1, K::DefPushButton, "确认", WS_TABSTOP, 122, 100, 60, 14, nullptr},
};

// The item counts come from the arrays, so a new item needs no change here unless it exceeds the
// dialog size.
const kes::ui::DlgTemplate kTemplates[] = {
    {IDD_SELECT_CARD_EX, "选卡", 235, 108, kSelectCardExItems, std::size(kSelectCardExItems)},
    {IDD_SELECT_CARD_EX_SETPARAM, "检测到锥度轨迹，请设置锥度参数：", 292, 122, kSetParamItems,
     std::size(kSetParamItems)},
};
}  // namespace

void RegisterSelectCardExTemplates() {
  // Both dialog constructors call this, but a function-local static is initialised on the first
  // call only. The comma operator makes the value true whatever the registration returns.
  static const bool once = (kes::ui::RegisterDialogTemplates(kTemplates, std::size(kTemplates)), true);
  (void)once;
}
