// Script lines: any text is parsed line by line and played to the end as a program would ask
// for input; no line can upset the driver.
#include <string>

#include "platform/mfc/ui/ScriptDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  kes::ui::ScriptDriver driver;
  driver.LoadText(text);
  // Each request takes at least one line: the loop ends with the script.
  for (size_t i = 0; i <= size && !driver.AtEnd(); ++i) driver.NextInput("Command: ");
  driver.Finish();
  return 0;
}
