// DDX/DDV: the library's parsing, formatting and messages, case by case.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/TestDriver.h"

using kes::ui::DlgItemKind;

namespace {

// The ids 50 to 53 are the ones the tests name. The list texts split at each newline, so 51 holds
// three items with "banana" at index 1, and one test counts on both. Id 777 has to stay unused
// here, because the last test needs a control that does not exist.
const kes::ui::DlgItemTemplate kItems[] = {
    {50, DlgItemKind::Edit, nullptr, 0, 0, 0, 0, 0, nullptr},
    {51, DlgItemKind::DropDown, nullptr, 0, 0, 0, 0, 0, "apple\nbanana\ncherry"},
    {52, DlgItemKind::ListBox, nullptr, 0, 0, 0, 0, 0, "x\ny"},
    {53, DlgItemKind::AutoCheckBox, "c", 0, 0, 0, 0, 0, nullptr},
};
const kes::ui::DlgTemplate kDialog = {9500, "DDX", 0, 0, kItems, std::size(kItems)};

// Lets each test supply its exchange as a closure, so one dialog class serves members of different
// types. With no closure set the exchange does nothing, which lets SetUp create the dialog first.
class CExchangeDlg : public CDialog {
 public:
  std::function<void(CDataExchange*)> exchange;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    if (exchange) exchange(pDX);
  }
};

// Each test gets a new dialog and driver. Save and Load leave a closure in dlg.exchange that
// refers to their own arguments and locals, so set a new one before calling UpdateData directly.
class DataExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kes::ui::RegisterDialogTemplate(kDialog);
    ASSERT_TRUE(dlg.Create(9500));
  }
  void TearDown() override { dlg.DestroyWindow(); }
  // Puts text into the edit, exchanges into the member; returns the message shown ("" if none).
  template <typename T>
  std::string Save(const char* text, T& value, std::function<void(CDataExchange*, T&)> validate = nullptr) {
    dlg.SetDlgItemText(50, text);
    // The driver's list grows over the whole test, so only a count taken before the exchange tells
    // a new message from an earlier one.
    size_t before = driver.MessageBoxTexts().size();
    dlg.exchange = [&](CDataExchange* pDX) {
      DDX_Text(pDX, 50, value);
      // Runs after DDX_Text so that it checks the value just parsed, not the one the member held
      // before.
      if (validate) validate(pDX, value);
    };
    BOOL ok = dlg.UpdateData(TRUE);
    std::string msg = driver.MessageBoxTexts().size() > before ? driver.MessageBoxTexts().back() : "";
    // A refusal must show a message and a success must show none. A mismatch is reported with the
    // text, and the caller still gets the message.
    EXPECT_EQ(ok != 0, msg.empty()) << text;
    return msg;
  }
  template <typename T>
  std::string Load(T value) {
    dlg.exchange = [&](CDataExchange* pDX) { DDX_Text(pDX, 50, value); };
    EXPECT_TRUE(dlg.UpdateData(FALSE));
    CString s;
    dlg.GetDlgItemText(50, s);
    return s.GetString();
  }
  // Declared before the dialog, so it is built first and destroyed last.
  kes::ui::TestDriver driver;
  CExchangeDlg dlg;
};

const char* const kInt = "Please enter an integer.";
const char* const kReal = "Please enter a number.";

TEST_F(DataExchangeTest, IntegerTextParsesAsTheLibraryDoes) {
  struct Case {
    const char* text;
    const char* message;
    int value;
  } cases[] = {
      {"12", "", 12},      {" -7 ", "", -7},   {"+5", "", 5},     {"0", "", 0},
      {"007", "", 7},      {"", kInt, 99},     {"1.5", kInt, 99}, {"abc", kInt, 99},
      {"12abc", kInt, 99}, {"-0", kInt, 99},  // a zero that does not start with '0' is refused
      // What an int cannot hold is refused, not clamped.
      {"2147483647", "", INT32_MAX}, {"-2147483648", "", INT32_MIN}, {"2147483648", kInt, 99},
      {"-2147483649", kInt, 99},     {"99999999999", kInt, 99},     {"99999999999999999999", kInt, 99},
  };
  for (const Case& c : cases) {
    // Starts anew at 99 in each row, a value no accepted text gives, so a refused row that still
    // reads 99 proves the member was not written.
    int v = 99;
    EXPECT_EQ(c.message, Save(c.text, v)) << c.text;
    EXPECT_EQ(c.value, v) << c.text;
  }
}

