// The one-cut editors' templates, one table per template.
#include "common/params/generator/CutEditTemplates.h"

#include <iterator>

#include "platform/mfc/ui/DialogTemplate.h"

namespace {
using K = kes::ui::DlgItemKind;
using Item = kes::ui::DlgItemTemplate;

// These three styles name WS_CHILD but not WS_VISIBLE, so the control is part of the dialog, with
// its id and text, yet does not show. Items that show pass just 0 or WS_TABSTOP in the same place.
constexpr DWORD kHiddenEdit = WS_CHILD | ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kHiddenLabel = WS_CHILD | SS_LEFT | WS_GROUP;
constexpr DWORD kHiddenCheck = WS_CHILD | BS_AUTOCHECKBOX | WS_TABSTOP;

// The 3-bit editor: offset, tracking, speed limit and discharge code, the idle-run switch.
struct A3BitTexts {
  // The tables are filled from this by member name, but the text sets below give their strings by
  // position, so a new member needs a string at the same place in each set.
  const char *offset, *tracking, *speed, *code, *idle, *ok, *cancel;
};
// R: tracking, speed limit (and the idle switch) are hidden.
#define A3BIT_STYLE(R, hidden, shown) ((R) ? (hidden) : (shown))
// An item gives id, kind, text, style, then x, y, width and height, and last the entries of a
// list. Rows are 18 units apart, and an edit starts 2 units above its label (10 against 12). R
// changes styles only: the hidden edits 1043 and 1044 and the check box 157 stay in each table, so
// a lookup by id works with either value of R. The labels share the id -1 and cannot be told apart
// by id, so their hiding has to be settled here.
#define A3BIT_ITEMS(T, R)                                                                      \
  {                                                                                            \
    {-1, K::Label, T.offset, 0, 10, 12, 60, 10, nullptr},                                      \
    {243, K::Edit, nullptr, WS_TABSTOP, 75, 10, 50, 12, nullptr},                              \
    {-1, K::Label, T.tracking, A3BIT_STYLE(R, kHiddenLabel, 0), 10, 30, 60, 10, nullptr},      \
    {1043, K::Edit, nullptr, A3BIT_STYLE(R, kHiddenEdit, WS_TABSTOP), 75, 28, 50, 12, nullptr}, \
    {-1, K::Label, T.speed, A3BIT_STYLE(R, kHiddenLabel, 0), 10, 48, 60, 10, nullptr},         \
    {1044, K::Edit, nullptr, A3BIT_STYLE(R, kHiddenEdit, WS_TABSTOP), 75, 46, 50, 12, nullptr}, \
    {-1, K::Label, T.code, 0, 10, 66, 60, 10, nullptr},                                        \
    {1045, K::Edit, nullptr, WS_TABSTOP, 75, 64, 50, 12, nullptr},                             \
    {157, K::AutoCheckBox, T.idle, A3BIT_STYLE(R, kHiddenCheck, 0), 10, 84, 60, 10, nullptr},  \
    {IDOK, K::DefPushButton, T.ok, 0, 140, 10, 50, 14, nullptr},                               \
    {IDCANCEL, K::PushButton, T.cancel, 0, 140, 30, 50, 14, nullptr},                          \
  }
constexpr A3BitTexts kA3BitCN{"余量(mm)", "跟踪", "限速", "放电码", "空走", "确定", "取消"};
// This set and the Russian one are used only with R true, so their tracking, speed and idle texts
// belong to hidden controls. What shows is the offset, the code and the two buttons.
constexpr A3BitTexts kA3BitEN{"Offset(mm)", "VF", "Speed", "PowerCode", "空走", "Ok", "Cancel"};
constexpr A3BitTexts kA3BitRU{"Припуск(mm)", "VF", "Speed", "Силовой код", "空走", "Готово", "Отмена"};
// The one table with R false, showing all its controls; the three after it share its ids and
// positions.
const Item k3Bit[] = A3BIT_ITEMS(kA3BitCN, false);
const Item k3BitSkin2CN[] = A3BIT_ITEMS(kA3BitCN, true);
const Item k3BitSkin2EN[] = A3BIT_ITEMS(kA3BitEN, true);
const Item k3BitSkin2RU[] = A3BIT_ITEMS(kA3BitRU, true);

// The power-code editor: offset, the word's fields as lists, wire speed and speed limit.
struct V82Texts {
  // Filled by position as well: thirteen strings, in the order of these members.
  const char *offset, *pon, *poff, *ip, *height, *vf1, *vf2, *tension, *wire, *ma, *speed, *ok, *cancel;
};
// List entries are separated by line feeds, and an entry's place is mostly not the number it
// shows: counted from 0, "4.0uS" is entry 4 of list 287 and "8" is entry 4 of list 290. Inserting
// or reordering entries therefore shifts the index of those after them. The blanks that line up
// the height and tension entries are part of their text. Ids do not follow the layout either: down
// the right column they run 293, 295, 294, 296, 400. The 120 units of a list's height include its
// dropped part.
#define V82_ITEMS(T)                                                                                           \
  {                                                                                                            \
    {-1, K::Label, T.offset, 0, 10, 12, 50, 10, nullptr},                                                      \
    {216, K::Edit, nullptr, WS_TABSTOP, 65, 10, 60, 12, nullptr},                                              \
    {-1, K::Label, T.pon, 0, 10, 30, 50, 10, nullptr},                                                         \
    {287, K::DropList, nullptr, WS_TABSTOP, 65, 28, 60, 120,                                                   \
     "0.8uS\n1.2uS\n1.6uS\n2.0uS\n4.0uS\n6.0uS\n8.0uS\n10uS\n20uS\n30uS\n40uS\n50uS\n60uS\n80uS\n100uS\n120uS"}, \
    {-1, K::Label, T.poff, 0, 10, 48, 50, 10, nullptr},                                                        \
    {290, K::DropList, nullptr, WS_TABSTOP, 65, 46, 60, 120, "3\n4\n5\n6\n8\n10\n12\n16"},                   \
    {-1, K::Label, T.ip, 0, 10, 66, 50, 10, nullptr},                                                          \
    {291, K::DropList, nullptr, WS_TABSTOP, 65, 64, 60, 120, "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12"},       \
    {-1, K::Label, T.height, 0, 10, 84, 50, 10, nullptr},                                                      \
    {292, K::DropList, nullptr, WS_TABSTOP, 65, 82, 60, 120,                                                   \
     "    0-5mm\n   5-10mm\n  10-20mm\n  20-40mm\n  40-80mm\n 80-160mm\n160-300mm\n300-500mm\n500-800mm\n   <800mm"}, \
    {-1, K::Label, T.vf1, 0, 135, 12, 50, 10, nullptr},                                                        \
    {293, K::DropList, nullptr, WS_TABSTOP, 190, 10, 60, 120,                                                  \
     "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16"},                                                 \
    {-1, K::Label, T.vf2, 0, 135, 30, 50, 10, nullptr},                                                        \
    {295, K::DropList, nullptr, WS_TABSTOP, 190, 28, 60, 120,                                                  \
     "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16"},                                                 \
    {-1, K::Label, T.tension, 0, 135, 48, 50, 10, nullptr},                                                    \
    {294, K::DropList, nullptr, WS_TABSTOP, 190, 46, 60, 120, " 4 N\n 6 N\n 8 N\n10 N\n12 N\n14 N\n16 N\n18 N"}, \
    {-1, K::Label, T.wire, 0, 135, 66, 50, 10, nullptr},                                                       \
    {296, K::DropList, nullptr, WS_TABSTOP, 190, 64, 60, 120,                                                  \
     "0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15"},                                                  \
    {-1, K::Label, T.ma, 0, 135, 84, 50, 10, nullptr},                                                         \
    {400, K::DropList, nullptr, WS_TABSTOP, 190, 82, 60, 120,                                                  \
     "M0\nM1\nM2\nM3\nM4\nM5\nM6\nM7\nM8\nM9\nM10\nM11\nM12\nM13\nM14\nM15"},                                  \
    {-1, K::Label, T.speed, 0, 10, 102, 50, 10, nullptr},                                                      \
    {217, K::Edit, nullptr, WS_TABSTOP, 65, 100, 60, 12, nullptr},                                             \
    {IDOK, K::DefPushButton, T.ok, 0, 140, 100, 50, 14, nullptr},                                              \
    {IDCANCEL, K::PushButton, T.cancel, 0, 200, 100, 50, 14, nullptr},                                         \
  }
constexpr V82Texts kV82CN{"余量", "脉宽", "脉间", "峰值电流", "工件高度", "变频细", "变频粗", "钼丝张力", "丝速", "材料", "限速",
                          "确定", "取消"};
constexpr V82Texts kV82EN{"Offset", "Ton", "Toff", "IP", "Height", "1VF", "2VF", "Tension", "Wire", "材料", "MaxSpeed",
                          "OK", "Cancel"};
// The trailing underscore tells the item table from the text set of the same name.
const Item kV82CN_[] = V82_ITEMS(kV82CN);
const Item kV82EN_[] = V82_ITEMS(kV82EN);

void RegisterAll() {
  // A row gives id, caption, width, height, items and their count. The size has to enclose the
  // lowest and rightmost item: in the 260 by 122 editors the buttons end at 100 + 14 = 114 down
  // and 200 + 50 = 250 across. This array is gone when the function returns, while the item tables
  // and texts it points to last as long as the program.
  const kes::ui::DlgTemplate templates[] = {
      {IDD_3BITEDIT, "加工参数", 200, 100, k3Bit, std::size(k3Bit)},
      {IDD_3BITEDIT_SKIN2_CN, "加工参数", 200, 100, k3BitSkin2CN, std::size(k3BitSkin2CN)},
      {IDD_3BITEDIT_SKIN2_EN, "Work Parameter", 200, 100, k3BitSkin2EN, std::size(k3BitSkin2EN)},
      {IDD_3BITEDIT_SKIN2_RU, "Параметры обработки", 200, 100, k3BitSkin2RU, std::size(k3BitSkin2RU)},
      {IDD_EDITSUB_V82_CN, "编辑加工参数", 260, 122, kV82CN_, std::size(kV82CN_)},
      {IDD_EDITSUB_V82_EN, "Edit Parameter", 260, 122, kV82EN_, std::size(kV82EN_)},
  };
  kes::ui::RegisterDialogTemplates(templates, std::size(templates));
}
}  // namespace

void RegisterCutEditTemplates() {
  // The initialiser of a local static runs once, even when several threads arrive together, and
  // the comma expression gives it a value to store. Should RegisterAll throw, the static stays
  // uninitialised and the next call tries again.
  static const bool done = (RegisterAll(), true);
  (void)done;
}
