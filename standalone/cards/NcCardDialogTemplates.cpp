// Dialog templates of the card selection dialog (Chinese 102, English 251) and of the card name
// dialog (105, 217).
#include <iterator>

#include "standalone/cards/DlgSelectCard.h"

using kes::ui::DlgItemKind;
using kes::ui::DlgItemTemplate;
using kes::ui::DlgTemplate;

namespace {

// One layout for both languages, so ids and positions cannot drift apart. Ids 1032 to 1037 must
// stay consecutive, because the dialog computes a card's button from its number, and they must
// match its message map. Columns start at 10, 65 and 120, each 50 wide with a gap of 5. Id 2 is
// IDCANCEL, which CDialog handles itself.
#define KES_SELECT_CARD_ITEMS(c1, c2, c3, c4, c5, c6, demo, save, edit, cancel) \
  {1032, DlgItemKind::PushButton, c1, 0, 10, 10, 50, 16, nullptr},             \
  {1033, DlgItemKind::PushButton, c2, 0, 65, 10, 50, 16, nullptr},             \
  {1034, DlgItemKind::PushButton, c3, 0, 120, 10, 50, 16, nullptr},            \
  {1035, DlgItemKind::PushButton, c4, 0, 10, 30, 50, 16, nullptr},             \
  {1036, DlgItemKind::PushButton, c5, 0, 65, 30, 50, 16, nullptr},             \
  {1037, DlgItemKind::PushButton, c6, 0, 120, 30, 50, 16, nullptr},            \
  {1016, DlgItemKind::PushButton, demo, 0, 10, 50, 50, 16, nullptr},           \
  {1017, DlgItemKind::PushButton, save, 0, 65, 50, 50, 16, nullptr},           \
  {1046, DlgItemKind::PushButton, edit, 0, 120, 50, 50, 16, nullptr},          \
  {2, DlgItemKind::PushButton, cancel, 0, 120, 72, 50, 16, nullptr}

// The six card captions show only until a card's identity is read; then its filed name replaces
// them.
const DlgItemTemplate kSelectChinese[] = {KES_SELECT_CARD_ITEMS("1号卡", "2号卡", "3号卡", "4号卡", "5号卡", "6号卡",
                                                                "虚拟卡", "保存TSK文件", "编辑卡号", "取消")};
const DlgItemTemplate kSelectEnglish[] = {KES_SELECT_CARD_ITEMS("1-Card", "2-Card", "3-Card", "4-Card", "5-Card",
                                                                "6-Card", "Demo", "Save TSK File", "Edit Name",
                                                                "Cancel")};
#undef KES_SELECT_CARD_ITEMS

// Rows are 16 apart, with each edit box 2 above its label: row 6 has its label at 18 + 5 * 16 = 98
// and its box at 96. The label ids run from 1053 to 1058 as LabelIdOf computes them, while the
// edit ids must match the dialog's own table, which jumps to 1038 and 1052. The digits are
// placeholders that the dialog overwrites when it opens. Id 1 is IDOK and so reaches OnOK.
#define KES_CARD_NAME_ITEMS(header, ok, cancel)                       \
  {-1, DlgItemKind::Label, header, 0, 10, 4, 200, 10, nullptr},       \
  {1053, DlgItemKind::Label, "1", 0, 10, 18, 110, 10, nullptr},       \
  {1031, DlgItemKind::Edit, nullptr, 0, 125, 16, 80, 12, nullptr},    \
  {1054, DlgItemKind::Label, "2", 0, 10, 34, 110, 10, nullptr},       \
  {1032, DlgItemKind::Edit, nullptr, 0, 125, 32, 80, 12, nullptr},    \
  {1055, DlgItemKind::Label, "3", 0, 10, 50, 110, 10, nullptr},       \
  {1033, DlgItemKind::Edit, nullptr, 0, 125, 48, 80, 12, nullptr},    \
  {1056, DlgItemKind::Label, "4", 0, 10, 66, 110, 10, nullptr},       \
  {1034, DlgItemKind::Edit, nullptr, 0, 125, 64, 80, 12, nullptr},    \
  {1057, DlgItemKind::Label, "5", 0, 10, 82, 110, 10, nullptr},       \
  {1038, DlgItemKind::Edit, nullptr, 0, 125, 80, 80, 12, nullptr},    \
  {1058, DlgItemKind::Label, "6", 0, 10, 98, 110, 10, nullptr},       \
  {1052, DlgItemKind::Edit, nullptr, 0, 125, 96, 80, 12, nullptr},    \
  {1, DlgItemKind::DefPushButton, ok, 0, 100, 116, 50, 14, nullptr},  \
  {2, DlgItemKind::PushButton, cancel, 0, 155, 116, 50, 14, nullptr}

// The header is a single label, so its runs of spaces place the column titles over the rows below.
const DlgItemTemplate kNameChinese[] = {
    KES_CARD_NAME_ITEMS("卡号                ID                                名称         ", "确定", "取消")};
const DlgItemTemplate kNameEnglish[] = {
    KES_CARD_NAME_ITEMS("No.                ID                                Name         ", "OK", "Cancel")};
#undef KES_CARD_NAME_ITEMS

// The ids are the ones the dialogs pass to TemplateOf, a Chinese and an English one for each.
// Sizes must hold the items: the name dialog's edit boxes end at 125 + 80 = 205 of 215, and its
// buttons at 116 + 14 = 130 of 136.
const DlgTemplate kTemplates[] = {
    {kNcSelectCardChinese, "选卡", 180, 95, kSelectChinese, std::size(kSelectChinese)},
    {kNcSelectCardEnglish, "Select Card", 180, 95, kSelectEnglish, std::size(kSelectEnglish)},
    {kNcCardNameChinese, "编辑卡号", 215, 136, kNameChinese, std::size(kNameChinese)},
    {kNcCardNameEnglish, "Edit Card Name", 215, 136, kNameEnglish, std::size(kNameEnglish)},
};

}  // namespace

// Both dialogs' constructors call this, so all four templates are registered before DoModal needs
// one, whichever dialog is made first.
void NcRegisterCardDialogs() { kes::ui::RegisterDialogTemplates(kTemplates, std::size(kTemplates)); }
