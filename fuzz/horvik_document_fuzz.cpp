// The stand-alone program's whole .ncp file as the document opens it: header (magic and version
// checks), viewport block and body. Any bytes either load or are refused (a message and the
// archive's or the user exception), leaving an empty drawing; what loads is drawn into the
// display list and files again.
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ScriptDriver.h"
#include "standalone/shell/NcDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CNcDoc* doc = new CNcDoc;  // one document, re-used for every drawing as the program does
  kes::ui::ScriptDriver driver;     // answers the refusal messages with their default button
  kes::ui::UiDriver* previous = kes::ui::SetDriver(&driver);
  doc->DeleteContents();
  CMemFile file;
  if (size) file.Write(data, static_cast<UINT>(size));
  file.SeekToBegin();
  bool loaded = true;
  try {
    CArchive ar(&file, CArchive::load);
    doc->Serialize(ar);
    ar.Close();
  } catch (CException* e) {
    e->Delete();
    loaded = false;
  }
  if (loaded) {
    doc->UpdateAll();
    CMemFile out;
    CArchive ar(&out, CArchive::store);
    doc->Serialize(ar);
    ar.Close();
  }
  doc->DeleteContents();
  kes::ui::SetDriver(previous);
  return 0;
}
