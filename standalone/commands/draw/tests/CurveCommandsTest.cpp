// ELLIPSE, the parametric curves through their dialogs and TEXT through its dialog, driven as a
// user would: clicks and typed answers for the ellipse, dialog lines for the dialogs.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/mfc/ui/DialogTemplate.h"

#include "standalone/commands/draw/NcCmdCurves.h"
#include "standalone/commands/draw/NcDlgText.h"
#include "standalone/commands/draw/tests/DrawFixture.h"
#include "standalone/model/AcDbParamEntities.h"

namespace draw_test {
namespace {

class CurveCommandsTest : public DrawFixture {
protected:
  void SetUp() override {
    DrawFixture::SetUp();
    g_pNcLangStrings->m_dwLanguageID = 0;  // English dialogs
  }
  void TearDown() override { g_pNcLangStrings->m_dwLanguageID = 1; }
  // The value of a control of the open dialog.
  static std::string Value(kes::ui::DialogAccess& a, int id) {
    for (const auto& c : a.Controls())
      if (c.id == id) return c.value;
    return "?";
  }
  static bool Enabled(kes::ui::DialogAccess& a, int id) {
    for (const auto& c : a.Controls())
      if (c.id == id) return c.enabled;
    return false;
  }
  // Runs a dialog command's start step as the view does, then ends what is left of it.
  template <class T>
  void RunDialogCommand() {
    auto* c = Start<T>();
    c->Start();
    EXPECT_FALSE(Running());
  }
  // Runs a command whose constructor runs the dialog, then ends it as the view does.
  template <class T>
  void RunConstructorCommand() {
    Start<T>();
    view.EndCommand();
  }
  std::string CancelLine() const { return view.lines.size() < 2 ? "" : view.lines[view.lines.size() - 2]; }
};

TEST_F(CurveCommandsTest, EllipseFromTwoCornersEitherWayAsTwoHalvesInOneUndoStep) {
  const struct { CAcGePoint2d a, b; } cases[] = {{{0, 0}, {20, 10}}, {{20, 10}, {0, 0}}, {{20, 0}, {0, 10}}};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.a.x) + "," + std::to_string(k.a.y));
    view.db.RemoveAll();
    Start<CNcCmdEllipse>();
    EXPECT_EQ("<Draw Ellipse>Please input the first point:", LastLine());
    Click(k.a.x, k.a.y);
    EXPECT_EQ("<Draw Ellipse>Please input the second point:", LastLine());
    Move(7, 3);
    Click(k.b.x, k.b.y);
    EXPECT_FALSE(Running());
    auto halves = All<CAcDbEllipse>();
    ASSERT_EQ(2u, halves.size());
    const double ranges[2][2] = {{0, kPi}, {kPi, 2 * kPi}};
    for (int i = 0; i < 2; ++i) {
      CAcGeParamEllipse& e = halves[i]->GetCurve();
      ExpectPoint(CAcGePoint2d(10, 5), e.GetOrigin(), "centre");
      EXPECT_DOUBLE_EQ(10, e.m_doA);
      EXPECT_DOUBLE_EQ(5, e.m_doB);
      EXPECT_DOUBLE_EQ(0, e.GetRotation());
      EXPECT_DOUBLE_EQ(ranges[i][0], e.GetStartValue());
      EXPECT_DOUBLE_EQ(ranges[i][1], e.GetEndValue());
      // The ends of the halves lie on the rectangle's sides.
      CAcGePoint2d s, m;
      e.GetStartPoint(s);
      e.GetPointAtParam(0.5, m);
      EXPECT_NEAR(i == 0 ? 20 : 0, s.x, 1e-9);
      EXPECT_NEAR(i == 0 ? 10 : 0, m.y, 1e-9);
    }
    view.undo.Undo();
    EXPECT_EQ(0u, All<CAcDbEllipse>().size());
  }
}

