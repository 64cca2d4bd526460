/*
 * Keeps the picked paths in picking order and highlights each one while it is listed, so
 * membership and highlight change together. Writing wraps the opened file in an archive and passes
 * it to the virtual WriteOutput, whose 0 makes the replacement give up. The bodies here answer 0,
 * so a program comes only from overriding classes.
 */
#include "standalone/path/NcTaskList.h"

#include "common/core/FileReplacement.h"
#include "standalone/path/AcDbPath.h"

namespace {
constexpr int kArchiveBuffer = 4096;
}

CNcTaskList::CNcTaskList()
    : m_bContinuousCut(1), m_bRapidDefault(1), m_bCompensation(0), m_listPaths(10), m_doCurX(0.0), m_doCurY(0.0),
      m_doOriginX(0.0), m_doOriginY(0.0), m_nBlock(0), m_pTemplate(nullptr) {}

CNcTaskList::~CNcTaskList() {
  // The paths outlive the list, so only their highlight is taken back.
  for (POSITION pos = m_listPaths.GetHeadPosition(); pos;) m_listPaths.GetNext(pos)->SetHighlight(0);
  m_listPaths.RemoveAll();
}

int CNcTaskList::WriteOutput(CArchive& ar) { return WriteProgramPaused(ar); }
int CNcTaskList::WriteProgram(CArchive&) { return 0; }
int CNcTaskList::WriteProgramPaused(CArchive&) { return 0; }
int CNcTaskList::WriteProgramLinked(CArchive&) { return 0; }

int CNcTaskList::SetTemplate(CNcIsoTemplate* pTemplate) {
  if (pTemplate == nullptr) return 0;
  m_pTemplate = pTemplate;
  return 1;
}

CAcDbPath* CNcTaskList::GetAt(int i) const {
  if (i < 0 || i >= GetCount()) return nullptr;
  return m_listPaths.GetAt(m_listPaths.FindIndex(i));
}

void CNcTaskList::Toggle(CAcDbPath* pPath) {
  if (pPath == nullptr) return;
  if (POSITION pos = m_listPaths.Find(pPath)) {
    m_listPaths.RemoveAt(pos);
    pPath->SetHighlight(0);
    return;
  }
  m_listPaths.AddTail(pPath);
  pPath->SetHighlight(1);
}

BOOL CNcTaskList::WriteFile(LPCTSTR fileName) {
  // An unwritten program leaves the previous file in place; the temporary one goes.
  return WriteReplacingFile(fileName, true, [&](CFile& file) {
    try {
      CArchive ar(&file, CArchive::store, kArchiveBuffer);
      const int written = WriteOutput(ar);
      // Closed inside the try: the last buffer is written here, and a full disk must end in the
      // catch as 0.
      ar.Close();
      return written;
    } catch (CException* e) {
      e->Delete();
      return 0;
    }
  });
}
