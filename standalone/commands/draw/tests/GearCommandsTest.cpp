// GEAR and GEARBAR through their dialogs: defaults, the checks with their messages, the preview,
// the entities inserted (checked geometrically) and their undo step.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "standalone/commands/draw/NcCmdGear.h"
#include "standalone/commands/draw/NcDlgGear.h"
#include "standalone/commands/draw/tests/DrawFixture.h"
#include "standalone/model/AcDbGear.h"

namespace draw_test {
namespace {

// A test driver that also keeps the type (icon and buttons) of every message box.
class IconDriver : public kes::ui::TestDriver {
public:
  // The type is stored before the base driver answers the box, so types[i] belongs to the same box
  // as MessageBoxTexts()[i]. Tests rely on that pairing when they check a message together with
  // its icon.
  int ShowMessageBox(const kes::ui::MessageBoxRequest& request) override {
    types.push_back(request.type);
    return kes::ui::TestDriver::ShowMessageBox(request);
  }
  std::vector<UINT> types;
};

// The value of an edit, combo box or check, the text of a label.
std::string ControlText(kes::ui::DialogAccess& d, int id) {
  // The controls are searched for the first one with this id. A label has no value of its own, so
  // its caption is returned instead; a check comes back as "checked" or "unchecked".
  for (const kes::ui::ControlInfo& c : d.Controls())
    if (c.id == id) return c.kind == "static" ? c.caption : c.value;
  // A missing control fails the test without stopping it, and the empty string lets the caller's
  // comparison run on instead of crashing.
  ADD_FAILURE() << "no control " << id;
  return "";
}

// A missing id also reports false, so a check that expects a disabled control would pass by
// itself; the ADD_FAILURE is what makes that test fail.
bool ControlEnabled(kes::ui::DialogAccess& d, int id) {
  for (const kes::ui::ControlInfo& c : d.Controls())
    if (c.id == id) return c.enabled;
  ADD_FAILURE() << "no control " << id;
  return false;
}

// A control value set by the user.
struct Entry {
  int id;
  // A borrowed pointer: the characters must stay alive until the entry has been turned into a
  // script step, which copies them into a std::string.
  const char* text;
};

// Runs the gear commands modally. A test first queues the user's steps in the driver, then runs
// the command, whose dialog uses up those steps before Run returns; after that the test reads the
// messages, the drawing and the undo manager. A test that needs a fresh message list declares a
// local driver, which serves the dialogs during its lifetime, and the fixture's driver serves them
// again afterwards. The view holds one drawing for the whole test, so entities from several runs
// add up unless they are removed.
class GearFixture : public ::testing::Test {
protected:
  void SetUp() override {
    // The language has two parts: the table of strings and the id that picks the dialog templates.
    // Both are set, because a test may have left either one changed.
    g_pNcLangStrings->FillEnglish();
    g_pNcLangStrings->m_dwLanguageID = 2;  // the English templates
  }
  // The language object is global and outlives the test, so the id changed in SetUp is put back.
  void TearDown() override { g_pNcLangStrings->m_dwLanguageID = 1; }

  // Queues the entries, then the buttons pressed in order.
  void Queue(const std::vector<Entry>& entries, const std::vector<int>& buttons) {
    // A step is plain text, such as "%set 1033 90" for typing 90 into control 1033. The entries go
    // in before the buttons, so the fields are filled when the first button is pressed.
    for (const Entry& e : entries) driver.Push("%set " + std::to_string(e.id) + " " + e.text);
    for (int b : buttons) driver.Push("%click " + std::to_string(b));
  }
  // The command lives on the stack and is run to its end here, unlike the commands that the view
  // holds in its running member. The script must be queued before this call, since the modal
  // dialog takes its steps from it.
  template <class Cmd>
  void RunCommand() {
    Cmd cmd(nullptr, &view);
    cmd.Run();
  }
  // Returns the entities in list order, which the geometry tests depend on: neighbours in the
  // vector are expected to be neighbours on the outline. The pointers still belong to the drawing.
  std::vector<CAcDbEntity*> Entities() const {
    std::vector<CAcDbEntity*> out;
    const CAcDbEntityList& list = view.db.GetEntityList();
    for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(static_cast<CAcDbEntity*>(list.GetNext(pos)));
    return out;
  }
  std::vector<INT> Ids() const {
    std::vector<INT> ids;
    for (CAcDbEntity* e : Entities()) ids.push_back(e->m_nId);
    return ids;
  }

