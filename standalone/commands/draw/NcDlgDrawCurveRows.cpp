// The five curve dialogs as data (rows in the order of the drawing commands' table of kinds) and
// the dialog templates of the curve and text dialogs.
#include <iterator>

#include "platform/mfc/ui/DialogTemplate.h"
#include "standalone/commands/draw/NcDlgDrawCurves.h"
#include "standalone/commands/draw/NcDlgText.h"

using kes::ui::DlgItemKind;
using kes::ui::DlgItemTemplate;
using kes::ui::DlgTemplate;

const NcCurveDialogRow kNcCurveDialogRows[] = {
    {NcCurveDialog::Archimedes, 178, 240, 1024, 1025, 1026, 1027, {1028, 0}},
    {NcCurveDialog::Cycloid, 179, 241, 1024, 1025, 1026, 1027, {1028, 0}},
    {NcCurveDialog::Involute, 156, 244, 1024, 1025, 1026, 1027, {1028, 0}},
    {NcCurveDialog::Hyperbola, 157, 243, 1024, 1025, 1026, 1027, {1029, 1030}},
    {NcCurveDialog::Parabola, 155, 245, 1016, 1017, 1018, 1019, {1020, 0}},
    // The ellipse has no drawing dialog, only its edit dialog.
    {NcCurveDialog::Ellipse, 0, 0, 1024, 1025, 1026, 1027, {1028, 1029}},
};
const size_t kNcCurveDialogRowCount = std::size(kNcCurveDialogRows);

