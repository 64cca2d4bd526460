// The stand-alone program's document body: any bytes either load or end in the archive's
// exception, leaving an empty drawing and nothing owned twice.
#include "platform/mfc/mfc.h"
#include "standalone/model/AcDbDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CMemFile file;
  if (size) file.Write(data, static_cast<UINT>(size));
  file.SeekToBegin();
  CAcDbDatabase db;
  try {
    CArchive ar(&file, CArchive::load);
    db.Serialize(ar);
    ar.Close();
  } catch (CException* e) {
    e->Delete();
    return 0;
  }
  // What loaded files again.
  CMemFile out;
  CArchive ar(&out, CArchive::store);
  db.Serialize(ar);
  ar.Close();
  return 0;
}