  // Declared before the view, so it is destroyed after the view and its drawing.
  IconDriver driver;
  CDrawView view;
};

// ---- geometry of the inserted entities ----

struct Ends {
  CAcGePoint2d s, e;
};

// An entity that is not a curve fails the test, and the default points are returned so that the
// caller can go on.
Ends EndsOf(CAcDbEntity* e) {
  Ends r;
  auto* c = dynamic_cast<CAcDbCurve*>(e);
  EXPECT_NE(nullptr, c);
  if (c) {
    c->GetStartPoint(r.s);
    c->GetEndPoint(r.e);
  }
  return r;
}

// Turns p counterclockwise about the origin by a radians: (1, 0) turned by pi / 2 becomes (0, 1).
CAcGePoint2d Rotated(const CAcGePoint2d& p, double a) {
  return CAcGePoint2d(p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a));
}

// The unit tangent of a line or an arc at one of its points.
CAcGeVector2d TangentAt(CAcDbEntity* e, const CAcGePoint2d& p) {
  // For an arc the tangent is the radius to p turned by 90 degrees, so p must lie on the arc and
  // not at its centre. It points counterclockwise whatever the arc's own direction, hence callers
  // may compare tangents for being parallel but not for their sense.
  if (auto* arc = dynamic_cast<CAcDbArc*>(e)) {
    const CAcGePoint2d c = arc->GetGeArc().Center();
    const double r = c.DistanceTo(p);
    return CAcGeVector2d(-(p.y - c.y) / r, (p.x - c.x) / r);
  }
  // The cast is not checked: the entity must be an arc or a line, and a line needs a length above
  // zero for the division below.
  auto* line = dynamic_cast<CAcDbLine*>(e);
  const CAcGeVector2d d = line->GetEnd() - line->GetStart();
  const double len = std::hypot(d.x, d.y);
  return CAcGeVector2d(d.x / len, d.y / len);
}

// Points along an entity: the ends and, for arcs, points inside the span.
std::vector<CAcGePoint2d> Samples(CAcDbEntity* e) {
  // Nine points are taken at equal parameter steps, from i = 0 at the start to i = 8 at the end.
  // With parameters from 0 to 4 they lie at 0, 0.5, 1 and so on up to 4. A point the curve cannot
  // give is left out, so the result may be shorter. The entity must be a curve.
  std::vector<CAcGePoint2d> pts;
  auto* c = dynamic_cast<CAcDbCurve*>(e);
  double s = 0, t = 0;
  c->GetGeCurve()->GetStartParam(s);
  c->GetGeCurve()->GetEndParam(t);
  for (int i = 0; i <= 8; i++) {
    CAcGePoint2d p;
    if (c->GetGeCurve()->GetPointAtParam(s + (t - s) * i / 8, p)) pts.push_back(p);
  }
  return pts;
}

// The point where two consecutive entities meet, within the point tolerance; false when they do not.
bool Joint(const Ends& a, const Ends& b, CAcGePoint2d& at) {
  // Four pairings are tried, because an entity may be stored against the direction of the outline.
  // The end of a is tried first, so it wins when both ends of a touch b. The point returned is the
  // one on a.
  for (const CAcGePoint2d& p : {a.e, a.s})
    for (const CAcGePoint2d& q : {b.s, b.e})
      if (p.DistanceTo(q) < 0.001) {
        at = p;
        return true;
      }
  return false;
}

// ---- gear dialog ----

TEST_F(GearFixture, GearDialogStartsWithTheDefaultRadiiAndNoPreview) {
  // The texts agree with a module of 2, 42 teeth and a pressure angle of 20 degrees: the pitch
  // radius is 2 * 42 / 2 = 42, the base circle 42 * cos 20 = 39.467, the addendum circle 42 + 2 =
  // 44 and the dedendum circle 42 - 2 * 1.25 = 39.5.
  driver.OnDialog([](kes::ui::DialogAccess& d) {
    EXPECT_EQ(kNcGearDialogEnglish, d.TemplateId());
    EXPECT_EQ("Gear", d.Caption());
    EXPECT_EQ("Base circle's radius Rb=39.467", ControlText(d, kNcGearBaseRadiusText));
    EXPECT_EQ("Addendum circle's radius Ra=44.000", ControlText(d, kNcGearAddendumRadiusText));
    EXPECT_EQ("Dedendum circle's radius Rf=39.500", ControlText(d, kNcGearDedendumRadiusText));
    EXPECT_EQ("0.760", ControlText(d, kNcGearRootLeadArc));
    EXPECT_FALSE(ControlEnabled(d, kNcGearRootLeadArc));
    EXPECT_FALSE(ControlEnabled(d, IDOK));
    EXPECT_EQ(kNcGearPreviewButton, d.DefaultButton());
    // Typing a module rewrites the dedendum lead-arc field at once.
    std::string why;
    EXPECT_TRUE(d.SetText(kNcGearModule, "2.5", &why)) << why;
    // The field holds 0.38 times the module: 0.38 * 2 = 0.760 at the start and 0.38 * 2.5 = 0.950
    // now.
    EXPECT_EQ("0.950", ControlText(d, kNcGearRootLeadArc));
  });
  // Button 2 is IDCANCEL. Without it the script would end with the modal dialog still open.
  driver.Push("%click 2");
  RunCommand<CNcCmdGear>();
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
  EXPECT_TRUE(Entities().empty());
}

TEST_F(GearFixture, InternalGearPreviewExchangesTheAddendumAndDedendumTexts) {
  // Control 1042 selects the internal kind, and button 3 asks for the preview that rewrites the
  // radius texts and enables OK.
  driver.Push("%check 1042");
  driver.Push("%click 3");
  driver.OnDialog([](kes::ui::DialogAccess& d) {
    // The teeth of an internal gear point inwards, so the addendum circle is now the smaller one.
    // The base circle depends on the module, the teeth and the pressure angle alone and keeps its
    // value.
    EXPECT_EQ("Base circle's radius Rb=39.467", ControlText(d, kNcGearBaseRadiusText));
    EXPECT_EQ("Addendum circle's radius Ra=39.500", ControlText(d, kNcGearAddendumRadiusText));
    EXPECT_EQ("Dedendum circle's radius Rf=44.000", ControlText(d, kNcGearDedendumRadiusText));
    EXPECT_TRUE(ControlEnabled(d, IDOK));
  });
  driver.Push("%click 2");
  RunCommand<CNcCmdGear>();
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
  EXPECT_TRUE(Entities().empty());
}

struct GearRefusal {
  const char* name;
  std::vector<Entry> entries;
  // True when the internal kind is chosen before the preview; the smallest tooth count and the
  // limit of the lead arc depend on the kind.
  bool internal;
  const char* message;
};

TEST_F(GearFixture, GearPreviewRefusesBadValuesWithTheirMessage) {
  // The limits are approached from outside, such as 0.04 and 50.5 for a module range of 0.05 to
  // 50. Cases that lower the teeth lower the valid teeth with them, because a valid count above
  // the teeth has a refusal of its own. The modification 1.25 equals the default 1 + 0.25 and
  // shows that the limit itself is refused.
  const GearRefusal cases[] = {
      {"valid teeth above teeth", {{kNcGearValidTeeth, "43"}}, false,
       "Valid number of gear teeth must be less than or equal to the number of gear teeth"},
      {"module below 0.05", {{kNcGearModule, "0.04"}}, false, "Gear module must be between 0.05 and 50!"},
      {"module above 50", {{kNcGearModule, "50.5"}}, false, "Gear module must be between 0.05 and 50!"},
      {"internal with 20 teeth", {{kNcGearTeeth, "20"}, {kNcGearValidTeeth, "20"}}, true,
       "Number of gear teeth must be between 24 and 500!"},
      {"external with 4 teeth", {{kNcGearTeeth, "4"}, {kNcGearValidTeeth, "4"}}, false,
       "Number of gear teeth must be between 5 and 500!"},
      {"external with 501 teeth", {{kNcGearTeeth, "501"}}, false, "Number of gear teeth must be between 5 and 500!"},
      {"modification equal to h* + c*", {{kNcGearModification, "1.25"}}, false, "Modification Coefficient is too big!"},
      {"pressure angle 35", {{kNcGearPressureAngle, "35"}}, false,
       "The pressure angle of gear must be between 10 degree and 30 degree!"},
      {"negative addendum lead arc", {{kNcGearTipLeadArc, "-0.1"}}, false,
       "The transition circle radius of addendum cann't be negative!"},
      {"external addendum lead arc too big", {{kNcGearTipLeadArc, "5"}}, false,
       "The transition circle radius of addendum is too big!"},
      {"internal addendum lead arc too big", {{kNcGearTipLeadArc, "2"}}, true,
       "The transition circle radius of addendum is too big!"},
  };
  for (const GearRefusal& c : cases) {
    SCOPED_TRACE(c.name);
    // A new driver for each case, so that the message and type lists start empty and index 0 is
    // this case's box.
    IconDriver local;
    for (const Entry& e : c.entries) local.Push("%set " + std::to_string(e.id) + " " + e.text);
    if (c.internal) local.Push("%check 1042");
    local.Push("%click 3");
    local.OnDialog([](kes::ui::DialogAccess& d) { EXPECT_FALSE(ControlEnabled(d, IDOK)); });
    local.Push("%click 2");
    // The dialog is opened directly instead of through the command, so that it still exists after
    // closing and can be asked for its gear entity.
    CNcDlgGear dlg(&view.viewport);
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    ASSERT_EQ(1u, local.MessageBoxTexts().size());
    EXPECT_EQ(c.message, local.MessageBoxTexts()[0]);
    EXPECT_EQ(UINT(MB_OK | MB_ICONINFORMATION), local.types[0]);
    EXPECT_EQ(nullptr, dlg.GetGearEntity());
    EXPECT_FALSE(local.Failed());
  }
}

// h* and c* from 0, together below z / 2: the root circle, m (z - 2h* - 2c*) / 2, stays outside the
// centre. Beyond, the preview refuses with the framework's range message and nothing is inserted;
// within, long-addendum gears (h* 1.25) and the fewest teeth with h* = c* = 1 are built, their
// tips on m (z + 2h*) / 2 and their roots on m (z - 2h* - 2c*) / 2.
TEST_F(GearFixture, CoefficientsStayWithinWhatTheGearCanBeBuiltFrom) {
  // With 42 teeth, z / 2 is 21. The clearance is limited by what the addendum leaves, 21 - 1 = 20,
  // while the addendum is checked against 21 itself. The upper limit is refused too: c* = 20 gives
  // a root radius of 2 * (42 - 2 - 40) / 2 = 0. In the last case 5 / 2 - 1.25 leaves 1.25, which
  // is exactly what is typed. 1e308 is still a finite double, but doubling it overflows.
  const struct {
    std::vector<Entry> typed;
    const char* message;
  } refused[] = {
      {{{kNcGearClearanceCoef, "1e308"}}, "Please enter a number between 0 and 20."},
      {{{kNcGearClearanceCoef, "20"}}, "Please enter a number between 0 and 20."},
      {{{kNcGearAddendumCoef, "21"}}, "Please enter a number between 0 and 21."},
      {{{kNcGearClearanceCoef, "-0.001"}}, "Please enter a number between 0 and 20."},
      {{{kNcGearAddendumCoef, "-1e308"}}, "Please enter a number between 0 and 21."},
      {{{kNcGearTeeth, "5"}, {kNcGearValidTeeth, "5"}, {kNcGearAddendumCoef, "1.25"}, {kNcGearClearanceCoef, "1.25"}},
       "Please enter a number between 0 and 1.25."},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.message);
    kes::ui::TestDriver local;
    for (const Entry& e : c.typed) local.Push("%set " + std::to_string(e.id) + " " + e.text);
    local.Push("%click 3");
    local.Push("%click 2");
    RunCommand<CNcCmdGear>();
    EXPECT_TRUE(Entities().empty());
    ASSERT_EQ(1u, local.MessageBoxTexts().size());
    EXPECT_EQ(c.message, local.MessageBoxTexts()[0]);
  }
  // The radii follow from module 2. Five teeth give a tip of 2 * (5 + 2) / 2 = 7 and a root of 2 *
  // (5 - 2 - 2) / 2 = 1; 42 teeth give 2 * (42 + 2.5) / 2 = 44.5 and 2 * (42 - 2.5 - 0.5) / 2 =
  // 39.
  const struct {
    const char *teeth, *addendum, *clearance;
    double tip, root;
  } built[] = {{"5", "1", "1", 7.0, 1.0}, {"42", "1.25", "0.25", 44.5, 39.0}};
  for (const auto& b : built) {
    SCOPED_TRACE(std::string(b.teeth) + " teeth, h* " + b.addendum + ", c* " + b.clearance);
    // Both rounds draw into the same view, so the first gear has to go before the radii of the
    // second are measured.
    view.db.RemoveAll();
    Queue({{kNcGearTeeth, b.teeth}, {kNcGearValidTeeth, b.teeth}, {kNcGearAddendumCoef, b.addendum},
           {kNcGearClearanceCoef, b.clearance}},
          {kNcGearPreviewButton, IDOK});
    RunCommand<CNcCmdGear>();
    ASSERT_FALSE(Entities().empty());
    double rMin = 1e9, rMax = 0;
    for (CAcDbEntity* e : Entities())
      for (const CAcGePoint2d& p : Samples(e)) {
        // Checked before the minimum and maximum are taken, because std::min and std::max called
        // this way would drop a NaN and keep the old value, hiding it.
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        rMin = std::min(rMin, std::hypot(p.x, p.y));
        rMax = std::max(rMax, std::hypot(p.x, p.y));
      }
    // The tip circle has to be reached, while the root radius is only a lower bound for the
    // sampled points.
    EXPECT_NEAR(b.tip, rMax, 1e-6);
    EXPECT_GE(rMin, b.root - 1e-9);
  }
}

