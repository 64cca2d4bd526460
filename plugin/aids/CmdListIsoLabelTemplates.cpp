// Dialog templates of the ISO label list: 221 Chinese, 258 English and Turkish, 290 Russian.
#include <iterator>

#include "plugin/aids/CmdListIsoLabel.h"
#include "plugin/core/TriLangTemplates.h"

namespace {

using aids::kEn;
using aids::kRu;
using aids::kZh;
using aids::TriRow;
using aids::TriVersion;
using kes::ui::DlgItemKind;

// Disabled labels appear greyed, yet their text can still be replaced, which RefreshPositions does
// for each card.
constexpr DWORD kStatus = WS_DISABLED | WS_GROUP;
// Without ES_READONLY here, unlike the fee calculator's result fields; CDlgListIsoLabel::OnOK
// reads these fields back.
constexpr DWORD kNumber = aids::kEditStyle;

// Each row holds an id, a kind, the Chinese, English and Russian captions, and a style. DDX_Radio
// numbers the radio buttons by their order in the group, so moving a row changes which card
// m_nCard means: 239 stands fourth and is card 3. Each card then has its X field, Y field and
// status, for example 1039, 1038 and 356 for the virtual card; these ids must match kRows in
// CmdListIsoLabel.cpp. Buttons 1 and 2 are IDOK and IDCANCEL, so the first leads to OnOK.
const TriRow kRows[] = {
    {-1, DlgItemKind::GroupBox, "当前加工坐标", "Current Coordinate", "Координаты обработки", WS_GROUP},
    {-1, DlgItemKind::Label, "X坐标(mm):", "X(mm):", "X (mm):", WS_GROUP},
    {-1, DlgItemKind::Label, "Y坐标(mm):", "Y(mm):", "Y (mm):", WS_GROUP},
    // The seven radio buttons form one group: virtual card, cards 1-6.
    {349, DlgItemKind::AutoRadioButton, "虚拟卡", "Demo", "Демо", WS_GROUP | WS_TABSTOP},
    {350, DlgItemKind::AutoRadioButton, "1号卡", "No.1", "Карта 1", 0},
    {351, DlgItemKind::AutoRadioButton, "2号卡", "No.2", "Карта 2", 0},
    {239, DlgItemKind::AutoRadioButton, "3号卡", "No.3", "Карта 3", 0},
    {352, DlgItemKind::AutoRadioButton, "4号卡", "No.4", "Карта 4", 0},
    {353, DlgItemKind::AutoRadioButton, "5号卡", "No.5", "Карта 5", 0},
    {354, DlgItemKind::AutoRadioButton, "6号卡", "No.6", "Карта 6", 0},
    {1039, DlgItemKind::Edit, nullptr, nullptr, nullptr, kNumber},
    {1038, DlgItemKind::Edit, nullptr, nullptr, nullptr, kNumber},
    {356, DlgItemKind::Label, "未运行", "Not running", "Не работает", kStatus},
    {1041, DlgItemKind::Edit, nullptr, nullptr, nullptr, kNumber},
    {1040, DlgItemKind::Edit, nullptr, nullptr, nullptr, kNumber},
    {361, DlgItemKind::Label, "未运行", "Not running", "Не работает", kStatus},
    {1043, DlgItemKind::Edit, nullptr, nullptr, nullptr, kNumber},
    {1042, DlgItemKind::Edit, nullptr, nullptr, nullptr, kNumber},
    {362, DlgItemKind::Label, "未运行", "Not running", "Не работает", kStatus},
    {1045, DlgItemKind::Edit, nullptr, nullptr, nullptr, kNumber},
    {1044, DlgItemKind::Edit, nullptr, nullptr, nullptr, kNumber},
    {363, DlgItemKind::Label, "未运行", "Not running", "Не работает", kStatus},
    {1047, DlgItemKind::Edit, nullptr, nullptr, nullptr, kNumber},
    {1046, DlgItemKind::Edit, nullptr, nullptr, nullptr, kNumber},
    {364, DlgItemKind::Label, "未运行", "Not running", "Не работает", kStatus},
    {1049, DlgItemKind::Edit, nullptr, nullptr, nullptr, kNumber},
    {1048, DlgItemKind::Edit, nullptr, nullptr, nullptr, kNumber},
    {365, DlgItemKind::Label, "未运行", "Not running", "Не работает", kStatus},
    {1051, DlgItemKind::Edit, nullptr, nullptr, nullptr, kNumber},
    {1050, DlgItemKind::Edit, nullptr, nullptr, nullptr, kNumber},
    {366, DlgItemKind::Label, "未运行", "Not running", "Не работает", kStatus},
    {358, DlgItemKind::AutoCheckBox, "实时更新坐标", "Update at real time", "Своевременно обновлять координаты",
     WS_GROUP | WS_TABSTOP},
    {1, DlgItemKind::DefPushButton, "指定加工起点", "Pick work start point", "Указать исходную точку обработки",
     WS_GROUP | WS_TABSTOP},
    {2, DlgItemKind::PushButton, "取消", "&Cancel", "Отмена", WS_TABSTOP},
};

// Pairs each template id with its title and caption column. The ids are the three that
// CCmdListIsoLabel::RunCommand passes to ChooseTemplate, so a change here must be made there too.
const TriVersion kVersions[] = {
    {221, "查看G代码", kZh},
    {258, "View G Code", kEn},
    {290, "Осмотр G код", kRu},
};

}  // namespace

// Registers all three languages at once, so the dialog's constructor needs to call it only when
// its template is not found.
void RegisterDlgTemplates_ListIsoLabel() {
  aids::RegisterTriTemplates(kRows, std::size(kRows), kVersions, std::size(kVersions));
}
