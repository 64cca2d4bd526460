// The templates of the four wizard step dialogs, Chinese and English.
#include <iterator>

#include "platform/mfc/ui/DialogTemplate.h"
#include "standalone/commands/path/NcDlgPathWizard.h"

using kes::ui::DlgItemTemplate;
using kes::ui::DlgTemplate;

namespace {
using K = kes::ui::DlgItemKind;

// Both languages share this layout and differ only in the captions passed in. Each item gives id,
// kind, caption, style, then x, y, width and height in dialog units. The two groups mirror each
// other, the right one shifted by 113: the absolute X edit starts at 30 and the relative one at
// 143.
#define KES_WIZ1_ITEMS(ask, byMouse, absolute, relative, next, cancel)                    \
  {-1, K::Label, ask, 0, 7, 7, 200, 10, nullptr},                                          \
      {kNcWizByMouse, K::AutoCheckBox, byMouse, WS_TABSTOP, 7, 20, 120, 10, nullptr},      \
      {-1, K::GroupBox, absolute, 0, 7, 34, 105, 50, nullptr},                             \
      {-1, K::Label, "X :", 0, 12, 48, 15, 10, nullptr},                                   \
      {kNcWizX, K::Edit, nullptr, WS_TABSTOP, 30, 46, 75, 14, nullptr},                    \
      {-1, K::Label, "Y :", 0, 12, 66, 15, 10, nullptr},                                   \
      {kNcWizY, K::Edit, nullptr, WS_TABSTOP, 30, 64, 75, 14, nullptr},                    \
      {-1, K::GroupBox, relative, 0, 120, 34, 105, 50, nullptr},                           \
      {-1, K::Label, "X :", 0, 125, 48, 15, 10, nullptr},                                  \
      {kNcWizRelX, K::Edit, nullptr, WS_TABSTOP, 143, 46, 75, 14, nullptr},                \
      {-1, K::Label, "Y :", 0, 125, 66, 15, 10, nullptr},                                  \
      {kNcWizRelY, K::Edit, nullptr, WS_TABSTOP, 143, 64, 75, 14, nullptr},                \
      {kNcWizNext, K::DefPushButton, next, WS_TABSTOP, 110, 105, 55, 14, nullptr},         \
      {IDCANCEL, K::PushButton, cancel, WS_TABSTOP, 170, 105, 55, 14, nullptr}

// Next and the mouse box start disabled and both edits are read-only, so the user cannot go on
// until Next is enabled. A read-only edit still sends EN_CHANGE when a program sets its text, so
// the dialog's m_writing flag is needed here too.
#define KES_WIZ2_ITEMS(ask, byMouse, group, back, next, cancel)                                    \
  {-1, K::Label, ask, 0, 7, 7, 200, 10, nullptr},                                                  \
      {kNcWizByMouse, K::AutoCheckBox, byMouse, WS_TABSTOP | WS_DISABLED, 7, 20, 120, 10, nullptr}, \
      {-1, K::GroupBox, group, 0, 7, 34, 120, 50, nullptr},                                        \
      {-1, K::Label, "X :", 0, 12, 48, 15, 10, nullptr},                                           \
      {kNcWizX, K::Edit, nullptr, WS_TABSTOP | ES_READONLY, 30, 46, 90, 14, nullptr},              \
      {-1, K::Label, "Y :", 0, 12, 66, 15, 10, nullptr},                                           \
      {kNcWizY, K::Edit, nullptr, WS_TABSTOP | ES_READONLY, 30, 64, 90, 14, nullptr},              \
      {kNcWizBack, K::PushButton, back, WS_TABSTOP, 50, 105, 55, 14, nullptr},                     \
      {kNcWizNext, K::DefPushButton, next, WS_TABSTOP | WS_DISABLED, 110, 105, 55, 14, nullptr},   \
      {IDCANCEL, K::PushButton, cancel, WS_TABSTOP, 170, 105, 55, 14, nullptr}

// DDX_Radio counts the buttons from the one with WS_GROUP, in the order listed: chain is 0 and
// single is 1, the values of searchMode. The WS_GROUP on the back-step button closes the group.
// Swapping the two radio lines would swap the modes.
#define KES_WIZ3_ITEMS(ask, chain, single, backStep, back, next, cancel)                            \
  {-1, K::Label, ask, 0, 7, 7, 240, 10, nullptr},                                                   \
      {kNcWizList, K::ListCtrl, nullptr, WS_TABSTOP, 7, 20, 180, 78, nullptr},                      \
      {kNcWizChain, K::AutoRadioButton, chain, WS_TABSTOP | WS_GROUP, 192, 20, 57, 14, nullptr},    \
      {kNcWizSingle, K::AutoRadioButton, single, WS_TABSTOP, 192, 38, 57, 14, nullptr},             \
      {kNcWizBackStep, K::PushButton, backStep, WS_TABSTOP | WS_GROUP, 192, 60, 57, 14, nullptr},   \
      {kNcWizBack, K::PushButton, back, WS_TABSTOP, 72, 107, 55, 14, nullptr},                      \
      {kNcWizNext, K::DefPushButton, next, WS_TABSTOP, 132, 107, 55, 14, nullptr},                  \
      {IDCANCEL, K::PushButton, cancel, WS_TABSTOP, 194, 107, 55, 14, nullptr}

// None, left and right must stay in this order, since their positions become the side values 0, 1
// and 2; WS_GROUP on the closed box ends that group. The value label spans x 12 to 132, and the
// edit lies on it from 62 to 112, so the unit at the end of the caption shows to the right of the
// edit. The two buttons that step 4 hides fill the space from 7 to 107, left of Finish at 110.
#define KES_WIZ4_ITEMS(group, value, save, mil, none, left, right, closed, finish, cancel, saveFile)    \
  {-1, K::GroupBox, group, 0, 7, 7, 219, 70, nullptr},                                                  \
      {-1, K::Label, value, 0, 12, 21, 120, 10, nullptr},                                               \
      {kNcWizX, K::Edit, nullptr, WS_TABSTOP, 62, 19, 50, 14, nullptr},                                 \
      {kNcWizSaveDefault, K::AutoCheckBox, save, WS_TABSTOP, 140, 21, 80, 10, nullptr},                 \
      {kNcWizMil, K::Edit, nullptr, WS_TABSTOP, 62, 38, 50, 14, nullptr},                               \
      {-1, K::Label, mil, 0, 112, 40, 25, 10, nullptr},                                                 \
      {kNcWizNone, K::AutoRadioButton, none, WS_TABSTOP | WS_GROUP, 12, 58, 50, 10, nullptr},           \
      {kNcWizLeft, K::AutoRadioButton, left, WS_TABSTOP, 80, 58, 50, 10, nullptr},                      \
      {kNcWizRight, K::AutoRadioButton, right, WS_TABSTOP, 150, 58, 50, 10, nullptr},                   \
      {kNcWizClosed, K::AutoCheckBox, closed, WS_TABSTOP | WS_GROUP, 7, 84, 120, 10, nullptr},          \
      {kNcWizMultiPass, K::PushButton, "多次切割(&T)", WS_TABSTOP, 7, 105, 55, 14, nullptr},             \
      {kNcWizSaveFile, K::PushButton, saveFile, WS_TABSTOP, 62, 105, 45, 14, nullptr},                  \
      {kNcWizFinish, K::DefPushButton, finish, WS_TABSTOP, 110, 105, 55, 14, nullptr},                  \
      {IDCANCEL, K::PushButton, cancel, WS_TABSTOP, 170, 105, 55, 14, nullptr}

// The captions are matched to the macro by position. The English texts also contain full-width
// signs, so these literals are not plain ASCII and the file's encoding matters.
const DlgItemTemplate kStep1En[] = {KES_WIZ1_ITEMS("Please select wire-hole！", "By mouse-click.",
                                                   "Absolute(Unit：mm)", "Relatively(Unit：mm)", "&Next", "&Cancel")};
// The letter after & is the keyboard shortcut; Chinese captions carry it in brackets, so both
// languages answer to the same key.
const DlgItemTemplate kStep1Zh[] = {KES_WIZ1_ITEMS("请输入穿丝孔坐标！", "鼠标点取.", "绝对坐标(单位：mm)",
                                                   "相对坐标(单位：mm)", "下一步(&N)", "取消(&C)")};
const DlgItemTemplate kStep2En[] = {
    KES_WIZ2_ITEMS("Please select cut-point！", "By mouse-click.", "Cut-Point", "< &Back", "&Next >", "&Cancel")};
// The arguments follow the macro's order of Back, Next, Cancel, which is also the order of the
// buttons from left to right.
const DlgItemTemplate kStep2Zh[] = {
    KES_WIZ2_ITEMS("请选择切入点！", "鼠标点取.", "切入点", "< 上一步(&B)", "下一步(&N) >", "取消(&C)")};
const DlgItemTemplate kStep3En[] = {KES_WIZ3_ITEMS("Please pick line by mouse.", "Chain-Search", "Step-Search",
                                                   "Back Step", "< &Back", "&Next >", "&Cancel")};
// This prompt also says that Next ends the picking, which the English one leaves out.
const DlgItemTemplate kStep3Zh[] = {KES_WIZ3_ITEMS("请用鼠标选择曲线, 按下一步结束选择.", "链式搜索", "单步搜索",
                                                   "回退一步", "< 上一步(&B)", "下一步(&N) >", "取消(&C)")};
// The run of spaces before "um" is layout: it leaves room for the edit that covers the middle of
// this label. A longer caption before the spaces would slide under the edit and push the unit
// along.
const DlgItemTemplate kStep4En[] = {KES_WIZ4_ITEMS("Offset", "Offset value:            um", "Save to default(&D)",
                                                   "  Mil", "None", "Left", "Right", "Closed the path.", "Finish",
                                                   "Cancel", "Save file(&G)")};
// The shorter caption here has the same run of spaces, so its unit stands further left than in the
// English text.
const DlgItemTemplate kStep4Zh[] = {KES_WIZ4_ITEMS("补偿", "补偿值:            um", "保存为缺省值(&D)", "  Mil",
                                                   "无", "左", "右", "封闭路径.", "完成", "取消",
                                                   "保存文件(&G)")};

// A row gives id, title, width, height, items and their count, then font and size, which the
// English rows leave to the defaults. The index into the id arrays is the one each step passes to
// its constructor, so index 2 must stay the page titled 3/4. std::size keeps the count right when
// a control is added to a macro.
const DlgTemplate kWizardTemplates[] = {
    {kNcWizardTemplateZh[0], "生成路径向导----(1/4)", 233, 129, kStep1Zh, std::size(kStep1Zh), "宋体", 9},
    {kNcWizardTemplateZh[1], "生成路径向导----(2/4)", 233, 129, kStep2Zh, std::size(kStep2Zh), "宋体", 9},
    // Step 3 has the English step's size in both languages: its buttons reach x 249.
    {kNcWizardTemplateZh[2], "生成路径向导----(3/4)", 256, 130, kStep3Zh, std::size(kStep3Zh), "宋体", 9},
    {kNcWizardTemplateZh[3], "生成路径向导----(4/4)", 233, 129, kStep4Zh, std::size(kStep4Zh), "宋体", 9},
    {kNcWizardTemplateEn[0], "Create Path Wizard ----(1/4)", 233, 129, kStep1En, std::size(kStep1En)},
    {kNcWizardTemplateEn[1], "Create Path Wizard ----(2/4)", 233, 129, kStep2En, std::size(kStep2En)},
    {kNcWizardTemplateEn[2], "Create Path Wizard ----(3/4)", 256, 130, kStep3En, std::size(kStep3En)},
    {kNcWizardTemplateEn[3], "Create Path Wizard ----(4/4)", 233, 129, kStep4En, std::size(kStep4En)},
};
}  // namespace

// Each step's constructor calls this, and the local static makes the first call the one that
// registers. The comma expression is there to give the static a value.
void NcRegisterPathWizardTemplates() {
  static const bool registered =
      (kes::ui::RegisterDialogTemplates(kWizardTemplates, std::size(kWizardTemplates)), true);
  (void)registered;
}
