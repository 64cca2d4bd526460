// Dialog templates of the path join panel (214, 246), the select-path panel (203, 248) and the
// send-taper panel (184, 249).
#include <iterator>

#include "standalone/commands/path/NcSendPanels.h"

using kes::ui::DlgItemKind;
using kes::ui::DlgItemTemplate;
using kes::ui::DlgTemplate;

namespace {

// The English path join table gives this style to its label 1053, where the Chinese table passes
// 0.
constexpr DWORD kHiddenLabel = WS_CHILD;  // a complete style without WS_VISIBLE
constexpr DWORD kPushLike = BS_PUSHLIKE;

// WS_GROUP on 1042 opens the radio group that 1043 joins, so checking one clears the other. Ids 1
// and 2 are IDOK and IDCANCEL, which is how the buttons reach OnOK and OnCancel. GetJoinMode reads
// 1042 in either language, so both tables must keep the same ids.
const DlgItemTemplate kPathJoinChinese[] = {
    {1042, DlgItemKind::AutoRadioButton, "两路径合并不暂停", WS_GROUP | WS_TABSTOP, 10, 10, 120, 10, nullptr},
    {1043, DlgItemKind::AutoRadioButton, "暂停并关高频", 0, 10, 24, 120, 10, nullptr},
    {1053, DlgItemKind::Label, "", 0, 10, 40, 120, 10, nullptr},
    {1, DlgItemKind::DefPushButton, "确定", 0, 10, 56, 50, 14, nullptr},
    {2, DlgItemKind::PushButton, "取消", 0, 70, 56, 50, 14, nullptr},
};
const DlgItemTemplate kPathJoinEnglish[] = {
    {1042, DlgItemKind::AutoRadioButton, "Merge two-path without pause", WS_GROUP | WS_TABSTOP, 10, 10, 120, 10, nullptr},
    {1043, DlgItemKind::AutoRadioButton, "Pause and PowerDown", 0, 10, 24, 120, 10, nullptr},
    {1053, DlgItemKind::Label, "", kHiddenLabel, 10, 40, 120, 10, nullptr},
    {1, DlgItemKind::DefPushButton, "OK", 0, 10, 56, 50, 14, nullptr},
    {2, DlgItemKind::PushButton, "Cancel", 0, 70, 56, 50, 14, nullptr},
};

// One layout serves both languages; only the texts vary. Pictures 1019 and 1020 share the
// rectangle at 135,10 because ShowUnitBitmaps leaves just one of them visible. The last row has no
// trailing comma, so the macro stands directly inside an array's braces.
#define KES_SELECT_PATH_ITEMS(direct, pause, merge, ok, cancel)                            \
  {1042, DlgItemKind::AutoRadioButton, direct, WS_GROUP | WS_TABSTOP, 10, 10, 120, 10, nullptr},        \
  {1043, DlgItemKind::AutoRadioButton, pause, 0, 10, 24, 120, 10, nullptr},                \
  {1018, DlgItemKind::AutoCheckBox, merge, 0, 10, 38, 120, 18, nullptr},                   \
  {1053, DlgItemKind::Label, "", 0, 10, 60, 120, 10, nullptr},                             \
  {1019, DlgItemKind::Picture, nullptr, 0, 135, 10, 30, 12, nullptr},                       \
  {1020, DlgItemKind::Picture, nullptr, 0, 135, 10, 30, 12, nullptr},                       \
  {1, DlgItemKind::DefPushButton, ok, 0, 10, 76, 50, 14, nullptr},                         \
  {2, DlgItemKind::PushButton, cancel, 0, 70, 76, 50, 14, nullptr}

const DlgItemTemplate kSelectPathChinese[] = {
    KES_SELECT_PATH_ITEMS("两路径合并并暂停", "暂停并关高频", "合并路径", "确定", "取消")};
// The merge text holds a line break, which is why box 1018 is 18 units high where the radios have
// 10.
const DlgItemTemplate kSelectPathEnglish[] = {KES_SELECT_PATH_ITEMS(
    "Merge two-path with pause", "Pause and PowerDown", "Merge two-path \nwithout pause", "OK", "Cancel")};
#undef KES_SELECT_PATH_ITEMS

// The two surface boxes are check boxes that look like buttons, not radios, so nothing clears one
// when the other is pressed except OnTop and OnBottom. Id 1043 is a thin dividing picture here,
// although the other panels use it for a radio button. The label with id -1 is not meant to be
// looked up.
#define KES_SEND_TAPER_ITEMS(top, bottom, height, ok, cancel)                                \
  {1046, DlgItemKind::AutoCheckBox, top, kPushLike, 10, 10, 70, 14, nullptr},                \
  {1044, DlgItemKind::AutoCheckBox, bottom, kPushLike, 85, 10, 70, 14, nullptr},             \
  {-1, DlgItemKind::Label, height, 0, 10, 32, 70, 10, nullptr},                              \
  {1045, DlgItemKind::Edit, nullptr, 0, 85, 30, 50, 12, nullptr},                            \
  {1019, DlgItemKind::Picture, nullptr, 0, 140, 30, 30, 12, nullptr},                         \
  {1020, DlgItemKind::Picture, nullptr, 0, 140, 30, 30, 12, nullptr},                         \
  {1043, DlgItemKind::Picture, nullptr, 0, 10, 48, 160, 1, nullptr},                         \
  {1, DlgItemKind::DefPushButton, ok, 0, 10, 54, 50, 14, nullptr},                           \
  {2, DlgItemKind::PushButton, cancel, 0, 70, 54, 50, 14, nullptr}

const DlgItemTemplate kSendTaperChinese[] = {
    KES_SEND_TAPER_ITEMS("选择上表面路径", "选择下表面路径", "工件厚度:", "确定", "取消")};
const DlgItemTemplate kSendTaperEnglish[] = {
    KES_SEND_TAPER_ITEMS("Select Top Path", "Select Bottom Path", "Workpiece Height:", "OK", "Cancel")};
#undef KES_SEND_TAPER_ITEMS

// Width and height must enclose the items: at 175 wide, the select-path pictures end at 135 + 30 =
// 165. std::size takes each count from the array itself, so an added row needs no second edit.
const DlgTemplate kTemplates[] = {
    {kNcPathJoinChinese, "选择切割路径", 135, 76, kPathJoinChinese, std::size(kPathJoinChinese)},
    {kNcPathJoinEnglish, "Select Cut Path", 135, 76, kPathJoinEnglish, std::size(kPathJoinEnglish)},
    {kNcSelectPathChinese, "选择加工路径", 175, 96, kSelectPathChinese, std::size(kSelectPathChinese)},
    {kNcSelectPathEnglish, "Select working path", 175, 96, kSelectPathEnglish, std::size(kSelectPathEnglish)},
    {kNcSendTaperChinese, "发送锥度任务", 175, 74, kSendTaperChinese, std::size(kSendTaperChinese)},
    {kNcSendTaperEnglish, "Send Taper Task", 175, 74, kSendTaperEnglish, std::size(kSendTaperEnglish)},
};

}  // namespace

// The CNcSendPanel constructor calls this, so the ids are known before Create asks for one.
void NcRegisterSendPanels() { kes::ui::RegisterDialogTemplates(kTemplates, std::size(kTemplates)); }
