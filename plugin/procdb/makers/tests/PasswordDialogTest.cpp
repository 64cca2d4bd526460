// The .qyt password dialog, driven as a user would: wrong and right passwords, a new password
// confirmed or not, too long, declined, and the caption.
#include <gtest/gtest.h>

#include <functional>

#include "platform/mfc/ui/TestDriver.h"
#include "plugin/procdb/makers/DlgDataBaseEditFactPass_Varsen.h"

using kes::ui::DialogAccess;

namespace {
std::string Value(DialogAccess& d, int id) {
  for (const auto& c : d.Controls())
    if (c.id == id) return c.value;
  return "<no control>";
}

struct PasswordTest : ::testing::Test {
  kes::ui::TestDriver driver;
  CDlgDataBaseEditFactPass_Varsen dlg;
  PasswordTest() { dlg.Set_StoredPassword("秘密pw"); }
  INT_PTR Run(std::function<void(DialogAccess&)> act) {
    driver.OnDialog(std::move(act));
    return dlg.DoModal();
  }
};

// Types the current password, then a new one and its confirmation, and presses OK.
std::function<void(DialogAccess&)> Change(std::string typed, std::string fresh, std::string confirm) {
  return [=](DialogAccess& d) {
    ASSERT_TRUE(d.SetText(378, typed, nullptr));
    ASSERT_TRUE(d.SetText(379, fresh, nullptr));
    ASSERT_TRUE(d.SetText(380, confirm, nullptr));
    ASSERT_TRUE(d.Click(IDOK, nullptr));
  };
}
}  // namespace

TEST_F(PasswordTest, OpensMaskedAndRightPasswordConfirms) {
  EXPECT_EQ(Run([](DialogAccess& d) {
              EXPECT_EQ(d.TemplateId(), 266u);
              EXPECT_EQ(d.Caption(), "工厂密码");
              for (int id : {378, 379, 380}) EXPECT_EQ(Value(d, id), "******");
              ASSERT_TRUE(d.Click(IDOK, nullptr));  // "******" is not the password: stays open
              EXPECT_TRUE(d.IsOpen());
              ASSERT_TRUE(d.SetText(378, "wrong", nullptr));
              ASSERT_TRUE(d.Click(IDOK, nullptr));
              EXPECT_TRUE(d.IsOpen());
              ASSERT_TRUE(d.SetText(378, "秘密pw", nullptr));  // the other two follow
              ASSERT_TRUE(d.Click(IDOK, nullptr));
            }),
            IDOK);
  EXPECT_EQ(dlg.m_bChanged, 0);
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
  EXPECT_EQ(driver.LogText().find("秘密pw"), std::string::npos) << driver.LogText();
}

TEST_F(PasswordTest, UserPasswordCaption) {
  dlg.m_bFactory = 0;
  EXPECT_EQ(Run([](DialogAccess& d) {
              EXPECT_EQ(d.Caption(), "用户密码");
              ASSERT_TRUE(d.Click(IDCANCEL, nullptr));
            }),
            IDCANCEL);
}

TEST_F(PasswordTest, NewPasswordOfTwentySevenBytesIsAcceptedWithoutShowingIt) {
  const std::string fresh = "新密码新密码新密码1234567890";  // 9 characters of 2 GBK bytes, then 10: 28 bytes
  const std::string fits = fresh.substr(0, fresh.size() - 1);  // 27 bytes
  driver.Push("%answer yes");
  EXPECT_EQ(Run([&](DialogAccess& d) {
              Change("秘密pw", fresh, fresh)(d);
              EXPECT_TRUE(d.IsOpen());  // too long
              Change("秘密pw", fits, fits)(d);
            }),
            IDOK);
  EXPECT_EQ(dlg.m_bChanged, 1);
  EXPECT_EQ(std::string(static_cast<LPCTSTR>(dlg.m_strAccepted)), fits);
  ASSERT_EQ(driver.MessageBoxTexts().size(), 3u);
  EXPECT_EQ(driver.MessageBoxTexts()[0], "新密码太长!");
  EXPECT_EQ(driver.MessageBoxTexts()[1], "新密码 是 <******> ?");
  EXPECT_EQ(driver.MessageBoxTexts()[2], "新密码设置成功!");
  EXPECT_EQ(driver.LogText().find("1234"), std::string::npos) << driver.LogText();
}

TEST_F(PasswordTest, MismatchAndNoKeepTheDialogOpen) {
  driver.Push("%answer no");
  driver.Push("%answer yes");
  EXPECT_EQ(Run([](DialogAccess& d) {
              Change("秘密pw", "abc", "abd")(d);  // differs by one character: silence
              EXPECT_TRUE(d.IsOpen());
              Change("wrong", "abc", "abc")(d);  // wrong current password: silence
              EXPECT_TRUE(d.IsOpen());
              Change("秘密pw", "abc", "abc")(d);  // answered No
              EXPECT_TRUE(d.IsOpen());
              ASSERT_TRUE(d.Click(IDOK, nullptr));  // the entries stand as typed: asked again
            }),
            IDOK);
  EXPECT_EQ(dlg.m_bChanged, 1);
  EXPECT_EQ(std::string(static_cast<LPCTSTR>(dlg.m_strAccepted)), "abc");
  ASSERT_EQ(driver.MessageBoxTexts().size(), 3u);
  EXPECT_EQ(driver.MessageBoxTexts()[0], "新密码 是 <******> ?");
  EXPECT_EQ(driver.MessageBoxTexts()[1], "新密码 是 <******> ?");
}
