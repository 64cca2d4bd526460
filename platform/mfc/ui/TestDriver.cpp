// The test driver.
#include "platform/mfc/ui/TestDriver.h"

namespace kes::ui {

TestDriver::TestDriver() { previous_ = SetDriver(this); }

// When previous_ is this very object, null is set instead, so the destroyed driver doesn't stay
// installed.
TestDriver::~TestDriver() { SetDriver(previous_ == this ? nullptr : previous_); }

void TestDriver::OnDialog(std::function<void(DialogAccess&)> fn) {
  Step s;
  s.line.kind = LineKind::Comment;
  s.onDialog = std::move(fn);
  PushStep(std::move(s));
}

}  // namespace kes::ui
