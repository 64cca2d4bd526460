// The five curve dialogs as data (rows in the order of the drawing commands' table of kinds) and
// the dialog templates of the curve and text dialogs.
#include <iterator>

#include "platform/mfc/ui/DialogTemplate.h"
#include "standalone/commands/draw/NcDlgDrawCurves.h"
#include "standalone/commands/draw/NcDlgText.h"

using kes::ui::DlgItemKind;
using kes::ui::DlgItemTemplate;
using kes::ui::DlgTemplate;

// Each row gives the Chinese template id, the English one, the four ids for base point and range,
// and the coefficient ids. The dialog exchanges its fields through these ids, so they must equal
// the ids in the item lists below. The parabola has its own block, 1016 to 1020, and the
// hyperbola's coefficients start at 1029 where the other kinds use 1028.
const NcCurveDialogRow kNcCurveDialogRows[] = {
    {NcCurveDialog::Archimedes, 178, 240, 1024, 1025, 1026, 1027, {1028, 0}},
    {NcCurveDialog::Cycloid, 179, 241, 1024, 1025, 1026, 1027, {1028, 0}},
    {NcCurveDialog::Involute, 156, 244, 1024, 1025, 1026, 1027, {1028, 0}},
    {NcCurveDialog::Hyperbola, 157, 243, 1024, 1025, 1026, 1027, {1029, 1030}},
    {NcCurveDialog::Parabola, 155, 245, 1016, 1017, 1018, 1019, {1020, 0}},
    // The ellipse has no drawing dialog, only its edit dialog.
    {NcCurveDialog::Ellipse, 0, 0, 1024, 1025, 1026, 1027, {1028, 1029}},
};
// Counted here because the header declares the array without a size, so std::size cannot be
// applied to it in other files.
const size_t kNcCurveDialogRowCount = std::size(kNcCurveDialogRows);

