/*
 * Keeps process records in two lists, factory and user, and reads and writes them as one binary
 * file behind a header. The lists own their records: Add_Record takes over the pointer and
 * Reset_Database deletes what is there. Searches hand out the stored pointers, not copies, so
 * their results become invalid once the record is deleted or the database is reset or loaded
 * again. Loading fills the lists through Add_Record; saving writes the header, then the factory
 * records, then the user records.
 */
#include "plugin/procdb/makers/QytDatabase.h"

#include <algorithm>
#include <cstring>

#include "common/core/FileReplacement.h"
#include "platform/win/codec.h"
#include "plugin/core/GlobalParam.h"

namespace {
// Four bytes without a terminating zero, so it is compared and copied by size, not as a string.
constexpr char kMagic[4] = {'.', 'q', 'y', 't'};
// The least a record takes in any file version: its level bytes, number and step count.
constexpr unsigned long long kSmallestRecord = 12 + 4 + 4;

}  // namespace

// strnlen stops at the end of the field, so a field filled to its last byte without a zero is
// still read within bounds.
CString Qyt_PasswordText(const char* field) {
  return CString(kes::GbkToUtf8(std::string_view(field, strnlen(field, kQytPasswordField))).c_str());
}

// Zero-fills the field and copies at most one byte less than its size, so the result always ends
// in a zero. The limit counts GBK bytes, not characters.
void Qyt_PasswordField(char* field, const CString& text) {
  const std::string gbk = kes::Utf8ToGbk(std::string_view(text.GetString(), static_cast<size_t>(text.GetLength())));
  std::memset(field, 0, kQytPasswordField);
  std::memcpy(field, gbk.data(), std::min(gbk.size(), kQytPasswordField - 1));
}

// g_pGlobalParam must be set up before a database is constructed. The passwords from there hold
// until a file is loaded or a setter replaces them.
CQytDatabase::CQytDatabase() {
  std::memset(&m_oHeader, 0, sizeof m_oHeader);
  m_oHeader.m_dwVersion = kQytVersion;
  Reset_Database();
  Qyt_PasswordField(m_oHeader.m_szFactoryPassword, g_pGlobalParam->m_strQytFactoryPassword);
  Qyt_PasswordField(m_oHeader.m_szUserPassword, g_pGlobalParam->m_strQytUserPassword);
}

CQytDatabase::~CQytDatabase() { Reset_Database(); }

// Meant for the owning lists only: run on a search result it would delete records that the
// database still holds.
void CQytDatabase::DestroyAll(CQytRecordList& list) {
  while (!list.IsEmpty()) delete list.RemoveTail();  // newest first: the heap shrinks in order
}

// Leaves the version and both passwords alone; only the magic, the reserved fields, the counts and
// the records are reset.
void CQytDatabase::Reset_Database() {
  std::memcpy(m_oHeader.m_szMagic, kMagic, sizeof kMagic);
  m_oHeader.m_dwReserved = 0;
  std::memset(m_oHeader.m_byReserved, 0, sizeof m_oHeader.m_byReserved);
  DestroyAll(m_lstFactory);
  DestroyAll(m_lstUser);
  m_oHeader.m_dwFactoryCount = m_oHeader.m_dwUserCount = 0;
}

// Every failure reported through here leaves both lists empty, including records that were there
// before the load.
QytLoadResult CQytDatabase::Fail(QytLoadResult result, const std::string& path, const char* why) {
  Reset_Database();
  m_strLoadMessage.Format("The process database %s %s; it was not loaded.", path.c_str(), why);
  return result;
}