TEST_F(DataExchangeTest, UnsignedAndByteTexts) {
  UINT u = 1;
  EXPECT_EQ("Please enter a positive integer.", Save("-1", u));
  EXPECT_EQ(1u, u);
  EXPECT_EQ("", Save("4294967295", u));
  EXPECT_EQ(4294967295u, u);
  // The first is 2 to the 32nd, which would wrap to 0 in 32 bits; the last does not fit 64 bits
  // either. The member must keep the maximum stored just before.
  for (const char* text : {"4294967296", "99999999999", "99999999999999999999"}) {
    EXPECT_EQ("Please enter a positive integer.", Save(text, u)) << text;
    EXPECT_EQ(4294967295u, u) << text;
  }
  // 32768 is one past the largest short and would turn into -32768 if merely cut to 16 bits.
  short h = 1;
  EXPECT_EQ(kInt, Save("32768", h));
  EXPECT_EQ(kInt, Save("99999999999999999999", h));
  EXPECT_EQ(1, h);
  BYTE b = 1;
  EXPECT_EQ("Please enter an integer between 0 and 255.", Save("256", b));
  EXPECT_EQ("", Save("255", b));
  EXPECT_EQ(255, b);
}

TEST_F(DataExchangeTest, RealTextParsesAsTheLibraryDoes) {
  // The 7 in refused rows is the member's starting value. ".5" is taken but ".0" is not: its
  // result is zero and the text does not begin with '0'. 1.7e308 lies just inside the range of a
  // double, while 1e999 lies beyond it.
  struct Case {
    const char* text;
    const char* message;
    double value;
  } cases[] = {
      {"0.1", "", 0.1},  {" 2.5 ", "", 2.5}, {"1e3", "", 1000}, {".5", "", 0.5}, {"-3", "", -3},
      {"0", "", 0},      {"", kReal, 7},     {"x", kReal, 7},   {"1,5", kReal, 7}, {".0", kReal, 7},
      {"1.7e308", "", 1.7e308},
      // No finite number: refused, the member untouched.
      {"nan", kReal, 7}, {"-NaN", kReal, 7}, {"nan(0x1)", kReal, 7}, {"inf", kReal, 7}, {"-Infinity", kReal, 7},
      {"1e999", kReal, 7}, {"-2e308", kReal, 7},
  };
  for (const Case& c : cases) {
    double v = 7;
    EXPECT_EQ(c.message, Save(c.text, v)) << c.text;
    EXPECT_DOUBLE_EQ(c.value, v) << c.text;
  }
}

// A float member takes only what a float holds.
TEST_F(DataExchangeTest, FloatTextsBeyondTheFloatRangeAreRefused) {
  // 1e39 and -3.5e38 are finite as doubles but exceed the largest float, about 3.4028e38, so a
  // check made only on the double would let them through.
  for (const char* text : {"1e39", "-3.5e38", "nan", "inf"}) {
    float f = 7;
    EXPECT_EQ(kReal, Save(text, f)) << text;
    EXPECT_EQ(7.0f, f) << text;
  }
  float f = 7;
  EXPECT_EQ("", Save("3.4e38", f));
  EXPECT_TRUE(std::isfinite(f));
}

TEST_F(DataExchangeTest, NumbersShowInTheLibrarysFormats) {
  EXPECT_EQ("0.1", Load(0.1));
  // Fifteen significant digits. A float gets fewer: 0.1f shown with fifteen would read
  // 0.100000001490116.
  EXPECT_EQ("0.333333333333333", Load(1.0 / 3));
  EXPECT_EQ("160", Load(160.0));
  EXPECT_EQ("0.0005", Load(0.0005));
  EXPECT_EQ("1e+20", Load(1e20));
  EXPECT_EQ("0.1", Load(0.1f));
  EXPECT_EQ("-12", Load(-12));
  EXPECT_EQ("4294967295", Load(4294967295u));
}

