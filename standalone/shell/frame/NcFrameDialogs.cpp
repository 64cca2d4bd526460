// The dialog templates of the frame's own dialogs, as data.
#include <iterator>

#include "standalone/shell/frame/NcAboutDlg.h"
#include "standalone/shell/frame/NcProcessParamTable.h"
#include "standalone/shell/frame/NcTestCpuDlg.h"
#include "standalone/shell/frame/NcTipDlg.h"

using kes::ui::DlgItemKind;
using kes::ui::DlgItemTemplate;
using kes::ui::DlgTemplate;

namespace {
// Sizes are x, y, width and height in dialog units. The text label (20 to 210 across, 50 to 130
// down) lies inside the etched frame, which ends at 219 and 134; the check box and buttons share
// the row at 143.
const DlgItemTemplate kTipItems[] = {
    {kNcTipFrame, DlgItemKind::Picture, nullptr, WS_CHILD | SS_ETCHEDFRAME, 12, 11, 207, 123, nullptr},
    {kNcTipText, DlgItemKind::Label, nullptr, 0, 20, 50, 190, 80, nullptr},
    {kNcTipStartup, DlgItemKind::AutoCheckBox, "&Show Tips on StartUp", 0, 12, 143, 95, 14, nullptr},
    {kNcTipNext, DlgItemKind::PushButton, "&Next Tip", 0, 109, 143, 50, 14, nullptr},
    {IDOK, DlgItemKind::DefPushButton, "&Close", 0, 168, 143, 50, 14, nullptr},
};

// The list spans 7 to 413 of the dialog's 420 units, and the Cancel button ends at the same 413,
// so a change of width has to move both.
const DlgItemTemplate kParamTableItems[] = {
    {kNcParamTableList, DlgItemKind::ListCtrl, nullptr, 0, 7, 7, 406, 90, nullptr},
    {kNcParamTablePicture, DlgItemKind::Picture, nullptr, WS_CHILD | WS_VISIBLE | SS_BITMAP, 7, 102, 254, 43, nullptr},
    {IDOK, DlgItemKind::DefPushButton, "确定", 0, 302, 151, 50, 14, nullptr},
    {IDCANCEL, DlgItemKind::PushButton, "取消", 0, 363, 151, 50, 14, nullptr},
};

// The button is centred: (333 - 50) / 2 gives 141.
const DlgItemTemplate kTestCpuItems[] = {
    {kNcTestCpuReadout, DlgItemKind::Label, nullptr, 0, 14, 20, 305, 60, nullptr},
    {IDOK, DlgItemKind::DefPushButton, "OK", 0, 141, 100, 50, 14, nullptr},
};

const DlgItemTemplate kAboutItemsChinese[] = {
    {kNcAboutVersion, DlgItemKind::Label, nullptr, 0, 40, 10, 150, 10, nullptr},
    {kNcAboutBuilt, DlgItemKind::Label, nullptr, 0, 40, 24, 150, 10, nullptr},
    {-1, DlgItemKind::Label, "版权所有 (C) Brennic", 0, 40, 38, 150, 10, nullptr},
    {IDOK, DlgItemKind::DefPushButton, "确定", WS_TABSTOP, 198, 7, 50, 14, nullptr},
};
const DlgItemTemplate kAboutItemsEnglish[] = {
    {kNcAboutVersion, DlgItemKind::Label, nullptr, 0, 40, 10, 150, 10, nullptr},
    {kNcAboutBuilt, DlgItemKind::Label, nullptr, 0, 40, 24, 150, 10, nullptr},
    {-1, DlgItemKind::Label, "Copyright (C) Brennic", 0, 40, 38, 150, 10, nullptr},
    {IDOK, DlgItemKind::DefPushButton, "OK", WS_TABSTOP, 198, 7, 50, 14, nullptr},
};

// One row for each dialog: id, title, width, height, items, item count, font and point size.
// std::size takes the count from the array, so adding a control needs no change here.
const DlgTemplate kFrameDialogs[] = {
    {kNcAboutDialogChinese, "关于 Horvik", 255, 58, kAboutItemsChinese, std::size(kAboutItemsChinese), "宋体", 9},
    {kNcAboutDialogEnglish, "About Horvik", 255, 58, kAboutItemsEnglish, std::size(kAboutItemsEnglish), "MS Sans Serif", 8},
    {kNcTipDialog, "Tip of the Day", 231, 164, kTipItems, std::size(kTipItems), "MS Sans Serif", 8},
    {kNcParamTableDialog, "加工参数编辑器", 420, 172, kParamTableItems, std::size(kParamTableItems), "宋体", 9},
    {kNcTestCpuDialog, "Test-CPU", 333, 126, kTestCpuItems, std::size(kTestCpuItems), "宋体", 9},
};
}  // namespace

void NcRegisterFrameDialogs() { kes::ui::RegisterDialogTemplates(kFrameDialogs, std::size(kFrameDialogs)); }
