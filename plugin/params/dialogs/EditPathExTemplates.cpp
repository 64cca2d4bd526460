// The whole-path dialog's templates: one Chinese form under the three ids (new path and edit one,
// batch, automatic); the dialog shows and hides its groups and sets the caption by mode.
#include <iterator>
#include <vector>

#include "platform/mfc/ui/DialogTemplate.h"
#include "plugin/params/dialogs/DlgCmdEditPathEx.h"

namespace {
using K = kes::ui::DlgItemKind;
using Item = kes::ui::DlgItemTemplate;

// A complete edit style with WS_VISIBLE left out, where the other rows give only extras such as
// WS_TABSTOP. Edits 218 and 219 use it, so they exist in the dialog without being seen.
constexpr DWORD kHiddenEdit = WS_CHILD | ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// LVS_OWNERDRAWFIXED leaves the painting of the rows to the program and works only in report view.
// WS_GROUP also has a task here: it ends the group of eight entry-point radio buttons that starts
// at 161, since no row between them and the list carries that style.
constexpr DWORD kList = LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED | WS_TABSTOP | WS_GROUP;

// Row order is tab order and also forms the radio groups: each WS_GROUP starts one that runs to
// the next, as with 207 and 210 or 222 and 223, so a row moved across such a border changes which
// buttons exclude each other. Pictures 262 to 269 share one rectangle, so they cover each other
// unless just one is shown. The CheckBox rows, unlike the AutoCheckBox ones, do not toggle by
// themselves; the dialog must set their checks. Some ids, such as 201 and 212, belong to other
// controls in the multi-pass form.
const Item kForm[] = {
    {-1, K::GroupBox, "加工设置", 0, 7, 4, 300, 200, nullptr},
    {191, K::Label, "加工次数", 0, 14, 18, 50, 10, nullptr},
    {208, K::Edit, nullptr, WS_TABSTOP, 70, 16, 30, 12, nullptr},
    {198, K::Label, "凸模台宽", 0, 120, 18, 50, 10, nullptr},
    {209, K::Edit, nullptr, WS_TABSTOP, 172, 16, 40, 12, nullptr},
    {197, K::Label, "mm", 0, 214, 18, 15, 10, nullptr},
    {192, K::Label, "钼丝补偿:", 0, 14, 36, 50, 10, nullptr},
    {216, K::Edit, nullptr, WS_TABSTOP, 70, 34, 30, 12, nullptr},
    {194, K::Label, "mm", 0, 102, 36, 15, 10, nullptr},
    {193, K::Label, "过  切  量:", 0, 120, 36, 50, 10, nullptr},
    {217, K::Edit, nullptr, WS_TABSTOP, 172, 34, 40, 12, nullptr},
    {195, K::Label, "mm", 0, 214, 36, 15, 10, nullptr},
    {355, K::AutoCheckBox, "台阶加工1次,偏移", WS_TABSTOP, 14, 54, 90, 10, nullptr},
    {220, K::Edit, nullptr, WS_TABSTOP, 110, 52, 30, 12, nullptr},
    {202, K::Label, "mm", 0, 142, 54, 15, 10, nullptr},
    {204, K::AutoCheckBox, "加工台阶前暂停", WS_GROUP | WS_TABSTOP, 14, 70, 110, 10, nullptr},
    {205, K::AutoCheckBox, "加工台阶后 暂停", WS_TABSTOP, 130, 70, 110, 10, nullptr},
    {122, K::Label, "加工类型:", 0, 14, 86, 50, 10, nullptr},
    {207, K::AutoRadioButton, "加工外形", WS_GROUP | WS_TABSTOP, 70, 86, 70, 10, nullptr},
    {210, K::AutoRadioButton, "加工内孔", 0, 146, 86, 70, 10, nullptr},
    {121, K::Label, "加工方向:", 0, 14, 102, 50, 10, nullptr},
    {222, K::AutoRadioButton, "逆时针", WS_GROUP | WS_TABSTOP, 70, 102, 70, 10, nullptr},
    {223, K::AutoRadioButton, "顺时针", 0, 146, 102, 70, 10, nullptr},
    {123, K::Label, "凸台割一刀割断前", 0, 14, 118, 90, 10, nullptr},
    {214, K::Edit, nullptr, WS_TABSTOP, 106, 116, 40, 12, nullptr},
    {199, K::Label, "(mm)暂停", 0, 150, 118, 40, 10, nullptr},
    {215, K::CheckBox, "换刀增加过渡轨迹:", WS_TABSTOP, 14, 134, 90, 10, nullptr},
    {221, K::Edit, nullptr, WS_TABSTOP, 106, 132, 40, 12, nullptr},
    {196, K::Label, "mm", 0, 150, 134, 15, 10, nullptr},
    {218, K::Edit, nullptr, kHiddenEdit, 14, 150, 30, 12, nullptr},
    {219, K::Edit, nullptr, kHiddenEdit, 50, 150, 30, 12, nullptr},
    {157, K::CheckBox, "修改加工次数", WS_TABSTOP, 230, 18, 70, 10, nullptr},
    {163, K::CheckBox, "修改钼丝补偿", WS_TABSTOP, 230, 36, 70, 10, nullptr},
    {201, K::CheckBox, "修改加工方向", WS_TABSTOP, 230, 102, 70, 10, nullptr},
    {164, K::CheckBox, "修改台阶参数", WS_TABSTOP, 230, 54, 70, 10, nullptr},
    {200, K::GroupBox, "多次加工补偿示意图", 0, 314, 4, 150, 96, nullptr},
    {381, K::Picture, nullptr, 0, 320, 14, 138, 80, nullptr},
    {212, K::GroupBox, "切入点位置", 0, 314, 104, 166, 96, nullptr},
    {161, K::AutoRadioButton, "右", WS_GROUP | WS_TABSTOP, 320, 116, 30, 10, nullptr},
    {162, K::AutoRadioButton, "右上", 0, 354, 116, 30, 10, nullptr},
    {358, K::AutoRadioButton, "上", 0, 388, 116, 30, 10, nullptr},
    {357, K::AutoRadioButton, "左上", 0, 422, 116, 30, 10, nullptr},
    {158, K::AutoRadioButton, "左", 0, 320, 128, 30, 10, nullptr},
    {359, K::AutoRadioButton, "左下", 0, 354, 128, 30, 10, nullptr},
    {362, K::AutoRadioButton, "下", 0, 388, 128, 30, 10, nullptr},
    {363, K::AutoRadioButton, "右下", 0, 422, 128, 30, 10, nullptr},
    {262, K::Picture, nullptr, 0, 320, 142, 60, 40, nullptr},
    {263, K::Picture, nullptr, 0, 320, 142, 60, 40, nullptr},
    {264, K::Picture, nullptr, 0, 320, 142, 60, 40, nullptr},
    {265, K::Picture, nullptr, 0, 320, 142, 60, 40, nullptr},
    {266, K::Picture, nullptr, 0, 320, 142, 60, 40, nullptr},
    {267, K::Picture, nullptr, 0, 320, 142, 60, 40, nullptr},
    {268, K::Picture, nullptr, 0, 320, 142, 60, 40, nullptr},
    {269, K::Picture, nullptr, 0, 320, 142, 60, 40, nullptr},
    {179, K::Label, "引线长度:", 0, 386, 146, 56, 10, nullptr},
    {160, K::Edit, nullptr, WS_TABSTOP, 444, 144, 30, 12, nullptr},
    {-1, K::Label, "穿丝孔半径小于:", 0, 386, 164, 56, 10, nullptr},
    {259, K::Edit, nullptr, WS_TABSTOP, 444, 162, 30, 12, nullptr},
    {213, K::ListCtrl, nullptr, kList, 7, 210, 520, 110, nullptr},
    {IDOK, K::DefPushButton, "确定", WS_GROUP | WS_TABSTOP, 470, 8, 56, 14, nullptr},
    {IDCANCEL, K::PushButton, "取消", WS_TABSTOP, 470, 26, 56, 14, nullptr},
    {250, K::PushButton, "到数据库", WS_TABSTOP, 470, 62, 56, 14, nullptr},
    {251, K::PushButton, "特殊引线", WS_TABSTOP, 470, 80, 56, 14, nullptr},
};

// The three templates differ only in id and caption, so an edit to kForm changes all of them. The
// size leaves a margin around the lowest control: the list ends at 7 + 520 = 527 of 534 across and
// at 210 + 110 = 320 of 328 down.
void RegisterAll() {
  const kes::ui::DlgTemplate templates[] = {
      {IDD_EDITPATHEX, "平面轨迹加工参数设置", 534, 328, kForm, std::size(kForm)},
      {IDD_EDITPATHEX_BATCH, "批量修改轨迹_加工参数设置", 534, 328, kForm, std::size(kForm)},
      {IDD_EDITPATHEX_AUTO, "批量轨迹加工参数设置", 534, 328, kForm, std::size(kForm)},
  };
  // The template records are local to this call, but the rows they point to are static and outlive
  // it.
  kes::ui::RegisterDialogTemplates(templates, std::size(templates));
}
}  // namespace

void RegisterEditPathExTemplates() {
  // The static is initialised on the first call only, so later calls register nothing. The comma
  // expression is there because RegisterAll returns no value that could initialise it.
  static const bool done = (RegisterAll(), true);
  (void)done;
}