TEST_F(CurveCommandsTest, EllipseTypedPointsAndEndings) {
  Start<CNcCmdEllipse>();
  Type("1,1");
  Type("@4,2");
  auto halves = All<CAcDbEllipse>();
  ASSERT_EQ(2u, halves.size());
  ExpectPoint(CAcGePoint2d(3, 2), halves[0]->GetCurve().GetOrigin(), "typed centre");
  // An empty second answer cancels; the right button ends without "*Cancel*".
  Start<CNcCmdEllipse>();
  Type("");  // the last point
  Type("");
  EXPECT_FALSE(Running());
  EXPECT_EQ("<Draw Ellipse>Please input the second point:*Cancel*", CancelLine());
  Start<CNcCmdEllipse>();
  Click(0, 0);
  view.running->OnRButtonDown(0, 0, 0);
  EXPECT_FALSE(Running());
  EXPECT_EQ(std::string::npos, CancelLine().find("*Cancel*"));
  EXPECT_EQ(2u, All<CAcDbEllipse>().size());
}

TEST_F(CurveCommandsTest, ParabolaDefaultsAndTheDegreeFieldOnLeavingIt) {
  std::string radians = "?", degrees = "?";
  driver.Push("%expect-dialog 245");
  driver.OnDialog([&](kes::ui::DialogAccess& a) {
    EXPECT_EQ("Parabola", a.Caption());
    EXPECT_EQ("0", Value(a, 1021));
    a.SetText(1021, "90", nullptr);
    EXPECT_EQ("0", Value(a, 1022));  // not yet: the field still has the focus
    a.SetText(1016, "0", nullptr);   // leaving it
    radians = Value(a, 1022);
    a.SetText(1022, "0.5", nullptr);
    a.SetText(1017, "0", nullptr);
    degrees = Value(a, 1021);
    a.SetText(1022, "1.5707963267948966", nullptr);
    a.Click(IDOK, nullptr);
  });
  RunConstructorCommand<CNcCmdParabola>();
  EXPECT_NEAR(kPi / 2, std::atof(radians.c_str()), 1e-12);
  EXPECT_NEAR(0.5 * 180 / kPi, std::atof(degrees.c_str()), 1e-9);
  auto all = All<CAcDbParabola>();
  ASSERT_EQ(1u, all.size());
  CAcGeParamParabola& p = all[0]->GetCurve();
  ExpectPoint(CAcGePoint2d(0, 0), p.GetOrigin(), "vertex");
  EXPECT_DOUBLE_EQ(0, p.GetStartValue());
  EXPECT_DOUBLE_EQ(1, p.GetEndValue());
  EXPECT_DOUBLE_EQ(1.0, p.m_doCoef);
  EXPECT_DOUBLE_EQ(kPi / 2, p.GetRotation());
  view.undo.Undo();
  EXPECT_EQ(0u, All<CAcDbParabola>().size());
}

TEST_F(CurveCommandsTest, ParabolaCoefficientZeroIsRefused) {
  driver.Push("%set 1020 0");
  driver.Push("%click 1");
  driver.Push("%expect-dialog 245");  // still open
  driver.Push("%click 2");
  RunConstructorCommand<CNcCmdParabola>();
  EXPECT_FALSE(driver.Failed()) << driver.LogText();
  EXPECT_EQ(1u, driver.MessageBoxTexts().size());
  EXPECT_EQ(0u, Entities().size());
}

TEST_F(CurveCommandsTest, HyperbolaRangeAndSemiAxesKeptValid) {
  driver.Push("%expect-dialog 243");
  driver.Push("%set 1026 -2");
  driver.Push("%set 1027 2");
  driver.Push("%set 1029 0.5");
  driver.Push("%set 1030 3");
  driver.Push("%set 1024 5");
  driver.Push("%click 1");
  RunConstructorCommand<CNcCmdHyperbola>();
  EXPECT_FALSE(driver.Failed()) << driver.LogText();
  auto all = All<CAcDbHyperbola>();
  ASSERT_EQ(1u, all.size());
  CAcGeParamHyperbola& h = all[0]->GetCurve();
  EXPECT_DOUBLE_EQ(-1.5, h.GetStartValue());
  EXPECT_DOUBLE_EQ(1.5, h.GetEndValue());
  EXPECT_DOUBLE_EQ(1.0, h.m_doA);
  EXPECT_DOUBLE_EQ(3.0, h.m_doB);
  ExpectPoint(CAcGePoint2d(5, 0), h.GetOrigin(), "origin");
}

