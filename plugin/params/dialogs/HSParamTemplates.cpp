// The one-pass cutting-parameter dialog templates, one table per template.
#include "plugin/params/dialogs/HSParamTemplates.h"

#include <iterator>

#include "platform/mfc/ui/DialogTemplate.h"

namespace {
using K = kes::ui::DlgItemKind;
using Item = kes::ui::DlgItemTemplate;

// Texts of one language of the general dialog, in the order the table below uses them.
struct HSParamTexts {
  // Filled by position, so a new text must go to the same place in all three tables. A line break
  // has two meanings here: in a label it starts a second line, in voltageItems it separates the
  // entries of the list.
  const char *groupOffset, *none, *left, *right, *offsetLabel, *groupParam, *pulse, *interval, *tubes, *voltage,
      *voltageItems, *vf, *maxSpeed, *wire, *ok, *cancel;
};

// RW: width of a side radio button, LW: width of a generator label, VW: width of the voltage list
// (its longest item whole), GW: width of the group boxes (dialog units).
#define HS_ITEMS(T, RW, LW, VW, GW)                                                                         \
  {                                                                                                 \
    {-1, K::GroupBox, T.groupOffset, 0, 7, 7, GW, 52, nullptr},                                     \
    {203, K::AutoRadioButton, T.none, WS_GROUP | WS_TABSTOP, 14, 18, RW, 10, nullptr},              \
    {201, K::AutoRadioButton, T.left, 0, 18 + RW, 18, RW, 10, nullptr},                             \
    {202, K::AutoRadioButton, T.right, 0, 22 + 2 * RW, 18, RW, 10, nullptr},                        \
    {-1, K::Label, T.offsetLabel, 0, 14, 36, 60, 10, nullptr},                                      \
    {216, K::Edit, "0.1", WS_GROUP | WS_TABSTOP, 78, 34, 50, 12, nullptr},                          \
    {-1, K::Label, "mm", 0, 132, 36, 20, 10, nullptr},                                              \
    {-1, K::GroupBox, T.groupParam, 0, 7, 64, GW, 96, nullptr},                                     \
    {-1, K::Label, T.pulse, 0, 14, 76, LW, 18, nullptr},                                            \
    {282, K::Edit, nullptr, WS_TABSTOP, 16 + LW, 78, 36, 12, nullptr},                              \
    {-1, K::Label, T.interval, 0, 60 + LW, 76, LW, 18, nullptr},                                    \
    {283, K::Edit, nullptr, WS_TABSTOP, 62 + 2 * LW, 78, 36, 12, nullptr},                          \
    {-1, K::Label, T.tubes, 0, 14, 98, LW, 18, nullptr},                                            \
    {286, K::DropList, nullptr, WS_TABSTOP, 16 + LW, 100, 36, 80, "0\n1\n2\n3\n4\n5\n6"},        \
    {-1, K::Label, T.voltage, 0, 60 + LW, 98, LW, 18, nullptr},                                     \
    {288, K::DropList, nullptr, WS_TABSTOP, 62 + 2 * LW, 100, VW, 40, T.voltageItems},              \
    {-1, K::Label, T.vf, 0, 14, 120, LW, 18, nullptr},                                              \
    {289, K::Edit, nullptr, WS_TABSTOP, 16 + LW, 122, 36, 12, nullptr},                             \
    {-1, K::Label, T.maxSpeed, 0, 60 + LW, 120, LW, 18, nullptr},                                   \
    {1064, K::Edit, nullptr, WS_TABSTOP, 62 + 2 * LW, 122, 36, 12, nullptr},                        \
    {-1, K::Label, T.wire, 0, 14, 142, LW, 12, nullptr},                                            \
    {290, K::DropList, nullptr, WS_TABSTOP, 16 + LW, 142, 36, 60, "0\n1\n2\n3"},                   \
    {1, K::DefPushButton, T.ok, WS_TABSTOP, 40, 168, 50, 14, nullptr},                              \
    {2, K::PushButton, T.cancel, WS_TABSTOP, 104, 168, 50, 14, nullptr},                            \
  }

// Low voltage comes first in voltageItems in each language; keep that order, so that a position in
// the list means the same whichever template is open.
constexpr HSParamTexts kChinese = {"加工设置", "无偏移", "左偏移", "右偏移", "请输入补偿值:", "加工参数",
                                   "脉宽\n (us)", "脉冲\n间距", "功放\n管数", "加工\n电压", "低电压\n高电压",
                                   "跟踪", "加工\n限速", "丝速", "确定", "取消"};
constexpr HSParamTexts kEnglish = {"Offset Parameter", "None", "Left", "Right", "Offset value:", "Parameter",
                                   "Pon\n (us)", "Poff", "IP", "Voltage", "Low Voltage\nHigh Voltage",
                                   "V-F", "Max\nSpeed", "Wire", "&OK", "&Cancel"};
// Several labels end in a line break, which only adds an empty second line. voltageItems must not
// be given one, because there a break separates entries.
constexpr HSParamTexts kRussian = {"Параметры", "Без смещения", "Смещение налево", "Смещение направо",
                                   "Компенсация:", "Режим обработки", "Импульс\n (us)", "Пауза\n",
                                   "Усилители\n", "Напряжение\n", "Низкое\nВысокое", "Слежение",
                                   "Макс. Скорость\n", "Wire", "Готово", "Отмена"};

// With RW 52 the radio buttons start at 14, 18 + 52 = 70 and 22 + 104 = 126, and the last ends at
// 178, inside the box that runs from 7 to 7 + 196 = 203. With LW 40 the second column has its
// labels at 100 and its fields at 142, so the voltage list ends at 196. Pass RW and LW as plain
// numbers: the macro multiplies them without parentheses, and 50 + 2 would make 2 * RW come out as
// 102 instead of 104.
const Item kItemsCN[] = HS_ITEMS(kChinese, 52, 40, 54, 40 + 3 * 52);
// The wider list ends at 142 + 62 = 204, past the right edge of 203 that the Chinese box has, so
// the box is widened to 204 units and ends at 211.
const Item kItemsEN[] = HS_ITEMS(kEnglish, 52, 40, 62, 204);  // "High Voltage" whole
// Longer captions need wider buttons and labels: the radio buttons start at 14, 110 and 206 and
// end at 298, the second column's fields start at 62 + 124 = 186, and the box of 316 units ends at
// 323.
const Item kItemsRU[] = HS_ITEMS(kRussian, 92, 62, 54, 40 + 3 * 92);

// Also filled by position. There is no entry for list items, because the one drop list of this
// form gets no texts from the template.
struct HobrekTexts {
  const char *groupOffset, *none, *left, *right, *offsetLabel, *groupParam, *switchCode, *ton, *toff, *current,
      *wireSpeed, *vf, *maxSpeed, *ok, *cancel;
};

// Positions are fixed numbers, as both languages fit the same widths. Drop list 569 has no items
// here, so the dialog has to fill it before a choice can be made. The radio group 203, 201, 202
// ends at edit 216, which carries WS_GROUP. Button ids 1 and 2 are IDOK and IDCANCEL, which
// CDialog routes to OnOK and OnCancel.
#define HOBREK_ITEMS(T)                                                                             \
  {                                                                                                 \
    {-1, K::GroupBox, T.groupOffset, 0, 7, 7, 180, 52, nullptr},                                    \
    {203, K::AutoRadioButton, T.none, WS_GROUP | WS_TABSTOP, 14, 18, 52, 10, nullptr},              \
    {201, K::AutoRadioButton, T.left, 0, 70, 18, 52, 10, nullptr},                                  \
    {202, K::AutoRadioButton, T.right, 0, 126, 18, 52, 10, nullptr},                                \
    {-1, K::Label, T.offsetLabel, 0, 14, 36, 60, 10, nullptr},                                      \
    {216, K::Edit, "0.1", WS_GROUP | WS_TABSTOP, 78, 34, 50, 12, nullptr},                          \
    {-1, K::Label, "mm", 0, 132, 36, 20, 10, nullptr},                                              \
    {-1, K::GroupBox, T.groupParam, 0, 7, 64, 180, 96, nullptr},                                    \
    {-1, K::Label, T.switchCode, 0, 14, 76, 40, 18, nullptr},                                       \
    {569, K::DropList, nullptr, WS_TABSTOP, 56, 76, 36, 80, nullptr},                               \
    {-1, K::Label, T.ton, 0, 100, 76, 40, 12, nullptr},                                             \
    {564, K::Edit, "0", WS_TABSTOP, 142, 76, 36, 12, nullptr},                                      \
    {-1, K::Label, T.toff, 0, 14, 96, 40, 12, nullptr},                                             \
    {565, K::Edit, "7", WS_TABSTOP, 56, 96, 36, 12, nullptr},                                       \
    {-1, K::Label, T.current, 0, 100, 96, 40, 12, nullptr},                                         \
    {566, K::Edit, "1", WS_TABSTOP, 142, 96, 36, 12, nullptr},                                      \
    {-1, K::Label, T.wireSpeed, 0, 14, 116, 40, 18, nullptr},                                       \
    {567, K::Edit, "0", WS_TABSTOP, 56, 118, 36, 12, nullptr},                                      \
    {-1, K::Label, T.vf, 0, 100, 116, 40, 12, nullptr},                                             \
    {568, K::Edit, "0", WS_TABSTOP, 142, 118, 36, 12, nullptr},                                     \
    {-1, K::Label, T.maxSpeed, 0, 14, 138, 40, 18, nullptr},                                        \
    {465, K::Edit, "0", WS_TABSTOP, 56, 140, 36, 12, nullptr},                                      \
    {1, K::DefPushButton, T.ok, WS_TABSTOP, 40, 168, 50, 14, nullptr},                              \
    {2, K::PushButton, T.cancel, WS_TABSTOP, 104, 168, 50, 14, nullptr},                            \
  }

// The two labels with a line break sit in rows 18 units high, which have room for two lines; the
// rows 12 units high take a single line.
constexpr HobrekTexts kHobrekCN = {"加工设置", "无偏移", "左偏移", "右偏移", "请输入补偿值:", "加工参数", "组号",
                                   "脉宽", "脉间", "电流", "运丝\n速度", "跟踪", "加工\n限速", "确定", "取消"};
constexpr HobrekTexts kHobrekEN = {"Offset Parameter", "None", "Left", "Right", "Offset value:", "Parameter",
                                   "Switch Code", "Ton", "Toff", "Current", "Wire Speed", "V-F", "Max Speed",
                                   "&OK", "&Cancel"};

// The table stores pointers to the string literals, which live as long as the program, so nothing
// has to be copied or freed.
const Item kHobrekItemsCN[] = HOBREK_ITEMS(kHobrekCN);
const Item kHobrekItemsEN[] = HOBREK_ITEMS(kHobrekEN);

// Each width is the group box plus a margin of 7 units on both sides: 196 + 14 = 210, 204 + 14 =
// 218, 316 + 14 = 330 and 180 + 14 = 194. If the box width in an item table changes, change the
// width here too. The height of 190 leaves 8 units below the buttons, which end at 168 + 14 = 182.
const kes::ui::DlgTemplate kTemplates[] = {
    {IDD_HSPARAM_CN, "一次加工轨迹", 210, 190, kItemsCN, std::size(kItemsCN)},
    {IDD_HSPARAM_EN, "Create path of high speed wire", 218, 190, kItemsEN, std::size(kItemsEN)},
    {IDD_HSPARAM_RU, "Траектория обработки", 330, 190, kItemsRU, std::size(kItemsRU)},
    {IDD_HSPARAM_HOBREK_CN, "一次加工轨迹", 194, 190, kHobrekItemsCN, std::size(kHobrekItemsCN)},
    {IDD_HSPARAM_HOBREK_EN, "Create path of high speed wire", 194, 190, kHobrekItemsEN, std::size(kHobrekItemsEN)},
};
}  // namespace

void RegisterHSParamTemplates() {
  // The templates are registered during the first call and skipped afterwards, so callers need not
  // keep track. The comma expression gives the static a value to hold, whatever the registration
  // call returns.
  static const bool done = (kes::ui::RegisterDialogTemplates(kTemplates, std::size(kTemplates)), true);
  (void)done;
}
