// Dialog templates 226 (Chinese), 255 (English, Turkish) and 286 (Russian) of the corner-clearing
// settings: one row per control with its three captions; the three templates are built from it.
#include <iterator>

#include "plugin/curvetools/DlgConfigClearAngle.h"
#include "plugin/core/TriLangTemplates.h"

namespace {

using kes::ui::DlgItemKind;
using aids::kEditStyle;
using aids::kEn;
using aids::kRu;
using aids::kZh;
using aids::TriRow;
using aids::TriVersion;

// Windows creates a control without WS_VISIBLE but does not show it. The over-cut boxes 422 and
// 425 to 430 use this style and must remain in the template, because DoDataExchange looks up each
// of their ids.
constexpr DWORD kHiddenCheck = WS_CHILD | WS_TABSTOP | BS_AUTOCHECKBOX;  // no WS_VISIBLE
constexpr DWORD kHiddenGroup = WS_CHILD | BS_GROUPBOX;

// Each row holds the control id, kind, Chinese, English and Russian captions and style. Ids must
// match those in DoDataExchange and the message map; -1 marks texts and frames that no code
// addresses, while 1 and 2 are the standard OK and Cancel ids. Row order matters: WS_GROUP on 349
// opens the radio group, 350 joins it, and WS_GROUP on 441 ends it. The separate "( ms )" label
// has only a Russian caption because the Chinese and English check box texts already contain the
// unit.
const TriRow kRows[] = {
    {-1, DlgItemKind::GroupBox, "清角参数", "Base Parameter", "Параметры ", WS_GROUP},
    {-1, DlgItemKind::Label, "清角角度:", "Clearn Corner Angle:", "Угол:", WS_GROUP},
    {359, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {-1, DlgItemKind::Label, "(度)", "(Degree)", "(Град.)", WS_GROUP},
    {-1, DlgItemKind::Label, "清角引线长度:", "Clearn Corner Lead Length:", "Длина подвода:", WS_GROUP},
    {360, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {-1, DlgItemKind::Label, "(mm)", "(mm)", "(mm)", WS_GROUP},
    {-1, DlgItemKind::Label, "清角引线方向:", "Clearn Corner Lead Dir ", "Направление очистки:", WS_GROUP},
    {349, DlgItemKind::AutoRadioButton, "延长线方向", "Extended line", "По удлинители", WS_GROUP | WS_TABSTOP},
    {350, DlgItemKind::AutoRadioButton, "夹角平分线", "Angular bisector", "По линии середины угла", 0},
    {441, DlgItemKind::AutoCheckBox, "第1刀清角", "First", "First", WS_GROUP | WS_TABSTOP},
    {432, DlgItemKind::AutoCheckBox, "第2刀清角", "Second", "Second", WS_TABSTOP},
    {431, DlgItemKind::AutoCheckBox, "第3刀清角", "Third", "Third", WS_TABSTOP},
    {437, DlgItemKind::AutoCheckBox, "第4刀清角", "Fourth", "Fourth", WS_TABSTOP},
    {438, DlgItemKind::AutoCheckBox, "第5刀清角", "Fifth", "Fifth", WS_TABSTOP},
    {439, DlgItemKind::AutoCheckBox, "第6刀清角", "Sixth", "Sixth", WS_TABSTOP},
    {440, DlgItemKind::AutoCheckBox, "第7刀清角", "Seventh", "Seventh", WS_TABSTOP},
    {435, DlgItemKind::AutoCheckBox, "清角时停顿(ms)",
     "Wait time at clear angle                            (ms)", "Время ожидания под прямым углом",
     WS_GROUP | WS_TABSTOP},
    {362, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {-1, DlgItemKind::Label, nullptr, nullptr, "( ms )", WS_GROUP},
    {-1, DlgItemKind::GroupBox, "修刀斜切参数", "slope line para.for multi-cutting", "Длина наклонного реза", WS_GROUP},
    {-1, DlgItemKind::Label, "斜切长度:", "length of slope line:", "Длина наклонного реза:", WS_GROUP},
    {361, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEditStyle},
    {-1, DlgItemKind::Label, "(mm) ", "(mm) ", nullptr, WS_GROUP},
    {-1, DlgItemKind::Label, "(0到0.5之间)", "(0 to 0.5mm)", "( 0mm - 0.5mm )", WS_GROUP},
    {433, DlgItemKind::AutoCheckBox, "用鼠标选取钼丝补偿方向", "Pick offset dir by mouse",
     "Укажите направление смещения с помощью мыши", WS_GROUP | WS_TABSTOP},
    {434, DlgItemKind::AutoCheckBox, "割内孔时,切入点加入微圆弧;", "割内孔时,切入点加入微圆弧;",
     "Добавить малую переходную дугу при вырезании внутреннего отверстия", WS_GROUP | WS_TABSTOP, kHiddenCheck | WS_GROUP},
    {-1, DlgItemKind::GroupBox, "过切设置", "过切设置", "过切设置", kHiddenGroup},
    {422, DlgItemKind::AutoCheckBox, "第1刀过切", "第1刀过切", "第1刀过切", kHiddenCheck},
    {425, DlgItemKind::AutoCheckBox, "第2刀过切", "第2刀过切", "第2刀过切", kHiddenCheck},
    {426, DlgItemKind::AutoCheckBox, "第3刀过切", "第3刀过切", "第3刀过切", kHiddenCheck},
    {427, DlgItemKind::AutoCheckBox, "第4刀过切", "第4刀过切", "第4刀过切", kHiddenCheck},
    {428, DlgItemKind::AutoCheckBox, "第5刀过切", "第5刀过切", "第5刀过切", kHiddenCheck},
    {429, DlgItemKind::AutoCheckBox, "第6刀过切", "第6刀过切", "第6刀过切", kHiddenCheck},
    {430, DlgItemKind::AutoCheckBox, "第7刀过切", "第7刀过切", "第7刀过切", kHiddenCheck},
    {1, DlgItemKind::DefPushButton, "确定", "&OK", "Готово", WS_GROUP | WS_TABSTOP},
    {2, DlgItemKind::PushButton, "取消", "&Cancel", "Отмена", WS_TABSTOP},
};

// Each entry gives a template id, the dialog title and the caption column to use. As all three
// share kRows, control ids are the same in each language and one DoDataExchange serves them all.
// The id passed to the dialog's constructor thereby selects the language.
const TriVersion kVersions[] = {
    {226, "一般参数", kZh},
    {255, "Clearing Corner Parameter", kEn},
    {286, "Параметры очистки угла", kRu},
};

}  // namespace

// One call registers all three languages, whichever template the constructor was asked for.
void RegisterDlgTemplates_ConfigClearAngle() {
  aids::RegisterTriTemplates(kRows, std::size(kRows), kVersions, std::size(kVersions));
}
