// The development readers: any bytes as a task file (markers for its records, whatever its
// header claims) and as a WBN step file.
#include "fuzz/FuzzFile.h"
#include "platform/cad/cad.h"
#include "platform/cad/ed/ed.h"
#include "platform/mfc/ui/ScriptDriver.h"
#include "plugin/aids/TaskReaders.h"

// The command line goes to the driver of each input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kes::ed::InitHost();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& file = kes::fuzz::WriteInputFile(data, size, ".tsk");
  kes::ui::ScriptDriver driver;
  kes::ui::UiDriver* previous = kes::ui::SetDriver(&driver);
  AcDbDatabase db;
  AcDbDatabase* before = acdbHostApplicationServices()->workingDatabase();
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  CCmdLoadTskXYUV reader;
  reader.m_strTaskFile = file.c_str();
  reader.LoadTask();
  if (size <= 4096) {  // one marker per byte: keep the step files small
    CFile steps;
    if (steps.Open(file.c_str(), CFile::modeRead)) {
      CCmdLoadWBN wbn;
      wbn.LoadSteps(steps);
      steps.Close();
    }
  }
  acdbHostApplicationServices()->setWorkingDatabase(before);
  kes::ui::SetDriver(previous);
  return 0;
}
