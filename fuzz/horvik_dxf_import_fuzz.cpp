// DXF import of the stand-alone program (`CNcDxfImporter` through the DXF library): any text
// imports what can be read as one undo step, which undoes and redoes to the same drawing.
#include <cstdint>
#include <string>

#include "standalone/path/NcDxfImporter.h"
#include "standalone/path/tests/ImportTestUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CImportView view;
  {
    CNcDxfImporter importer(nullptr, &view);
    // A million placed entities take longer than an input may under the fuzzer's instruments:
    // the budget's stop is reached sooner, the walk to it is the same.
    importer.SetPlacementBudget(20000);
    importer.ReadText(std::string(reinterpret_cast<const char*>(data), size));
  }
  if (!view.undo.CanUndo()) __builtin_trap();
  const int count = view.db.GetCount();
  view.undo.Undo();
  if (view.db.GetCount() != 0) __builtin_trap();
  view.undo.Redo();
  if (view.db.GetCount() != count) __builtin_trap();
  return 0;
}
