// AutoP import: every line of any text is parsed as a record; valid ones draw into a fresh
// drawing, every entity within the drawing's range (the question about bad lines is the
// command's, not the parser's).
#include <string>

#include "fuzz/FuzzDrawing.h"
#include "platform/cad/cad.h"
#include "plugin/aids/CmdLoadAutoPDat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  AcDbDatabase db;
  AcDbDatabase* before = acdbHostApplicationServices()->workingDatabase();
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  {
    CCmdLoadAutoPDat cmd;
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t at = 0;
    while (at <= text.size()) {
      size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      cmd.AddRecord(CString(text.substr(at, end - at).c_str()));
      at = end + 1;
    }
  }
  kes::fuzz::TrapOnEntityOutOfRange(db);  // a drawing its own DXF reader refuses
  acdbHostApplicationServices()->setWorkingDatabase(before);
  return 0;
}