TEST_F(GearFixture, RefusedLeadArcDiscardsTheGearOfTheEarlierPreview) {
  // Declared before the callbacks, which hold it by reference and run inside DoModal while the
  // dialog is open.
  CNcDlgGear dlg(&view.viewport);
  driver.Push("%click 3");
  driver.OnDialog([&](kes::ui::DialogAccess& d) {
    EXPECT_NE(nullptr, dlg.GetGearEntity());
    EXPECT_TRUE(ControlEnabled(d, IDOK));
  });
  driver.Push("%set 1018 5");
  driver.Push("%click 3");
  driver.OnDialog([&](kes::ui::DialogAccess& d) {
    // The refusal has to drop the earlier gear as well as disable OK, or the dialog would still
    // hold a gear that does not match its fields.
    EXPECT_EQ(nullptr, dlg.GetGearEntity());
    EXPECT_FALSE(ControlEnabled(d, IDOK));
  });
  driver.Push("%click 2");
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  EXPECT_EQ(1u, driver.MessageBoxTexts().size());
}

// Module 2, 22 teeth, all of them: R 22, root circle 19.5, tip circle 24, inner lead arcs 0.76.
class InsertedGear : public GearFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(InsertedGear, IsAClosedRingOfEqualTeethWithTangentLeadArcs) {
  // Kept in a named string because the entry below stores only a pointer to its characters.
  const std::string tip = GetParam();
  Queue({{kNcGearTeeth, "22"}, {kNcGearValidTeeth, "22"}, {kNcGearTipLeadArc, tip.c_str()}}, {kNcGearPreviewButton});
  // Gives the dialog's timer time to run between the preview and OK, so the test also covers a
  // gear that has to survive the timer.
  driver.Push("%wait 100");
  driver.Push("%click 1");
  RunCommand<CNcCmdGear>();
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
  std::vector<CAcDbEntity*> all = Entities();
  const int n = static_cast<int>(all.size());
  ASSERT_GT(n, 0);
  // The ring is made of 22 equal teeth, so n / 22 entities belong to one tooth. The comparison of
  // neighbouring teeth further down uses this as its step.
  ASSERT_EQ(0, n % 22);
  const double tipRadius = std::atof(tip.c_str()), tau = 2 * kPi / 22;

