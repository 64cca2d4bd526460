// Dialog template 175 "锥度对话框Ex" of the taper calculator: one version, Chinese texts only.
#include <iterator>

#include "plugin/aids/DlgTaperCalculator_New.h"

namespace {

using kes::ui::DlgItemKind;
using kes::ui::DlgItemTemplate;

constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP;
// For the top diameters, which the dialog computes from the bottom ones.
constexpr DWORD kReadOnly = kEdit | ES_READONLY;

// Eight label and edit pairs for one cone, so both cones show the same fields in the same order.
// The arguments are control ids and follow the order of posIds and negIds in DoDataExchange: for
// the first cone 307 is the bottom diameter typed in and 308 the read-only top diameter. The last
// row has no trailing comma, because the place of use supplies it.
#define KES_CONE_ROWS(h1, h2, h, angle, down, up, yDown, yUp)                 \
  {-1, DlgItemKind::Label, "标高H1(mm):", WS_GROUP, 0, 0, 0, 0, nullptr},          \
      {h1, DlgItemKind::Edit, nullptr, kEdit, 0, 0, 0, 0, nullptr},                \
      {-1, DlgItemKind::Label, "基面H2(mm):", WS_GROUP, 0, 0, 0, 0, nullptr},      \
      {h2, DlgItemKind::Edit, nullptr, kEdit, 0, 0, 0, 0, nullptr},                \
      {-1, DlgItemKind::Label, "工件厚度h(mm):", WS_GROUP, 0, 0, 0, 0, nullptr},   \
      {h, DlgItemKind::Edit, nullptr, kEdit, 0, 0, 0, 0, nullptr},                 \
      {-1, DlgItemKind::Label, "单边锥度(度):", WS_GROUP, 0, 0, 0, 0, nullptr},    \
      {angle, DlgItemKind::Edit, nullptr, kEdit, 0, 0, 0, 0, nullptr},             \
      {-1, DlgItemKind::Label, "下圆直径(mm):", WS_GROUP, 0, 0, 0, 0, nullptr},    \
      {down, DlgItemKind::Edit, nullptr, kEdit, 0, 0, 0, 0, nullptr},              \
      {-1, DlgItemKind::Label, "上圆直径(mm):", WS_GROUP, 0, 0, 0, 0, nullptr},    \
      {up, DlgItemKind::Edit, nullptr, kReadOnly, 0, 0, 0, 0, nullptr},            \
      {-1, DlgItemKind::Label, "实测下圆Y向直径(mm):", WS_GROUP, 0, 0, 0, 0, nullptr}, \
      {yDown, DlgItemKind::Edit, nullptr, kEdit, 0, 0, 0, 0, nullptr},             \
      {-1, DlgItemKind::Label, "实测上圆Y向直径(mm):", WS_GROUP, 0, 0, 0, 0, nullptr}, \
      {yUp, DlgItemKind::Edit, nullptr, kEdit, 0, 0, 0, 0, nullptr}

// The ids tie the rows to the dialog class: 380 and 381 show the means of the two cones, button 3
// runs OnCalc and button 365 runs OnApply. Labels and group boxes are not addressed by code and
// share -1.
const DlgItemTemplate kItems[] = {
    {-1, DlgItemKind::GroupBox, "正锥", WS_GROUP, 0, 0, 0, 0, nullptr},
    KES_CONE_ROWS(304, 367, 305, 306, 307, 308, 309, 310),
    {-1, DlgItemKind::GroupBox, "倒锥", WS_GROUP, 0, 0, 0, 0, nullptr},
    KES_CONE_ROWS(373, 374, 375, 376, 377, 378, 379, 1039),
    {-1, DlgItemKind::GroupBox, "计算结果", WS_GROUP, 0, 0, 0, 0, nullptr},
    {-1, DlgItemKind::Label, "标高(mm):", WS_GROUP, 0, 0, 0, 0, nullptr},
    {380, DlgItemKind::Edit, nullptr, kEdit, 0, 0, 0, 0, nullptr},
    {-1, DlgItemKind::Label, "基面(mm):", WS_GROUP, 0, 0, 0, 0, nullptr},
    {381, DlgItemKind::Edit, nullptr, kEdit, 0, 0, 0, 0, nullptr},
    {3, DlgItemKind::PushButton, "计算", WS_GROUP | WS_TABSTOP, 0, 0, 0, 0, nullptr},
    {365, DlgItemKind::PushButton, "保存", WS_GROUP | WS_TABSTOP, 0, 0, 0, 0, nullptr},
};
#undef KES_CONE_ROWS

// The id is the default of the dialog's constructor, and the row count follows the array when rows
// are added.
const kes::ui::DlgTemplate kTemplate = {CDlgTaperCalculator_New::IDD, "锥度对话框Ex", 0, 0, kItems, std::size(kItems)};

}  // namespace

// Called by the dialog's constructor when a lookup of the template id finds nothing.
void RegisterDlgTemplate_TaperCalculator() { kes::ui::RegisterDialogTemplate(kTemplate); }
