// The entity edit dialogs as a double click opens them: the dialog by class, the fields they show,
// and OK as one undoable replacement of the entity under the same id.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/mfc/ui/DialogTemplate.h"

#include "standalone/commands/edit/NcDlgEditEntity.h"
#include "standalone/commands/edit/tests/EditFixture.h"
#include "standalone/model/AcDbGear.h"
#include "standalone/model/AcDbParamEntities.h"
#include "standalone/model/AcDbPoint.h"
#include "standalone/path/AcDbPathConic.h"

namespace edit_test {
namespace {

// Opens the edit dialogs through NcRunEditDialog and lets the test driver act as the user. The
// dialog is modal, so callbacks and script lines are queued before Edit is called and run while it
// is open. A callback reads the fields as first shown, then the script changes them and presses a
// button. OK puts the edited entity in the drawing under the old id, so tests keep the id and look
// the entity up again after each edit, undo or redo. The global language id decides whether the
// Chinese or the English dialog opens.
class EditDialogsTest : public EditFixture {
protected:
  void SetUp() override {
    EditFixture::SetUp();
    g_pNcLangStrings->m_dwLanguageID = 0;  // English dialogs
  }
  // The language id is global and outlives the test, so it is set to 1, the value that opens the
  // Chinese dialogs, for whatever runs next.
  void TearDown() override { g_pNcLangStrings->m_dwLanguageID = 1; }
  // Reads a control's number from its text, as the user sees it, so the result is only as precise
  // as the text. A missing control is reported as a failure, because the 0 returned could pass for
  // a real value.
  static double Value(kes::ui::DialogAccess& a, int id) {
    for (const auto& c : a.Controls())
      if (c.id == id) return std::atof(c.value.c_str());
    ADD_FAILURE() << "no control " << id;
    return 0;
  }
  // The entity of the drawing with the id (the drawing's current object).
  CAcDbEntity* ById(INT id) { return view.db.FindById(id); }
  // Returns once the dialog has closed, with the id of the closing button, or 0 if the entity has
  // no dialog.
  INT_PTR Edit(CAcDbEntity* e) { return NcRunEditDialog(e, nullptr, &view); }
  void Script(std::initializer_list<const char*> lines) {
    for (const char* l : lines) driver.Push(l);
  }
};

// These entities never enter the drawing. Each one is opened and cancelled in both languages, then
// deleted by the test.
TEST_F(EditDialogsTest, EachClassOpensItsDialogAndOthersNothing) {
  std::unique_ptr<CAcDbPath> square(SquarePath(0, 0, 10));
  auto* conic = new CAcDbPathConic(*square);
  CAcDbEntity* entities[] = {L(0, 0, 1, 0), new CAcDbArc(CAcGePoint2d(0, 0), 2, 0, 1, 0),
                             new CAcDbCircle(CAcGePoint2d(0, 0), 2), new CAcDbPoint(CAcGePoint2d(1, 1)),
                             new CAcDbArchimedes, new CAcDbCycloid, new CAcDbEllipse, new CAcDbHyperbola,
                             new CAcDbInvolute, new CAcDbParabola, SquarePath(0, 0, 5), conic};
  // The rows stand in the same order as the entities, and the loop uses one index for both, so a
  // new class needs an entry in each. The last two rows are equal because a conic path opens the
  // same dialog as a plain path.
  const struct {
    UINT zh, en;
    const char* caption;
  } expected[] = {{190, 234, "Line"},       {191, 227, "Arc"},      {195, 229, "Circle"},    {192, 238, "Point"},
                  {193, 228, "Archimedes"}, {194, 230, "Cycloid"},  {196, 231, "Ellipse"},   {197, 232, "Hyperbola"},
                  {198, 233, "Involute"},   {199, 236, "Parabola"}, {200, 237, "Edit Cut Path"},
                  {200, 237, "Edit Cut Path"}};
  for (size_t i = 0; i < std::size(entities); ++i) {
    SCOPED_TRACE(expected[i].caption);
    for (DWORD language : {0u, 1u}) {
      g_pNcLangStrings->m_dwLanguageID = language;
      std::string caption;
      driver.Push("%expect-dialog " + std::to_string(language == 1 ? expected[i].zh : expected[i].en));
      driver.OnDialog([&](kes::ui::DialogAccess& a) { caption = a.Caption(); });
      // Button 2 is IDCANCEL, so the entity is left alone and the same object can be opened again
      // in the other language.
      driver.Push("%click 2");
      EXPECT_EQ(IDCANCEL, Edit(entities[i]));
      // A wrong dialog number shows up here, through the %expect-dialog line, and not in the
      // return value.
      EXPECT_FALSE(driver.Failed()) << driver.LogText();
      // Captions are compared in English only; for Chinese the dialog number is the check.
      if (language == 0) {
        EXPECT_EQ(expected[i].caption, caption);
      }
    }
    delete entities[i];
  }
  // The loop ends with the language at 1, so English is set again.
  g_pNcLangStrings->m_dwLanguageID = 0;
  CAcDbGear gear;
  // No script is queued for the gear or for null: both must return 0 without opening a dialog that
  // would wait for an answer.
  EXPECT_EQ(0, Edit(&gear));
  EXPECT_EQ(0, Edit(nullptr));
}

TEST_F(EditDialogsTest, ChineseCurveEditDialogsCarryTheChineseLabels) {
  // No dialog is opened in this test, so the templates are registered here before they are looked
  // up.
  NcRegisterEditDialogs();
  // The first label (the base point's X) and the buttons, Chinese against English.
  auto captionOf = [](UINT id, int control) -> std::string {
    // The labels are read from the template itself. A missing template or control gives "?", which
    // fails the comparison with a readable text.
    const kes::ui::DlgTemplate* t = kes::ui::FindDialogTemplate(id);
    if (!t) return "?";
    // For -1 the first item that has any caption will do, which is how the first label is found
    // without knowing its id.
    for (size_t i = 0; i < t->count; ++i)
      if (t->items[i].id == control || (control == -1 && t->items[i].caption)) return t->items[i].caption;
    return "?";
  };
  // The parabola is placed by its vertex, so its Chinese label differs from the other five, while
  // the English label is the same in all six.
  const struct { UINT zh, en; const char* label; } rows[] = {
      {193, 228, "基点X:"}, {194, 230, "基点X:"}, {196, 231, "基点X:"},
      {197, 232, "基点X:"}, {198, 233, "基点X:"}, {199, 236, "顶点X:"}};
  for (const auto& r : rows) {
    EXPECT_EQ(r.label, captionOf(r.zh, -1)) << r.zh;
    EXPECT_EQ("X:", captionOf(r.en, -1)) << r.en;
    EXPECT_EQ("确定", captionOf(r.zh, IDOK)) << r.zh;
    EXPECT_EQ("取消", captionOf(r.zh, IDCANCEL)) << r.zh;
    EXPECT_EQ("OK", captionOf(r.en, IDOK)) << r.en;
  }
}

// The line starts as 5 long at 0 degrees. Length 10 at 90 degrees from the start (2,3) must put
// the end at (2 + 0, 3 + 10) = (2,13), first in the end fields and then, after OK, in the drawing.
TEST_F(EditDialogsTest, LinePolarGroupMovesTheEndAndUndoRedoKeepTheId) {
  Enter({L(2, 3, 7, 3)});
  CAcDbLine* line = Lines()[0];
  // The id is taken before the edit, as OK replaces the object and the old pointer must not be
  // used to read the result.
  const INT id = line->m_nId;
  double shownLength = 0, shownAngle = 0, endX = 0, endY = 0;
  driver.Push("%expect-dialog 234");
  driver.OnDialog([&](kes::ui::DialogAccess& a) {
    shownLength = Value(a, kNcEditRadius);
    shownAngle = Value(a, kNcEditAngle);
    a.SetText(kNcEditRadius, "10", nullptr);
    a.SetText(kNcEditAngle, "90", nullptr);
    // A typed value is carried over to the other fields when its field is left, so the end fields
    // are read only after this. The text is the X the line already starts at, so it moves nothing
    // itself.
    a.SetText(kNcEditPolarX, "2", nullptr);  // leaves the angle field
    endX = Value(a, kNcEditEndX);
    endY = Value(a, kNcEditEndY);
    a.Click(IDOK, nullptr);
  });
  EXPECT_EQ(IDOK, Edit(line));
  EXPECT_FALSE(driver.Failed()) << driver.LogText();
  EXPECT_DOUBLE_EQ(5, shownLength);
  EXPECT_DOUBLE_EQ(0, shownAngle);
  EXPECT_NEAR(2, endX, 1e-9);
  EXPECT_NEAR(13, endY, 1e-9);

  auto* edited = dynamic_cast<CAcDbLine*>(ById(id));
  ASSERT_NE(nullptr, edited);
  // Still one entity: the edit replaces the line and does not add a second one.
  EXPECT_EQ(1, Count());
  ExpectPoint(CAcGePoint2d(2, 3), edited->GetStart(), "start");
  ExpectPoint(CAcGePoint2d(2, 13), edited->GetEnd(), "end");
  EXPECT_NEAR(10, edited->GetStart().DistanceTo(edited->GetEnd()), 1e-9);
  EXPECT_NEAR(0, edited->GetEnd().x - edited->GetStart().x, 1e-9);  // straight up

  // The lookup by id is repeated after Undo and Redo, because each may put another object in the
  // drawing.
  view.undo.Undo();
  auto* old = dynamic_cast<CAcDbLine*>(ById(id));
  ASSERT_NE(nullptr, old);
  EXPECT_EQ(1, Count());
  ExpectPoint(CAcGePoint2d(7, 3), old->GetEnd(), "end after undo");
  view.undo.Redo();
  auto* again = dynamic_cast<CAcDbLine*>(ById(id));
  ASSERT_NE(nullptr, again);
  ExpectPoint(CAcGePoint2d(2, 13), again->GetEnd(), "end after redo");
}

// From (1,1) to (4,-3) is 3 across and 4 down, so the length is 5 and the angle 360 - 53.13 =
// 306.87 degrees, not a negative one. With the end at (-2,1) the line runs 3 straight to the left,
// at 180 degrees.
TEST_F(EditDialogsTest, LinePolarGroupFollowsTheRectangularFields) {
  // The angle is shown in 0..360 degrees; a changed end point changes length and angle.
  Enter({L(1, 1, 4, -3)});
  double length = 0, angle = 0, length2 = 0, angle2 = 0;
  driver.OnDialog([&](kes::ui::DialogAccess& a) {
    length = Value(a, kNcEditRadius);
    angle = Value(a, kNcEditAngle);
    a.SetText(kNcEditEndX, "-2", nullptr);
    a.SetText(kNcEditEndY, "1", nullptr);
    // Writes the start X it already has, just to leave the end Y field so that length and angle
    // are worked out again.
    a.SetText(kNcEditX, "1", nullptr);
    length2 = Value(a, kNcEditRadius);
    angle2 = Value(a, kNcEditAngle);
    a.Click(IDCANCEL, nullptr);
  });
  CAcDbLine* line = Lines()[0];
  EXPECT_EQ(IDCANCEL, Edit(line));
  EXPECT_NEAR(5, length, 1e-6);
  EXPECT_NEAR(360 - std::atan2(4, 3) * 180 / kPi, angle, 1e-4);
  EXPECT_NEAR(3, length2, 1e-6);
  EXPECT_NEAR(180, angle2, 1e-6);
  // Cancel: the same object, unchanged, nothing to undo.
  EXPECT_EQ(line, Lines()[0]);
  ExpectPoint(CAcGePoint2d(4, -3), line->GetEnd(), "end kept");
  // The fields were changed before Cancel, so this also shows that the dialog does not touch the
  // drawing while it is being filled in.
  EXPECT_EQ(0, view.undo.CanUndo());
}

// The radio picks the side and with it the field that supplies the offset: 1042 gives side 0 and
// offset 0, 1043 gives side 1 and the 12.5 of field 1031, 1052 gives side 2 and the 30 of field
// 1032.
TEST_F(EditDialogsTest, PathCompensationByTheRadio) {
  const struct {
    const char* radio;
    int side;
    double value;
  } cases[] = {{"%click 1042", 0, 0.0}, {"%click 1043", 1, 12.5}, {"%click 1052", 2, 30.0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.radio);
    view.db.RemoveAll();
    auto* path = SquarePath(4, 5, 10);
    path->GetGePath()->SetSide(1);
    // 99 is none of the expected results, so an offset that was not written would be noticed.
    path->GetGePath()->SetOffset(99);
    Enter({path});
    CAcDbPath* p = All<CAcDbPath>()[0];
    const INT id = p->m_nId;
    double x = 0, y = 0, left = 0, right = 0;
    driver.OnDialog([&](kes::ui::DialogAccess& a) {
      x = Value(a, kNcEditX);
      y = Value(a, kNcEditY);
      left = Value(a, kNcEditLeftValue);
      right = Value(a, kNcEditRightValue);
      EXPECT_FALSE(a.SetText(kNcEditX, "100", nullptr));  // the threading point is read-only
    });
    // Both value fields are filled in every case, so the value of the side not chosen must be
    // ignored. Button 1 is IDOK.
    Script({k.radio, "%set 1031 12.5", "%set 1032 30", "%click 1"});
    EXPECT_EQ(IDOK, Edit(p));
    EXPECT_FALSE(driver.Failed()) << driver.LogText();
    EXPECT_DOUBLE_EQ(4, x);
    EXPECT_DOUBLE_EQ(5, y);
    // The path stores one offset, and both fields show it whichever side is set.
    EXPECT_DOUBLE_EQ(99, left);
    EXPECT_DOUBLE_EQ(99, right);
    auto* edited = dynamic_cast<CAcDbPath*>(ById(id));
    ASSERT_NE(nullptr, edited);
    EXPECT_EQ(k.side, edited->GetGePath()->GetSide());
    EXPECT_DOUBLE_EQ(k.value, edited->GetGePath()->GetOffset());
    // The threading point is not written; the contour stays.
    CAcGePoint2d start;
    edited->GetGePath()->GetStartPoint(start);
    ExpectPoint(CAcGePoint2d(4, 5), start, "threading point");
    EXPECT_EQ(4, edited->GetGePath()->GetCount());
    view.undo.Undo();
    auto* old = dynamic_cast<CAcDbPath*>(ById(id));
    ASSERT_NE(nullptr, old);
    EXPECT_EQ(1, old->GetGePath()->GetSide());
    EXPECT_DOUBLE_EQ(99, old->GetGePath()->GetOffset());
  }
}

// Each edit here is one OK, on three entities entered together, and each entity is found again by
// its own id.
TEST_F(EditDialogsTest, ArcCircleAndPointWriteBack) {
  // A quarter arc about (0,0), radius 5, from 0 to 90 degrees counter-clockwise.
  Enter({new CAcDbArc(CAcGePoint2d(0, 0), 5, 0, kPi / 2, 0), new CAcDbCircle(CAcGePoint2d(1, 1), 3),
         new CAcDbPoint(CAcGePoint2d(2, 2))});
  auto* arc = All<CAcDbArc>()[0];
  const INT arcId = arc->m_nId;
  // Starts at -1 because the expected start angle is 0, which an unread value would otherwise
  // match.
  double start = -1, end = -1;
  std::string clockwise, anti;
  // Runs when the dialog opens, ahead of the script lines queued after it, so it sees the arc's
  // own values.
  driver.OnDialog([&](kes::ui::DialogAccess& a) {
    start = Value(a, kNcEditPolarX);
    end = Value(a, kNcEditPolarY);
    for (const auto& c : a.Controls()) {
      if (c.id == kNcEditRadio0) clockwise = c.value;
      if (c.id == kNcEditRadio1) anti = c.value;
    }
  });
  // Centre X becomes 10 and the radius 4, while centre Y stays 0. The angles -90 and 450 lie
  // outside one turn on purpose: they must be stored as 270 and 90 degrees, which puts the ends at
  // (10,-4) and (10,4).
  Script({"%set 1018 10", "%set 1028 4", "%set 1035 -90", "%set 1036 450", "%click 1042", "%click 1"});
  EXPECT_EQ(IDOK, Edit(arc));
  EXPECT_FALSE(driver.Failed()) << driver.LogText();
  EXPECT_DOUBLE_EQ(0, start);
  EXPECT_NEAR(90, end, 1e-9);
  EXPECT_EQ("unchecked", clockwise);
  EXPECT_EQ("checked", anti);
  auto* edited = dynamic_cast<CAcDbArc*>(ById(arcId));
  ASSERT_NE(nullptr, edited);
  const CAcGeArc2d& g = edited->GetGeArc();
  EXPECT_EQ(1, g.GetDirection());  // clockwise
  EXPECT_DOUBLE_EQ(4, g.GetRadius());
  // The angles are brought into 0..2pi; the ends lie on the new circle at 270 and 90 degrees.
  EXPECT_NEAR(1.5 * kPi, g.GetStartAngle(), 1e-9);
  EXPECT_NEAR(0.5 * kPi, g.GetEndAngle(), 1e-9);
  CAcGePoint2d s, e;
  edited->GetGeCurve()->GetStartPoint(s);
  edited->GetGeCurve()->GetEndPoint(e);
  ExpectPoint(CAcGePoint2d(10, -4), s, "arc start");
  ExpectPoint(CAcGePoint2d(10, 4), e, "arc end");

  auto* circle = All<CAcDbCircle>()[0];
  const INT circleId = circle->m_nId;
  // The first OK is refused because of the radius 0.05, and the circle dialog must still be there
  // to take 7.5 and a new centre Y. The second OK then closes it.
  Script({"%set 1028 0.05", "%click 1", "%expect-dialog 229", "%set 1028 7.5", "%set 1041 -1", "%click 1"});
  EXPECT_EQ(IDOK, Edit(circle));
  EXPECT_FALSE(driver.Failed()) << driver.LogText();
  EXPECT_EQ(1u, driver.MessageBoxTexts().size());  // the radius 0.05 refused first
  auto* c2 = dynamic_cast<CAcDbCircle*>(ById(circleId));
  ASSERT_NE(nullptr, c2);
  EXPECT_DOUBLE_EQ(7.5, c2->GetGeCircle().GetRadius());
  ExpectPoint(CAcGePoint2d(1, -1), c2->GetGeCircle().Center(), "centre");

  auto* point = All<CAcDbPoint>()[0];
  const INT pointId = point->m_nId;
  Script({"%set 1018 -3", "%set 1041 8", "%click 1"});
  EXPECT_EQ(IDOK, Edit(point));
  auto* p2 = dynamic_cast<CAcDbPoint*>(ById(pointId));
  ASSERT_NE(nullptr, p2);
  ExpectPoint(CAcGePoint2d(-3, 8), p2->GetPoint(), "point");
  // Three edits, three undo steps, the last one first.
  view.undo.Undo();
  ExpectPoint(CAcGePoint2d(2, 2), dynamic_cast<CAcDbPoint*>(ById(pointId))->GetPoint(), "point after undo");
  EXPECT_DOUBLE_EQ(7.5, dynamic_cast<CAcDbCircle*>(ById(circleId))->GetGeCircle().GetRadius());
}

// The angle is shown in degrees but stored in radians: pi/2 appears as 90, and 180 typed is stored
// as pi.
TEST_F(EditDialogsTest, CurvesShowAndWriteTheirFields) {
  auto* ellipse = new CAcDbEllipse;
  ellipse->GetCurve().m_doA = 20;
  ellipse->GetCurve().m_doB = 10;
  ellipse->GetCurve().SetRotation(kPi / 2);
  Enter({ellipse, new CAcDbHyperbola});
  CAcDbEllipse* e = All<CAcDbEllipse>()[0];
  const INT ellipseId = e->m_nId;
  double degrees = 0, a = 0;
  driver.OnDialog([&](kes::ui::DialogAccess& d) {
    degrees = Value(d, kNcCurveDegrees);
    a = Value(d, 1028);
  });
  // Both half axes and the rotation change together with the centre X. The new half axes 6 and 4
  // differ from each other and from the old 20 and 10, so swapped or skipped fields would show.
  Script({"%set 1024 3", "%set 1029 4", "%set 1021 180", "%set 1028 6", "%click 1"});
  EXPECT_EQ(IDOK, Edit(e));
  EXPECT_FALSE(driver.Failed()) << driver.LogText();
  EXPECT_NEAR(90, degrees, 1e-9);
  EXPECT_DOUBLE_EQ(20, a);
  auto* e2 = dynamic_cast<CAcDbEllipse*>(ById(ellipseId));
  ASSERT_NE(nullptr, e2);
  CAcGeParamEllipse& ge = e2->GetCurve();
  EXPECT_DOUBLE_EQ(6, ge.m_doA);
  EXPECT_DOUBLE_EQ(4, ge.m_doB);
  EXPECT_NEAR(kPi, ge.GetRotation(), 1e-12);
  // Rotated half a turn about (3,0): the point at t = 0 lies a to the left of the centre.
  CAcGePoint2d p0;
  ge.GetStartPoint(p0);
  ExpectPoint(CAcGePoint2d(3, 0), ge.GetOrigin(), "centre");
  // The start point is measured from the new centre, so the curve itself must follow the edited
  // half axis, not just the stored number.
  EXPECT_NEAR(6, p0.DistanceTo(ge.GetOrigin()), 1e-9);

  CAcDbHyperbola* h = All<CAcDbHyperbola>()[0];
  const INT hyperbolaId = h->m_nId;
  // The typed range of -2 to 2 is expected back as -1.5 to 1.5. Field 1028 is not touched, so
  // m_doA must still be 1.
  Script({"%expect-dialog 232", "%set 1026 -2", "%set 1027 2", "%set 1029 0.5", "%click 1"});
  EXPECT_EQ(IDOK, Edit(h));
  auto* h2 = dynamic_cast<CAcDbHyperbola*>(ById(hyperbolaId));
  ASSERT_NE(nullptr, h2);
  EXPECT_DOUBLE_EQ(-1.5, h2->GetCurve().GetStartValue());
  EXPECT_DOUBLE_EQ(1.5, h2->GetCurve().GetEndValue());
  EXPECT_DOUBLE_EQ(1.0, h2->GetCurve().m_doA);
  // The first Undo takes back the hyperbola and the second the ellipse, whose old half axis and
  // rotation must both return. The count stays 2, since every step exchanges one entity for
  // another.
  view.undo.Undo();
  view.undo.Undo();
  auto* e3 = dynamic_cast<CAcDbEllipse*>(ById(ellipseId));
  ASSERT_NE(nullptr, e3);
  EXPECT_DOUBLE_EQ(20, e3->GetCurve().m_doA);
  EXPECT_NEAR(kPi / 2, e3->GetCurve().GetRotation(), 1e-12);
  EXPECT_EQ(2, Count());
}

}  // namespace
}  // namespace edit_test