  int innerLeads = 0, outerLeads = 0;
  for (int i = 0; i < n; i++) {
    SCOPED_TRACE(i);
    CAcDbEntity* e = all[i];
    ASSERT_TRUE(dynamic_cast<CAcDbArc*>(e) || dynamic_cast<CAcDbLine*>(e));
    EXPECT_EQ(47, e->m_nColor);
    for (const CAcGePoint2d& p : Samples(e)) {
      const double r = std::hypot(p.x, p.y);
      EXPECT_GE(r, 19.5 - 1e-6);
      EXPECT_LE(r, 24.0 + 1e-6);
    }
    // Consecutive entities join, the last one back onto the first.
    CAcDbEntity* next = all[(i + 1) % n];
    CAcGePoint2d at;
    ASSERT_TRUE(Joint(EndsOf(e), EndsOf(next), at));
    // A lead arc (centred off the gear's centre) turns smoothly into both neighbours.
    for (CAcDbEntity* arcSide : {e, next}) {
      // Both sides of the joint are looked at, so a lead arc is tested at its start, as the next
      // entity, and at its end, as the current one.
      auto* arc = dynamic_cast<CAcDbArc*>(arcSide);
      // Arcs centred on the gear's own centre, such as pieces of the tip and root circles, are
      // passed over; they may meet a neighbour at a corner.
      if (!arc || arc->GetGeArc().Center().DistanceTo(CAcGePoint2d(0, 0)) < 1.0) continue;
      const double r = arc->GetGeArc().GetRadius();
      // Lead arcs are told from flank arcs by their radius alone. The test for a tip radius above
      // zero keeps the "0.0" case from looking for outer arcs.
      const bool inner = std::fabs(r - 0.76) < 1e-9, outer = tipRadius > 0 && std::fabs(r - tipRadius) < 1e-9;
      if (!inner && !outer) continue;  // a piece of the fitted flank
      const CAcGeVector2d t1 = TangentAt(e, at), t2 = TangentAt(next, at);
      // The cross product of two unit vectors is the sine of the angle between them, so zero means
      // parallel, in the same or the opposite sense. That is needed because the tangents carry no
      // common direction.
      EXPECT_NEAR(0.0, t1.x * t2.y - t1.y * t2.x, 1e-6) << "lead arc of radius " << r;
      // Counted only when the arc is the current entity; it is also met as the next one and would
      // otherwise count twice.
      if (arcSide == e) (inner ? innerLeads : outerLeads)++;
    }
    // Each tooth is the one before turned by one angular pitch.
    if (i + n / 22 < n) {
      const Ends a = EndsOf(e), b = EndsOf(all[i + n / 22]);
      EXPECT_NEAR(0.0, Rotated(a.s, tau).DistanceTo(b.s), 1e-9);
      EXPECT_NEAR(0.0, Rotated(a.e, tau).DistanceTo(b.e), 1e-9);
    }
  }
  // Two inner lead arcs per tooth, one on either flank, make 44; the tips add another 44 when
  // their radius is above zero.
  EXPECT_EQ(2 * 22, innerLeads);
  EXPECT_EQ(tipRadius > 0 ? 2 * 22 : 0, outerLeads);
  EXPECT_TRUE(view.undo.CanUndo());
}

