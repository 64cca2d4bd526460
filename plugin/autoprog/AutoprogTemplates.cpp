/*
 * Describes four dialogs as constant tables of control rows and hands them to the UI layer in one
 * registration. A row gives a control's id, kind, text, style, position and size, and kTemplates
 * ties each table to its dialog id and title. Two macros supply the rows that several dialogs
 * share, so an edit there changes those dialogs together. Nothing but RegisterAutoprogTemplates is
 * visible outside, and it has to run before a dialog is looked up by one of these ids.
 */
#include "plugin/autoprog/AutoprogTemplates.h"

#include <iterator>

#include "platform/mfc/ui/ui.h"

using kes::ui::DlgItemKind;
using kes::ui::DlgItemTemplate;
using kes::ui::DlgTemplate;

namespace {

// Every edit row takes this one style, so a change here reaches all four dialogs.
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// A picture control that shows a bitmap (the complete style).
constexpr DWORD kBitmapPicture = WS_CHILD | WS_VISIBLE | SS_BITMAP;
constexpr const char* kNote = "注: 红点为起割点，请将钼丝移轴到此处";

// Gives the dental, lathe and spiral key dialogs the same three ids at a height of their choice.
// The last row carries no comma because the place of use adds it.
#define KES_TARGET_BUTTONS(y)                                                   \
  {200, DlgItemKind::PushButton, "1号卡", WS_TABSTOP, 10, y, 50, 16, nullptr},   \
  {210, DlgItemKind::PushButton, "虚拟卡", WS_TABSTOP, 65, y, 50, 16, nullptr},  \
  {287, DlgItemKind::PushButton, "保存tsk文件", WS_TABSTOP, 120, y, 60, 16, nullptr}

// Ids are unique within one dialog only: 306 is a button here but an edit field in the spiral key
// table, and 156 is a diameter here but a length in the other two. Row order matters for the radio
// buttons: WS_GROUP on 294 opens their group and WS_GROUP on the label after 297 ends it, so a row
// moved in between would join or split the group. The four pictures fill the same rectangle and
// all start visible; the table itself does not choose between them.
const DlgItemTemplate kDentalItems[] = {
    {-1, DlgItemKind::Label, "小头直径 D:", 0, 10, 10, 60, 10, nullptr},
    {156, DlgItemKind::Edit, nullptr, kEdit, 75, 8, 50, 12, nullptr},
    {-1, DlgItemKind::Label, "mm", 0, 130, 10, 20, 10, nullptr},
    {-1, DlgItemKind::Label, "小头螺距 P1:", 0, 10, 26, 60, 10, nullptr},
    {157, DlgItemKind::Edit, nullptr, kEdit, 75, 24, 50, 12, nullptr},
    {-1, DlgItemKind::Label, "mm", 0, 130, 26, 20, 10, nullptr},
    {-1, DlgItemKind::Label, "大头螺距 P2:", 0, 10, 42, 60, 10, nullptr},
    {159, DlgItemKind::Edit, nullptr, kEdit, 75, 40, 50, 12, nullptr},
    {-1, DlgItemKind::Label, "mm", 0, 130, 42, 20, 10, nullptr},
    {-1, DlgItemKind::Label, "锥度 A :", 0, 10, 58, 60, 10, nullptr},
    {155, DlgItemKind::Edit, nullptr, kEdit, 75, 56, 50, 12, nullptr},
    {-1, DlgItemKind::Label, "°", 0, 130, 58, 20, 10, nullptr},
    {-1, DlgItemKind::Label, "螺纹长度 Lw:", 0, 10, 74, 60, 10, nullptr},
    {158, DlgItemKind::Edit, nullptr, kEdit, 75, 72, 50, 12, nullptr},
    {-1, DlgItemKind::Label, "mm", 0, 130, 74, 20, 10, nullptr},
    {-1, DlgItemKind::Label, "螺纹头数:", 0, 10, 90, 60, 10, nullptr},
    {289, DlgItemKind::DropList, nullptr, WS_TABSTOP, 75, 88, 50, 60, nullptr},
    {-1, DlgItemKind::Label, "加工方式:", 0, 10, 108, 60, 10, nullptr},
    {294, DlgItemKind::AutoRadioButton, "方式1", WS_GROUP | WS_TABSTOP, 75, 108, 40, 10, nullptr},
    {295, DlgItemKind::AutoRadioButton, "方式2", 0, 115, 108, 40, 10, nullptr},
    {296, DlgItemKind::AutoRadioButton, "方式3", 0, 155, 108, 40, 10, nullptr},
    {297, DlgItemKind::AutoRadioButton, "方式4", 0, 195, 108, 40, 10, nullptr},
    {-1, DlgItemKind::Label, "U轴每走", WS_GROUP, 10, 126, 35, 10, nullptr},
    {302, DlgItemKind::Edit, nullptr, kEdit, 48, 124, 50, 12, nullptr},
    {-1, DlgItemKind::Label, "毫米，牙锉转一圈", 0, 102, 126, 80, 10, nullptr},
    {288, DlgItemKind::Picture, nullptr, kBitmapPicture, 160, 8, 125, 50, nullptr},
    {291, DlgItemKind::Picture, nullptr, kBitmapPicture, 160, 8, 125, 50, nullptr},
    {292, DlgItemKind::Picture, nullptr, kBitmapPicture, 160, 8, 125, 50, nullptr},
    {293, DlgItemKind::Picture, nullptr, kBitmapPicture, 160, 8, 125, 50, nullptr},
    {298, DlgItemKind::Label, kNote, 0, 10, 142, 230, 10, nullptr},
    {306, DlgItemKind::PushButton, "检查数据", WS_TABSTOP, 185, 160, 50, 16, nullptr},
    KES_TARGET_BUTTONS(160),
    {2, DlgItemKind::PushButton, "取消", WS_TABSTOP, 240, 160, 45, 16, nullptr},
};

// The lower part of the lathe and spiral key dialogs, placed relative to y. With y = 76 the label
// is at 76, its edit field at 74, the list at 92 to 122, the note at 128 and the buttons at 144.
// It expands KES_TARGET_BUTTONS, so both macros must stay defined until the last table that uses
// them.
#define KES_ROTARY_TAIL(y)                                                                \
  {-1, DlgItemKind::Label, "U 轴 每 走", WS_GROUP, 10, y, 40, 10, nullptr},               \
  {302, DlgItemKind::Edit, nullptr, kEdit, 52, y - 2, 50, 12, nullptr},                    \
  {-1, DlgItemKind::Label, "毫米，工件转一圈", 0, 106, y, 80, 10, nullptr},                \
  {213, DlgItemKind::ListCtrl, nullptr, WS_BORDER | WS_TABSTOP, 10, y + 16, 300, 30, nullptr}, \
  {298, DlgItemKind::Label, kNote, 0, 10, y + 52, 230, 10, nullptr},                      \
  KES_TARGET_BUTTONS(y + 68)

// Input rows are 16 units apart and the last label is at 58, so the tail can start at 76, which
// also clears the picture ending at 68.
const DlgItemTemplate kLatheItems[] = {
    {-1, DlgItemKind::Label, "毛坯直径D1 (mm):", 0, 10, 10, 97, 10, nullptr},
    {584, DlgItemKind::Edit, nullptr, kEdit, 110, 8, 50, 12, nullptr},
    {-1, DlgItemKind::Label, "工件直径D2(mm):", 0, 10, 26, 97, 10, nullptr},
    {585, DlgItemKind::Edit, nullptr, kEdit, 110, 24, 50, 12, nullptr},
    {-1, DlgItemKind::Label, "加工长度L (mm):", 0, 10, 42, 97, 10, nullptr},
    {156, DlgItemKind::Edit, nullptr, kEdit, 110, 40, 50, 12, nullptr},
    {-1, DlgItemKind::Label, "W轴每转一圈, X进给 (mm):", 0, 10, 58, 97, 10, nullptr},
    {369, DlgItemKind::Edit, nullptr, kEdit, 110, 56, 50, 12, nullptr},
    {583, DlgItemKind::Picture, nullptr, 0, 170, 8, 125, 60, nullptr},
    KES_ROTARY_TAIL(76),
};

// One input row more than the lathe, so the tail moves down by 16 to 92 and the buttons end up at
// 160. A further input row would need the same shift.
const DlgItemTemplate kSpiralItems[] = {
    {-1, DlgItemKind::Label, "毛坯直径D (mm):", 0, 10, 10, 90, 10, nullptr},
    {303, DlgItemKind::Edit, nullptr, kEdit, 105, 8, 50, 12, nullptr},
    {-1, DlgItemKind::Label, "键长L (mm):", 0, 10, 26, 90, 10, nullptr},
    {156, DlgItemKind::Edit, nullptr, kEdit, 105, 24, 50, 12, nullptr},
    {-1, DlgItemKind::Label, "键厚H (mm):", 0, 10, 42, 90, 10, nullptr},
    {368, DlgItemKind::Edit, nullptr, kEdit, 105, 40, 50, 12, nullptr},
    {-1, DlgItemKind::Label, "导程(mm):", 0, 10, 58, 90, 10, nullptr},
    {306, DlgItemKind::Edit, nullptr, kEdit, 105, 56, 50, 12, nullptr},
    {-1, DlgItemKind::Label, "加工完成后旋转:", 0, 10, 74, 90, 10, nullptr},
    {304, DlgItemKind::Edit, nullptr, kEdit, 105, 72, 50, 12, nullptr},
    {-1, DlgItemKind::Label, "度", 0, 158, 74, 20, 10, nullptr},
    {571, DlgItemKind::Picture, nullptr, 0, 185, 8, 125, 60, nullptr},
    KES_ROTARY_TAIL(92),
};

// The two check boxes are independent controls, so the table alone does not keep them from both
// being ticked. Label 548 has SS_NOTIFY because a static control sends its parent no click
// messages without it. Ids 1 and 2 are the standard IDOK and IDCANCEL.
const DlgItemTemplate kRotateCutItems[] = {
    {509, DlgItemKind::AutoCheckBox, "关闭", WS_TABSTOP, 10, 10, 40, 10, nullptr},
    {510, DlgItemKind::AutoCheckBox, "打开", WS_TABSTOP, 60, 10, 40, 10, nullptr},
    {576, DlgItemKind::PushButton, "选择Tsk", WS_TABSTOP, 10, 26, 50, 14, nullptr},
    {580, DlgItemKind::Label, "", 0, 65, 28, 160, 10, nullptr},
    {-1, DlgItemKind::Label, "循环次数 :", 0, 10, 46, 60, 10, nullptr},
    {579, DlgItemKind::Edit, nullptr, kEdit, 75, 44, 50, 12, nullptr},
    {548, DlgItemKind::Label, "旋转总角度 :", SS_NOTIFY, 10, 62, 60, 10, nullptr},
    {578, DlgItemKind::Edit, nullptr, kEdit, 75, 60, 50, 12, nullptr},
    {-1, DlgItemKind::Label, "每圈的脉冲数 :", 0, 10, 78, 60, 10, nullptr},
    {577, DlgItemKind::Edit, nullptr, kEdit, 75, 76, 50, 12, nullptr},
    {1, DlgItemKind::DefPushButton, "确认", WS_TABSTOP, 10, 96, 50, 14, nullptr},
    {2, DlgItemKind::PushButton, "取消", WS_TABSTOP, 65, 96, 50, 14, nullptr},
};

#undef KES_ROTARY_TAIL
#undef KES_TARGET_BUTTONS

// std::size counts the rows after macro expansion (the lathe has 9 of its own plus 8 from the
// tail, 17 in all), so rows can be added without keeping a count by hand.
const DlgTemplate kTemplates[] = {
    {IDD_CREATE_DENTAL_FILE_TSK, "牙锉加工", 0, 0, kDentalItems, std::size(kDentalItems)},
    {IDD_CREATE_LATHE_TSK, "车削", 0, 0, kLatheItems, std::size(kLatheItems)},
    {IDD_CREATE_SPIRAL_KEY_TSK, "螺旋键加工", 0, 0, kSpiralItems, std::size(kSpiralItems)},
    {IDD_SELVAR_ROTATE_CUT, "Selvar_旋转加工", 0, 0, kRotateCutItems, std::size(kRotateCutItems)},
};

}  // namespace

void RegisterAutoprogTemplates() {
  // The initialiser of a local static runs on the first call only, so later calls register
  // nothing. The comma operator makes the value true whatever the registration returns.
  static const bool done = (kes::ui::RegisterDialogTemplates(kTemplates, std::size(kTemplates)), true);
  (void)done;
}
