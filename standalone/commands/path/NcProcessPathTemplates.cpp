// The templates of the process-path dialogs (Chinese and English, each also in its 3B form) and
// of the 3B pass dialog, as data.
#include <iterator>

#include "standalone/commands/path/NcDlgEditProcessPath.h"

using kes::ui::DlgItemKind;
using kes::ui::DlgItemTemplate;
using kes::ui::DlgTemplate;

namespace {
// The captions of one language. The macro reads them by name, but the tables below fill them by
// position. All are plain strings, so two entries in the wrong order would still compile and
// merely label the wrong controls.
struct Labels {
  const char* cutTimes;
  const char* bossLength;
  const char* offset;
  const char* overCut;
  const char* none;
  const char* left;
  const char* right;
  const char* pauseBefore;
  const char* pauseAfter;
  const char* outline;
  const char* innerHole;
  const char* bossOnce;
  const char* clearAngle;
  const char* clearLeft;
  const char* clearRight;
  const char* toDatabase;
  const char* ok;
  const char* cancel;
};

// "None" is used twice, for the offset side and for corner clearing, so changing it changes both
// radio groups.
constexpr Labels kEnglish = {"Cut Times:", "Boss Length", "Offset:", "Over Cutting:", "None", "Left Offset",
                             "Right Offset", "Pause at boss start point", "Pause at boss end point", "Outline",
                             "Inner hole", "Cut once at boss,allowance", "ClearAngle:", "Left", "Right",
                             "To Database", "OK", "Cancel"};
// Must keep the same order as the English table. An entry missing at the end would leave a null
// caption without a compile error.
constexpr Labels kChinese = {"加工次数:", "台阶长度", "偏移量:", "过切:", "无", "左偏", "右偏", "在台阶起点暂停",
                             "在台阶终点暂停", "外形", "内孔", "台阶处切一次,余量", "清角:", "左", "右",
                             "数据库", "确定", "取消"};

// The layout of both languages and of the 3B forms. A radio group runs from one WS_GROUP to the
// next in the order listed, not by id: None has id 203 but stands before left (201) and right
// (202), and so is the first choice. The check boxes after a group carry WS_GROUP to close it. The
// caption of the single-boss-pass box ends with the word for the allowance, because the edit right
// after it, at x 240, holds that value. List and Cancel both end at x 447, inside the width of
// 455.
#define KES_PROCESS_PATH_ITEMS(L)                                                                  \
  {IDC_STATIC, DlgItemKind::Label, L.cutTimes, 0, 7, 9, 50, 10, nullptr},                          \
  {kNcPpCutTimes, DlgItemKind::Edit, nullptr, 0, 60, 7, 30, 12, nullptr},                           \
  {IDC_STATIC, DlgItemKind::Label, L.bossLength, 0, 100, 9, 50, 10, nullptr},                      \
  {kNcPpBossLength, DlgItemKind::Edit, nullptr, 0, 150, 7, 40, 12, nullptr},                        \
  {IDC_STATIC, DlgItemKind::Label, L.offset, 0, 200, 9, 40, 10, nullptr},                          \
  {kNcPpWireOffset, DlgItemKind::Edit, nullptr, 0, 240, 7, 40, 12, nullptr},                        \
  {IDC_STATIC, DlgItemKind::Label, L.overCut, 0, 290, 9, 56, 10, nullptr},                         \
  {kNcPpOverCut, DlgItemKind::Edit, nullptr, 0, 348, 7, 40, 12, nullptr},                           \
  {kNcPpOffsetNone, DlgItemKind::AutoRadioButton, L.none, WS_GROUP | WS_TABSTOP, 7, 26, 50, 10, nullptr},       \
  {kNcPpOffsetLeft, DlgItemKind::AutoRadioButton, L.left, 0, 60, 26, 60, 10, nullptr},             \
  {kNcPpOffsetRight, DlgItemKind::AutoRadioButton, L.right, 0, 125, 26, 60, 10, nullptr},          \
  {kNcPpPauseBefore, DlgItemKind::AutoCheckBox, L.pauseBefore, WS_GROUP, 200, 26, 110, 10, nullptr}, \
  {kNcPpPauseAfter, DlgItemKind::AutoCheckBox, L.pauseAfter, 0, 315, 26, 110, 10, nullptr},        \
  {kNcPpOutline, DlgItemKind::AutoRadioButton, L.outline, WS_GROUP | WS_TABSTOP, 7, 42, 50, 10, nullptr},       \
  {kNcPpInnerHole, DlgItemKind::AutoRadioButton, L.innerHole, 0, 60, 42, 60, 10, nullptr},         \
  {kNcPpBossOnce, DlgItemKind::AutoCheckBox, L.bossOnce, WS_GROUP, 125, 42, 110, 10, nullptr},     \
  {kNcPpAllowance, DlgItemKind::Edit, nullptr, 0, 240, 40, 40, 12, nullptr},                        \
  {IDC_STATIC, DlgItemKind::Label, L.clearAngle, 0, 290, 42, 46, 10, nullptr},                     \
  {kNcPpClearNone, DlgItemKind::AutoRadioButton, L.none, WS_GROUP | WS_TABSTOP, 338, 42, 30, 10, nullptr},      \
  {kNcPpClearLeft, DlgItemKind::AutoRadioButton, L.clearLeft, 0, 372, 42, 30, 10, nullptr},        \
  {kNcPpClearRight, DlgItemKind::AutoRadioButton, L.clearRight, 0, 406, 42, 30, 10, nullptr},      \
  {kNcPpList, DlgItemKind::ListCtrl, nullptr, WS_GROUP, 7, 58, 440, 110, nullptr},                 \
  {kNcPpToDatabase, DlgItemKind::PushButton, L.toDatabase, 0, 7, 176, 60, 14, nullptr},            \
  {IDOK, DlgItemKind::DefPushButton, L.ok, 0, 330, 176, 55, 14, nullptr},                          \
  {IDCANCEL, DlgItemKind::PushButton, L.cancel, 0, 392, 176, 55, 14, nullptr}

const DlgItemTemplate kEnglishItems[] = {KES_PROCESS_PATH_ITEMS(kEnglish)};
const DlgItemTemplate kChineseItems[] = {KES_PROCESS_PATH_ITEMS(kChinese)};

// One form for both languages, so the captions are written out here and do not come from Labels.
// The rows are 16 units apart, with each label 2 units below the top of its edit so that the texts
// line up.
const DlgItemTemplate k3BParamItems[] = {
    {IDC_STATIC, DlgItemKind::Label, "Offset(mm)", 0, 7, 9, 50, 10, nullptr},
    {kNc3BOffset, DlgItemKind::Edit, nullptr, 0, 60, 7, 60, 12, nullptr},
    {IDC_STATIC, DlgItemKind::Label, "VF", 0, 7, 25, 50, 10, nullptr},
    {kNc3BVF, DlgItemKind::Edit, nullptr, 0, 60, 23, 60, 12, nullptr},
    {IDC_STATIC, DlgItemKind::Label, "MaxSpeed", 0, 7, 41, 50, 10, nullptr},
    {kNc3BMaxSpeed, DlgItemKind::Edit, nullptr, 0, 60, 39, 60, 12, nullptr},
    {IDC_STATIC, DlgItemKind::Label, "3B Code", 0, 7, 57, 50, 10, nullptr},
    {kNc3BCode, DlgItemKind::Edit, nullptr, 0, 60, 55, 60, 12, nullptr},
    {IDOK, DlgItemKind::DefPushButton, "OK", 0, 7, 76, 50, 14, nullptr},
    {IDCANCEL, DlgItemKind::PushButton, "Cancel", 0, 70, 76, 50, 14, nullptr},
};

// The 3B rows use the same item arrays as the plain ones and differ in id and title, so a control
// added to the macro appears in all four. What the list shows is settled in the dialog classes,
// where the 3B one overrides InsertColumns and FillRow.
const DlgTemplate kTemplates[] = {
    {kNcEditProcessPathChinese, "多次切割后置处理", 455, 197, kChineseItems, std::size(kChineseItems), "宋体", 9},
    {kNcEditProcessPathEnglish, "Edit Process Path", 455, 197, kEnglishItems, std::size(kEnglishItems),
     "MS Sans Serif", 8},
    {kNcEditProcessPath3BChinese, "3B---多次切割后置处理", 455, 197, kChineseItems, std::size(kChineseItems), "宋体", 9},
    {kNcEditProcessPath3BEnglish, "3B  --  Edit Process Path", 455, 197, kEnglishItems, std::size(kEnglishItems),
     "MS Sans Serif", 8},
    {kNc3BParamDialog, "3B -- Parameter", 130, 97, k3BParamItems, std::size(k3BParamItems), "MS Sans Serif", 8},
};
}  // namespace

// There is no once-only guard as in the wizard's registration: with one, a template that another
// dialog registered later under the same id would stay in force.
void NcRegisterProcessPathDialogs() { kes::ui::RegisterDialogTemplates(kTemplates, std::size(kTemplates)); }