TEST_F(CurveCommandsTest, SpiralCycloidAndInvoluteTakeTheirFieldsAsEntered) {
  // t1 > t2 and any r are accepted.
  for (const char* line : {"%set 1024 1", "%set 1025 2", "%set 1026 3", "%set 1027 -1", "%set 1028 -4", "%set 1022 0.25",
                           "%click 1"})
    driver.Push(line);
  RunDialogCommand<CNcCmdArchimedes>();
  for (const char* line : {"%expect-dialog 241", "%set 1028 2.5", "%click 1"}) driver.Push(line);
  RunDialogCommand<CNcCmdCycloid>();
  for (const char* line : {"%expect-dialog 244", "%set 1028 3", "%set 1027 1", "%click 1"}) driver.Push(line);
  RunDialogCommand<CNcCmdInvolute>();
  EXPECT_FALSE(driver.Failed()) << driver.LogText();

  auto spirals = All<CAcDbArchimedes>();
  ASSERT_EQ(1u, spirals.size());
  CAcGeParamArchimedes& s = spirals[0]->GetCurve();
  ExpectPoint(CAcGePoint2d(1, 2), s.GetOrigin(), "spiral origin");
  EXPECT_DOUBLE_EQ(3, s.GetStartValue());
  EXPECT_DOUBLE_EQ(-1, s.GetEndValue());
  EXPECT_DOUBLE_EQ(-4, s.m_doCoef);
  EXPECT_DOUBLE_EQ(0.25, s.GetRotation());
  auto cycloids = All<CAcDbCycloid>();
  ASSERT_EQ(1u, cycloids.size());
  EXPECT_DOUBLE_EQ(2.5, cycloids[0]->GetCurve().m_doRadius);
  EXPECT_DOUBLE_EQ(2 * kPi, cycloids[0]->GetCurve().GetEndValue());  // the default range kept
  auto involutes = All<CAcDbInvolute>();
  ASSERT_EQ(1u, involutes.size());
  EXPECT_DOUBLE_EQ(3, involutes[0]->GetCurve().m_doRadius);
  EXPECT_DOUBLE_EQ(1, involutes[0]->GetCurve().GetEndValue());
  // Each its own undo step.
  view.undo.Undo();
  EXPECT_EQ(0u, All<CAcDbInvolute>().size());
  EXPECT_EQ(2u, Entities().size());
}

TEST_F(CurveCommandsTest, CancelledDialogsLeaveTheDrawingUnchanged) {
  driver.Push("%click 2");
  RunDialogCommand<CNcCmdArchimedes>();
  EXPECT_EQ("*Cancel*", CancelLine().substr(CancelLine().size() - 8));
  driver.Push("%set 1029 7");
  driver.Push("%click 2");
  RunConstructorCommand<CNcCmdHyperbola>();
  EXPECT_EQ("*Cancel*", CancelLine().substr(CancelLine().size() - 8));
  EXPECT_EQ(0u, Entities().size());
  EXPECT_EQ(0, view.undo.CanUndo());
}

TEST_F(CurveCommandsTest, ChineseTemplatesByLanguage) {
  g_pNcLangStrings->FillChinese();
  g_pNcLangStrings->m_dwLanguageID = 1;
  driver.Push("%expect-dialog 179");
  driver.Push("%click 2");
  RunDialogCommand<CNcCmdCycloid>();
  driver.Push("%expect-dialog 177");
  driver.Push("%click 2");
  RunDialogCommand<CNcCmdText>();
  EXPECT_FALSE(driver.Failed()) << driver.LogText();
  g_pNcLangStrings->FillEnglish();
}