namespace {

// The labels of one language: base point, parameter range (or x range), rotation, buttons.
struct CurveLabels {
  // The control macros pick a member by its name, so renaming one means changing the macro calls
  // too. px and py label the parabola's base point, which is its vertex; x1 and x2 label its range
  // in place of t1 and t2.
  const char *x, *y, *t1, *t2, *x1, *x2, *px, *py, *deg, *rad, *ok, *cancel;
};
constexpr CurveLabels kEn{"X:", "Y:", "t1:", "t2:", "X1:", "X2:", "X:", "Y:", "A(deg):", "A(rad):", "OK", "Cancel"};
// Filled by position, like the English set: a text added to the struct must be added at the same
// place in both, or the later labels shift.
constexpr CurveLabels kZh{"基点X:", "基点Y:", "起始t1:", "终止t2:", "起点X1:", "终点X2:", "顶点X:", "顶点Y:",
                          "转角(度):", "转角(弧度):", "确定", "取消"};

// Six label and edit pairs in three rows at heights 10, 30 and 50, with each label 2 units lower
// than its edit so that the texts line up. x, y, t1 and t2 are control ids, while the parameters
// ending in Label are member names pasted after "L.". The angle fields keep the same ids in all
// kinds.
#define KES_CURVE_COMMON(L, x, y, t1, t2, xLabel, yLabel, t1Label, t2Label)              \
  {-1, DlgItemKind::Label, L.xLabel, 0, 10, 12, 35, 10, nullptr},                         \
      {x, DlgItemKind::Edit, nullptr, 0, 45, 10, 60, 14, nullptr},                        \
      {-1, DlgItemKind::Label, L.yLabel, 0, 115, 12, 42, 10, nullptr},                    \
      {y, DlgItemKind::Edit, nullptr, 0, 158, 10, 52, 14, nullptr},                       \
      {-1, DlgItemKind::Label, L.t1Label, 0, 10, 32, 35, 10, nullptr},                    \
      {t1, DlgItemKind::Edit, nullptr, 0, 45, 30, 60, 14, nullptr},                       \
      {-1, DlgItemKind::Label, L.t2Label, 0, 115, 32, 42, 10, nullptr},                   \
      {t2, DlgItemKind::Edit, nullptr, 0, 158, 30, 52, 14, nullptr},                      \
      {-1, DlgItemKind::Label, L.deg, 0, 10, 52, 35, 10, nullptr},                        \
      {kNcCurveDegrees, DlgItemKind::Edit, nullptr, 0, 45, 50, 60, 14, nullptr},          \
      {-1, DlgItemKind::Label, L.rad, 0, 115, 52, 42, 10, nullptr},                       \
      {kNcCurveRadians, DlgItemKind::Edit, nullptr, 0, 158, 50, 52, 14, nullptr}
// The buttons end at 130 + 14 = 144, inside the dialog height of 152. Rows added above them must
// end before 130.
#define KES_CURVE_BUTTONS(L)                                                 \
  {IDOK, DlgItemKind::DefPushButton, L.ok, 0, 100, 130, 50, 14, nullptr},    \
      {IDCANCEL, DlgItemKind::PushButton, L.cancel, 0, 160, 130, 50, 14, nullptr}
// The last four arguments are member names of CurveLabels, not ids: xLabel becomes x, which gives
// kEn.x or kZh.x.
#define KES_CURVE_T(L) KES_CURVE_COMMON(L, 1024, 1025, 1026, 1027, x, y, t1, t2)
// The fixed width of 100 lets a text at 10 end at 110, just before the second column at 115.
#define KES_CURVE_LABEL(text, left, top) {-1, DlgItemKind::Label, text, 0, left, top, 100, 10, nullptr}
// A coefficient with its label. For left 10 and top 70 the label stands at (10, 72) and the edit
// covers 45 to 105; for left 115 the edit covers 150 to 210, still inside the width of 222.
#define KES_CURVE_FIELD(id, label, left, top)                              \
  {-1, DlgItemKind::Label, label, 0, left, top + 2, 35, 10, nullptr},      \
      {id, DlgItemKind::Edit, nullptr, 0, left + 35, top, 60, 14, nullptr}

// The formulas are only shown to the user; changing a text here does not change the curve. The
// third one is the same spiral in polar form.
#define KES_ARCHIMEDES_ITEMS(L, r)                                                             \
  KES_CURVE_T(L), KES_CURVE_FIELD(1028, r, 10, 70), KES_CURVE_LABEL("x = r*t*cost", 10, 92),    \
      KES_CURVE_LABEL("y = r*t*sint", 10, 104), KES_CURVE_LABEL("p = r * t", 115, 92), KES_CURVE_BUTTONS(L)
#define KES_CYCLOID_ITEMS(L, r)                                                                      \
  KES_CURVE_T(L), KES_CURVE_FIELD(1028, r, 10, 70), KES_CURVE_LABEL("x = r * (t - sint)", 10, 92),    \
      KES_CURVE_LABEL("y = r * (1-cost)", 10, 104), KES_CURVE_BUTTONS(L)
#define KES_INVOLUTE_ITEMS(L, r)                                                                    \
  KES_CURVE_T(L), KES_CURVE_FIELD(1028, r, 10, 70), KES_CURVE_LABEL("x = r(cost+tsint)", 10, 92),    \
      KES_CURVE_LABEL("y = r(sint-tcost)", 10, 104), KES_CURVE_BUTTONS(L)
// Both coefficients share the row at 70. At t = 0 the formulas give the point (a, 0).
#define KES_HYPERBOLA_ITEMS(L, a, b)                                                              \
  KES_CURVE_T(L), KES_CURVE_FIELD(1029, a, 10, 70), KES_CURVE_FIELD(1030, b, 115, 70),             \
      KES_CURVE_LABEL("x = a/cos(t)", 10, 92), KES_CURVE_LABEL("y = b*tan(t)", 10, 104), KES_CURVE_BUTTONS(L)
// The range is one of x, not of an angle, hence the X1 and X2 labels and the separate ids.
#define KES_PARABOLA_ITEMS(L, k)                                                                          \
  KES_CURVE_COMMON(L, 1016, 1017, 1018, 1019, px, py, x1, x2), KES_CURVE_FIELD(1020, k, 10, 70),         \
      KES_CURVE_LABEL("y = K * X * X", 10, 92), KES_CURVE_BUTTONS(L)
// Uses 1028 and 1029 for the half axes, as the ellipse's row in the table does, not the
// hyperbola's 1029 and 1030.
#define KES_ELLIPSE_ITEMS(L, a, b)                                                                \
  KES_CURVE_T(L), KES_CURVE_FIELD(1028, a, 10, 70), KES_CURVE_FIELD(1029, b, 115, 70),             \
      KES_CURVE_LABEL("x = a*cos(t)", 10, 92), KES_CURVE_LABEL("y = b*sin(t)", 10, 104), KES_CURVE_BUTTONS(L)

// Both languages of a kind come from one macro, so their ids, positions and number of items agree.
// NcCurveDialogItems relies on this when it gives one count for either list.
const DlgItemTemplate kArchimedesItems[] = {KES_ARCHIMEDES_ITEMS(kEn, "r:")};
const DlgItemTemplate kArchimedesZh[] = {KES_ARCHIMEDES_ITEMS(kZh, "系数r:")};
const DlgItemTemplate kCycloidItems[] = {KES_CYCLOID_ITEMS(kEn, "r:")};
const DlgItemTemplate kCycloidZh[] = {KES_CYCLOID_ITEMS(kZh, "半径r:")};
const DlgItemTemplate kInvoluteItems[] = {KES_INVOLUTE_ITEMS(kEn, "r:")};
const DlgItemTemplate kInvoluteZh[] = {KES_INVOLUTE_ITEMS(kZh, "基圆半径r:")};
const DlgItemTemplate kHyperbolaItems[] = {KES_HYPERBOLA_ITEMS(kEn, "a:", "b:")};
const DlgItemTemplate kHyperbolaZh[] = {KES_HYPERBOLA_ITEMS(kZh, "系数a:", "系数b:")};
const DlgItemTemplate kParabolaItems[] = {KES_PARABOLA_ITEMS(kEn, "K:")};
const DlgItemTemplate kParabolaZh[] = {KES_PARABOLA_ITEMS(kZh, "系数K:")};
// The ellipse lists go into no template below; they are reachable through NcCurveDialogItems only.
const DlgItemTemplate kEllipseItems[] = {KES_ELLIPSE_ITEMS(kEn, "a:", "b:")};
const DlgItemTemplate kEllipseZh[] = {KES_ELLIPSE_ITEMS(kZh, "半轴a:", "半轴b:")};
#undef KES_ARCHIMEDES_ITEMS
#undef KES_CYCLOID_ITEMS
#undef KES_INVOLUTE_ITEMS
#undef KES_HYPERBOLA_ITEMS
#undef KES_PARABOLA_ITEMS
#undef KES_ELLIPSE_ITEMS
#undef KES_CURVE_FIELD
#undef KES_CURVE_LABEL
#undef KES_CURVE_T
#undef KES_CURVE_COMMON
#undef KES_CURVE_BUTTONS

// One list for both languages of the text dialog, so a change here shows in both. The style list
// holds its four entries in one string, separated by line feeds, in the order normal, bold,
// italic, bold italic. The width field starts disabled, and Preview, not Insert, is the default
// button.
const DlgItemTemplate kTextItems[] = {
    {-1, DlgItemKind::Label, "Text:", 0, 10, 12, 40, 10, nullptr},
    {kNcTextText, DlgItemKind::Edit, nullptr, 0, 55, 10, 200, 14, nullptr},
    {-1, DlgItemKind::Label, "Font:", 0, 10, 32, 40, 10, nullptr},
    {kNcTextFont, DlgItemKind::DropList, nullptr, CBS_SORT | WS_VSCROLL, 55, 30, 120, 120, nullptr},
    {kNcTextStyle, DlgItemKind::DropList, nullptr, 0, 185, 30, 70, 80, "正常体\n粗体\n斜体\n粗斜体"},
    {-1, DlgItemKind::Label, "Char-Height:", 0, 10, 52, 50, 10, nullptr},
    {kNcTextHeight, DlgItemKind::Edit, nullptr, 0, 60, 50, 60, 14, nullptr},
    {-1, DlgItemKind::Label, "Char-Space:", 0, 130, 52, 52, 10, nullptr},
    {kNcTextSpacing, DlgItemKind::Edit, nullptr, 0, 185, 50, 70, 14, nullptr},
    {kNcTextWidth, DlgItemKind::Edit, nullptr, WS_CHILD | WS_DISABLED | ES_AUTOHSCROLL, 60, 70, 60, 14, nullptr},
    {kNcTextPreviewArea, DlgItemKind::Picture, nullptr, 0, 10, 90, 245, 80, nullptr},
    {kNcTextPreview, DlgItemKind::DefPushButton, "Preview", 0, 85, 178, 50, 14, nullptr},
    {IDOK, DlgItemKind::PushButton, "Insert", 0, 145, 178, 50, 14, nullptr},
    {IDCANCEL, DlgItemKind::PushButton, "Cancel", 0, 205, 178, 50, 14, nullptr},
};

// The ids must match the template columns of kNcCurveDialogRows and the two text dialog constants.
// The Chinese templates name their font and size; the English ones leave both to the defaults of
// DlgTemplate.
const DlgTemplate kDrawDialogs[] = {
    {178, "阿基米德螺线", 222, 152, kArchimedesZh, std::size(kArchimedesZh), "宋体", 9},
    {240, "Archimedes", 222, 152, kArchimedesItems, std::size(kArchimedesItems)},
    {179, "摆线", 222, 152, kCycloidZh, std::size(kCycloidZh), "宋体", 9},
    {241, "Cycloid", 222, 152, kCycloidItems, std::size(kCycloidItems)},
    {156, "渐开线", 222, 152, kInvoluteZh, std::size(kInvoluteZh), "宋体", 9},
    {244, "Involute", 222, 152, kInvoluteItems, std::size(kInvoluteItems)},
    {157, "双曲线", 222, 152, kHyperbolaZh, std::size(kHyperbolaZh), "宋体", 9},
    {243, "Hyperbola", 222, 152, kHyperbolaItems, std::size(kHyperbolaItems)},
    {155, "抛物线", 222, 152, kParabolaZh, std::size(kParabolaZh), "宋体", 9},
    {245, "Parabola", 222, 152, kParabolaItems, std::size(kParabolaItems)},
    {kNcTextDialogZh, "插入文字", 265, 200, kTextItems, std::size(kTextItems), "宋体", 9},
    {kNcTextDialogEn, "Insert Text", 265, 200, kTextItems, std::size(kTextItems)},
};
}  // namespace

