// Dialog templates 100 (Chinese) and 101 (English): the about box.
#include <iterator>

#include "plugin/shell/DlgAbout.h"

namespace {

using kes::ui::DlgItemKind;
using kes::ui::DlgItemTemplate;

// The label's text is null because OnInitDialog sets it at run time. Id 1 is IDOK, so CDialog's
// own handling closes the box.
const DlgItemTemplate kChineseItems[] = {
    {CDlgAbout::IDC_VERSION, DlgItemKind::Label, nullptr, 0, 40, 14, 150, 10, nullptr},
    {1, DlgItemKind::DefPushButton, "确定", WS_GROUP, 78, 36, 50, 14, nullptr},
};

const DlgItemTemplate kEnglishItems[] = {
    {CDlgAbout::IDC_VERSION, DlgItemKind::Label, nullptr, 0, 40, 14, 150, 10, nullptr},
    {1, DlgItemKind::DefPushButton, "OK", WS_GROUP, 78, 36, 50, 14, nullptr},
};

// Each row takes its item count from its array, so an added control is counted without a second
// edit.
const kes::ui::DlgTemplate kTemplates[] = {
    {CDlgAbout::IDD_CHINESE, "关于Brennic4.2", 206, 58, kChineseItems, std::size(kChineseItems)},
    {CDlgAbout::IDD_ENGLISH, "About", 206, 58, kEnglishItems, std::size(kEnglishItems)},
};

}  // namespace

void RegisterDlgTemplates_About() { kes::ui::RegisterDialogTemplates(kTemplates, std::size(kTemplates)); }