INSTANTIATE_TEST_SUITE_P(Gears, InsertedGear, ::testing::Values("0.0", "0.3"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           // Test names may not contain a point, so "0.0" and "0.3" are told apart
                           // by the digit at index 2. A new value needs that form and a name of
                           // its own, as two equal names are rejected.
                           return std::string(i.param[2] == '0' ? "SharpTips" : "RoundedTips");
                         });

TEST_F(GearFixture, ValuesChangedAfterThePreviewDoNotChangeTheInsertedGear) {
  // The two calls make one script: fill in and preview, then change the fields, then press OK
  // without a new preview.
  Queue({{kNcGearTeeth, "22"}, {kNcGearValidTeeth, "22"}}, {kNcGearPreviewButton});
  Queue({{kNcGearTeeth, "30"}, {kNcGearValidTeeth, "30"}, {kNcGearModule, "3"}}, {IDOK});
  RunCommand<CNcCmdGear>();
  double rMax = 0;
  for (CAcDbEntity* e : Entities())
    for (const CAcGePoint2d& p : Samples(e)) rMax = std::max(rMax, std::hypot(p.x, p.y));
  EXPECT_NEAR(24.0, rMax, 1e-6);  // the previewed 22 teeth of module 2, not 30 teeth of module 3
  // Built without setting teeth or module, so it relies on the geometry's own defaults being the
  // 22 teeth and module 2 that were previewed. Equal curve counts then show that the inserted gear
  // has the previewed make-up.
  CAcGeGear2d previewed;
  previewed.SetInnerLeadArcRadius(0.76);
  ASSERT_EQ(1, previewed.BuildExternal());
  EXPECT_EQ(static_cast<size_t>(previewed.GetCurveCount()), Entities().size());
}

TEST_F(GearFixture, PlacedGearIsTurnedThenMoved) {
  // 90 degrees typed, the radians field follows when the degrees field loses the focus.
  Queue({{kNcGearTeeth, "22"}, {kNcGearValidTeeth, "22"}, {kNcGearDegrees, "90"}, {kNcGearX, "100"},
         {kNcGearY, "-50"}},
        {kNcGearPreviewButton, IDOK});
  RunCommand<CNcCmdGear>();
  std::vector<CAcDbEntity*> all = Entities();
  ASSERT_FALSE(all.empty());
  CAcGeGear2d unplaced;
  ASSERT_EQ(1, unplaced.BuildExternal());
  ASSERT_EQ(static_cast<size_t>(unplaced.GetCurveCount()), all.size());
  for (int i = 0; i < unplaced.GetCurveCount(); i++) {
    CAcGePoint2d s;
    unplaced.GetCurveAt(i)->GetStartPoint(s);
    // The order matters. A start point (24, 0) turns to (0, 24) and then moves to (100, -26);
    // moved first, it would be turned about the origin to (50, 124). Entity i is compared with
    // curve i, so the insertion must also keep the order of the curves.
    const CAcGePoint2d expected = Rotated(s, kPi / 2);
    EXPECT_NEAR(0.0, EndsOf(all[i]).s.DistanceTo(CAcGePoint2d(expected.x + 100, expected.y - 50)), 1e-9) << i;
  }
}

