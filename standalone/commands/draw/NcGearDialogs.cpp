// The templates of the gear and gear-rack dialogs, Chinese and English, as data.
#include <iterator>

#include "standalone/commands/draw/NcDlgGear.h"

using kes::ui::DlgItemKind;
using kes::ui::DlgItemTemplate;
using kes::ui::DlgTemplate;

namespace {
// The entries of a drop-down, separated by newlines. They form two ascending runs, 0.1 to 50 and
// then 0.35 to 45, so the list as a whole is not sorted and a position in it says nothing about
// size. The two literals are joined by the compiler: the newline after 32 is needed, or 32 and 40
// would merge into the single entry 3240.
const char kModules[] =
    "0.1\n0.12\n0.15\n0.2\n0.25\n0.3\n0.4\n0.5\n0.6\n0.8\n1\n1.25\n1.5\n2\n2.5\n3\n4\n5\n6\n8\n10\n12\n16\n20\n25\n32\n"
    "40\n50\n0.35\n0.7\n0.9\n1.75\n2.25\n2.75\n3.5\n4.5\n5.5\n7\n9\n14\n18\n22\n23\n36\n45";
// 20 stands ahead of the smaller 14.5 and 15, so sorting this list would change which entry comes
// first.
const char kPressureAngles[] = "20\n14.5\n15\n22.5\n25";
const char kAddendumCoefs[] = "1\n0.8";
const char kClearanceCoefs[] = "0.25\n0.3";

// The labels of one language, in the order the templates below use them.
struct GearLabels {
  // Both language tables fill these members by position. Since each member is a const char*, a
  // member added or moved here without the same change in both tables compiles and puts wrong
  // captions on the controls; one added at the end and left out of a table is null there.
  const char* module;
  const char* teeth;
  // Used by the gear template alone, as are validTeeth, internal, external, the two lead-arc
  // labels and preview. The rack template takes the remaining labels.
  const char* modification;
  const char* validTeeth;
  const char* pressureAngle;
  const char* addendumCoef;
  const char* clearanceCoef;
  const char* internal;
  const char* external;
  // The Chinese text names this value as a radius, which the English one leaves out.
  const char* rootLeadArc;
  const char* tipLeadArc;
  // Captions the first of two neighbouring edits for the rotation; radians captions the second.
  const char* degrees;
  const char* radians;
  const char* preview;
  const char* ok;
  const char* cancel;
};

// Being constexpr, the labels are fixed at compile time, so the item arrays below can copy the
// pointers without depending on initialisation order.
constexpr GearLabels kEnglish = {"Module:", "Number of teeth:", "Modification coefficient:", "Valid teeth:",
                                 "Pressure angle:", "Addendum coef. h*:", "Clearance coef. c*:",
                                 "Internal gear", "External gear", "Dedendum lead arc:", "Addendum lead arc:",
                                 "Rotation (deg):", "(radians):", "Preview", "OK", "Cancel"};
// These are narrow literals, so the bytes that reach the dialog depend on the encoding in which
// the file is saved and compiled.
constexpr GearLabels kChinese = {"模数:", "齿数:", "变位系数:", "有效齿数:", "压力角:", "齿顶高系数:", "顶隙系数:",
                                 "内齿轮", "外齿轮", "齿根过渡圆半径:", "齿顶过渡圆半径:", "旋转角(度):",
                                 "(弧度):", "预览", "确定", "取消"};

// Each row gives id, kind, caption, style, x, y, width, height and drop-down entries, in dialog
// units. A drop-down's height includes its opened list, hence 120 for the modules against 12 for
// an edit. Row order matters: WS_GROUP on the internal-gear button opens the radio group and
// WS_GROUP on the root lead-arc edit closes it, which keeps the two buttons exclusive. That edit
// starts disabled. Preview is the default button here, so Enter goes to it rather than to OK.
#define KES_GEAR_ITEMS(L)                                                                          \
  {IDC_STATIC, DlgItemKind::Label, L.module, 0, 7, 10, 90, 10, nullptr},                           \
  {kNcGearModule, DlgItemKind::DropDown, nullptr, WS_GROUP, 100, 8, 60, 120, kModules},            \
  {IDC_STATIC, DlgItemKind::Label, L.teeth, 0, 7, 26, 90, 10, nullptr},                            \
  {kNcGearTeeth, DlgItemKind::Edit, nullptr, 0, 100, 24, 60, 12, nullptr},                          \
  {IDC_STATIC, DlgItemKind::Label, L.modification, 0, 7, 42, 90, 10, nullptr},                     \
  {kNcGearModification, DlgItemKind::Edit, nullptr, 0, 100, 40, 60, 12, nullptr},                   \
  {IDC_STATIC, DlgItemKind::Label, L.validTeeth, 0, 7, 58, 90, 10, nullptr},                       \
  {kNcGearValidTeeth, DlgItemKind::Edit, nullptr, 0, 100, 56, 60, 12, nullptr},                     \
  {IDC_STATIC, DlgItemKind::Label, L.pressureAngle, 0, 7, 74, 90, 10, nullptr},                    \
  {kNcGearPressureAngle, DlgItemKind::DropDown, nullptr, 0, 100, 72, 60, 80, kPressureAngles},      \
  {IDC_STATIC, DlgItemKind::Label, L.addendumCoef, 0, 7, 90, 90, 10, nullptr},                     \
  {kNcGearAddendumCoef, DlgItemKind::DropDown, nullptr, 0, 100, 88, 60, 60, kAddendumCoefs},        \
  {IDC_STATIC, DlgItemKind::Label, L.clearanceCoef, 0, 7, 106, 90, 10, nullptr},                   \
  {kNcGearClearanceCoef, DlgItemKind::DropDown, nullptr, 0, 100, 104, 60, 60, kClearanceCoefs},     \
  {kNcGearInternal, DlgItemKind::AutoRadioButton, L.internal, WS_GROUP | WS_TABSTOP, 7, 122, 70, 10, nullptr},   \
  {kNcGearExternal, DlgItemKind::AutoRadioButton, L.external, 0, 90, 122, 70, 10, nullptr},         \
  {IDC_STATIC, DlgItemKind::Label, L.rootLeadArc, 0, 7, 140, 90, 10, nullptr},                     \
  {kNcGearRootLeadArc, DlgItemKind::Edit, nullptr, WS_DISABLED | WS_GROUP, 100, 138, 60, 12, nullptr}, \
  {IDC_STATIC, DlgItemKind::Label, L.tipLeadArc, 0, 7, 156, 90, 10, nullptr},                      \
  {kNcGearTipLeadArc, DlgItemKind::Edit, nullptr, 0, 100, 154, 60, 12, nullptr},                    \
  {IDC_STATIC, DlgItemKind::Label, "X:", 0, 7, 172, 12, 10, nullptr},                              \
  {kNcGearX, DlgItemKind::Edit, nullptr, 0, 22, 170, 55, 12, nullptr},                              \
  {IDC_STATIC, DlgItemKind::Label, "Y:", 0, 90, 172, 12, 10, nullptr},                             \
  {kNcGearY, DlgItemKind::Edit, nullptr, 0, 105, 170, 55, 12, nullptr},                             \
  {IDC_STATIC, DlgItemKind::Label, L.degrees, 0, 7, 188, 70, 10, nullptr},                         \
  {kNcGearDegrees, DlgItemKind::Edit, nullptr, 0, 78, 186, 40, 12, nullptr},                        \
  {IDC_STATIC, DlgItemKind::Label, L.radians, 0, 122, 188, 36, 10, nullptr},                       \
  {kNcGearRadians, DlgItemKind::Edit, nullptr, 0, 160, 186, 40, 12, nullptr},                       \
  {kNcGearPreviewFrame, DlgItemKind::Picture, nullptr, WS_CHILD | WS_VISIBLE | SS_BLACKFRAME, 175, 8, 150, 130, nullptr}, \
  {kNcGearBaseRadiusText, DlgItemKind::Label, nullptr, 0, 175, 142, 150, 10, nullptr},             \
  {kNcGearAddendumRadiusText, DlgItemKind::Label, nullptr, 0, 175, 154, 150, 10, nullptr},         \
  {kNcGearDedendumRadiusText, DlgItemKind::Label, nullptr, 0, 175, 166, 150, 10, nullptr},         \
  {kNcGearPreviewButton, DlgItemKind::DefPushButton, L.preview, 0, 165, 206, 50, 14, nullptr},     \
  {IDOK, DlgItemKind::PushButton, L.ok, 0, 220, 206, 50, 14, nullptr},                             \
  {IDCANCEL, DlgItemKind::PushButton, L.cancel, 0, 275, 206, 50, 14, nullptr}

// Both languages expand the same macro, so ids, order and positions cannot drift apart; a new
// control is added once, in the macro.
const DlgItemTemplate kGearEnglishItems[] = {KES_GEAR_ITEMS(kEnglish)};
const DlgItemTemplate kGearChineseItems[] = {KES_GEAR_ITEMS(kChinese)};

// The rack's two lead-arc labels get their texts at start-up.
#define KES_RACK_ITEMS(L)                                                                          \
  {IDC_STATIC, DlgItemKind::Label, L.module, 0, 7, 10, 90, 10, nullptr},                           \
  {kNcGearModule, DlgItemKind::DropDown, nullptr, WS_GROUP, 160, 8, 60, 120, kModules},            \
  {IDC_STATIC, DlgItemKind::Label, L.teeth, 0, 7, 26, 90, 10, nullptr},                            \
  {kNcGearTeeth, DlgItemKind::Edit, nullptr, 0, 160, 24, 60, 12, nullptr},                          \
  {IDC_STATIC, DlgItemKind::Label, L.pressureAngle, 0, 7, 42, 90, 10, nullptr},                    \
  {kNcGearPressureAngle, DlgItemKind::DropDown, nullptr, 0, 160, 40, 60, 80, kPressureAngles},      \
  {IDC_STATIC, DlgItemKind::Label, L.addendumCoef, 0, 7, 58, 110, 10, nullptr},                    \
  {kNcGearAddendumCoef, DlgItemKind::DropDown, nullptr, 0, 160, 56, 60, 60, kAddendumCoefs},        \
  {IDC_STATIC, DlgItemKind::Label, L.clearanceCoef, 0, 7, 74, 110, 10, nullptr},                   \
  {kNcGearClearanceCoef, DlgItemKind::DropDown, nullptr, 0, 160, 72, 60, 60, kClearanceCoefs},      \
  {kNcGearRackRootLabel, DlgItemKind::Label, nullptr, 0, 7, 90, 150, 10, nullptr},                 \
  {kNcGearRootLeadArc, DlgItemKind::Edit, nullptr, 0, 160, 88, 60, 12, nullptr},                    \
  {kNcGearRackTipLabel, DlgItemKind::Label, nullptr, 0, 7, 106, 150, 10, nullptr},                 \
  {kNcGearTipLeadArc, DlgItemKind::Edit, nullptr, 0, 160, 104, 60, 12, nullptr},                    \
  {IDC_STATIC, DlgItemKind::Label, "X:", 0, 7, 122, 12, 10, nullptr},                              \
  {kNcGearX, DlgItemKind::Edit, nullptr, 0, 22, 120, 60, 12, nullptr},                              \
  {IDC_STATIC, DlgItemKind::Label, "Y:", 0, 145, 122, 12, 10, nullptr},                            \
  {kNcGearY, DlgItemKind::Edit, nullptr, 0, 160, 120, 60, 12, nullptr},                             \
  {IDC_STATIC, DlgItemKind::Label, L.degrees, 0, 7, 138, 68, 10, nullptr},                         \
  {kNcGearDegrees, DlgItemKind::Edit, nullptr, 0, 77, 136, 31, 12, nullptr},                        \
  {IDC_STATIC, DlgItemKind::Label, L.radians, 0, 110, 138, 48, 10, nullptr},                       \
  {kNcGearRadians, DlgItemKind::Edit, nullptr, 0, 160, 136, 60, 12, nullptr},                       \
  {IDOK, DlgItemKind::DefPushButton, L.ok, 0, 115, 158, 50, 14, nullptr},                           \
  {IDCANCEL, DlgItemKind::PushButton, L.cancel, 0, 170, 158, 50, 14, nullptr}

// The rack reuses the gear's ids for the fields they share, which works because an id need only be
// unique within its own dialog. The two lead-arc labels have ids of their own instead of
// IDC_STATIC so that they can be found and given a text. Unlike in the gear dialog, the root
// lead-arc edit starts enabled and OK is the default button.
const DlgItemTemplate kRackEnglishItems[] = {KES_RACK_ITEMS(kEnglish)};
const DlgItemTemplate kRackChineseItems[] = {KES_RACK_ITEMS(kChinese)};

// Each row gives id, title, width, height, items, item count, font and point size. std::size keeps
// the count in step with the macros, now 35 items for a gear and 24 for a rack. The size must be
// adjusted by hand when controls move: the gear's Cancel button ends at 275 + 50 = 325, leaving 7
// of the 332 units as margin. Dialog units scale with the font, so the same numbers give different
// pixel sizes in the two languages.
const DlgTemplate kGearDialogs[] = {
    {kNcGearDialogChinese, "齿轮", 332, 228, kGearChineseItems, std::size(kGearChineseItems), "宋体", 9},
    {kNcGearDialogEnglish, "Gear", 332, 228, kGearEnglishItems, std::size(kGearEnglishItems), "MS Sans Serif", 8},
    {kNcGearRackDialogChinese, "齿条", 227, 180, kRackChineseItems, std::size(kRackChineseItems), "宋体", 9},
    {kNcGearRackDialogEnglish, "Gear Rack", 227, 180, kRackEnglishItems, std::size(kRackEnglishItems),
     "MS Sans Serif", 8},
};
}  // namespace

// The tables above are local to this file and reach the dialog code through this call, so it has
// to run before one of the four ids is looked up. The table is static, so pointers into it stay
// valid while the program runs.
void NcRegisterGearDialogs() { kes::ui::RegisterDialogTemplates(kGearDialogs, std::size(kGearDialogs)); }
