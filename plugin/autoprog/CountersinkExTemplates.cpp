// Templates of the drop-hole dialog (345) and its cut-point dialog (346): one version, Chinese
// texts, for every language. The two sketches (bitmaps 281 positive, 278 inverted) lie on top of
// each other.
#include <iterator>

#include "platform/mfc/ui/DialogTemplate.h"
#include "plugin/autoprog/DlgCmdCreateCountersinkEx.h"

namespace {
using K = kes::ui::DlgItemKind;
using Item = kes::ui::DlgItemTemplate;

// The WS_GROUP marks in the item tables matter as much as the ids: DDX_Radio starts at the button
// it is given and counts until the next control with WS_GROUP.
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// BS_CHECKBOX does not flip its own mark on a click, so OnSameParam has to set it with
// CheckDlgButton along with the flag.
constexpr DWORD kCheck = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_CHECKBOX;  // set by the dialog

// The order of the rows decides the radio indexes. Button 229 (counter-clockwise) stands before
// 228 so that it gets index 0, the value of m_bClockWise for that direction. The label or button
// after each pair carries WS_GROUP and so ends the pair; a radio row put in between would shift
// the indexes that the dialog exchanges.
const Item kCountersinkItems[] = {
    {-1, K::Label, "工件厚度(h):", 0, 10, 12, 70, 10, nullptr},
    {478, K::Edit, nullptr, kEdit, 82, 10, 50, 12, nullptr},
    {-1, K::Label, "直伸高度(hs):", 0, 10, 30, 70, 10, nullptr},
    {477, K::Edit, nullptr, kEdit, 82, 28, 50, 12, nullptr},
    {-1, K::Label, "锥度角(正数):", 0, 10, 48, 70, 10, nullptr},
    {479, K::Edit, nullptr, kEdit, 82, 46, 50, 12, nullptr},
    {224, K::AutoRadioButton, "正落料孔", WS_GROUP | WS_TABSTOP, 10, 66, 60, 10, nullptr},
    {225, K::AutoRadioButton, "倒落料孔", 0, 75, 66, 60, 10, nullptr},
    {-1, K::Label, "两轨迹之间:", WS_GROUP, 10, 82, 60, 10, nullptr},
    {226, K::AutoRadioButton, "不暂停", WS_GROUP | WS_TABSTOP, 72, 82, 50, 10, nullptr},
    {227, K::AutoRadioButton, "暂停", 0, 125, 82, 50, 10, nullptr},
    {-1, K::Label, "加工顺序:", WS_GROUP, 10, 98, 60, 10, nullptr},
    {232, K::AutoRadioButton, "先锥度后直伸", WS_GROUP | WS_TABSTOP, 72, 98, 70, 10, nullptr},
    {233, K::AutoRadioButton, "先直伸后锥度", 0, 145, 98, 70, 10, nullptr},
    {-1, K::Label, "加工方向:", WS_GROUP, 10, 114, 60, 10, nullptr},
    {229, K::AutoRadioButton, "逆时针", WS_GROUP | WS_TABSTOP, 72, 114, 50, 10, nullptr},
    {228, K::AutoRadioButton, "顺时针", 0, 125, 114, 50, 10, nullptr},
    {488, K::PushButton, "直伸段参数设置", WS_GROUP | WS_TABSTOP, 10, 132, 100, 14, nullptr},
    {489, K::PushButton, "锥度段参数设置", WS_TABSTOP, 115, 132, 100, 14, nullptr},
    {492, K::CheckBox, "锥度段加工参数与直伸段一样", kCheck, 10, 152, 200, 10, nullptr},
    {182, K::PushButton, "切入点设置", WS_TABSTOP, 10, 168, 100, 14, nullptr},
    {507, K::Picture, nullptr, 0, 220, 10, 80, 120, nullptr},
    {508, K::Picture, nullptr, 0, 220, 10, 80, 120, nullptr},
    {IDOK, K::DefPushButton, "确定", WS_TABSTOP, 180, 188, 56, 14, nullptr},
    {IDCANCEL, K::PushButton, "取消", WS_TABSTOP, 242, 188, 56, 14, nullptr},
};

// The radios in the order of the direction codes 0..7.
const Item kCutPointItems[] = {
    {161, K::AutoRadioButton, "右", WS_GROUP | WS_TABSTOP, 100, 40, 30, 10, nullptr},
    {162, K::AutoRadioButton, "右上", 0, 90, 15, 30, 10, nullptr},
    {358, K::AutoRadioButton, "上", 0, 60, 10, 30, 10, nullptr},
    {357, K::AutoRadioButton, "左上", 0, 20, 15, 30, 10, nullptr},
    {158, K::AutoRadioButton, "左", 0, 10, 40, 30, 10, nullptr},
    {359, K::AutoRadioButton, "左下", 0, 20, 65, 30, 10, nullptr},
    {362, K::AutoRadioButton, "下", 0, 60, 70, 30, 10, nullptr},
    {363, K::AutoRadioButton, "右下", 0, 90, 65, 30, 10, nullptr},
    {IDOK, K::DefPushButton, "确定", WS_GROUP | WS_TABSTOP, 20, 90, 45, 14, nullptr},
    {IDCANCEL, K::PushButton, "取消", WS_TABSTOP, 75, 90, 45, 14, nullptr},
};

// The ids are the defaults of the two dialog constructors. std::size takes the item counts from
// the tables, so an added row needs no second edit here.
const kes::ui::DlgTemplate kTemplates[] = {
    {IDD_CREATE_COUNTERSINK_EX, "落料孔加工", 305, 209, kCountersinkItems, std::size(kCountersinkItems)},
    {IDD_COUNTERSINK_CUTPOINT, "批量落料孔_切入点设置", 140, 110, kCutPointItems, std::size(kCutPointItems)},
};
}  // namespace

// Both dialog constructors call this, so the templates are known before either dialog is opened.
void RegisterCountersinkExTemplates() {
  // The static initialiser runs on the first call only, however many dialogs are built. The comma
  // expression drops the result of the registration and yields true, which gives the static a
  // value to hold.
  static const bool once = (kes::ui::RegisterDialogTemplates(kTemplates, std::size(kTemplates)), true);
  (void)once;
}