TEST_F(GearFixture, PreviewIsPaintedScaledIntoTheFrame) {
  CNcDlgGear dlg(&view.viewport);
  // The frame's client pixels: how many differ from a colour, and their bounding box.
  struct Pixels {
    int other = 0;
    // Starts inside out, so the first differing pixel sets all four sides. With no such pixel it
    // stays inside out, and other stays 0.
    CRect box{10000, 10000, -1, -1};
    CRect frame;
  };
  // Reads the frame pixel by pixel; a client rectangle starts at 0, 0, so right and bottom are its
  // width and height. The fill colour to pass differs, as the frame has one background before the
  // preview and another after it.
  auto scan = [&](COLORREF fill) {
    Pixels r;
    CWnd* frame = dlg.GetDlgItem(kNcGearPreviewFrame);
    frame->GetClientRect(&r.frame);
    CClientDC dc(frame);
    for (int y = 0; y < r.frame.bottom; y++)
      for (int x = 0; x < r.frame.right; x++)
        if (dc.GetPixel(x, y) != fill) {
          r.other++;
          r.box.left = std::min<int>(r.box.left, x);
          r.box.right = std::max<int>(r.box.right, x);
          r.box.top = std::min<int>(r.box.top, y);
          r.box.bottom = std::max<int>(r.box.bottom, y);
        }
    return r;
  };
  const std::string png = ::testing::TempDir() + "gear_dialog.png";
  driver.OnDialog([&](kes::ui::DialogAccess&) {
    // The image itself is not examined; the window is rendered so that it is painted before its
    // pixels are read. A failed ASSERT here leaves just the callback, and the script goes on to
    // close the dialog.
    ASSERT_TRUE(kes::ui::RenderWindowToPng(&dlg, png.c_str()));
    EXPECT_EQ(0, scan(RGB(113, 111, 100)).other);  // no preview yet: the frame's colour alone
  });
  driver.Push("%click 3");
  driver.OnDialog([&](kes::ui::DialogAccess&) {
    ASSERT_TRUE(kes::ui::RenderWindowToPng(&dlg, png.c_str()));
    Pixels p = scan(RGB(192, 192, 192));
    ASSERT_GT(p.other, 100);
    // A round gear fills a square of min(width, height) - 10 pixels about the frame's centre.
    const int size = std::min(p.frame.Width(), p.frame.Height()) - 10;
    // The box runs from the first to the last differing pixel, so its width is one less than the
    // pixels covered; the tolerance of 2 takes in that and the rounding of the scaled points.
    EXPECT_NEAR(size, p.box.Width(), 2);
    EXPECT_NEAR(size, p.box.Height(), 2);
    EXPECT_NEAR(p.frame.Width() / 2.0, (p.box.left + p.box.right) / 2.0, 1.5);
    EXPECT_NEAR(p.frame.Height() / 2.0, (p.box.top + p.box.bottom) / 2.0, 1.5);
    // The flag has been cleared once the preview is painted, and the scaled points remain in the
    // dialog.
    EXPECT_FALSE(dlg.m_bNewPreview);
    EXPECT_GT(dlg.m_previewPoints.GetSize(), 22);
  });
  driver.Push("%click 2");
  dlg.DoModal();
  std::remove(png.c_str());
}

TEST_F(GearFixture, TimerKeepsTheLeadArcFieldAndTheKind) {
  CNcDlgGear dlg(&view.viewport);
  driver.OnDialog([&](kes::ui::DialogAccess& d) {
    // Changed by the program: no notification, the field waits for the timer.
    dlg.GetDlgItem(kNcGearModule)->SetWindowText("4");
    static_cast<CButton*>(dlg.GetDlgItem(kNcGearExternal))->SetCheck(BST_UNCHECKED);
    // Read in the same callback as the change, before the timer has had its turn, so the old value
    // must still be there.
    EXPECT_EQ("0.760", ControlText(d, kNcGearRootLeadArc));
  });
  driver.Push("%wait 100");
  driver.OnDialog([&](kes::ui::DialogAccess& d) {
    // The timer has recomputed 0.38 * 4 = 1.520 and has checked the external kind again, since
    // neither kind was left selected.
    EXPECT_EQ("1.520", ControlText(d, kNcGearRootLeadArc));
    EXPECT_EQ("checked", ControlText(d, kNcGearExternal));
  });
  driver.Push("%check 1042");
  driver.Push("%wait 100");
  driver.OnDialog([&](kes::ui::DialogAccess& d) {
    EXPECT_EQ("checked", ControlText(d, kNcGearInternal));
    EXPECT_EQ("unchecked", ControlText(d, kNcGearExternal));
  });
  driver.Push("%click 2");
  dlg.DoModal();
}

// ---- both dialogs ----

TEST_F(GearFixture, AngleFieldsFollowEachOtherWhenLeft) {
  // Both dialogs use the same control ids for the angles, so one script serves them both.
  for (bool rack : {false, true}) {
    SCOPED_TRACE(rack ? "rack" : "gear");
    IconDriver local;
    local.Push("%set 1002 many");  // a bad value elsewhere does not stop the angle fields
    local.Push("%set 1033 90");
    local.Push("%set 1009 0");  // the focus leaves the degrees field
    local.OnDialog([](kes::ui::DialogAccess& d) {
      // The text is compared to within 1e-9, so the dialog has to write the converted angle with
      // enough decimals, not rounded to three like the radius texts.
      EXPECT_NEAR(kPi / 2, std::atof(ControlText(d, kNcGearRadians).c_str()), 1e-9);
    });
    local.Push("%set 1034 3.141592653589793");
    local.Push("%set 1010 0");
    local.OnDialog([](kes::ui::DialogAccess& d) {
      EXPECT_NEAR(180.0, std::atof(ControlText(d, kNcGearDegrees).c_str()), 1e-9);
    });
    local.Push("%click 2");
    if (rack) {
      CNcDlgGearRack dlg;
      dlg.DoModal();
    } else {
      CNcDlgGear dlg(&view.viewport);
      dlg.DoModal();
    }
    EXPECT_FALSE(local.Failed());
    // The bad value typed at the start brings up no message here, as no preview or OK is pressed.
    EXPECT_TRUE(local.MessageBoxTexts().empty());
  }
}

TEST_F(GearFixture, ChineseTemplatesForLanguageOne) {
  // Replaces what SetUp chose: the table supplies the label texts and the id picks the template.
  g_pNcLangStrings->FillChinese();
  g_pNcLangStrings->m_dwLanguageID = 1;
  driver.OnDialog([](kes::ui::DialogAccess& d) {
    EXPECT_EQ(kNcGearDialogChinese, d.TemplateId());
    EXPECT_EQ("基圆半径Rb=39.467", ControlText(d, kNcGearBaseRadiusText));
  });
  driver.Push("%click 2");
  // Steps for both dialogs are queued at once. The cancel above closes the gear dialog, and what
  // follows is left for the rack dialog of the second command.
  driver.OnDialog([](kes::ui::DialogAccess& d) {
    EXPECT_EQ(kNcGearRackDialogChinese, d.TemplateId());
    EXPECT_EQ("齿根导圆半径:         ", ControlText(d, kNcGearRackRootLabel));
  });
  driver.Push("%click 2");
  RunCommand<CNcCmdGear>();
  RunCommand<CNcCmdGearRack>();
  // TearDown resets only the id, so the global table of strings is put back here.
  g_pNcLangStrings->FillEnglish();
}

