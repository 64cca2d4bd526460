// The entity edit dialogs as data: which entity class opens which dialog with which templates (rows
// in the order the classes are tried), and the templates of the line, arc, circle, point and path
// dialogs. The curve dialogs show the controls of the drawing dialogs of their kind.
#include <iterator>

#include "platform/mfc/ui/DialogTemplate.h"
#include "standalone/commands/edit/NcDlgEditEntity.h"
#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcDbParamEntities.h"
#include "standalone/model/AcDbPoint.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/path/AcDbPath.h"

using kes::ui::DlgItemKind;
using kes::ui::DlgItemTemplate;
using kes::ui::DlgTemplate;

namespace {
using K = DlgItemKind;

// One entity class: its kind test, its dialog and the templates (Chinese, English).
struct EditRow {
  // Rows are asked from the top and the first that answers true ends the search, so an entity
  // opens at most one dialog.
  bool (*matches)(CAcDbEntity*);
  // The dialog comes from new and belongs to the caller, which deletes it once it has closed.
  CDialog* (*make)(UINT, CAcDbEntity*, CNcDoc*, CNcCommandView*, CWnd*);
  // Both ids must also be registered by NcRegisterEditDialogs: the dialog is handed only the
  // number, so a new pair here needs a template there too.
  UINT templateZh, templateEn;
};

// The test passes for classes derived from Entity as well. If one listed class derives from
// another, the derived one must stand higher in kEditRows, or the base's row takes its entities.
template <class Entity>
bool IsKind(CAcDbEntity* e) {
  return dynamic_cast<Entity*>(e) != nullptr;
}
// A constructor's address can't be taken, so each dialog class gets this wrapper; all instances
// share one signature and fit the make column.
template <class Dialog>
CDialog* Make(UINT id, CAcDbEntity* e, CNcDoc* doc, CNcCommandView* view, CWnd* parent) {
  return new Dialog(id, e, doc, view, parent);
}

// The numbers must agree with the two tables in NcRegisterEditDialogs: line, arc, circle, point
// and path are in fixed, the six other curves in curves.
const EditRow kEditRows[] = {
    {IsKind<CAcDbLine>, Make<CNcDlgEditLine>, 190, 234},
    {IsKind<CAcDbArc>, Make<CNcDlgEditArc>, 191, 227},
    {IsKind<CAcDbCircle>, Make<CNcDlgEditCircle>, 195, 229},
    {IsKind<CAcDbPoint>, Make<CNcDlgEditPoint>, 192, 238},
    {IsKind<CAcDbArchimedes>, Make<CNcDlgEditArchimedes>, 193, 228},
    {IsKind<CAcDbCycloid>, Make<CNcDlgEditCycloid>, 194, 230},
    {IsKind<CAcDbEllipse>, Make<CNcDlgEditEllipse>, 196, 231},
    {IsKind<CAcDbHyperbola>, Make<CNcDlgEditHyperbola>, 197, 232},
    {IsKind<CAcDbInvolute>, Make<CNcDlgEditInvolute>, 198, 233},
    {IsKind<CAcDbParabola>, Make<CNcDlgEditParabola>, 199, 236},
    {IsKind<CAcDbPath>, Make<CNcDlgEditPath>, 200, 237},
};

// The list ends without a comma, so the macro can close an item table or another macro. It is
// expanded only where the tables are defined and so must stay defined until the path tables below.
#define KES_EDIT_BUTTONS(y, ok, cancel)                                   \
  {IDOK, K::DefPushButton, ok, WS_TABSTOP, 100, y, 50, 14, nullptr},      \
      {IDCANCEL, K::PushButton, cancel, WS_TABSTOP, 160, y, 50, 14, nullptr}

// Captions are parameters and ids and places are fixed, so the two languages can't drift apart. A
// label sits 2 units below the top of its field to centre 10 units of height in 14: the field at
// 15 has its label at 17. The start caption is used twice, once in each group box, and the polar
// length goes into kNcEditRadius.
#define KES_EDIT_LINE_ITEMS(rect, start, end, polar, length, angle, ok, cancel)        \
  {-1, K::GroupBox, rect, 0, 5, 3, 210, 50, nullptr},                                  \
      {-1, K::Label, start, 0, 10, 17, 35, 10, nullptr},                               \
      {kNcEditX, K::Edit, nullptr, WS_TABSTOP, 45, 15, 60, 14, nullptr},               \
      {kNcEditY, K::Edit, nullptr, WS_TABSTOP, 115, 15, 60, 14, nullptr},              \
      {-1, K::Label, end, 0, 10, 35, 35, 10, nullptr},                                 \
      {kNcEditEndX, K::Edit, nullptr, WS_TABSTOP, 45, 33, 60, 14, nullptr},            \
      {kNcEditEndY, K::Edit, nullptr, WS_TABSTOP, 115, 33, 60, 14, nullptr},           \
      {-1, K::GroupBox, polar, 0, 5, 58, 210, 50, nullptr},                            \
      {-1, K::Label, start, 0, 10, 72, 35, 10, nullptr},                               \
      {kNcEditPolarX, K::Edit, nullptr, WS_TABSTOP, 45, 70, 60, 14, nullptr},          \
      {kNcEditPolarY, K::Edit, nullptr, WS_TABSTOP, 115, 70, 60, 14, nullptr},         \
      {-1, K::Label, length, 0, 10, 90, 35, 10, nullptr},                              \
      {kNcEditRadius, K::Edit, nullptr, WS_TABSTOP, 45, 88, 60, 14, nullptr},          \
      {-1, K::Label, angle, 0, 110, 90, 35, 10, nullptr},                              \
      {kNcEditAngle, K::Edit, nullptr, WS_TABSTOP, 150, 88, 60, 14, nullptr},          \
      KES_EDIT_BUTTONS(115, ok, cancel)

const DlgItemTemplate kLineEn[] = {
    KES_EDIT_LINE_ITEMS("Rectangular", "Start:", "End:", "Polar", "Length:", "Angle:", "OK", "Cancel")};
const DlgItemTemplate kLineZh[] = {
    KES_EDIT_LINE_ITEMS("直角坐标", "起点:", "终点:", "极坐标", "长度:", "角度:", "确定", "取消")};

// Shared by the arc and circle tables: the centre on the row at 10, the radius on the row at 30.
// Callers put their own rows below 44, where the radius field ends.
#define KES_EDIT_CENTRE_ITEMS(centre, radius)                                           \
  {-1, K::Label, centre, 0, 10, 12, 35, 10, nullptr},                                   \
      {kNcEditX, K::Edit, nullptr, WS_TABSTOP, 45, 10, 60, 14, nullptr},                \
      {kNcEditY, K::Edit, nullptr, WS_TABSTOP, 115, 10, 60, 14, nullptr},               \
      {-1, K::Label, radius, 0, 10, 32, 35, 10, nullptr},                               \
      {kNcEditRadius, K::Edit, nullptr, WS_TABSTOP, 45, 30, 60, 14, nullptr}

// The start and end angles use kNcEditPolarX and kNcEditPolarY, which in the line dialog hold the
// polar start point, so an id's meaning depends on the dialog. WS_GROUP on the first radio alone
// makes the two radios one group in which checking one clears the other; on the second it would
// split them.
#define KES_EDIT_ARC_ITEMS(centre, radius, start, end, cw, ccw, ok, cancel)                    \
  KES_EDIT_CENTRE_ITEMS(centre, radius),                                                       \
      {-1, K::Label, start, 0, 10, 52, 35, 10, nullptr},                                       \
      {kNcEditPolarX, K::Edit, nullptr, WS_TABSTOP, 45, 50, 60, 14, nullptr},                  \
      {-1, K::Label, end, 0, 110, 52, 35, 10, nullptr},                                        \
      {kNcEditPolarY, K::Edit, nullptr, WS_TABSTOP, 150, 50, 60, 14, nullptr},                 \
      {kNcEditRadio0, K::AutoRadioButton, cw, WS_GROUP | WS_TABSTOP, 10, 72, 80, 10, nullptr}, \
      {kNcEditRadio1, K::AutoRadioButton, ccw, 0, 100, 72, 80, 10, nullptr},                   \
      KES_EDIT_BUTTONS(95, ok, cancel)

const DlgItemTemplate kArcEn[] = {
    KES_EDIT_ARC_ITEMS("Center:", "Radius:", "Start:", "End:", "Clockwise", "Anti-clockwise", "OK", "Cancel")};
const DlgItemTemplate kArcZh[] = {
    KES_EDIT_ARC_ITEMS("圆心:", "半径:", "起始角:", "终止角:", "顺时针", "逆时针", "确定", "取消")};

// The radius field ends at 44, so the buttons go at 55 and end at 69, inside the height of 75
// given at registration. A row added here must move both numbers.
const DlgItemTemplate kCircleEn[] = {KES_EDIT_CENTRE_ITEMS("Center:", "Radius:"), KES_EDIT_BUTTONS(55, "OK", "Cancel")};
const DlgItemTemplate kCircleZh[] = {KES_EDIT_CENTRE_ITEMS("圆心:", "半径:"), KES_EDIT_BUTTONS(55, "确定", "取消")};

// The same centre row as in the circle dialog but no radius, so the buttons move up to 35 and the
// registered height is 55.
#define KES_EDIT_POINT_ITEMS(label, ok, cancel)                                         \
  {-1, K::Label, label, 0, 10, 12, 35, 10, nullptr},                                    \
      {kNcEditX, K::Edit, nullptr, WS_TABSTOP, 45, 10, 60, 14, nullptr},                \
      {kNcEditY, K::Edit, nullptr, WS_TABSTOP, 115, 10, 60, 14, nullptr},               \
      KES_EDIT_BUTTONS(35, ok, cancel)

const DlgItemTemplate kPointEn[] = {KES_EDIT_POINT_ITEMS("Point:", "OK", "Cancel")};
const DlgItemTemplate kPointZh[] = {KES_EDIT_POINT_ITEMS("点:", "确定", "取消")};

#undef KES_EDIT_CENTRE_ITEMS

// The radios None, Left and Right form one group: they come one after another, the value fields
// after them.
#define KES_EDIT_PATH_ITEMS(thread, none, left, right, ok, cancel)                                     \
  {-1, K::Label, thread, 0, 10, 12, 56, 10, nullptr},                                                  \
      {kNcEditX, K::Edit, nullptr, ES_READONLY, 68, 10, 56, 14, nullptr},                              \
      {kNcEditY, K::Edit, nullptr, ES_READONLY, 130, 10, 60, 14, nullptr},                             \
      {kNcEditRadio0, K::AutoRadioButton, none, WS_GROUP | WS_TABSTOP, 10, 32, 60, 10, nullptr},       \
      {kNcEditRadio1, K::AutoRadioButton, left, 0, 10, 50, 60, 10, nullptr},                           \
      {kNcEditRadio2, K::AutoRadioButton, right, 0, 10, 68, 60, 10, nullptr},                          \
      {kNcEditLeftValue, K::Edit, nullptr, WS_GROUP | WS_TABSTOP, 75, 48, 60, 14, nullptr},            \
      {kNcEditRightValue, K::Edit, nullptr, WS_TABSTOP, 75, 66, 60, 14, nullptr},                      \
      KES_EDIT_BUTTONS(90, ok, cancel)

// The two thread point fields are read-only and have no tab stop, so the keyboard goes first to
// the radios. Each value field is level with its radio: left at 48 beside 50, right at 66 beside
// 68. WS_GROUP on the left value ends the radio group.
const DlgItemTemplate kPathEn[] = {KES_EDIT_PATH_ITEMS("Thread Point:", "None", "Left(um)", "Right(um)", "OK", "Cancel")};
const DlgItemTemplate kPathZh[] = {KES_EDIT_PATH_ITEMS("穿丝点:", "无补偿", "左补偿(um)", "右补偿(um)", "确定", "取消")};
#undef KES_EDIT_PATH_ITEMS
#undef KES_EDIT_BUTTONS

// A curve kind's template: the drawing dialog's controls under the edit dialog's id and caption.
DlgTemplate CurveTemplate(UINT id, const char* caption, NcCurveDialog kind, bool chinese) {
  // NcCurveDialogItems writes the number of items into count, so it has to run before the template
  // is built from it.
  size_t count = 0;
  const DlgItemTemplate* items = NcCurveDialogItems(kind, chinese, count);
  // Only the pointer to the items is stored, so the array behind it must live as long as the
  // template. Each curve kind gets the same size, 222 by 152, in both languages.
  DlgTemplate t{id, caption, 222, 152, items, count};
  // English templates keep the default font and size of DlgTemplate.
  if (chinese) {
    t.font = "宋体";
    t.pointSize = 9;
  }
  return t;
}
}  // namespace