TEST_F(CurveCommandsTest, ChineseCurveDialogsCarryChineseLabelsOnTheSameControls) {
  NcRegisterDrawDialogs();
  auto ascii = [](const char* text) {
    return std::all_of(text, text + std::strlen(text), [](char c) { return (unsigned char)c < 0x80; });
  };
  const struct { UINT zh, en; } pairs[] = {{178, 240}, {179, 241}, {156, 244}, {157, 243}, {155, 245}};
  for (const auto& pair : pairs) {
    const kes::ui::DlgTemplate* zh = kes::ui::FindDialogTemplate(pair.zh);
    const kes::ui::DlgTemplate* en = kes::ui::FindDialogTemplate(pair.en);
    ASSERT_TRUE(zh && en) << pair.zh;
    ASSERT_EQ(en->count, zh->count) << pair.zh;
    for (size_t i = 0; i < zh->count; ++i) {
      const kes::ui::DlgItemTemplate& a = zh->items[i];
      const kes::ui::DlgItemTemplate& b = en->items[i];
      EXPECT_EQ(b.id, a.id) << pair.zh << " item " << i;
      EXPECT_EQ(b.kind, a.kind) << pair.zh << " item " << i;
      if (!a.caption) continue;
      EXPECT_TRUE(ascii(b.caption)) << pair.en << ": " << b.caption;
      // The formulas are the same in both; every other label and button is Chinese.
      if (std::strchr(b.caption, '=')) {
        EXPECT_STREQ(b.caption, a.caption) << pair.zh;
      } else {
        EXPECT_FALSE(ascii(a.caption)) << pair.zh << ": " << a.caption;
      }
    }
  }
}

// ---- TEXT ----

class TextCommandTest : public CurveCommandsTest {
protected:
  // The box of the given lines.
  struct Box {
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  };
  static Box BoxOf(const std::vector<CAcDbLine*>& lines) {
    Box b;
    for (CAcDbLine* l : lines)
      for (const CAcGePoint2d& p : {l->GetStart(), l->GetEnd()}) {
        b.minX = std::min(b.minX, p.x), b.maxX = std::max(b.maxX, p.x);
        b.minY = std::min(b.minY, p.y), b.maxY = std::max(b.maxY, p.y);
      }
    return b;
  }
  // The lines of the first letter: those left of the first gap in x.
  static std::vector<CAcDbLine*> FirstLetter(const std::vector<CAcDbLine*>& lines, double gapFrom) {
    std::vector<CAcDbLine*> out;
    for (CAcDbLine* l : lines)
      if (std::max(l->GetStart().x, l->GetEnd().x) < gapFrom) out.push_back(l);
    return out;
  }
  // Every run of joined lines returns to where it began.
  static void ExpectClosed(const std::vector<CAcDbLine*>& lines) {
    size_t i = 0;
    while (i < lines.size()) {
      const CAcGePoint2d first = lines[i]->GetStart();
      size_t j = i;
      while (j + 1 < lines.size() && lines[j + 1]->GetStart().DistanceTo(lines[j]->GetEnd()) < 1e-12) ++j;
      EXPECT_LT(lines[j]->GetEnd().DistanceTo(first), 1e-12) << "contour from line " << i;
      i = j + 1;
    }
  }
};