// ---- rack dialog ----

TEST_F(GearFixture, RackDialogShowsItsGuideCircleLabels) {
  driver.OnDialog([](kes::ui::DialogAccess& d) {
    EXPECT_EQ(kNcGearRackDialogEnglish, d.TemplateId());
    EXPECT_EQ("Gear Rack", d.Caption());
    // The trailing spaces are part of the label, and the comparison is exact.
    EXPECT_EQ("The dedendum guide circle's radius:         ", ControlText(d, kNcGearRackRootLabel));
    EXPECT_EQ("The addendum guide circle's radius:          ", ControlText(d, kNcGearRackTipLabel));
    EXPECT_EQ("1.0", ControlText(d, kNcGearModule));
    EXPECT_EQ("5", ControlText(d, kNcGearTeeth));
  });
  driver.Push("%click 2");
  RunCommand<CNcCmdGearRack>();
}

struct RackInsert {
  const char* name;
  std::vector<Entry> entries;
  // Five lines per tooth and three for the body: 5 * 5 + 3 = 28 and 22 * 5 + 3 = 113.
  int lines;
  double module;
  int teeth;
};

TEST_F(GearFixture, InsertedRackIsAClosedRunOfLinesOverItsBody) {
  const RackInsert cases[] = {
      {"dialog defaults", {}, 28, 1.0, 5},
      {"geometry defaults", {{kNcGearModule, "2"}, {kNcGearTeeth, "22"}}, 113, 2.0, 22},
  };
  for (const RackInsert& c : cases) {
    SCOPED_TRACE(c.name);
    // A separate view for each case, so that its list holds this rack alone.
    CDrawView fresh;
    IconDriver local;
    for (const Entry& e : c.entries) local.Push("%set " + std::to_string(e.id) + " " + e.text);
    local.Push("%click 1");
    CNcCmdGearRack(nullptr, &fresh).Run();
    EXPECT_TRUE(local.MessageBoxTexts().empty());
    std::vector<CAcDbLine*> lines;
    const CAcDbEntityList& list = fresh.db.GetEntityList();
    for (POSITION pos = list.GetHeadPosition(); pos;) {
      auto* line = dynamic_cast<CAcDbLine*>(static_cast<CAcDbEntity*>(list.GetNext(pos)));
      ASSERT_NE(nullptr, line);
      lines.push_back(line);
    }
    ASSERT_EQ(static_cast<size_t>(c.lines), lines.size());
    // The pitch is p = pi * m, the rack is teeth * p long, and H is the full tooth height above y
    // = 0. Module 2 with 22 teeth gives p = 6.283, a length of 138.23 and H = 4.5.
    const double p = kPi * c.module, length = c.teeth * p, H = 2.25 * c.module;
    // The body: down at the far end, back along the bottom, up to the origin.
    const CAcGePoint2d body[] = {{length, 0}, {length, -p}, {0, -p}, {0, 0}};
    // The body's three lines are expected at the end of the list, after the teeth, and in the
    // direction of travel, so start and end are compared separately.
    for (int k = 0; k < 3; k++) {
      const CAcDbLine* l = lines[lines.size() - 3 + k];
      EXPECT_NEAR(0.0, l->GetStart().DistanceTo(body[k]), 1e-9) << k;
      EXPECT_NEAR(0.0, l->GetEnd().DistanceTo(body[k + 1]), 1e-9) << k;
    }
    EXPECT_NEAR(c.teeth == 22 ? 138.23 : 15.71, length, 0.005);
    // Closed, every point between the body's bottom and the tooth tips.
    for (size_t i = 0; i < lines.size(); i++) {
      // The remainder joins the last line to the first one, which makes the run closed.
      CAcGePoint2d at;
      EXPECT_TRUE(Joint(EndsOf(lines[i]), EndsOf(lines[(i + 1) % lines.size()]), at)) << i;
      for (const CAcGePoint2d& q : {lines[i]->GetStart(), lines[i]->GetEnd()}) {
        EXPECT_GE(q.y, -p - 1e-9);
        EXPECT_LE(q.y, H + 1e-9);
      }
    }
    EXPECT_TRUE(fresh.undo.CanUndo());
  }
}

struct RackRefusal {
  const char* name;
  std::vector<Entry> entries;
  const char* message;
  // Whether the box carries the information icon; the two coefficient messages come without it.
  bool icon;
};