// The lambda initialises a function static, so its body runs on the first call only and later
// calls do nothing. NcRunEditDialog can therefore call it each time it opens a dialog.
void NcRegisterEditDialogs() {
  static const bool registered = [] {
    // This array dies with the lambda, so its rows are copied into all below. The item tables they
    // point to are at namespace scope and need no copy.
    const DlgTemplate fixed[] = {
        {190, "直线", 222, 140, kLineZh, std::size(kLineZh), "宋体", 9},
        {234, "Line", 222, 140, kLineEn, std::size(kLineEn)},
        {191, "圆弧", 222, 115, kArcZh, std::size(kArcZh), "宋体", 9},
        {227, "Arc", 222, 115, kArcEn, std::size(kArcEn)},
        {195, "圆", 222, 75, kCircleZh, std::size(kCircleZh), "宋体", 9},
        {229, "Circle", 222, 75, kCircleEn, std::size(kCircleEn)},
        {192, "点", 222, 55, kPointZh, std::size(kPointZh), "宋体", 9},
        {238, "Point", 222, 55, kPointEn, std::size(kPointEn)},
        {200, "编辑切割路径", 222, 110, kPathZh, std::size(kPathZh), "宋体", 9},
        {237, "Edit Cut Path", 222, 110, kPathEn, std::size(kPathEn)},
    };
    // Registered templates must outlive their use: kept in static storage.
    static DlgTemplate all[std::size(fixed) + 12];
    // Counts the filled slots: 10 fixed rows, then 6 curves in 2 languages, 22 in total. The 12 in
    // the array's size stands for those curve templates, so a curve added below needs it raised by
    // 2.
    size_t n = 0;
    for (const DlgTemplate& t : fixed) all[n++] = t;
    struct Curve {
      UINT zh, en;
      const char *captionZh, *captionEn;
      NcCurveDialog kind;
    };
    const Curve curves[] = {
        {193, 228, "阿基米德螺线", "Archimedes", NcCurveDialog::Archimedes},
        {194, 230, "摆线", "Cycloid", NcCurveDialog::Cycloid},
        {196, 231, "椭圆", "Ellipse", NcCurveDialog::Ellipse},
        {197, 232, "双曲线", "Hyperbola", NcCurveDialog::Hyperbola},
        {198, 233, "渐开线", "Involute", NcCurveDialog::Involute},
        {199, 236, "抛物线", "Parabola", NcCurveDialog::Parabola},
    };
    for (const Curve& c : curves) {
      all[n++] = CurveTemplate(c.zh, c.captionZh, c.kind, true);
      all[n++] = CurveTemplate(c.en, c.captionEn, c.kind, false);
    }
    kes::ui::RegisterDialogTemplates(all, n);
    return true;
  }();
  (void)registered;
}

// Returns what DoModal gave, or 0 without opening a dialog when the entity is null or no row
// matches. The language is read at each call, so a change applies to the next dialog: a line opens
// template 190 under language id 1 and 234 under any other.
INT_PTR NcRunEditDialog(CAcDbEntity* pEntity, CNcDoc* pDoc, CNcCommandView* pView, CWnd* pParent) {
  if (!pEntity) return 0;
  const bool chinese = g_pNcLangStrings->m_dwLanguageID == 1;
  for (const EditRow& row : kEditRows) {
    if (!row.matches(pEntity)) continue;
    // Must come before the dialog opens, because DoModal needs the template of the id to be
    // registered.
    NcRegisterEditDialogs();
    CDialog* dlg = row.make(chinese ? row.templateZh : row.templateEn, pEntity, pDoc, pView, pParent);
    // Modal: the call returns only when the user has closed the dialog, so it can be deleted right
    // after and the result is kept first.
    const INT_PTR result = dlg->DoModal();
    delete dlg;
    return result;
  }
  return 0;
}
