#include "standalone/path/NcDxfWriter.h"
#include <cerrno>

#include <string>

#include "common/core/FileReplacement.h"
#include "standalone/framework/NcCommandView.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbEntity.h"

namespace {
// A text file that collects what the entities write and hands it to the file in one piece: one
// conversion and one write for the whole drawing instead of one per group.
class CCollectedTextFile : public CStdioFile {
public:
  void WriteString(const char* lpsz) override {
    if (lpsz != nullptr) m_text += lpsz;
  }
  void WriteCollected() {
    CStdioFile::WriteString(m_text.c_str());
    m_text.clear();
  }

private:
  std::string m_text;
};
}  // namespace

CNcDxfWriter::CNcDxfWriter(CNcCommandView* pView) : m_pView(pView) {}

CNcDxfWriter::~CNcDxfWriter() {}

BOOL CNcDxfWriter::WriteDrawing(CAcDbDatabase& database, LPCTSTR fileName) {
  CFileReplacement replacement(fileName);
  CCollectedTextFile file;
  if (!file.Open(replacement.TempName(), CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyWrite)) {
    replacement.ReportFailure();
    return FALSE;
  }
  BOOL ok = TRUE;
  try {
    file.WriteString("  0\nSECTION\n  2\nENTITIES\n");
    const CAcDbEntityList& list = database.GetEntityList();
    for (POSITION pos = list.GetHeadPosition(); pos;) static_cast<CAcDbEntity*>(list.GetNext(pos))->WriteDxf(&file);
    file.WriteString("  0\nENDSEC\n  0\nEOF\n");
    file.WriteCollected();
    file.Close();
  } catch (CException* e) {
    const int err = errno;
    e->Delete();
    file.Abort();
    replacement.ReportFailure(err);
    ok = FALSE;
  }
  return ok && replacement.Commit(true);
}

BOOL CNcDxfWriter::WriteFile(LPCTSTR fileName) {
  CAcDbDatabase* db = m_pView ? m_pView->Database() : nullptr;
  return db != nullptr && WriteDrawing(*db, fileName);
}
