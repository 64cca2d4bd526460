#include "standalone/path/NcOutputSettings.h"


#include <cstring>
#include <memory>

#include "common/core/FileReplacement.h"
#include "platform/win/win32.h"

namespace {
constexpr int kArchiveBuffer = 4096;
constexpr char kHeaderText[] = "NCP";
}  // namespace

CString NcSettingsFileName(LPCTSTR settingsFolder) {
  CString name;
  name.Format("%s\\settings.ini", settingsFolder);
  return name;
}

CNcOutputSettings::CNcOutputSettings() : m_strHeader(kHeaderText), m_chMajor('1'), m_chMinor('0'), m_listTemplates(10) {
  m_listTemplates.AddHead(new CNcIsoTemplate);
}

CNcOutputSettings::~CNcOutputSettings() { DeleteTemplates(); }

void CNcOutputSettings::DeleteTemplates() {
  while (!m_listTemplates.IsEmpty()) delete m_listTemplates.RemoveHead();
}

CNcIsoTemplate* CNcOutputSettings::GetAt(int i) const {
  if (i < 0 || i >= GetCount()) return nullptr;
  return m_listTemplates.GetAt(m_listTemplates.FindIndex(i));
}

int CNcOutputSettings::Serialize(CArchive& ar) {
  char header[kNcSettingsHeaderSize];
  if (ar.IsStoring()) {
    std::memset(header, 0, sizeof header);
    // Always "NCP": a file read with another text is written ours again.
    std::memcpy(header, kHeaderText, 3);
    header[4] = m_chMajor;
    header[5] = m_chMinor;
    ar.Write(header, sizeof header);
    const int32_t count = GetCount();
    ar.Write(&count, 4);
    for (POSITION pos = m_listTemplates.GetHeadPosition(); pos;) m_listTemplates.GetNext(pos)->SerializeRecord(ar);
    return 1;
  }
  if (ar.Read(header, sizeof header) != sizeof header) return 0;
  header[3] = 0;
  m_strHeader = header;
  m_chMajor = header[4];
  m_chMinor = header[5];
  if (m_strHeader != kHeaderText) return 0;
  // The count must match the records that follow: the list is replaced only by a whole file.
  int32_t count = 0;
  if (ar.Read(&count, 4) != 4 || count < 0) return 0;
  if (CFile* f = ar.GetFile()) {
    const uint64_t length = f->GetLength();
    const uint64_t need = kNcSettingsHeaderSize + 4 + static_cast<uint64_t>(count) * sizeof(tagNcIsoRecord);
    if (length < need) return 0;
  }
  CTypedPtrList<CPtrList, CNcIsoTemplate*> loaded(10);
  for (int32_t i = 0; i < count; ++i) {
    tagNcIsoRecord rec;
    if (ar.Read(&rec, sizeof rec) != sizeof rec) {
      while (!loaded.IsEmpty()) delete loaded.RemoveHead();
      return 0;
    }
    auto* t = new CNcIsoTemplate;
    t->FromRecord(rec);
    loaded.AddTail(t);
  }
  DeleteTemplates();
  while (!loaded.IsEmpty()) m_listTemplates.AddTail(loaded.RemoveHead());
  return 1;
}

void CNcOutputSettings::Load(LPCTSTR settingsFolder) {
  const CString name = NcSettingsFileName(settingsFolder);
  CFile file;
  if (!file.Open(name, CFile::modeRead | CFile::shareDenyWrite)) {
    Save(settingsFolder);
    return;
  }
  try {
    CArchive ar(&file, CArchive::load, kArchiveBuffer);
    Serialize(ar);
    ar.Close();
  } catch (CException* e) {
    // A file that cannot be read leaves the list as it was; it is written again at exit.
    e->Delete();
  }
  file.Close();
}

BOOL CNcOutputSettings::Save(LPCTSTR settingsFolder) {
  // Without a Settings folder the program keeps no settings (start-up does not make one); any
  // other failure is told by the writer.
  const DWORD folder = GetFileAttributes(settingsFolder);
  if (folder == INVALID_FILE_ATTRIBUTES || !(folder & FILE_ATTRIBUTE_DIRECTORY)) return FALSE;
  return WriteReplacingFile(NcSettingsFileName(settingsFolder), false, [this](CFile& file) {
    try {
      CArchive ar(&file, CArchive::store, kArchiveBuffer);
      Serialize(ar);
      ar.Close();
      return 1;
    } catch (CException* e) {
      e->Delete();
      return 0;
    }
  });
}
