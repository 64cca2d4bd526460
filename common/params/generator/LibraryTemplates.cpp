// The parameter library dialog templates and the one-cut editor's, one table per template.
#include "common/params/generator/LibraryTemplates.h"

#include <iterator>

#include "platform/mfc/ui/DialogTemplate.h"

namespace {
using K = kes::ui::DlgItemKind;
using Item = kes::ui::DlgItemTemplate;

// Complete styles of controls a form keeps hidden (a style with WS_CHILD replaces the kind's).
constexpr DWORD kHiddenEdit = WS_CHILD | ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// Adds the read-only bit to the hidden edit, so the two cannot drift apart in border or scrolling.
// WS_VISIBLE is absent on purpose: the window is created and can be found by its id, but is not
// drawn. WS_TABSTOP does no harm meanwhile, because the dialog manager skips invisible controls.
constexpr DWORD kHiddenReadOnly = kHiddenEdit | ES_READONLY;
// A replacing style has to spell out what the kind would otherwise supply, hence the explicit
// CBS_DROPDOWNLIST and WS_VSCROLL. Dropping CBS_DROPDOWNLIST would change what sort of combo box
// is created, not just its look.
constexpr DWORD kHiddenCombo = WS_CHILD | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
// Labels are hidden together with the control they describe; a label left visible would stand
// beside an empty place. WS_GROUP starts a new control group at the label.
constexpr DWORD kHiddenLabel = WS_CHILD | SS_LEFT | WS_GROUP;
// There is no WS_CHILD here, so these bits leave the list kind's own style in force. One row at
// most can be selected, and it stays marked while the focus is in an edit or on a button.
// LVS_OWNERDRAWFIXED makes the list's parent draw the rows through WM_DRAWITEM, so a dialog using
// this style must handle that message.
constexpr DWORD kList = LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED;

// Texts of one language of the library dialog, in the order the table below uses them.
struct LibraryTexts {
  // The language tables fill these members by position, 24 strings each. A member added or moved
  // here must be added or moved at the same place in each table: swapped strings still compile and
  // show up under the wrong control, and a string missing at the end leaves a null pointer.
  // voltageItems is the one member that holds a list, with its entries separated by line breaks.
  const char *groupParam, *offset, *pulse, *interval, *groupWidth, *groupInterval, *tubes, *wire, *voltage,
      *voltageItems, *vf, *speed, *remark, *remarkHint, *time, *pulseEq, *intervalEq, *groupWidthEq,
      *groupIntervalEq, *add, *update, *del, *ok, *cancel;
};

// The voltage list beside the time stamp, wide enough for its longest item in every language
// ("Высокое напряжение").
constexpr short kVoltageWidth = 99;

// H: the pulse fields, the voltage and the pulse information are hidden (group-number forms).
#define LIB_STYLE(H, hidden, shown) ((H) ? (hidden) : (shown))
// Each row gives id, kind, text, style, x, y, width, height and list entries, in dialog units. The
// id -1 marks a label that is not addressed on its own. Labels 18 high have room for two text
// lines of 8 units, which longer translations need. A combo's height includes its dropped list,
// hence 120 for list 240 beside edits of 12. The group box spans 7 to 434, so the 441 wide dialog
// keeps a margin of 7 on both sides.
#define LIB_ITEMS(T, H)                                                                                       \
  {                                                                                                           \
    {215, K::GroupBox, T.groupParam, 0, 7, 7, 427, 116, nullptr},                                             \
    {-1, K::Label, T.offset, 0, 14, 20, 60, 18, nullptr},                                                     \
    {243, K::Edit, nullptr, WS_TABSTOP, 76, 20, 30, 12, nullptr},                                             \
    {-1, K::Label, T.pulse, LIB_STYLE(H, kHiddenLabel, 0), 110, 20, 48, 18, nullptr},                          \
    {211, K::Edit, nullptr, LIB_STYLE(H, kHiddenEdit, WS_TABSTOP), 160, 20, 30, 12, nullptr},                 \
    {-1, K::Label, T.interval, LIB_STYLE(H, kHiddenLabel, 0), 194, 20, 50, 18, nullptr},                      \
    {1036, K::Edit, nullptr, LIB_STYLE(H, kHiddenEdit, WS_TABSTOP), 246, 20, 30, 12, nullptr},                \
    {-1, K::Label, T.groupWidth, LIB_STYLE(H, kHiddenLabel, 0), 280, 20, 40, 18, nullptr},                    \
    {1037, K::Edit, nullptr, LIB_STYLE(H, kHiddenEdit, WS_TABSTOP), 322, 20, 30, 12, nullptr},                \
    {-1, K::Label, T.groupInterval, LIB_STYLE(H, kHiddenLabel, 0), 356, 20, 40, 18, nullptr},                 \
    {1038, K::Edit, nullptr, LIB_STYLE(H, kHiddenEdit, WS_TABSTOP), 398, 20, 30, 12, nullptr},                \
    {-1, K::Label, T.tubes, 0, 14, 42, 60, 18, nullptr},                                                      \
    {240, K::DropList, nullptr, WS_TABSTOP, 76, 42, 30, 120, "0\n1\n2\n3\n4\n5\n6"},                        \
    {-1, K::Label, T.wire, 0, 110, 42, 48, 18, nullptr},                                                       \
    {241, K::DropList, nullptr, WS_TABSTOP, 160, 42, 30, 60, "0\n1\n2\n3"},                                  \
    {-1, K::Label, T.vf, 0, 280, 42, 40, 18, nullptr},                                                        \
    {1043, K::Edit, nullptr, WS_TABSTOP, 322, 42, 30, 12, nullptr},                                           \
    {-1, K::Label, T.speed, 0, 356, 42, 40, 18, nullptr},                                                     \
    {1044, K::Edit, nullptr, WS_TABSTOP, 398, 42, 30, 12, nullptr},                                           \
    {-1, K::Label, T.remark, 0, 14, 66, 60, 10, nullptr},                                                     \
    {247, K::Edit, nullptr, WS_TABSTOP, 76, 64, 182, 12, nullptr},                                            \
    {-1, K::Label, T.remarkHint, 0, 262, 66, 140, 10, nullptr},                                               \
    {-1, K::Label, T.time, 0, 14, 84, 60, 10, nullptr},                                                       \
    {248, K::Edit, nullptr, ES_READONLY, 76, 82, 106, 12, nullptr},                                           \
    {-1, K::Label, T.voltage, LIB_STYLE(H, kHiddenLabel, 0), 194, 84, 50, 16, nullptr},                       \
    {242, K::DropList, nullptr, LIB_STYLE(H, kHiddenCombo, WS_TABSTOP), 246, 82, kVoltageWidth, 40, T.voltageItems}, \
    {-1, K::Label, T.pulseEq, LIB_STYLE(H, kHiddenLabel, 0), 14, 104, 40, 18, nullptr},                       \
    {212, K::Edit, nullptr, LIB_STYLE(H, kHiddenReadOnly, ES_READONLY), 56, 102, 50, 12, nullptr},            \
    {-1, K::Label, T.intervalEq, LIB_STYLE(H, kHiddenLabel, 0), 110, 104, 40, 18, nullptr},                   \
    {1039, K::Edit, nullptr, LIB_STYLE(H, kHiddenReadOnly, ES_READONLY), 152, 102, 50, 12, nullptr},          \
    {-1, K::Label, T.groupWidthEq, LIB_STYLE(H, kHiddenLabel, 0), 206, 104, 40, 18, nullptr},                 \
    {1040, K::Edit, nullptr, LIB_STYLE(H, kHiddenReadOnly, ES_READONLY), 248, 102, 50, 12, nullptr},          \
    {-1, K::Label, T.groupIntervalEq, LIB_STYLE(H, kHiddenLabel, 0), 302, 104, 40, 18, nullptr},              \
    {1041, K::Edit, nullptr, LIB_STYLE(H, kHiddenReadOnly, ES_READONLY), 344, 102, 46, 12, nullptr},          \
    {244, K::PushButton, T.add, WS_TABSTOP, 14, 130, 80, 14, nullptr},                                        \
    {245, K::PushButton, T.update, WS_TABSTOP, 104, 130, 80, 14, nullptr},                                    \
    {246, K::PushButton, T.del, WS_TABSTOP, 194, 130, 80, 14, nullptr},                                       \
    {213, K::ListCtrl, nullptr, kList, 7, 150, 427, 120, nullptr},                                            \
    {1, K::DefPushButton, T.ok, WS_TABSTOP, 311, 278, 56, 14, nullptr},                                       \
    {2, K::PushButton, T.cancel, WS_TABSTOP, 378, 278, 56, 14, nullptr},                                      \
  }

// The low voltage comes first and the high voltage second in all three languages, so a selection
// index means the same in each: index 1 is the high voltage. Reordering the entries in one
// language alone would break that.
constexpr LibraryTexts kChinese = {"加工参数", "余量(mm)", "脉宽(us)", "脉间距", "分组脉宽", "分组脉间距",
                                   "功放管数", "运丝速度", "加工电压", "低电压\n高电压", "跟踪", "限速",
                                   "备    注:", "(少于50字符)", "时间戳:", "脉宽=", "脉间距=", "分组脉宽=",
                                   "分组脉间距=", "添加到工艺库", "更新到工艺库", "从工艺库删除", "确定", "取消"};
constexpr LibraryTexts kEnglish = {"Parameter", "Allowance(mm)", "Pon(us)", "Poff", "GPon", "GPoff", "IP", "Wire",
                                   "Voltage", "Low voltage\nHigh voltage", "V-F", "Speed", "Remark:",
                                   "(Less than 50 characters)", "TimeStamp:", "Pon=", "Poff=", "GPon=", "GPoff=",
                                   "Add to DB", "Update to DB", "Delete from DB", "OK", "Cancek"};
// The longest texts of the three languages are here, so check the layout against this table first
// when moving controls. "Импульс группы", for example, has a label only 40 units wide and depends
// on wrapping at the space into a second line.
constexpr LibraryTexts kRussian = {"Параметры", "Припуск(mm)", "Импульс(us)", "Пауза", "Импульс группы",
                                   "Пауза группы", "Ток", "Перемотка", "Напряжение",
                                   "Низкое напряжение\nВысокое напряжение", "Слежение", "Макс. Скорость",
                                   "Примечание:", "(менее 50 символов)", "Время:", "Импульс=", "Пауза=",
                                   "Импульс группы=", "Пауза группы=", "Добавить в базу", "Обновить в базе",
                                   "Удалить из базы", "Готово", "Отмена"};
// The group-number forms name combo 240 after the group number and label the wire speed their way.
constexpr LibraryTexts GroupNumberTexts(LibraryTexts t, const char* group, const char* wire) {
  // The table arrives by value, so overwriting two members leaves the language table it came from
  // unchanged, and the other 22 texts carry over. Only pointers are copied: the strings passed in
  // must live as long as the templates, which string literals do.
  t.tubes = group;
  t.wire = wire;
  return t;
}
// The wire text equals the one already in kChinese, so the only visible change is the label of
// combo 240, from "功放管数" to "组号".
constexpr LibraryTexts kKimbelChinese = GroupNumberTexts(kChinese, "组号", "运丝速度");
// Both replaced labels differ here: "IP" becomes "PowerCode" and "Wire" becomes "Wire Speed". A
// later change to either member in kEnglish therefore does not reach this table, while a change to
// any other member does.
constexpr LibraryTexts kKimbelEnglish = GroupNumberTexts(kEnglish, "PowerCode", "Wire Speed");
// Passing kRussian.wire back in keeps the Russian wire label as it is, and a later change to it is
// followed automatically. This works in a constant expression because kRussian is itself
// constexpr.
constexpr LibraryTexts kKimbelRussian = GroupNumberTexts(kRussian, "PowerCode", kRussian.wire);

// With H false each LIB_STYLE takes its shown branch: edit 211 gets WS_TABSTOP and label text gets
// style 0, which leaves the kind's defaults. The array must be a named object with static
// lifetime, since kTemplates below stores its address and takes its length with std::size.
const Item kItemsCN[] = LIB_ITEMS(kChinese, false);
const Item kItemsEN[] = LIB_ITEMS(kEnglish, false);
// Two templates use this caption, the standard Russian form and the Kimbel one, so it is kept in
// one place.
constexpr const char* kCaptionRussian = "База данных по технологии обработки";
const Item kItemsRU[] = LIB_ITEMS(kRussian, false);
// With H true the pulse edits 211, 1036, 1037 and 1038, the voltage list 242 and the four
// read-only fields are still created, only without WS_VISIBLE. Code that looks them up by id finds
// a window as on the standard form. Combo 240 stays visible and keeps its entries 0 to 6 under the
// new label.
const Item kKimbelCN[] = LIB_ITEMS(kKimbelChinese, true);
const Item kKimbelEN[] = LIB_ITEMS(kKimbelEnglish, true);
const Item kKimbelRU[] = LIB_ITEMS(kKimbelRussian, false);

// The 3-bit form: every setting in one row, label above edit.
#define BIT3_FIELD(id, label, x) {-1, K::LabelCenter, label, 0, x, 18, 26, 18, nullptr}, \
                                 {id, K::Edit, nullptr, WS_TABSTOP, x, 38, 26, 12, nullptr}
// Each BIT3_FIELD expands to two items, a label and its edit, so the 14 fields add 28 items. They
// stand 27 units apart, 26 wide with a gap of 1: the last one is at 12 + 13 * 27 = 363 and ends at
// 389, inside the group box that ends at 403. Unlike the other library forms this one has no
// remark edit 247 and no time stamp edit 248, so code shared between the forms cannot count on
// them. The line break inside a label splits it into two lines.
const Item kItems3Bit[] = {
    {215, K::GroupBox, "加工参数", 0, 7, 7, 396, 50, nullptr},
    BIT3_FIELD(281, "余量\n(mm)", 12), BIT3_FIELD(393, "脉宽\n(us)", 39), BIT3_FIELD(394, "脉间", 66),
    BIT3_FIELD(395, "功放", 93), BIT3_FIELD(396, "电流", 120), BIT3_FIELD(286, "丝速", 147),
    BIT3_FIELD(287, "组宽", 174), BIT3_FIELD(288, "组间", 201), BIT3_FIELD(358, "组数", 228),
    BIT3_FIELD(365, "阶梯", 255), BIT3_FIELD(372, "组态", 282), BIT3_FIELD(379, "电压", 309),
    BIT3_FIELD(289, "跟踪", 336), BIT3_FIELD(1064, "限速", 363),
    {244, K::PushButton, "添加到工艺库", WS_TABSTOP, 14, 64, 80, 14, nullptr},
    {245, K::PushButton, "更新到工艺库", WS_TABSTOP, 104, 64, 80, 14, nullptr},
    {246, K::PushButton, "从工艺库删除", WS_TABSTOP, 194, 64, 80, 14, nullptr},
    {-1, K::GroupBox, "工艺库", 0, 7, 84, 396, 140, nullptr},
    {213, K::ListCtrl, nullptr, kList, 12, 96, 386, 122, nullptr},
    {1, K::DefPushButton, "确定", WS_TABSTOP, 280, 230, 56, 14, nullptr},
    {2, K::PushButton, "取消", WS_TABSTOP, 347, 230, 56, 14, nullptr},
};

// The coded HF form (326) and the KTRV form (515) share one layout; the KTRV form names its
// first list after the group number and labels the others with ids of their own.
#define HF_ITEMS(pulseLabel, pulseItems, l1, l2, l3, l4, l5, l6, l7, l8)                                   \
  {                                                                                                       \
    {215, K::GroupBox, "加工参数", 0, 7, 7, 386, 116, nullptr},                                            \
    {l1, K::Label, "余量(mm)", 0, 14, 20, 40, 18, nullptr},                                               \
    {243, K::Edit, nullptr, WS_TABSTOP, 56, 20, 30, 12, nullptr},                                         \
    {l2, K::Label, pulseLabel, 0, 90, 20, 40, 18, nullptr},                                               \
    {507, K::DropDown, nullptr, WS_TABSTOP, 132, 20, 40, 120, pulseItems},                                \
    {l3, K::Label, "脉间距", 0, 176, 20, 30, 18, nullptr},                                                \
    {508, K::DropDown, nullptr, WS_TABSTOP, 208, 20, 40, 80, "1:5\n1:6\n1:8\n1:10"},                     \
    {l4, K::Label, "波形", 0, 252, 20, 30, 18, nullptr},                                                  \
    {505, K::DropDown, nullptr, WS_TABSTOP, 284, 20, 40, 60, "快速\n低损\n高效"},                          \
    {l5, K::Label, "峰值", 0, 328, 20, 24, 18, nullptr},                                                  \
    {506, K::DropDown, nullptr, WS_TABSTOP, 354, 20, 34, 50, "低\n高"},                                    \
    {l6, K::Label, "运丝速度", 0, 14, 42, 40, 18, nullptr},                                               \
    {241, K::DropList, nullptr, WS_TABSTOP, 56, 42, 30, 60, "0\n1\n2\n3"},                               \
    {l7, K::Label, "跟踪", 0, 90, 42, 40, 18, nullptr},                                                   \
    {1043, K::Edit, nullptr, WS_TABSTOP, 132, 42, 30, 12, nullptr},                                       \
    {l8, K::Label, "限速", 0, 176, 42, 30, 18, nullptr},                                                  \
    {1044, K::Edit, nullptr, WS_TABSTOP, 208, 42, 30, 12, nullptr},                                       \
    {-1, K::Label, "备    注:", 0, 14, 66, 40, 10, nullptr},                                              \
    {247, K::Edit, nullptr, WS_TABSTOP, 56, 64, 182, 12, nullptr},                                        \
    {-1, K::Label, "(少于50字符)", 0, 242, 66, 140, 10, nullptr},                                         \
    {-1, K::Label, "时间戳:", 0, 14, 84, 40, 10, nullptr},                                                \
    {248, K::Edit, nullptr, ES_READONLY, 56, 82, 106, 12, nullptr},                                       \
    {212, K::Edit, nullptr, ES_READONLY, 56, 102, 50, 12, nullptr},                                       \
    {1039, K::Edit, nullptr, ES_READONLY, 152, 102, 50, 12, nullptr},                                     \
    {1040, K::Edit, nullptr, ES_READONLY, 248, 102, 50, 12, nullptr},                                     \
    {1041, K::Edit, nullptr, ES_READONLY, 344, 102, 46, 12, nullptr},                                     \
    {244, K::PushButton, "添加到工艺库", WS_TABSTOP, 14, 130, 80, 14, nullptr},                            \
    {245, K::PushButton, "更新到工艺库", WS_TABSTOP, 104, 130, 80, 14, nullptr},                           \
    {246, K::PushButton, "从工艺库删除", WS_TABSTOP, 194, 130, 80, 14, nullptr},                           \
    {-1, K::GroupBox, "工艺库", 0, 7, 146, 386, 128, nullptr},                                            \
    {213, K::ListCtrl, nullptr, kList, 12, 156, 376, 114, nullptr},                                       \
    {1, K::DefPushButton, "确定", WS_TABSTOP, 270, 280, 56, 14, nullptr},                                 \
    {2, K::PushButton, "取消", WS_TABSTOP, 337, 280, 56, 14, nullptr},                                    \
  }
// The 16 entries are not evenly spaced, so an index is not a pulse width: index 5 reads "6us" and
// index 9 reads "25us". Inserting an entry shifts the index of those behind it. The eight -1
// arguments leave the labels without ids of their own.
const Item kItemsHF[] = HF_ITEMS("脉宽(us)",
    "0.5us\n1us\n2us\n3us\n4us\n6us\n8us\n10us\n15us\n25us\n30us\n40us\n50us\n60us\n70us\n80us",
    -1, -1, -1, -1, -1, -1, -1, -1);
// Here the index and the number in the entry agree: index 3 reads "3us". The label ids are matched
// by position and do not run in sequence: 523 is the allowance label, 526 to 530 go on from the
// pulse list to the wire speed, and 524 and 525 belong to the last two labels, tracking and speed
// limit.
const Item kItemsKTRV[] = HF_ITEMS("组号", " 0us\n1us\n2us\n3us\n4us\n5us\n6us\n7us",
    523, 526, 527, 528, 529, 530, 524, 525);

// The Dorum one-cut editor: every control in one row under its caption.
#define DORUM_FIELD(labelId, label, id, kind, x, items) \
  {labelId, K::LabelCenter, label, 0, x, 18, 24, 16, nullptr}, {id, kind, nullptr, WS_TABSTOP, x, 36, 24, items ? 100 : 12, items}
// Stands for "no list" in the field macros, which test their items argument to choose the height:
// null gives an edit of 12 units, a list gives 100 so that there is room to drop down.
constexpr const char* kNoItems = nullptr;
// Fields stand 26 units apart, 24 wide with a gap of 2, from 10 to 348. The lists 458 and 464 are
// both placed at 322; their labels 519 and 520, like label 154 of list 463, have ids so that code
// can reach a label along with its list. The k0To lists named here are declared further down,
// which works because a macro's names are looked up where it is expanded, not where it is defined.
#define DORUM_ITEMS(group, offset, ok, cancel)                                                   \
  {                                                                                              \
    {-1, K::GroupBox, group, 0, 5, 5, 375, 60, nullptr},                                         \
    DORUM_FIELD(-1, offset, 455, K::Edit, 10, kNoItems),                                         \
    DORUM_FIELD(-1, "ON", 287, K::Edit, 36, kNoItems),                                           \
    DORUM_FIELD(-1, "OFF", 467, K::Edit, 62, kNoItems),                                          \
    DORUM_FIELD(-1, "IP", 456, K::DropList, 88, k0To15),                                         \
    DORUM_FIELD(-1, "HP", 457, K::DropList, 114, k0To3),                                         \
    DORUM_FIELD(-1, "TT", 459, K::DropList, 140, k0To3),                                         \
    DORUM_FIELD(-1, "FP", 460, K::DropList, 166, k0To3),                                         \
    DORUM_FIELD(-1, "FON", 461, K::DropList, 192, k0To7),                                        \
    DORUM_FIELD(-1, "SV1", 462, K::DropList, 218, k0To15),                                       \
    DORUM_FIELD(-1, "SV2", 466, K::Edit, 244, kNoItems),                                         \
    DORUM_FIELD(-1, "XS", 465, K::Edit, 270, kNoItems),                                          \
    DORUM_FIELD(-1, "YS", 290, K::DropList, 296, k0To3),                                         \
    DORUM_FIELD(519, "Q", 458, K::DropList, 322, k0To1),                                         \
    DORUM_FIELD(154, "L", 463, K::DropList, 348, k0To1),                                         \
    DORUM_FIELD(520, "C", 464, K::DropList, 322, k0To1),                                         \
    {1, K::DefPushButton, ok, WS_TABSTOP, 260, 75, 50, 14, nullptr},                            \
    {2, K::PushButton, cancel, WS_TABSTOP, 320, 75, 50, 14, nullptr},                           \
  }
// The k0To lists start at 0 and have no gaps, so the selection index equals the number shown:
// index 5 of k0To7 reads "5". The Dorum, Pellix and Tornas tables share them, so a change to one
// list reaches several forms.
constexpr const char* k0To1 = "0\n1";
constexpr const char* k0To3 = "0\n1\n2\n3";
constexpr const char* k0To7 = "0\n1\n2\n3\n4\n5\n6\n7";
// Sixteen entries, used by the Dorum lists 456 and 462 and by the Pellix list 1011.
constexpr const char* k0To15 = "0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15";
// Expands to 33 items: the group box, 15 label and control pairs, and the two buttons. Control ids
// need to be unique only within one dialog: 287 is the "ON" edit here and the "组宽" edit on the
// 3-bit form.
const Item kDorumCN[] = DORUM_ITEMS("加工参数", "余量\n(mm)", "确定", "取消");
const Item kDorumEN[] = DORUM_ITEMS("Working Param", "offset\n(mm)", "确定", "取消");

// The Pellix form: seven lists in two rows.
#define PELLIX_FIELD(label, id, x, y, items) \
  {-1, K::Label, label, 0, x, y + 2, 34, 10, nullptr}, {id, K::DropList, nullptr, WS_TABSTOP, x + 36, y, 30, 100, items}
// PELLIX_FIELD puts the label 2 units lower than its list, so that their texts line up, and the
// list 36 units to the right: x 88 gives a label from 88 to 122 and a list from 124 to 154. The 64
// entries of list 1255 are two adjacent literals, and the line break ending the first keeps "31"
// and "32" apart; without it they would merge into "3132". List 1013 starts at 1, so its index 0
// reads "1". Checkbox 1042 has a complete style without WS_VISIBLE and starts hidden.
const Item kItemsPellix[] = {
    {215, K::GroupBox, "加工参数", 0, 7, 7, 386, 116, nullptr},
    {-1, K::Label, "余量(mm)", 0, 14, 22, 36, 10, nullptr},
    {243, K::Edit, nullptr, WS_TABSTOP, 50, 20, 30, 12, nullptr},
    PELLIX_FIELD("脉宽(us)", 1255, 88, 20,
                 "0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18\n19\n20\n21\n22\n23\n24\n25\n26\n27\n28\n29\n30\n31\n"
                 "32\n33\n34\n35\n36\n37\n38\n39\n40\n41\n42\n43\n44\n45\n46\n47\n48\n49\n50\n51\n52\n53\n54\n55\n56\n57\n58\n59\n60\n61\n62\n63"),
    PELLIX_FIELD("脉间距", 1011, 162, 20, k0To15),
    PELLIX_FIELD("电  流", 1012, 236, 20, "0\n1\n2\n3\n4\n5\n6\n7\n8"),
    PELLIX_FIELD("电  压", 1013, 310, 20, "1\n2\n3"),
    PELLIX_FIELD("低  损", 1014, 14, 42, k0To1),
    PELLIX_FIELD("分  组", 1016, 88, 42, k0To1),
    PELLIX_FIELD("丝  速", 1256, 162, 42, k0To3),
    {-1, K::Label, "跟  踪", 0, 236, 44, 34, 10, nullptr},
    {1043, K::Edit, nullptr, WS_TABSTOP, 272, 42, 30, 12, nullptr},
    {-1, K::Label, "限  速", 0, 310, 44, 34, 10, nullptr},
    {1044, K::Edit, nullptr, WS_TABSTOP, 346, 42, 30, 12, nullptr},
    {-1, K::Label, "备    注:", 0, 14, 66, 40, 10, nullptr},
    {247, K::Edit, nullptr, WS_TABSTOP, 56, 64, 182, 12, nullptr},
    {-1, K::Label, "(少于50字符)", 0, 242, 66, 140, 10, nullptr},
    {-1, K::Label, "时间戳:", 0, 14, 84, 40, 10, nullptr},
    {248, K::Edit, nullptr, ES_READONLY, 56, 82, 106, 12, nullptr},
    {1042, K::AutoCheckBox, "空走", WS_CHILD | BS_AUTOCHECKBOX | WS_TABSTOP, 242, 84, 40, 10, nullptr},
    {244, K::PushButton, "添加到工艺库", WS_TABSTOP, 14, 130, 80, 14, nullptr},
    {245, K::PushButton, "更新到工艺库", WS_TABSTOP, 104, 130, 80, 14, nullptr},
    {246, K::PushButton, "从工艺库删除", WS_TABSTOP, 194, 130, 80, 14, nullptr},
    {213, K::ListCtrl, nullptr, kList, 7, 150, 386, 120, nullptr},
    {1, K::DefPushButton, "确定", WS_TABSTOP, 270, 278, 56, 14, nullptr},
    {2, K::PushButton, "取消", WS_TABSTOP, 337, 278, 56, 14, nullptr},
};

// The Tornas form: five time and count edits, power and high-voltage lists, SV.
#define TORNAS_FIELD(label, id, kind, x, y, items) \
  {-1, K::Label, label, 0, x, y + 2, 40, 10, nullptr}, {id, kind, nullptr, WS_TABSTOP, x + 42, y, 30, items ? 100 : 12, items}
// Columns are 76 units apart, from 14 to 318, each a label of 40 and a control of 30 that begins
// 42 after the label. The last column ends at 390, just inside the group box edge at 393. The
// third row of fields leaves less height for the rest, so rows are 18 apart and the read-only
// fields move down to 106, ending at 118 before the box ends at 123.
const Item kItemsTornas[] = {
    {215, K::GroupBox, "加工参数", 0, 7, 7, 386, 116, nullptr},
    TORNAS_FIELD("余量(mm)", 243, K::Edit, 14, 20, kNoItems),
    TORNAS_FIELD("脉宽(us)", 211, K::Edit, 90, 20, kNoItems),
    TORNAS_FIELD("脉间距", 1036, K::Edit, 166, 20, kNoItems),
    TORNAS_FIELD("组数", 516, K::Edit, 242, 20, kNoItems),
    TORNAS_FIELD("组间", 515, K::Edit, 318, 20, kNoItems),
    TORNAS_FIELD("功放", 240, K::DropList, 14, 38, "0\n1\n2\n3\n4\n5\n6"),
    TORNAS_FIELD("运丝速度", 241, K::DropList, 90, 38, k0To3),
    // The voltage list as wide as its items; the label after it shorter, its edit in its column.
    {-1, K::Label, "加工电压", 0, 166, 40, 40, 10, nullptr},
    {242, K::DropList, nullptr, WS_TABSTOP, 208, 38, 36, 100, "低电压\n高电压"},
    {-1, K::Label, "跟踪", 0, 248, 40, 34, 10, nullptr},
    {1043, K::Edit, nullptr, WS_TABSTOP, 284, 38, 30, 12, nullptr},
    TORNAS_FIELD("限速", 1044, K::Edit, 318, 38, kNoItems),
    TORNAS_FIELD("负脉宽(us)", 517, K::Edit, 14, 56, kNoItems),
    TORNAS_FIELD("SV", 518, K::Edit, 90, 56, kNoItems),
    TORNAS_FIELD("高压", 249, K::DropList, 166, 56, "0\n1\n2\n3\n4\n5\n6"),
    {-1, K::Label, "备    注:", 0, 14, 76, 40, 10, nullptr},
    {247, K::Edit, nullptr, WS_TABSTOP, 56, 74, 182, 12, nullptr},
    {-1, K::Label, "(少于50字符)", 0, 242, 76, 140, 10, nullptr},
    {-1, K::Label, "时间戳:", 0, 14, 94, 40, 10, nullptr},
    {248, K::Edit, nullptr, ES_READONLY, 56, 92, 106, 12, nullptr},
    {212, K::Edit, nullptr, ES_READONLY, 56, 106, 50, 12, nullptr},
    {1039, K::Edit, nullptr, ES_READONLY, 152, 106, 50, 12, nullptr},
    {1040, K::Edit, nullptr, ES_READONLY, 248, 106, 50, 12, nullptr},
    {1041, K::Edit, nullptr, ES_READONLY, 344, 106, 46, 12, nullptr},
    {244, K::PushButton, "添加到工艺库", WS_TABSTOP, 14, 130, 80, 14, nullptr},
    {245, K::PushButton, "更新到工艺库", WS_TABSTOP, 104, 130, 80, 14, nullptr},
    {246, K::PushButton, "从工艺库删除", WS_TABSTOP, 194, 130, 80, 14, nullptr},
    {-1, K::GroupBox, "工艺库", 0, 7, 146, 386, 128, nullptr},
    {213, K::ListCtrl, nullptr, kList, 12, 156, 376, 114, nullptr},
    {1, K::DefPushButton, "确定", WS_TABSTOP, 270, 280, 56, 14, nullptr},
    {2, K::PushButton, "取消", WS_TABSTOP, 337, 280, 56, 14, nullptr},
};

// Each row joins a dialog id from the header to a caption, a size in dialog units and one of the
// tables above. The count comes from std::size, so adding or removing a control needs no change
// here. A new form needs an id, a table and a row here. The widths follow from the group boxes: 7
// + 427 + 7 = 441 for the standard form, 7 + 386 + 7 = 400 for the HF one and 5 + 375 + 5 = 385
// for the Dorum editor.
const kes::ui::DlgTemplate kTemplates[] = {
    {IDD_PARAMLIB_CN, "工艺库", 441, 300, kItemsCN, std::size(kItemsCN)},
    {IDD_PARAMLIB_EN, "Technics Database", 441, 300, kItemsEN, std::size(kItemsEN)},
    {IDD_PARAMLIB_RU, kCaptionRussian, 441, 300, kItemsRU, std::size(kItemsRU)},
    {IDD_PARAMLIB_3BIT, "工艺库", 410, 252, kItems3Bit, std::size(kItems3Bit)},
    {IDD_PARAMLIB_KIMBEL_CN, "工艺库", 441, 300, kKimbelCN, std::size(kKimbelCN)},
    {IDD_PARAMLIB_KIMBEL_EN, "Technics Database", 441, 300, kKimbelEN, std::size(kKimbelEN)},
    {IDD_PARAMLIB_KIMBEL_RU, kCaptionRussian, 441, 300, kKimbelRU, std::size(kKimbelRU)},
    {IDD_PARAMLIB_HF, "工艺库", 400, 300, kItemsHF, std::size(kItemsHF)},
    {IDD_PARAMLIB_KTRV, "工艺库", 400, 300, kItemsKTRV, std::size(kItemsKTRV)},
    {IDD_PARAMLIB_TORNAS, "工艺库", 400, 300, kItemsTornas, std::size(kItemsTornas)},
    {IDD_PARAMLIB_PELLIX, "工艺库", 400, 300, kItemsPellix, std::size(kItemsPellix)},
    {IDD_EDITSUB_DORUM_CN, "编辑加工参数", 385, 97, kDorumCN, std::size(kDorumCN)},
    {IDD_EDITSUB_DORUM_EN, "Edit Working Param", 385, 97, kDorumEN, std::size(kDorumEN)},
};
}  // namespace

// Has to run before a dialog is created from one of these ids. It can be called from several
// places without keeping track, since calls after the first successful one do nothing. The
// registration receives a pointer to kTemplates, which like the tables behind it lives until the
// program ends.
void RegisterLibraryTemplates() {
  // The initializer of a local static runs once, even when threads arrive together. The comma
  // expression makes the registration part of that initializer and yields true whatever the call
  // returns, so done says that the call was made and not how it went. If the call threw, the
  // variable would stay uninitialized and the next call would try again.
  static const bool done = (kes::ui::RegisterDialogTemplates(kTemplates, std::size(kTemplates)), true);
  (void)done;
}