QytLoadResult CQytDatabase::Load_File(const std::string& path) {
  m_strLoadMessage.Empty();
  // 1. open for reading and updating (a file that cannot be written does not load)
  CRawFile file;
  // The one failure that keeps the current records; it also leaves the message empty.
  if (!file.Open(path, "rb+")) return QytLoadResult::NotOpened;
  // 2.-6. the header; the passwords change only once the whole header was read
  tagQytFileHeader header;
  std::memset(&header, 0, sizeof header);
  const long size = file.Size();
  // The magic is read on its own first, so that a foreign file is reported as NotQyt and a
  // database cut short in its header as Damaged.
  if (size < 4 || !file.Read(header.m_szMagic, 4) || std::memcmp(header.m_szMagic, kMagic, 4) != 0)
    return Fail(QytLoadResult::NotQyt, path, "is not a process database file");
  if (!file.Read(reinterpret_cast<BYTE*>(&header) + 4, sizeof header - 4))
    return Fail(QytLoadResult::Damaged, path, "ends inside its header");
  const DWORD version = header.m_dwVersion;  // this load only: the object's version stays 10
  // Added in 64 bits, because the sum of two DWORD counts can exceed 32 bits.
  const unsigned long long records =
      static_cast<unsigned long long>(header.m_dwFactoryCount) + header.m_dwUserCount;
  // Rejects impossible counts before any record is allocated. At 20 bytes a record, 100 records
  // need at least 2000 bytes after the header. The subtraction cannot wrap, as the whole header
  // has just been read.
  if (records * kSmallestRecord > static_cast<unsigned long long>(size) - sizeof header)
    return Fail(QytLoadResult::Damaged, path, "announces more records than it holds");
  Reset_Database();
  std::memcpy(m_oHeader.m_szFactoryPassword, header.m_szFactoryPassword, kQytPasswordField);
  std::memcpy(m_oHeader.m_szUserPassword, header.m_szUserPassword, kQytPasswordField);
  // Copied after Reset_Database, which would zero them. The counts are not copied: Add_Record
  // counts up from zero as records arrive.
  m_oHeader.m_dwReserved = header.m_dwReserved;
  std::memcpy(m_oHeader.m_byReserved, header.m_byReserved, sizeof header.m_byReserved);
  // 7. the factory records, then the user records
  for (bool user : {false, true}) {
    const DWORD count = user ? header.m_dwUserCount : header.m_dwFactoryCount;
    for (DWORD i = 0; i < count; ++i) {
      tagQytRecord* record = new tagQytRecord;
      if (!record->Read_Record(file, version)) {
        // This record is in no list yet, so it is freed here; Fail frees the ones already added.
        delete record;
        return Fail(QytLoadResult::Damaged, path, "ends inside a record or announces more steps than it holds");
      }
      Add_Record(record, user);
    }
  }
  return QytLoadResult::Loaded;
}

BOOL CQytDatabase::Save_File(const std::string& path) {
  // Written beside the file and put in place whole: a save that fails keeps the previous file,
  // and the user is told.
  CFileReplacement replacement(path.c_str());
  CRawFile file;
  bool ok = file.Open(replacement.TempName(), "wb");
  if (ok) {
    m_oHeader.m_dwVersion = kQytVersion;
    // Taken from the lists themselves, so the header agrees with the records that follow it.
    m_oHeader.m_dwFactoryCount = static_cast<DWORD>(m_lstFactory.GetCount());
    m_oHeader.m_dwUserCount = static_cast<DWORD>(m_lstUser.GetCount());
    ok = file.Write(&m_oHeader, sizeof m_oHeader);
    for (const CQytRecordList* list : {&m_lstFactory, &m_lstUser})
      for (POSITION pos = list->GetHeadPosition(); pos && ok;)
        if (tagQytRecord* r = list->GetNext(pos)) ok = r->Write_Record(file);
    // Close_Checked stands first so that the file is closed even after a failed write. An error on
    // closing also fails the save, and the file is closed before Commit puts it in place.
    ok = file.Close_Checked() && ok;
  }
  if (!ok) {
    replacement.ReportFailure();
    return FALSE;
  }
  return replacement.Commit(false);
}

// Copies the full field, not up to a zero: text must point to at least kQytPasswordField bytes,
// such as a buffer filled by Qyt_PasswordField.
void CQytDatabase::Set_FactoryPassword(const char* text) {
  std::memcpy(m_oHeader.m_szFactoryPassword, text, kQytPasswordField);
}

void CQytDatabase::Set_UserPassword(const char* text) { std::memcpy(m_oHeader.m_szUserPassword, text, kQytPasswordField); }

// Takes ownership of the record and appends it, so file order is list order. A null pointer is
// ignored.
void CQytDatabase::Add_Record(tagQytRecord* record, bool user) {
  if (!record) return;
  ListOf(user).AddTail(record);
  ++Count(user);
}

// Stores a clone, so the caller keeps its own record.
void CQytDatabase::Add_RecordCopy(const tagQytRecord& record, bool user) { Add_Record(record.Clone_Record(), user); }

bool CQytDatabase::Remove_RecordAt(int index, bool user) {
  CQytRecordList& list = ListOf(user);
  POSITION pos = index >= 0 ? list.FindIndex(index) : nullptr;
  if (!pos) return false;
  // Only unlinks the record. It is not deleted, so a caller that has to free it needs its pointer
  // beforehand.
  list.RemoveAt(pos);
  --Count(user);
  return true;
}

