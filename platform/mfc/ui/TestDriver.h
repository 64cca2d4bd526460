// The test driver: a script driver fed from C++ (GoogleTest). Queue lines as a script would
// have them, or functions that act on the next open dialog.
#pragma once
#include <functional>
#include "platform/mfc/ui/ScriptDriver.h"

namespace kes::ui {

class TestDriver : public ScriptDriver {
 public:
  // Installs itself as the current driver; the destructor restores the previous one.
  TestDriver();
  ~TestDriver() override;
  TestDriver(const TestDriver&) = delete;
  TestDriver& operator=(const TestDriver&) = delete;

  // Queues a function run on the open dialog at this point of the queue (a dialog action).
  void OnDialog(std::function<void(DialogAccess&)> fn);

 private:
  UiDriver* previous_;
};

}  // namespace kes::ui