namespace {

#define KES_CURVE_COMMON(x, y, t1, t2, t1Label, t2Label)                                  \
  {-1, DlgItemKind::Label, "X:", 0, 10, 12, 30, 10, nullptr},                             \
      {x, DlgItemKind::Edit, nullptr, 0, 45, 10, 60, 14, nullptr},                        \
      {-1, DlgItemKind::Label, "Y:", 0, 115, 12, 30, 10, nullptr},                        \
      {y, DlgItemKind::Edit, nullptr, 0, 150, 10, 60, 14, nullptr},                       \
      {-1, DlgItemKind::Label, t1Label, 0, 10, 32, 30, 10, nullptr},                      \
      {t1, DlgItemKind::Edit, nullptr, 0, 45, 30, 60, 14, nullptr},                       \
      {-1, DlgItemKind::Label, t2Label, 0, 115, 32, 30, 10, nullptr},                     \
      {t2, DlgItemKind::Edit, nullptr, 0, 150, 30, 60, 14, nullptr},                      \
      {-1, DlgItemKind::Label, "A(deg):", 0, 10, 52, 35, 10, nullptr},                    \
      {kNcCurveDegrees, DlgItemKind::Edit, nullptr, 0, 45, 50, 60, 14, nullptr},          \
      {-1, DlgItemKind::Label, "A(rad):", 0, 115, 52, 35, 10, nullptr},                   \
      {kNcCurveRadians, DlgItemKind::Edit, nullptr, 0, 150, 50, 60, 14, nullptr}
#define KES_CURVE_BUTTONS                                                 \
  {IDOK, DlgItemKind::DefPushButton, "OK", 0, 100, 130, 50, 14, nullptr}, \
      {IDCANCEL, DlgItemKind::PushButton, "Cancel", 0, 160, 130, 50, 14, nullptr}

const DlgItemTemplate kArchimedesItems[] = {
    KES_CURVE_COMMON(1024, 1025, 1026, 1027, "t1:", "t2:"),
    {-1, DlgItemKind::Label, "r:", 0, 10, 72, 30, 10, nullptr},
    {1028, DlgItemKind::Edit, nullptr, 0, 45, 70, 60, 14, nullptr},
    {-1, DlgItemKind::Label, "x = r*t*cost", 0, 10, 92, 100, 10, nullptr},
    {-1, DlgItemKind::Label, "y = r*t*sint", 0, 10, 104, 100, 10, nullptr},
    {-1, DlgItemKind::Label, "p = r * t", 0, 115, 92, 100, 10, nullptr},
    KES_CURVE_BUTTONS,
};
const DlgItemTemplate kCycloidItems[] = {
    KES_CURVE_COMMON(1024, 1025, 1026, 1027, "t1:", "t2:"),
    {-1, DlgItemKind::Label, "r:", 0, 10, 72, 30, 10, nullptr},
    {1028, DlgItemKind::Edit, nullptr, 0, 45, 70, 60, 14, nullptr},
    {-1, DlgItemKind::Label, "x = r * (t - sint)", 0, 10, 92, 100, 10, nullptr},
    {-1, DlgItemKind::Label, "y = r * (1-cost)", 0, 10, 104, 100, 10, nullptr},
    KES_CURVE_BUTTONS,
};
const DlgItemTemplate kInvoluteItems[] = {
    KES_CURVE_COMMON(1024, 1025, 1026, 1027, "t1:", "t2:"),
    {-1, DlgItemKind::Label, "r:", 0, 10, 72, 30, 10, nullptr},
    {1028, DlgItemKind::Edit, nullptr, 0, 45, 70, 60, 14, nullptr},
    {-1, DlgItemKind::Label, "x = r(cost+tsint)", 0, 10, 92, 100, 10, nullptr},
    {-1, DlgItemKind::Label, "y = r(sint-tcost)", 0, 10, 104, 100, 10, nullptr},
    KES_CURVE_BUTTONS,
};
const DlgItemTemplate kHyperbolaItems[] = {
    KES_CURVE_COMMON(1024, 1025, 1026, 1027, "t1:", "t2:"),
    {-1, DlgItemKind::Label, "a:", 0, 10, 72, 30, 10, nullptr},
    {1029, DlgItemKind::Edit, nullptr, 0, 45, 70, 60, 14, nullptr},
    {-1, DlgItemKind::Label, "b:", 0, 115, 72, 30, 10, nullptr},
    {1030, DlgItemKind::Edit, nullptr, 0, 150, 70, 60, 14, nullptr},
    {-1, DlgItemKind::Label, "x = a/cos(t)", 0, 10, 92, 100, 10, nullptr},
    {-1, DlgItemKind::Label, "y = b*tan(t)", 0, 10, 104, 100, 10, nullptr},
    KES_CURVE_BUTTONS,
};
const DlgItemTemplate kParabolaItems[] = {
    KES_CURVE_COMMON(1016, 1017, 1018, 1019, "X1:", "X2:"),
    {-1, DlgItemKind::Label, "K:", 0, 10, 72, 30, 10, nullptr},
    {1020, DlgItemKind::Edit, nullptr, 0, 45, 70, 60, 14, nullptr},
    {-1, DlgItemKind::Label, "y = K * X * X", 0, 10, 92, 100, 10, nullptr},
    KES_CURVE_BUTTONS,
};
const DlgItemTemplate kEllipseItems[] = {
    KES_CURVE_COMMON(1024, 1025, 1026, 1027, "t1:", "t2:"),
    {-1, DlgItemKind::Label, "a:", 0, 10, 72, 30, 10, nullptr},
    {1028, DlgItemKind::Edit, nullptr, 0, 45, 70, 60, 14, nullptr},
    {-1, DlgItemKind::Label, "b:", 0, 115, 72, 30, 10, nullptr},
    {1029, DlgItemKind::Edit, nullptr, 0, 150, 70, 60, 14, nullptr},
    {-1, DlgItemKind::Label, "x = a*cos(t)", 0, 10, 92, 100, 10, nullptr},
    {-1, DlgItemKind::Label, "y = b*sin(t)", 0, 10, 104, 100, 10, nullptr},
    KES_CURVE_BUTTONS,
};
#undef KES_CURVE_COMMON
#undef KES_CURVE_BUTTONS

const DlgItemTemplate kTextItems[] = {
    {-1, DlgItemKind::Label, "Text:", 0, 10, 12, 40, 10, nullptr},
    {kNcTextText, DlgItemKind::Edit, nullptr, 0, 55, 10, 200, 14, nullptr},
    {-1, DlgItemKind::Label, "Font:", 0, 10, 32, 40, 10, nullptr},
    {kNcTextFont, DlgItemKind::DropList, nullptr, CBS_SORT | WS_VSCROLL, 55, 30, 120, 120, nullptr},
    {kNcTextStyle, DlgItemKind::DropList, nullptr, 0, 185, 30, 70, 80, "正常体\n粗体\n斜体\n粗斜体"},
    {-1, DlgItemKind::Label, "Char-Height:", 0, 10, 52, 45, 10, nullptr},
    {kNcTextHeight, DlgItemKind::Edit, nullptr, 0, 55, 50, 60, 14, nullptr},
    {-1, DlgItemKind::Label, "Char-Space:", 0, 130, 52, 45, 10, nullptr},
    {kNcTextSpacing, DlgItemKind::Edit, nullptr, 0, 185, 50, 70, 14, nullptr},
    {kNcTextWidth, DlgItemKind::Edit, nullptr, WS_CHILD | WS_DISABLED | ES_AUTOHSCROLL, 55, 70, 60, 14, nullptr},
    {kNcTextPreviewArea, DlgItemKind::Picture, nullptr, 0, 10, 90, 245, 80, nullptr},
    {kNcTextPreview, DlgItemKind::DefPushButton, "Preview", 0, 85, 178, 50, 14, nullptr},
    {IDOK, DlgItemKind::PushButton, "Insert", 0, 145, 178, 50, 14, nullptr},
    {IDCANCEL, DlgItemKind::PushButton, "Cancel", 0, 205, 178, 50, 14, nullptr},
};

const DlgTemplate kDrawDialogs[] = {
    {178, "阿基米德螺线", 222, 152, kArchimedesItems, std::size(kArchimedesItems), "宋体", 9},
    {240, "Archimedes", 222, 152, kArchimedesItems, std::size(kArchimedesItems)},
    {179, "摆线", 222, 152, kCycloidItems, std::size(kCycloidItems), "宋体", 9},
    {241, "Cycloid", 222, 152, kCycloidItems, std::size(kCycloidItems)},
    {156, "渐开线", 222, 152, kInvoluteItems, std::size(kInvoluteItems), "宋体", 9},
    {244, "Involute", 222, 152, kInvoluteItems, std::size(kInvoluteItems)},
    {157, "双曲线", 222, 152, kHyperbolaItems, std::size(kHyperbolaItems), "宋体", 9},
    {243, "Hyperbola", 222, 152, kHyperbolaItems, std::size(kHyperbolaItems)},
    {155, "抛物线", 222, 152, kParabolaItems, std::size(kParabolaItems), "宋体", 9},
    {245, "Parabola", 222, 152, kParabolaItems, std::size(kParabolaItems)},
    {kNcTextDialogZh, "插入文字", 265, 200, kTextItems, std::size(kTextItems), "宋体", 9},
    {kNcTextDialogEn, "Insert Text", 265, 200, kTextItems, std::size(kTextItems)},
};
}  // namespace

const kes::ui::DlgItemTemplate* NcCurveDialogItems(NcCurveDialog kind, size_t& count) {
  struct Items {
    NcCurveDialog kind;
    const DlgItemTemplate* items;
    size_t count;
  };
  static const Items kItems[] = {
      {NcCurveDialog::Archimedes, kArchimedesItems, std::size(kArchimedesItems)},
      {NcCurveDialog::Cycloid, kCycloidItems, std::size(kCycloidItems)},
      {NcCurveDialog::Involute, kInvoluteItems, std::size(kInvoluteItems)},
      {NcCurveDialog::Hyperbola, kHyperbolaItems, std::size(kHyperbolaItems)},
      {NcCurveDialog::Parabola, kParabolaItems, std::size(kParabolaItems)},
      {NcCurveDialog::Ellipse, kEllipseItems, std::size(kEllipseItems)},
  };
  for (const Items& i : kItems)
    if (i.kind == kind) {
      count = i.count;
      return i.items;
    }
  count = 0;
  return nullptr;
}

void NcRegisterDrawDialogs() {
  static const bool registered = (kes::ui::RegisterDialogTemplates(kDrawDialogs, std::size(kDrawDialogs)), true);
  (void)registered;
}
