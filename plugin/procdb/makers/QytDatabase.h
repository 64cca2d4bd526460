// CQytDatabase: a .qyt process database in memory, the factory list and the user list of
// process records with the file header, loaded and saved whole. Operations take a user flag:
// set selects the user list, clear the factory list.
#pragma once
#include <string>

#include "plugin/procdb/makers/QytLevels.h"
#include "plugin/procdb/makers/QytRecord.h"

#pragma pack(push, 1)
struct tagQytFileHeader {
  char m_szMagic[4];  // ".qyt"
  DWORD m_dwVersion;  // 10 in every file written
  DWORD m_dwReserved;
  DWORD m_dwFactoryCount;
  DWORD m_dwUserCount;
  char m_szFactoryPassword[28];  // GBK, zero-padded
  char m_szUserPassword[28];
  BYTE m_byReserved[52];
};
#pragma pack(pop)
static_assert(sizeof(tagQytFileHeader) == 128, "the file header is 128 bytes");
static_assert(offsetof(tagQytFileHeader, m_dwFactoryCount) == 12);
static_assert(offsetof(tagQytFileHeader, m_szFactoryPassword) == 20);
static_assert(offsetof(tagQytFileHeader, m_szUserPassword) == 48);
static_assert(offsetof(tagQytFileHeader, m_byReserved) == 76);

constexpr DWORD kQytVersion = 10;
constexpr size_t kQytPasswordField = 28;

// A password field (GBK, zero-padded) as text, and text as a field (cut to 27 bytes).
CString Qyt_PasswordText(const char* field);
void Qyt_PasswordField(char* field, const CString& text);

using CQytRecordList = CList<tagQytRecord*, tagQytRecord*>;

enum class QytLoadResult {
  Loaded,     // the file's header and records are in memory
  NotOpened,  // no such file, or it cannot be opened: nothing changed
  NotQyt,     // not a .qyt file: both lists empty, passwords kept
  Damaged,    // ends early or announces more than it holds: both lists empty, passwords kept
};

class CQytDatabase {
 public:
  // Empty lists, version 10, the default passwords of the settings.
  CQytDatabase();
  ~CQytDatabase();
  CQytDatabase(const CQytDatabase&) = delete;
  CQytDatabase& operator=(const CQytDatabase&) = delete;

  // Anything but Loaded leaves a text for the user in Get_LoadMessage (empty for NotOpened);
  // a caller must not save over a file that did not load.
  QytLoadResult Load_File(const std::string& path);
  const CString& Get_LoadMessage() const { return m_strLoadMessage; }
  // Writes the whole database in the current layout; FALSE when the file could not be written.
  BOOL Save_File(const std::string& path);
  // Magic, reserved word and block, both lists emptied; version and passwords stay.
  void Reset_Database();

  const char* Get_FactoryPassword() const { return m_oHeader.m_szFactoryPassword; }
  const char* Get_UserPassword() const { return m_oHeader.m_szUserPassword; }
  // Copy exactly 28 bytes from a zero-padded buffer.
  void Set_FactoryPassword(const char* text);
  void Set_UserPassword(const char* text);
  const tagQytFileHeader& Header() const { return m_oHeader; }

  // Takes ownership; a null record is ignored.
  void Add_Record(tagQytRecord* record, bool user);
  void Add_RecordCopy(const tagQytRecord& record, bool user);
  // Unlinks without destroying (the caller owns the record it had).
  bool Remove_RecordAt(int index, bool user);
  // Unlinks the first full match: the caller owns *removed; next is the record after it.
  bool Remove_MatchingRecord(const tagQytRecord& key, bool user, DWORD& processNo, tagQytRecord*& next,
                             tagQytRecord*& removed);
  // Destroys the first record with the number; next is the record after it.
  bool Delete_RecordById(DWORD processNo, tagQytRecord*& next, bool user);
  bool Find_RecordById(tagQytRecord*& record, DWORD processNo, bool user) const;
  // Borrowed pointers of the matches appended to result; TRUE when any was found.
  bool Find_MatchingRecords(CQytRecordList& result, const tagQytRecord& key, bool user) const;
  bool Filter_RecordsByLevels(CQytRecordList& result, const tagQytRecord& key, int levelCount, bool user) const;
  bool Query_Records(CQytRecordList& result, const tagQytQuery& query, bool user) const;
  // The largest number not above count+1 that no record of the list uses.
  bool Get_NextFreeId(DWORD& processNo, bool user) const;
  static bool Is_IdUsed(DWORD processNo, const CQytRecordList& list);
  bool Is_ListEmpty(bool user) const { return List(user).IsEmpty(); }
  void Get_LastRecord(tagQytRecord*& record, bool user) const;

  const CQytRecordList& List(bool user) const { return user ? m_lstUser : m_lstFactory; }

 private:
  CQytRecordList& ListOf(bool user) { return user ? m_lstUser : m_lstFactory; }
  DWORD& Count(bool user) { return user ? m_oHeader.m_dwUserCount : m_oHeader.m_dwFactoryCount; }
  static void DestroyAll(CQytRecordList& list);
  template <class Pred>
  bool Collect(CQytRecordList& result, bool user, Pred pred) const;
  QytLoadResult Fail(QytLoadResult result, const std::string& path, const char* why);

  tagQytFileHeader m_oHeader;
  CQytRecordList m_lstFactory;
  CQytRecordList m_lstUser;
  CString m_strLoadMessage;
};
