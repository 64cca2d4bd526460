// The templates of the 3D button bars and of the rotation-origin dialogs, as data.
#include <iterator>

#include "standalone/path/NcDlgView3D.h"

using kes::ui::DlgItemKind;
using kes::ui::DlgItemTemplate;
using kes::ui::DlgTemplate;

namespace {
// Columns are 17 units apart, 16 of picture and 1 of gap: x runs 1, 18, 35 and so on to 120, and
// the last picture ends at 136.
constexpr short kPic = 16;  // picture button, dialog units
// The complete style (one with WS_CHILD replaces the kind's frame style).
constexpr DWORD kPicStyle = WS_CHILD | WS_VISIBLE | SS_BITMAP | SS_NOTIFY;

// The five mode buttons come in pairs at the same place, the second with its id raised by
// kNcView3DPressedOffset; both carry WS_VISIBLE, so the template itself does not choose between
// them. Zoom and reset have one picture each. Do not put a line comment inside the list: the
// backslash would draw the next row into it.
#define NC_BAR_BUTTONS                                                                          \
  {kNcView3DPanButton, DlgItemKind::Picture, nullptr, kPicStyle, 1, 1, kPic, kPic, nullptr},     \
  {kNcView3DPanButton + kNcView3DPressedOffset, DlgItemKind::Picture, nullptr, kPicStyle, 1, 1, kPic, kPic, nullptr}, \
  {kNcView3DRotateXButton, DlgItemKind::Picture, nullptr, kPicStyle, 18, 1, kPic, kPic, nullptr}, \
  {kNcView3DRotateXButton + kNcView3DPressedOffset, DlgItemKind::Picture, nullptr, kPicStyle, 18, 1, kPic, kPic, nullptr}, \
  {kNcView3DRotateYButton, DlgItemKind::Picture, nullptr, kPicStyle, 35, 1, kPic, kPic, nullptr}, \
  {kNcView3DRotateYButton + kNcView3DPressedOffset, DlgItemKind::Picture, nullptr, kPicStyle, 35, 1, kPic, kPic, nullptr}, \
  {kNcView3DRotateZButton, DlgItemKind::Picture, nullptr, kPicStyle, 52, 1, kPic, kPic, nullptr}, \
  {kNcView3DRotateZButton + kNcView3DPressedOffset, DlgItemKind::Picture, nullptr, kPicStyle, 52, 1, kPic, kPic, nullptr}, \
  {kNcView3DFreeButton, DlgItemKind::Picture, nullptr, kPicStyle, 69, 1, kPic, kPic, nullptr},   \
  {kNcView3DFreeButton + kNcView3DPressedOffset, DlgItemKind::Picture, nullptr, kPicStyle, 69, 1, kPic, kPic, nullptr}, \
  {kNcView3DZoomInButton, DlgItemKind::Picture, nullptr, kPicStyle, 86, 1, kPic, kPic, nullptr}, \
  {kNcView3DZoomOutButton, DlgItemKind::Picture, nullptr, kPicStyle, 103, 1, kPic, kPic, nullptr}, \
  {kNcView3DResetButton, DlgItemKind::Picture, nullptr, kPicStyle, 120, 1, kPic, kPic, nullptr}

// The edit field lies below the buttons: they end at y 17, and it runs from y 20 to 32 in a bar 52
// high.
const DlgItemTemplate kBar[] = {
    NC_BAR_BUTTONS,
    {kNcView3DBarEdit, DlgItemKind::Edit, nullptr, 0, 1, 20, 60, 12, nullptr},
};
// The same buttons under the same ids as in the bar, so an id means the same button in either
// dialog.
const DlgItemTemplate kView3D[] = {NC_BAR_BUTTONS};
#undef NC_BAR_BUTTONS

// Rows are 17 units apart. A label starts 2 units below the top of its edit field, which puts both
// on one middle line: 9 + 8 / 2 = 13 and 7 + 12 / 2 = 13.
const DlgItemTemplate kOriginChinese[] = {
    {IDC_STATIC, DlgItemKind::Label, "原点X坐标:", 0, 7, 9, 44, 8, nullptr},
    {kNcRotateOriginX, DlgItemKind::Edit, nullptr, 0, 55, 7, 70, 12, nullptr},
    {IDC_STATIC, DlgItemKind::Label, "原点Y坐标:", 0, 7, 26, 44, 8, nullptr},
    {kNcRotateOriginY, DlgItemKind::Edit, nullptr, 0, 55, 24, 70, 12, nullptr},
    {IDC_STATIC, DlgItemKind::Label, "原点Z坐标:", 0, 7, 43, 44, 8, nullptr},
    {kNcRotateOriginZ, DlgItemKind::Edit, nullptr, 0, 55, 41, 70, 12, nullptr},
    {IDOK, DlgItemKind::DefPushButton, "确定", 0, 135, 7, 50, 14, nullptr},
    {IDCANCEL, DlgItemKind::PushButton, "取消", 0, 135, 24, 50, 14, nullptr},
};
// The edit fields and buttons keep the ids of the Chinese table, so code that finds them by id
// works with either; a field added to one table belongs in the other too. Rows are 16 units apart
// here, and the last field ends at y 59, inside the group box that ends at 66.
const DlgItemTemplate kOriginEnglish[] = {
    {IDC_STATIC, DlgItemKind::GroupBox, "Origin", 0, 7, 4, 120, 62, nullptr},
    {IDC_STATIC, DlgItemKind::Label, "X:", 0, 14, 17, 12, 8, nullptr},
    {kNcRotateOriginX, DlgItemKind::Edit, nullptr, 0, 30, 15, 90, 12, nullptr},
    {IDC_STATIC, DlgItemKind::Label, "Y:", 0, 14, 33, 12, 8, nullptr},
    {kNcRotateOriginY, DlgItemKind::Edit, nullptr, 0, 30, 31, 90, 12, nullptr},
    {IDC_STATIC, DlgItemKind::Label, "Z:", 0, 14, 49, 12, 8, nullptr},
    {kNcRotateOriginZ, DlgItemKind::Edit, nullptr, 0, 30, 47, 90, 12, nullptr},
    {IDOK, DlgItemKind::DefPushButton, "OK", 0, 135, 7, 50, 14, nullptr},
    {IDCANCEL, DlgItemKind::PushButton, "Cancel", 0, 135, 24, 50, 14, nullptr},
};

// Only the bar is WS_CHILD and has no caption, as it is placed inside another window. The item
// counts come from the arrays, so a new row needs no change here.
const DlgTemplate kTemplates[] = {
    {kNcDlgView3DBar, nullptr, 152, 52, kBar, std::size(kBar), "System", 10, WS_CHILD},
    {kNcDlgView3D, "锥度轨迹3维显示", 199, 183, kView3D, std::size(kView3D)},
    {kNcDlgRotateOriginChinese, "参考坐标系原点", 192, 72, kOriginChinese, std::size(kOriginChinese)},
    {kNcDlgRotateOriginEnglish, "Rotate Origin", 192, 72, kOriginEnglish, std::size(kOriginEnglish)},
};
}  // namespace

// The tables have static storage, so the pointers handed over stay valid until the program ends.
void NcRegisterView3DDialogs() { kes::ui::RegisterDialogTemplates(kTemplates, std::size(kTemplates)); }