TEST_F(GearFixture, RackDialogRefusesBadValuesAndStaysOpen) {
  const RackRefusal cases[] = {
      {"module 0.04", {{kNcGearModule, "0.04"}}, "Gear module must be between 0.05 and 50!", true},
      {"no teeth", {{kNcGearTeeth, "0"}}, "Number of gear teeth must be between 10 and 100!", true},
      {"201 teeth", {{kNcGearTeeth, "201"}}, "Number of gear teeth must be between 10 and 100!", true},
      {"addendum coefficient 0.7", {{kNcGearAddendumCoef, "0.7"}},
       "Gear-rack's addendum coefficient must be more than or equal to 0.8 and less than or equal to 1!", false},
      {"clearance 0.45", {{kNcGearClearanceCoef, "0.45"}},
       "Gear-rack's top-coefficient must be more than or equal to 0.2 and less than or equal to 0.4!", false},
      {"pressure angle 9", {{kNcGearPressureAngle, "9"}},
       "The pressure angle of gear must be between 10 degree and 30 degree!", true},
      {"negative dedendum lead arc", {{kNcGearRootLeadArc, "-0.1"}},
       "The transition circle radius of dedendum cann't be negative!", true},
      {"negative addendum lead arc", {{kNcGearTipLeadArc, "-0.1"}},
       "The transition circle radius of addendum cann't be negative!", true},
      {"addendum lead arc at its limit", {{kNcGearModule, "2"}, {kNcGearTeeth, "22"}, {kNcGearTipLeadArc, "1.27"}},
       "The addendum guide circle's radius is too big, must be less than 1.27!", true},
      {"dedendum lead arc at its limit", {{kNcGearModule, "2"}, {kNcGearTeeth, "22"}, {kNcGearRootLeadArc, "0.99"}},
       "The dedendum guide circle's radius is too big, must be less than 0.99!", true},
  };
  for (const RackRefusal& c : cases) {
    SCOPED_TRACE(c.name);
    IconDriver local;
    for (const Entry& e : c.entries) local.Push("%set " + std::to_string(e.id) + " " + e.text);
    local.Push("%click 1");
    // Runs after the refused OK and before the cancel, so it shows that the refusal itself did not
    // close the dialog.
    local.OnDialog([](kes::ui::DialogAccess& d) { EXPECT_TRUE(d.IsOpen()); });
    local.Push("%click 2");
    RunCommand<CNcCmdGearRack>();
    ASSERT_EQ(1u, local.MessageBoxTexts().size());
    EXPECT_EQ(c.message, local.MessageBoxTexts()[0]);
    EXPECT_EQ(c.icon, (local.types[0] & MB_ICONINFORMATION) == MB_ICONINFORMATION);
    EXPECT_TRUE(Entities().empty());
    // A refusal must leave no empty undo step behind.
    EXPECT_FALSE(view.undo.CanUndo());
    EXPECT_FALSE(local.Failed());
  }
  // Just below the tip limit the rack is made.
  Queue({{kNcGearModule, "2"}, {kNcGearTeeth, "22"}, {kNcGearTipLeadArc, "1.26"}}, {IDOK});
  // The local drivers are gone by now, so the fixture's own driver serves this dialog and its
  // message list is still empty.
  RunCommand<CNcCmdGearRack>();
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
  // Seven entities per tooth instead of five, plus the three body lines: 22 * 7 + 3 = 157.
  EXPECT_EQ(22u * 7 + 3, Entities().size());  // two tip arcs more per tooth
}

// ---- the undo step ----

struct CommandCase {
  const char* name;
  // The two commands are different types, so each case wraps the making and running of its command
  // in a function that takes the view.
  std::function<void(CNcCommandView*)> run;
  // The gear needs a preview before OK is enabled; the rack is inserted by OK alone.
  std::vector<int> insertButtons;
};

TEST_F(GearFixture, OneUndoStepPerInsertNoneForCancel) {
  const CommandCase cases[] = {
      {"gear", [](CNcCommandView* v) { CNcCmdGear(nullptr, v).Run(); }, {kNcGearPreviewButton, IDOK}},
      {"rack", [](CNcCommandView* v) { CNcCmdGearRack(nullptr, v).Run(); }, {IDOK}},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    CDrawView fresh;
    // A step that can be redone.
    auto* record = new CNcUndoRecord(nullptr, &fresh);
    record->AddCreated(new CAcDbLine(CAcGePoint2d(0, 0), CAcGePoint2d(1, 0)));
    // Redo puts the line into the drawing before the record is added. The Undo below takes it out
    // again, which leaves an empty drawing and one step to redo.
    record->Redo();
    fresh.undo.Add(record);
    fresh.undo.Undo();
    ASSERT_TRUE(fresh.undo.CanRedo());

    // Cancel: the drawing and both stacks stay as they were.
    {
      // The inner block ends this driver's life before the next one is made, so the two scripts
      // stay apart.
      IconDriver local;
      local.Push("%click 2");
      c.run(&fresh);
    }
    EXPECT_EQ(0u, fresh.db.GetEntityList().GetCount());
    // Adding a step drops what could be redone, as the insert below shows, so a redo still on
    // offer means that cancelling added nothing.
    EXPECT_TRUE(fresh.undo.CanRedo());
    EXPECT_FALSE(fresh.undo.CanUndo());

    // Insert: one step, undone whole and redone with the same ids.
    {
      IconDriver local;
      for (int b : c.insertButtons) local.Push("%click " + std::to_string(b));
      c.run(&fresh);
    }
    EXPECT_FALSE(fresh.undo.CanRedo());
    std::vector<INT> ids;
    const CAcDbEntityList& list = fresh.db.GetEntityList();
    for (POSITION pos = list.GetHeadPosition(); pos;) ids.push_back(static_cast<CAcDbEntity*>(list.GetNext(pos))->m_nId);
    ASSERT_GT(ids.size(), 20u);
    // A set drops duplicates, so equal sizes mean that no two entities share an id.
    EXPECT_EQ(ids.size(), std::set<INT>(ids.begin(), ids.end()).size());
    fresh.undo.Undo();
    EXPECT_EQ(0u, fresh.db.GetEntityList().GetCount());
    EXPECT_FALSE(fresh.undo.CanUndo());
    fresh.undo.Redo();
    std::vector<INT> again;
    for (POSITION pos = list.GetHeadPosition(); pos;) again.push_back(static_cast<CAcDbEntity*>(list.GetNext(pos))->m_nId);
    // Comparing the vectors checks the order as well as the ids, so redo must restore the entities
    // in their original sequence.
    EXPECT_EQ(ids, again);
  }
}

}  // namespace
}  // namespace draw_test
