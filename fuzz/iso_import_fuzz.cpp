// ISO program import: any text is interpreted (or refused by the file test) into lines, arcs and
// circles of a fresh drawing, in both units and both coordinate modes; the older loader too.
// Every entity either drew lies within the drawing's range (a number beyond it stops the import).
#include "fuzz/FuzzDrawing.h"
#include "fuzz/FuzzFile.h"
#include "platform/cad/cad.h"
#include "platform/cad/ed/ed.h"
#include "platform/mfc/ui/ScriptDriver.h"
#include "plugin/aids/IsoImport.h"

// The command line goes to the driver of each input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kes::ed::InitHost();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& file = kes::fuzz::WriteInputFile(data, size, ".iso");
  kes::ui::ScriptDriver driver;
  kes::ui::UiDriver* previous = kes::ui::SetDriver(&driver);
  AcDbDatabase db;
  AcDbDatabase* before = acdbHostApplicationServices()->workingDatabase();
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  CCmdLoadIso cmd;
  cmd.IsGCodeFile(file.c_str());
  cmd.m_bUnitMM = size % 2 == 0;
  cmd.m_bRelative = size % 3 == 0;
  cmd.LoadFile(file.c_str());
  CCmdLoadIsoLegacy legacy;
  legacy.m_strFile = file.c_str();
  legacy.LoadFile();
  kes::fuzz::TrapOnEntityOutOfRange(db);  // a drawing its own DXF reader refuses
  acdbHostApplicationServices()->setWorkingDatabase(before);
  kes::ui::SetDriver(previous);
  return 0;
}
