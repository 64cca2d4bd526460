// Dialog templates of the machining-fee calculator: 294 (Chinese) and 321 (English, also used
// for Russian and Turkish).
#include <iterator>

#include "plugin/aids/CmdCalcFee.h"
#include "plugin/core/TriLangTemplates.h"

namespace {

using aids::kEditStyle;
using aids::kEn;
using aids::kZh;
using aids::TriRow;
using aids::TriVersion;
using kes::ui::DlgItemKind;

// For the area and fee, which the dialog computes and never reads back.
constexpr DWORD kReadOnly = kEditStyle | ES_READONLY;

// Each row holds the control id, its kind, the Chinese, English and Russian captions, and the
// style. The Russian caption is null throughout because template 321 shows the English one. Ids
// other than -1 tie the rows to CDlgCmdCalcFee: the edits to DoDataExchange, 388 and 3 to the
// message map, and 2 to IDCANCEL. Change them in both places.
const TriRow kRows[] = {
    {-1, DlgItemKind::GroupBox, "一般", "General", nullptr, WS_GROUP},
    {-1, DlgItemKind::Label, "工件厚度(mm):", "Height(mm):", nullptr, WS_GROUP},
    {389, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {-1, DlgItemKind::Label, "单价(1/mm2):", "Unit Price(1/mm2):", nullptr, WS_GROUP},
    {390, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {-1, DlgItemKind::Label, "即:每平方毫米多少钱?", ".", nullptr, WS_GROUP},
    {-1, DlgItemKind::GroupBox, "计算结果", "Result", nullptr, WS_GROUP},
    {-1, DlgItemKind::Label, "轨迹长度:", "Work length:", nullptr, WS_GROUP},
    {219, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {-1, DlgItemKind::Label, "轨迹面积:", "Work Area:", nullptr, WS_GROUP},
    {221, DlgItemKind::Edit, nullptr, nullptr, nullptr, kReadOnly},
    {-1, DlgItemKind::Label, "加工费:", "Fee:", nullptr, WS_GROUP},
    {222, DlgItemKind::Edit, nullptr, nullptr, nullptr, kReadOnly},
    {388, DlgItemKind::PushButton, "选取加工轨迹", "Select", nullptr, WS_GROUP | WS_TABSTOP},
    {3, DlgItemKind::PushButton, "重选加工轨迹", "Reselect", nullptr, WS_GROUP | WS_TABSTOP},
    {2, DlgItemKind::PushButton, "退出", "Exit", nullptr, WS_GROUP | WS_TABSTOP},
};

// These are the two ids RunCommand chooses between by language; both share the rows above.
const TriVersion kVersions[] = {{294, "加工费计算器", kZh}, {321, "Process cost fee", kEn}};

}  // namespace

// Called from the dialog's constructor when its template is not found.
void RegisterDlgTemplates_CalcFee() {
  aids::RegisterTriTemplates(kRows, std::size(kRows), kVersions, std::size(kVersions));
}