TEST_F(DataExchangeTest, RangeChecksAreInclusiveAndNameTheBounds) {
  int i = 0;
  auto intRange = [](CDataExchange* pDX, int& v) { DDV_MinMaxInt(pDX, v, 1, 9); };
  // The type is spelled out because T cannot be deduced from a lambda passed as a std::function;
  // naming it allows the conversion.
  EXPECT_EQ("", Save<int>("9", i, intRange));
  EXPECT_EQ("Please enter an integer between 1 and 9.", Save<int>("10", i, intRange));
  EXPECT_EQ(10, i);  // the member took the value; the exchange reports the failure
  double d = 0;
  // 0.5 is exact in binary, so the test at the upper bound does not depend on rounding.
  auto realRange = [](CDataExchange* pDX, double& v) { DDV_MinMaxDouble(pDX, v, 0.0, 0.5); };
  EXPECT_EQ("", Save<double>("0.5", d, realRange));
  EXPECT_EQ("Please enter a number between 0 and 0.5.", Save<double>("0.51", d, realRange));
  UINT u = 0;
  auto uintRange = [](CDataExchange* pDX, UINT& v) { DDV_MinMaxUInt(pDX, v, 0, 31); };
  EXPECT_EQ("Please enter an integer between 0 and 31.", Save<UINT>("32", u, uintRange));
  CString s;
  auto chars = [](CDataExchange* pDX, CString& v) { DDV_MaxChars(pDX, v, 3); };
  EXPECT_EQ("Enter no more than 3 characters.", Save<CString>("abcd", s, chars));
  EXPECT_EQ("", Save<CString>("abc", s, chars));
}

TEST_F(DataExchangeTest, MaxCharsLimitsTheEditWhenLoading) {
  CString s = "ab";
  // The same closure serves both directions: loading sets the edit's limit, saving checks the
  // length. DDV_MaxChars is given no control id, so it must directly follow the DDX_Text of its
  // edit.
  dlg.exchange = [&](CDataExchange* pDX) {
    DDX_Text(pDX, 50, s);
    DDV_MaxChars(pDX, s, 4);
  };
  ASSERT_TRUE(dlg.UpdateData(FALSE));
  EXPECT_EQ(4u, static_cast<CEdit*>(dlg.GetDlgItem(50))->GetLimitText());
  dlg.ShowWindow(SW_SHOW);  // a user acts only on a visible dialog
  // Goes in as a user's typing, so the limit of 4 cuts the seven characters to "abcd" and the save
  // that follows passes the length check.
  ASSERT_TRUE(kes::ui::UserSetText(dlg.GetDlgItem(50)->m_hWnd, "abcdefg", nullptr));
  ASSERT_TRUE(dlg.UpdateData(TRUE));
  EXPECT_EQ(CString("abcd"), s);  // the user could not type more
}

TEST_F(DataExchangeTest, ComboListAndCheckExchanges) {
  CString text = "ban";
  int lbIndex = 1, check = 1;
  dlg.exchange = [&](CDataExchange* pDX) {
    DDX_CBString(pDX, 51, text);
    DDX_LBIndex(pDX, 52, lbIndex);
    DDX_Check(pDX, 53, check);
  };
  ASSERT_TRUE(dlg.UpdateData(FALSE));
  EXPECT_EQ(1, static_cast<CComboBox*>(dlg.GetDlgItem(51))->GetCurSel());  // prefix search
  EXPECT_EQ(BST_CHECKED, dlg.IsDlgButtonChecked(53));
  ASSERT_TRUE(dlg.UpdateData(TRUE));
  // Saving brings back the whole item selected by the prefix, so the member changes from "ban" to
  // "banana".
  EXPECT_EQ(CString("banana"), text);
  EXPECT_EQ(1, lbIndex);
  text = "kiwi";  // not in the list: an editable combo shows the text
  ASSERT_TRUE(dlg.UpdateData(FALSE));
  ASSERT_TRUE(dlg.UpdateData(TRUE));
  EXPECT_EQ(CString("kiwi"), text);
  // Nothing is selected, so "kiwi" came back from the combo's text and not from an item.
  EXPECT_EQ(-1, static_cast<CComboBox*>(dlg.GetDlgItem(51))->GetCurSel());
}

TEST_F(DataExchangeTest, DdxControlAttachesTheMemberOnce) {
  CComboBox combo;
  // Runs on the load and again on the save; the second run meets a member already attached and
  // must still succeed.
  dlg.exchange = [&](CDataExchange* pDX) { DDX_Control(pDX, 51, combo); };
  ASSERT_TRUE(dlg.UpdateData(FALSE));
  EXPECT_EQ(dlg.GetDlgItem(51), &combo);
  EXPECT_EQ(3, combo.GetCount());
  ASSERT_TRUE(dlg.UpdateData(TRUE));
  dlg.DestroyWindow();
  EXPECT_EQ(nullptr, combo.m_hWnd);  // detached with its window
  // Gives TearDown a window to destroy again.
  ASSERT_TRUE(dlg.Create(9500));
}

TEST_F(DataExchangeTest, MissingControlFailsTheExchange) {
  int v = 0;
  dlg.exchange = [&](CDataExchange* pDX) { DDX_Text(pDX, 777, v); };
  EXPECT_FALSE(dlg.UpdateData(TRUE));
}

}  // namespace
