// The chamfer panel: the four linked values on leaving each field, the lower limits, the pairs
// that say which value is given, placement and Cancel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/mfc/ui/TestDriver.h"
#include "standalone/commands/edit/NcDlgChamfer.h"
#include "standalone/framework/NcCommand.h"
#include "standalone/model/NcLangStrings.h"

namespace {

class ChamferPanelTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_pNcLangStrings->m_dwLanguageID = 2;
    g_pNcLangStrings->FillEnglish();
    ASSERT_TRUE(panel.CreateAndShow(nullptr));
  }
  void TearDown() override {
    if (panel.GetSafeHwnd()) panel.DestroyWindow();
  }
  double Value(int id) {
    CString s;
    panel.GetDlgItemText(id, s);
    return std::atof(s);
  }
  // Types into a field (the focus enters it), then the focus moves on to another field (whose
  // entering sets its own pair).
  void Type(int id, const char* text, int next) {
    std::string why;
    ASSERT_TRUE(kes::ui::UserSetText(panel.GetDlgItem(id)->GetSafeHwnd(), text, &why)) << why;
    panel.GetDlgItem(next)->SetFocus();
  }
  // The chamfer's geometry: L is the hypotenuse over d1 and d2, A the angle at d1.
  void ExpectConsistent() {
    const double d1 = Value(kNcChamferD1), d2 = Value(kNcChamferD2), L = Value(kNcChamferL), A = Value(kNcChamferA);
    EXPECT_NEAR(L, std::hypot(d1, d2), 1e-9);
    EXPECT_NEAR(std::tan(A * M_PI / 180.0) * d1, d2, 1e-9);
  }

  kes::ui::TestDriver driver;
  CNcDlgChamfer panel;
};

TEST_F(ChamferPanelTest, OpensWithAngleAndLengthOfTheTwoDistances) {
  EXPECT_NEAR(Value(kNcChamferA), 45.0, 1e-9);
  EXPECT_NEAR(Value(kNcChamferL), 4.243, 5e-4);
  EXPECT_TRUE(panel.IsDlgButtonChecked(kNcChamferByD1));
  EXPECT_TRUE(panel.IsDlgButtonChecked(kNcChamferByD2));
  ExpectConsistent();
}

TEST_F(ChamferPanelTest, LeavingEachFieldRecomputesTheOthers) {
  struct Case {
    int field;
    const char* typed;
    int next;
    int byL, byA;  // the pairs after entering the field
    double d1, d2, L, A;
  } cases[] = {
      // An angle below 5 becomes 5; d1 given: d2 follows.
      {kNcChamferA, "3", kNcChamferD1, 0, 1, 3.0, 3.0 * std::tan(5 * M_PI / 180), NAN, 5.0},
      // L typed with d2 given: d2 kept below L by 0.1.
      {kNcChamferD2, "3", kNcChamferD1, 0, 0, 3.0, 3.0, NAN, 45.0},
      {kNcChamferL, "2", kNcChamferD2, 1, 0, std::sqrt(4 - 1.9 * 1.9), 1.9, 2.0, NAN},
      // d1 below 0.1 becomes 0.1.
      {kNcChamferD1, "0.01", kNcChamferD2, 0, 0, 0.1, 1.9, NAN, NAN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Type(c.field, c.typed, c.next);
    EXPECT_EQ(panel.m_values.firstByL, c.byL);
    EXPECT_EQ(panel.m_values.secondByA, c.byA);
    EXPECT_NEAR(Value(kNcChamferD1), c.d1, 1e-9);
    EXPECT_NEAR(Value(kNcChamferD2), c.d2, 1e-9);
    if (!std::isnan(c.L)) {
      EXPECT_NEAR(Value(kNcChamferL), c.L, 1e-9);
    }
    if (!std::isnan(c.A)) {
      EXPECT_NEAR(Value(kNcChamferA), c.A, 1e-9);
    }
    ExpectConsistent();
  }
}

TEST_F(ChamferPanelTest, WithLAndAGivenTheDistancesFollowTheTriangle) {
  NcChamferValues v;
  v.firstByL = 1;
  v.secondByA = 1;
  v.L = 10;
  v.A = 30;
  v.LeaveA();
  EXPECT_NEAR(v.d1, 10 * std::cos(M_PI / 6), 1e-12);
  EXPECT_NEAR(v.d2, 5.0, 1e-12);
  v.A = 7;  // below 10 when L is left with A given
  v.LeaveL();
  EXPECT_DOUBLE_EQ(v.A, 10.0);
  EXPECT_NEAR(std::hypot(v.d1, v.d2), 10.0, 1e-12);
  v.L = 0.05;
  v.LeaveL();
  EXPECT_DOUBLE_EQ(v.L, 0.2);
  // d2 left with L given: L kept 0.1 above d2.
  v.firstByL = 1;
  v.d2 = 5;
  v.L = 5.05;
  v.LeaveD2();
  EXPECT_DOUBLE_EQ(v.L, 5.1);
  EXPECT_NEAR(std::hypot(v.d1, v.d2), v.L, 1e-12);
}

TEST_F(ChamferPanelTest, TheRadiosOfTheSecondPairSetIt) {
  std::string why;
  ASSERT_TRUE(kes::ui::UserClick(panel.GetDlgItem(kNcChamferByA)->GetSafeHwnd(), &why)) << why;
  EXPECT_EQ(panel.m_values.secondByA, 1);
  ASSERT_TRUE(kes::ui::UserClick(panel.GetDlgItem(kNcChamferByD2)->GetSafeHwnd(), &why)) << why;
  EXPECT_EQ(panel.m_values.secondByA, 0);
}

class CCancelled : public CNcCommand {
public:
  CCancelled() : CNcCommand(nullptr, nullptr) {}
  int OnCancel() override {
    ++cancelled;
    return 0;
  }
  int cancelled = 0;
};

TEST(ChamferPanel, CancelCancelsTheCommandAndThePanelSitsAtTheLowerRightOfTheMainWindow) {
  kes::ui::TestDriver driver;
  g_pNcLangStrings->m_dwLanguageID = 2;
  g_pNcLangStrings->FillEnglish();
  CWnd main;
  ASSERT_TRUE(main.CreateEx(0, "Static", "main", WS_POPUP, CRect(100, 50, 900, 650), nullptr, 0));
  CCancelled command;
  CNcDlgChamfer panel(&command, &main);
  ASSERT_TRUE(panel.CreateAndShow(nullptr));
  CRect r;
  panel.GetWindowRect(&r);
  EXPECT_EQ(r.right, 900);
  EXPECT_EQ(r.bottom, 650 - 55);
  std::string why;
  ASSERT_TRUE(kes::ui::UserClick(panel.GetDlgItem(IDCANCEL)->GetSafeHwnd(), &why)) << why;
  EXPECT_EQ(command.cancelled, 1);
  panel.DestroyWindow();
  main.DestroyWindow();
}

}  // namespace