// Takes out the first match only. The caller receives it in removed and becomes responsible for
// it; next still belongs to the list and is null when the match was the last record. Without a
// match processNo is 0 and both pointers are null.
bool CQytDatabase::Remove_MatchingRecord(const tagQytRecord& key, bool user, DWORD& processNo, tagQytRecord*& next,
                                         tagQytRecord*& removed) {
  processNo = 0;
  next = removed = nullptr;
  CQytRecordList& list = ListOf(user);
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    // GetNext moves pos on to the following record, so the current position is saved for RemoveAt;
    // pos stays valid after the removal.
    const POSITION at = pos;
    tagQytRecord* r = list.GetNext(pos);
    if (!Match_RecordLevels(*r, key)) continue;
    processNo = r->m_dwProcessNo;
    next = pos ? list.GetAt(pos) : nullptr;
    list.RemoveAt(at);
    --Count(user);
    removed = r;
    return true;
  }
  return false;
}

// Unlike Remove_MatchingRecord this deletes the record, so pointers to it from earlier searches
// must no longer be used. Only the first record with the number goes.
bool CQytDatabase::Delete_RecordById(DWORD processNo, tagQytRecord*& next, bool user) {
  next = nullptr;
  CQytRecordList& list = ListOf(user);
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    const POSITION at = pos;
    tagQytRecord* r = list.GetNext(pos);
    if (r->m_dwProcessNo != processNo) continue;
    next = pos ? list.GetAt(pos) : nullptr;
    list.RemoveAt(at);
    delete r;
    return true;
  }
  return false;
}

bool CQytDatabase::Find_RecordById(tagQytRecord*& record, DWORD processNo, bool user) const {
  record = nullptr;
  const CQytRecordList& list = List(user);
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    tagQytRecord* r = list.GetNext(pos);
    if (r->m_dwProcessNo == processNo) {
      record = r;
      return true;
    }
  }
  return false;
}

// Appends to result without clearing it, so factory and user matches can be gathered in one list
// by two calls. The return value tells only whether this call added something.
template <class Pred>
bool CQytDatabase::Collect(CQytRecordList& result, bool user, Pred pred) const {
  bool found = false;
  const CQytRecordList& list = List(user);
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    tagQytRecord* r = list.GetNext(pos);
    if (!pred(*r)) continue;
    result.AddTail(r);
    found = true;
  }
  return found;
}

bool CQytDatabase::Find_MatchingRecords(CQytRecordList& result, const tagQytRecord& key, bool user) const {
  return Collect(result, user, [&](const tagQytRecord& r) { return Match_RecordLevels(r, key); });
}

bool CQytDatabase::Filter_RecordsByLevels(CQytRecordList& result, const tagQytRecord& key, int levelCount,
                                          bool user) const {
  return Collect(result, user, [&](const tagQytRecord& r) { return Match_RecordLevels(r, key, levelCount); });
}

bool CQytDatabase::Query_Records(CQytRecordList& result, const tagQytQuery& query, bool user) const {
  return Collect(result, user, [&](const tagQytRecord& r) { return Match_RecordQuery(r, query); });
}

bool CQytDatabase::Is_IdUsed(DWORD processNo, const CQytRecordList& list) {
  for (POSITION pos = list.GetHeadPosition(); pos;)
    if (list.GetNext(pos)->m_dwProcessNo == processNo) return true;
  return false;
}

bool CQytDatabase::Get_NextFreeId(DWORD& processNo, bool user) const {
  const CQytRecordList& list = List(user);
  const DWORD n = static_cast<DWORD>(list.GetCount());
  processNo = 1;
  // Numbers are tried from n + 1 down to 1. The n records cannot occupy all n + 1 of them, so a
  // free one is found. With 1, 2 and 4 in use the search starts at 4 and gives 3; with 1, 2 and 3
  // it gives 4; an empty list gives 1.
  for (DWORD candidate = n + 1; candidate >= 1; --candidate) {
    if (!Is_IdUsed(candidate, list)) {
      processNo = candidate;
      break;
    }
  }
  return true;
}

// Gives the record added last, or null for an empty list; the list still owns it.
void CQytDatabase::Get_LastRecord(tagQytRecord*& record, bool user) const {
  const CQytRecordList& list = List(user);
  record = list.IsEmpty() ? nullptr : list.GetTail();
}
