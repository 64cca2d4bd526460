// Dialog templates of the card selection dialog (Chinese 5, English 260, Russian 292) and of the
// card-name dialog (201, 234).
#include "plugin/send/DlgSelectCard.h"

using kes::ui::DlgItemKind;
using kes::ui::DlgItemTemplate;
using kes::ui::DlgTemplate;

namespace {

// One layout serves three languages: only the captions and the style of box 380 vary, so moving an
// item here moves it in all of them. The 16 arguments are positional, and two swapped captions
// would still compile. Ids 200 to 205 must stay consecutive because ButtonIdOf computes them: card
// 4 gives 200 + 4 - 1 = 203. Button 209 carries no WS_VISIBLE, so it exists without being shown.
#define KES_CARD_ITEMS(c1, c2, c3, c4, c5, c6, demo, tsk, b3, edit, merge, nopause, nopauseStyle, speed, unit, cancel) \
  {200, DlgItemKind::PushButton, c1, 0, 10, 10, 50, 16, nullptr},                                                        \
  {201, DlgItemKind::PushButton, c2, 0, 65, 10, 50, 16, nullptr},                                                        \
  {202, DlgItemKind::PushButton, c3, 0, 120, 10, 50, 16, nullptr},                                                       \
  {203, DlgItemKind::PushButton, c4, 0, 10, 30, 50, 16, nullptr},                                                        \
  {204, DlgItemKind::PushButton, c5, 0, 65, 30, 50, 16, nullptr},                                                        \
  {205, DlgItemKind::PushButton, c6, 0, 120, 30, 50, 16, nullptr},                                                       \
  {210, DlgItemKind::PushButton, demo, 0, 10, 50, 50, 16, nullptr},                                                      \
  {211, DlgItemKind::PushButton, tsk, 0, 65, 50, 50, 16, nullptr},                                                       \
  {212, DlgItemKind::PushButton, b3, 0, 120, 50, 50, 16, nullptr},                                                       \
  {209, DlgItemKind::PushButton, edit, WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 175, 10, 50, 16, nullptr},                 \
  {379, DlgItemKind::AutoCheckBox, merge, 0, 10, 72, 100, 10, nullptr},                                                   \
  {380, DlgItemKind::AutoCheckBox, nopause, nopauseStyle, 10, 86, 100, 10, nullptr},                                      \
  {561, DlgItemKind::Label, speed, 0, 10, 102, 56, 10, nullptr},                                                          \
  {213, DlgItemKind::Edit, nullptr, 0, 68, 100, 50, 12, nullptr},                                                         \
  {562, DlgItemKind::Label, unit, 0, 121, 102, 40, 10, nullptr},                                                          \
  {2, DlgItemKind::PushButton, cancel, 0, 120, 120, 50, 16, nullptr}

// The same value as the style field of the other plain items, so the box appears like them.
constexpr DWORD kVisible = 0;
// The box is still created, which the exchange of control 380 needs. Since the user cannot tick it
// and the dialog opens with it cleared, the option reads as 0.
constexpr DWORD kHidden = WS_CHILD | WS_TABSTOP | BS_AUTOCHECKBOX;  // no WS_VISIBLE

const DlgItemTemplate kChineseItems[] = {KES_CARD_ITEMS(
    "1号卡", "2号卡", "3号卡", "4号卡", "5号卡", "6号卡", "虚拟卡", "保存TSK文件", "输出3B文件", "编辑卡号",
    "加工轨迹合并", "跳步时不暂停", kVisible, "跳步速度:", "步/每秒", "取消")};
const DlgItemTemplate kEnglishItems[] = {KES_CARD_ITEMS(
    "No.1", "No.2", "No.3", "No.4", "No.5", "No.6", "Demo", "Save TSK file", "Save 3B file", "Edit Card Name",
    "Merge the selected path", "No Pause at Skip", kVisible, "Speed of Skip:", "step/s", "&Cancel")};
// The one set that passes kHidden, so its no-pause caption is not seen; that caption and the two
// speed labels are in English.
const DlgItemTemplate kRussianItems[] = {KES_CARD_ITEMS(
    "Карта 1", "Карта 2", "Карта 3", "Карта 4", "Карта 5", "Карта 6", "Демо", "Сохранить файл TSK",
    "Экспорт файл 3B", "Редакция номера карты", "Объединить траекторию", "No Pause at Skip", kHidden,
    "Speed of Skip:", "step/s", "Отмена")};

#undef KES_CARD_ITEMS

// Six rows of a label and an edit, 16 units apart: row 4 has its label at 10 + 3 * 16 = 58 and its
// edit at 8 + 3 * 16 = 56. The edit ids run from 1031 to 1034 and then jump to 1038 and 1052, so
// an id cannot be computed from the row number.
#define KES_NAME_ITEMS(ok, cancel)                                                  \
  {1053, DlgItemKind::Label, "1", 0, 10, 10, 20, 10, nullptr},                      \
  {1031, DlgItemKind::Edit, nullptr, 0, 35, 8, 80, 12, nullptr},                    \
  {1054, DlgItemKind::Label, "2", 0, 10, 26, 20, 10, nullptr},                      \
  {1032, DlgItemKind::Edit, nullptr, 0, 35, 24, 80, 12, nullptr},                   \
  {1055, DlgItemKind::Label, "3", 0, 10, 42, 20, 10, nullptr},                      \
  {1033, DlgItemKind::Edit, nullptr, 0, 35, 40, 80, 12, nullptr},                   \
  {1056, DlgItemKind::Label, "4", 0, 10, 58, 20, 10, nullptr},                      \
  {1034, DlgItemKind::Edit, nullptr, 0, 35, 56, 80, 12, nullptr},                   \
  {1057, DlgItemKind::Label, "5", 0, 10, 74, 20, 10, nullptr},                      \
  {1038, DlgItemKind::Edit, nullptr, 0, 35, 72, 80, 12, nullptr},                   \
  {1058, DlgItemKind::Label, "6", 0, 10, 90, 20, 10, nullptr},                      \
  {1052, DlgItemKind::Edit, nullptr, 0, 35, 88, 80, 12, nullptr},                   \
  {1, DlgItemKind::DefPushButton, ok, 0, 10, 110, 50, 14, nullptr},                 \
  {2, DlgItemKind::PushButton, cancel, 0, 65, 110, 50, 14, nullptr}

// The two sets differ only in their button captions; the titles are given in kTemplates.
const DlgItemTemplate kCardNameCnItems[] = {KES_NAME_ITEMS("确定", "取消")};
const DlgItemTemplate kCardNameEnItems[] = {KES_NAME_ITEMS("OK", "Cancel")};

#undef KES_NAME_ITEMS

// The sizes must enclose the layouts above. In the card dialogs the lowest item ends at 120 + 16 =
// 136 of 142 and the rightmost at 175 + 50 = 225 of 235; in the name dialogs the buttons end at
// 110 + 14 = 124 of 130. A further row needs a larger height here as well.
const DlgTemplate kTemplates[] = {
    {IDD_SELECT_CARD_CN, "选卡", 235, 142, kChineseItems, std::size(kChineseItems)},
    {IDD_SELECT_CARD_EN, "Select Card", 235, 142, kEnglishItems, std::size(kEnglishItems)},
    {IDD_SELECT_CARD_RU, "Выбор карты", 235, 142, kRussianItems, std::size(kRussianItems)},
    {IDD_CARD_NAME_CN, "编辑卡号", 125, 130, kCardNameCnItems, std::size(kCardNameCnItems)},
    {IDD_CARD_NAME_EN, "Edit Card ID", 125, 130, kCardNameEnItems, std::size(kCardNameEnItems)},
};

}  // namespace

void RegisterSelectCardTemplates() {
  // The static's initialiser runs on the first call only, so each new CDlgSelectCard can call this
  // from its constructor. That puts the card-name templates in place too, before the card dialog
  // can open that one.
  static const bool once = (kes::ui::RegisterDialogTemplates(kTemplates, std::size(kTemplates)), true);
  (void)once;
}