TEST_F(TextCommandTest, DefaultTextPreviewInsertAndCancelMark) {
  bool insertAtStart = true, insertAfterPreview = false;
  std::string text;
  driver.Push("%expect-dialog 256");
  driver.OnDialog([&](kes::ui::DialogAccess& a) {
    EXPECT_EQ("Insert Text", a.Caption());
    text = Value(a, kNcTextText);
    insertAtStart = Enabled(a, IDOK);
    a.Click(kNcTextPreview, nullptr);
    insertAfterPreview = Enabled(a, IDOK);
    a.SetText(kNcTextHeight, "50", nullptr);  // changed after the preview: not used
    a.Click(IDOK, nullptr);
  });
  RunDialogCommand<CNcCmdText>();
  EXPECT_EQ("Brennic", text);
  EXPECT_FALSE(insertAtStart);
  EXPECT_TRUE(insertAfterPreview);
  EXPECT_EQ("*Cancel*", CancelLine().substr(CancelLine().size() - 8));
  auto lines = All<CAcDbLine>();
  ASSERT_GT(lines.size(), 20u);
  ExpectClosed(lines);
  // "B": exactly 10 high, starting at the origin's side; the next letter begins after it.
  const Box all = BoxOf(lines);
  auto b = FirstLetter(lines, all.minX + 8.0);
  ASSERT_FALSE(b.empty());
  const Box first = BoxOf(b);
  EXPECT_NEAR(10.0, first.maxY - first.minY, 1e-9);
  EXPECT_NEAR(0.0, first.minY, 1e-9);  // on the baseline
  EXPECT_GE(first.minX, 0.0);
  EXPECT_LT(first.minX, 2.0);
  EXPECT_LT(all.maxY, 15.0);  // the height of 50 typed after the preview was not used
  EXPECT_GT(all.maxX, 7 * 5.0);  // seven letters with their spacing
  // One undo step takes the whole text away.
  view.undo.Undo();
  EXPECT_EQ(0u, All<CAcDbLine>().size());
}

TEST_F(TextCommandTest, EditingDisablesInsertAndBlanksAddOnlyTheSpacing) {
  bool insertAfterEdit = true;
  driver.OnDialog([&](kes::ui::DialogAccess& a) {
    for (const char* t : {"I", " I", "I I", "I  I"}) {
      a.SetText(kNcTextText, t, nullptr);
      insertAfterEdit = insertAfterEdit && !Enabled(a, IDOK);
      a.Click(kNcTextPreview, nullptr);
      EXPECT_TRUE(Enabled(a, IDOK)) << t;
    }
    a.SetText(kNcTextText, "   ", nullptr);
    a.Click(kNcTextPreview, nullptr);
    EXPECT_FALSE(Enabled(a, IDOK));  // no segment: nothing to insert
    a.Click(IDCANCEL, nullptr);
  });
  RunDialogCommand<CNcCmdText>();
  EXPECT_TRUE(insertAfterEdit);
  EXPECT_EQ(0u, Entities().size());

  // The x extents of "I", " I" (a leading blank: the scale from the I itself) and "I  I".
  auto insert = [&](const char* t) {
    view.db.RemoveAll();
    driver.OnDialog([&](kes::ui::DialogAccess& a) {
      a.SetText(kNcTextText, t, nullptr);
      a.Click(kNcTextPreview, nullptr);
      a.Click(IDOK, nullptr);
    });
    RunDialogCommand<CNcCmdText>();
    return BoxOf(All<CAcDbLine>());
  };
  const Box one = insert("I");
  const Box led = insert(" I");
  const Box two = insert("I  I");
  EXPECT_FALSE(driver.Failed()) << driver.LogText();
  EXPECT_NEAR(10.0, one.maxY - one.minY, 1e-9);
  EXPECT_NEAR(10.0, led.maxY - led.minY, 1e-9);  // not mirrored, not rescaled by the blank
  EXPECT_NEAR(one.minX + 2.0, led.minX, 1e-9);   // the blank moved it by the spacing only
  EXPECT_NEAR(one.maxX + 2.0, led.maxX, 1e-9);
  // "I  I": the second I starts one advance and two blanks' spacing after the first.
  const double advance = two.maxX - one.maxX;  // the first I's advance + spacing + 2 spacings
  EXPECT_GT(advance, 3 * 2.0);
  EXPECT_NEAR(10.0, two.maxY - two.minY, 1e-9);
}

}  // namespace
}  // namespace draw_test
