// 3B program import: any text is filtered, scanned and drawn into a fresh drawing; invalid lines
// are answered "yes" so that every line is read; every segment drawn lies within the drawing's range.
#include "fuzz/FuzzDrawing.h"
#include "fuzz/FuzzFile.h"
#include "platform/cad/cad.h"
#include "platform/cad/ed/ed.h"
#include "platform/mfc/ui/ScriptDriver.h"
#include "plugin/core/LangStrings.h"
#include "plugin/taskio/C3BLine.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kes::ed::InitHost();
  g_pLangStrings->FillChinese();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& file = kes::fuzz::WriteInputFile(data, size, ".3B");
  kes::ui::ScriptDriver driver;
  for (int i = 0; i < 64; ++i) driver.Push("%answer yes");
  kes::ui::UiDriver* previous = kes::ui::SetDriver(&driver);
  AcDbDatabase db;
  AcDbDatabase* before = acdbHostApplicationServices()->workingDatabase();
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  {
    C3BLine reader;
    reader.m_strFile = file.c_str();
    reader.Read3BFile();
  }
  kes::fuzz::TrapOnEntityOutOfRange(db);  // a drawing its own DXF reader refuses
  acdbHostApplicationServices()->setWorkingDatabase(before);
  kes::ui::SetDriver(previous);
  return 0;
}