// The result points to static data, which the caller must not free.
const kes::ui::DlgItemTemplate* NcCurveDialogItems(NcCurveDialog kind, bool chinese, size_t& count) {
  struct Items {
    NcCurveDialog kind;
    const DlgItemTemplate *en, *zh;
    // Taken from the English list and valid for the Chinese one as well.
    size_t count;
  };
  static const Items kItems[] = {
      {NcCurveDialog::Archimedes, kArchimedesItems, kArchimedesZh, std::size(kArchimedesItems)},
      {NcCurveDialog::Cycloid, kCycloidItems, kCycloidZh, std::size(kCycloidItems)},
      {NcCurveDialog::Involute, kInvoluteItems, kInvoluteZh, std::size(kInvoluteItems)},
      {NcCurveDialog::Hyperbola, kHyperbolaItems, kHyperbolaZh, std::size(kHyperbolaItems)},
      {NcCurveDialog::Parabola, kParabolaItems, kParabolaZh, std::size(kParabolaItems)},
      {NcCurveDialog::Ellipse, kEllipseItems, kEllipseZh, std::size(kEllipseItems)},
  };
  for (const Items& i : kItems)
    if (i.kind == kind) {
      count = i.count;
      return chinese ? i.zh : i.en;
    }
  // For a kind without an entry the count is cleared too, so a loop over the items does nothing.
  count = 0;
  return nullptr;
}

void NcRegisterDrawDialogs() {
  // The initializer of a local static runs on the first call only, which makes repeated calls from
  // the dialog constructors harmless. The comma expression drops the result of the registration
  // and stores true.
  static const bool registered = (kes::ui::RegisterDialogTemplates(kDrawDialogs, std::size(kDrawDialogs)), true);
  (void)registered;
}
