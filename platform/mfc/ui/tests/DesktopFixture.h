// A test on a virtual display: the X driver in place of the headless one, a dialog template
// registered, and a scripted user (xdotool) whose steps the driver waits for at most kPatienceMs.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mfc/ui/DialogTemplate.h"
#include "platform/mfc/ui/X11Driver.h"
#include "platform/mfc/ui/tests/XvfbServer.h"
#include "platform/mfc/ui/ui.h"

class DesktopFixture : public ::testing::Test {
 protected:
  explicit DesktopFixture(const kes::ui::DlgTemplate& dialog) : m_dialog(dialog) {}
  void SetUp() override {
    ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
    kes::ui::RegisterDialogTemplate(m_dialog);
    ASSERT_TRUE(driver.Ok()) << "the display " << xvfb.Display() << " cannot be opened";
    driver.SetDeadline(kes::testing::kPatienceMs);  // a user that never comes must not hang the suite
    previous = kes::ui::SetDriver(&driver);
  }
  void TearDown() override { kes::ui::SetDriver(previous); }
  // The scripted user's steps, started in the background; what the driver waits for from them
  // comes within kPatienceMs, or the wait gives up.
  pid_t User(const std::vector<std::vector<std::string>>& steps) {
    driver.SetDeadline(kes::testing::kPatienceMs);
    return kes::testing::SpawnSteps(steps);
  }
  // The next input at the prompt, waited for at most kPatienceMs from now (the user's steps before
  // it may have taken their own patience each); a wait that runs out fails the test, naming the
  // prompt, and gives the End input.
  kes::ui::Input NextInput(const std::string& prompt) {
    driver.SetDeadline(kes::testing::kPatienceMs);
    kes::ui::Input in = driver.NextInput(prompt);
    EXPECT_NE(in.kind, kes::ui::InputKind::End)
        << "no input came at the prompt \"" << prompt << "\" within " << kes::testing::kPatienceMs << " ms";
    return in;
  }
  // Pumps the display until done() holds, at most kPatienceMs; whether it held.
  template <class Done>
  bool PumpUntil(Done done) {
    return kes::testing::WaitUntil(done, [this] { driver.Pump(20); });
  }

  kes::testing::XvfbServer xvfb;
  kes::ui::X11Driver driver;
  kes::ui::UiDriver* previous = nullptr;

 private:
  const kes::ui::DlgTemplate& m_dialog;
};
