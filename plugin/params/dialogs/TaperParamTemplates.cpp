// The newer taper dialog's templates: one Chinese form that serves every language (its second
// form adds the guide-wheel group), the offset settings and the base-level dialog.
#include "plugin/params/dialogs/TaperParamTemplates.h"

#include <iterator>

#include "platform/mfc/ui/DialogTemplate.h"

namespace {
using K = kes::ui::DlgItemKind;
using Item = kes::ui::DlgItemTemplate;

// LVS_SINGLESEL allows one selected cut at a time, and LVS_SHOWSELALWAYS keeps it marked while the
// focus is elsewhere. With LVS_OWNERDRAWFIXED the control does not paint its report rows itself,
// so the dialog or the list's own class has to draw the cells.
constexpr DWORD kList = LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED | WS_TABSTOP | WS_GROUP;
// Labels end the radio group before them.
constexpr DWORD kLabel = WS_GROUP;
// Opens a radio group that runs up to the next control with WS_GROUP. Radio 207 starts one, 210
// has no flags and joins it, and the label after them closes it. Without these borders an
// automatic radio button would clear the choice of a neighbouring pair. Check box 134 carries
// WS_GROUP for the same reason: it ends the pair 238 and 239.
constexpr DWORD kFirstRadio = WS_GROUP | WS_TABSTOP;

// The controls both forms share; TRACK is the caption of the right group box, Y the top of the
// cut table and the buttons below the form's own rows.
#define TAPER_ITEMS(TRACK, Y)                                                                     \
  {-1, K::GroupBox, "加工设置", 0, 7, 7, 196, 148, nullptr},                                      \
      {-1, K::Label, "加工次数:", kLabel, 14, 20, 46, 10, nullptr},                               \
      {208, K::Edit, "1", WS_TABSTOP, 62, 18, 30, 12, nullptr},                                   \
      {-1, K::Label, "次", kLabel, 96, 20, 12, 10, nullptr},                                      \
      {-1, K::Label, "钼丝补偿:", kLabel, 14, 36, 46, 10, nullptr},                               \
      {216, K::Edit, nullptr, WS_TABSTOP, 62, 34, 40, 12, nullptr},                               \
      {-1, K::Label, "mm", kLabel, 106, 36, 18, 10, nullptr},                                     \
      {125, K::Label, "内孔外形:", kLabel, 14, 52, 46, 10, nullptr},                              \
      {207, K::AutoRadioButton, "加工外形", kFirstRadio, 62, 52, 50, 10, nullptr},                \
      {210, K::AutoRadioButton, "加工内孔", 0, 122, 52, 50, 10, nullptr},                         \
      {-1, K::Label, "凸模台宽: ", kLabel, 14, 68, 46, 10, nullptr},                              \
      {209, K::Edit, nullptr, WS_TABSTOP, 62, 66, 40, 12, nullptr},                               \
      {-1, K::Label, "mm", kLabel, 106, 68, 18, 10, nullptr},                                     \
      {355, K::AutoCheckBox, "台阶加工1次,偏移", WS_TABSTOP, 14, 84, 84, 10, nullptr},            \
      {222, K::Edit, nullptr, WS_TABSTOP, 100, 82, 40, 12, nullptr},                              \
      {-1, K::Label, "mm", kLabel, 144, 84, 18, 10, nullptr},                                     \
      {204, K::AutoCheckBox, "加工台阶前暂停", WS_TABSTOP, 14, 100, 80, 10, nullptr},             \
      {205, K::AutoCheckBox, "加工台阶后暂停", WS_TABSTOP, 100, 100, 80, 10, nullptr},            \
      {118, K::PushButton, "偏移设置", WS_TABSTOP, 14, 118, 56, 14, nullptr},                     \
      {182, K::PushButton, "切入点设置", WS_TABSTOP, 76, 118, 56, 14, nullptr},                   \
      {250, K::PushButton, "到数据库", WS_TABSTOP, 138, 118, 56, 14, nullptr},                    \
      {-1, K::GroupBox, TRACK, 0, 210, 7, 210, 148, nullptr},                                     \
      {139, K::Label, "编程平面", kLabel, 217, 20, 40, 10, nullptr},                              \
      {122, K::DropList, nullptr, WS_TABSTOP, 262, 18, 152, 80, nullptr},                         \
      {-1, K::Label, "工件厚度:", kLabel, 217, 36, 40, 10, nullptr},                              \
      {219, K::Edit, nullptr, WS_TABSTOP, 262, 34, 40, 12, nullptr},                              \
      {179, K::Label, "mm", kLabel, 306, 36, 18, 10, nullptr},                                    \
      {138, K::Label, "锥度角度:", kLabel, 217, 52, 40, 10, nullptr},                             \
      {223, K::Edit, nullptr, WS_TABSTOP, 262, 50, 40, 12, nullptr},                              \
      {140, K::Label, "度", kLabel, 306, 52, 14, 10, nullptr},                                    \
      {121, K::Label, "加工方向:", kLabel, 217, 68, 40, 10, nullptr},                             \
      {220, K::AutoRadioButton, "逆时针", kFirstRadio, 262, 68, 44, 10, nullptr},                 \
      {221, K::AutoRadioButton, "顺时针", 0, 310, 68, 44, 10, nullptr},                           \
      {123, K::Label, "下底面加工方向:", kLabel, 217, 84, 64, 10, nullptr},                       \
      {236, K::AutoRadioButton, "逆时针", kFirstRadio, 284, 84, 44, 10, nullptr},                 \
      {237, K::AutoRadioButton, "顺时针", 0, 332, 84, 44, 10, nullptr},                           \
      {124, K::Label, "上底面加工方向:", kLabel, 217, 100, 64, 10, nullptr},                      \
      {234, K::AutoRadioButton, "逆时针", kFirstRadio, 284, 100, 44, 10, nullptr},                \
      {235, K::AutoRadioButton, "顺时针", 0, 332, 100, 44, 10, nullptr},                          \
      {137, K::Label, "基点匹配:", kLabel, 217, 116, 64, 10, nullptr},                            \
      {238, K::AutoRadioButton, "绝对匹配", kFirstRadio, 284, 116, 48, 10, nullptr},              \
      {239, K::AutoRadioButton, "相对匹配", 0, 336, 116, 48, 10, nullptr},                        \
      {134, K::CheckBox, "段数相等时强制长度匹配", WS_GROUP | WS_TABSTOP, 217, 134, 112, 10, nullptr}, \
      {157, K::CheckBox, "倾斜穿丝", WS_TABSTOP, 336, 134, 60, 10, nullptr},                      \
      {213, K::ListCtrl, nullptr, kList, 7, Y, 413, 96, nullptr},                                 \
      {1, K::DefPushButton, "确定", WS_TABSTOP, 300, Y + 102, 54, 14, nullptr},                   \
      {2, K::PushButton, "取消", WS_TABSTOP, 366, Y + 102, 54, 14, nullptr}

// The table starts at 160, below the group boxes that end at 155, and is 96 high, so it ends at
// 256. The buttons at 160 + 102 = 262 reach 276 and fit the template height of 282. Boxes 355, 204
// and 205 toggle by themselves, but 134 and 157 are plain CheckBox items that change only when
// code sets them.
const Item kTaperItems[] = {TAPER_ITEMS("轨迹设置", 160)};

// Table and buttons sit 68 lower than in the first form (228 against 160), and the template is 68
// taller (350 against 282). The guide-wheel group takes the room from 160 to 224. Controls 1014,
// 366, 367 and 1002 exist in this form and not in the first, so code that serves both must allow
// for their absence.
const Item kTaperMidItems[] = {
    TAPER_ITEMS("锥度设置", 228),
    {-1, K::GroupBox, "导轮设置", 0, 7, 160, 413, 64, nullptr},
    {-1, K::Label, "导轮类型:", kLabel, 14, 174, 60, 10, nullptr},
    {1014, K::DropList, nullptr, WS_TABSTOP, 110, 172, 200, 60, nullptr},
    {-1, K::Label, "上下导轮距离（H1）:", kLabel, 14, 190, 94, 10, nullptr},
    {366, K::Edit, nullptr, WS_TABSTOP, 110, 188, 44, 12, nullptr},
    {-1, K::Label, "mm", kLabel, 158, 190, 18, 10, nullptr},
    {-1, K::Label, "下导轮到工件下表面距离(H2):", kLabel, 180, 190, 120, 10, nullptr},
    {367, K::Edit, nullptr, WS_TABSTOP, 304, 188, 44, 12, nullptr},
    {-1, K::Label, "mm", kLabel, 352, 190, 18, 10, nullptr},
    {-1, K::Label, "上导轮半径（R1）:", kLabel, 14, 206, 94, 10, nullptr},
    {1002, K::Edit, nullptr, WS_TABSTOP, 110, 204, 44, 12, nullptr},
    {-1, K::Label, "mm", kLabel, 158, 206, 18, 10, nullptr},
};

// Edit 111 belongs to check box 100 (equal-angle offset) and gives the radius below which arcs are
// deleted; edit 112 belongs to 104 and gives the radius below which arcs get the equal-radius
// offset. Boxes 103 and 104 are indented under 101 as its two variants, all arcs or some. None of
// the four boxes is automatic, so code has to set the check mark on a click.
const Item kOffsetItems[] = {
    {100, K::CheckBox, "等角度偏移", WS_TABSTOP, 14, 12, 70, 10, nullptr},
    {-1, K::Label, "删除半径小于", 0, 30, 28, 54, 10, nullptr},
    {111, K::Edit, nullptr, WS_TABSTOP, 86, 26, 40, 12, nullptr},
    {-1, K::Label, "mm 的圆弧", 0, 130, 28, 50, 10, nullptr},
    {101, K::CheckBox, "等半径偏移", WS_TABSTOP, 14, 48, 70, 10, nullptr},
    {103, K::CheckBox, "全部等半径偏移", WS_TABSTOP, 30, 64, 80, 10, nullptr},
    {104, K::CheckBox, "部分等半径偏移", WS_TABSTOP, 30, 80, 80, 10, nullptr},
    {-1, K::Label, "半径小于", 0, 46, 96, 36, 10, nullptr},
    {112, K::Edit, nullptr, WS_TABSTOP, 86, 94, 40, 12, nullptr},
    {-1, K::Label, "mm 的圆弧作等半径偏移", 0, 130, 96, 100, 10, nullptr},
    {1, K::DefPushButton, "确定", WS_TABSTOP, 250, 20, 54, 14, nullptr},
    {2, K::PushButton, "取消", WS_TABSTOP, 250, 40, 54, 14, nullptr},
};

// The one value is the height of the user's base plane above the lower face of the workpiece, in
// mm. Id 118 is an edit here and a push button in the taper forms; control ids need to be unique
// within one dialog only.
const Item kBaseLevelItems[] = {
    {-1, K::Label, "自定义基准面:", 0, 10, 12, 60, 10, nullptr},
    {-1, K::Label, "工件下底面以上", 0, 20, 30, 60, 10, nullptr},
    {118, K::Edit, nullptr, WS_TABSTOP, 82, 28, 50, 12, nullptr},
    {-1, K::Label, "mm", 0, 136, 30, 18, 10, nullptr},
    {1, K::DefPushButton, "确定", WS_TABSTOP, 40, 52, 50, 14, nullptr},
    {2, K::PushButton, "取消", WS_TABSTOP, 100, 52, 50, 14, nullptr},
};

// Both taper forms have the same title and are told apart by id alone. Width and height must cover
// the rows of the item array, so they change together with the layout, while the counts follow
// from std::size.
const kes::ui::DlgTemplate kTemplates[] = {
    {IDD_TAPER_PARAM_NEW, "锥度加工参数设置", 427, 282, kTaperItems, std::size(kTaperItems)},
    {IDD_TAPER_PARAM_NEW_MID, "锥度加工参数设置", 427, 350, kTaperMidItems, std::size(kTaperMidItems)},
    {IDD_OFFSET_SETTINGS, "偏移设置", 316, 120, kOffsetItems, std::size(kOffsetItems)},
    {IDD_BASE_LEVEL_EDIT, "自定义基准面设置", 170, 74, kBaseLevelItems, std::size(kBaseLevelItems)},
};
}  // namespace

void RegisterTaperParamTemplates() {
  // The initialiser runs on the first call only and registers the four templates together; the
  // comma expression turns the call into the bool that the static keeps.
  static const bool done = (kes::ui::RegisterDialogTemplates(kTemplates, std::size(kTemplates)), true);
  (void)done;
}
