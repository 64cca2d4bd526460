// CRecordset and record field exchange. Opening runs the SQL once and keeps the rows; the bound
// columns are matched by position (a select of fewer columns than are bound fails the open). A
// bare table name ("[T]") is completed to a select of the bound columns. AddNew, Edit, Update
// and Delete write through the row's identity in the table the SQL reads.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/mfc/odbc/Database.h"
#include "platform/mfc/odbc/OdbcCalls.h"

#ifndef SQL_VARCHAR
#define SQL_VARCHAR 12
#endif
#define AFX_RFX_LONG_PSEUDO_NULL (0x7EE4)
#define AFX_RFX_DOUBLE_PSEUDO_NULL (-9.123e19)

class CRecordset;

class CFieldExchange {
 public:
  enum FieldType { noFieldType = -1, outputColumn = 0, param = 1 };
  enum Operation { Name, Load, Store, SetNull, Count };
  void SetFieldType(UINT nFieldType) { m_nFieldType = nFieldType; }
  UINT m_nFieldType = outputColumn;
  Operation m_nOperation = Count;
  CRecordset* m_prs = nullptr;
  int m_nField = 0;  // index of the next bound column
};

void RFX_Long(CFieldExchange* pFX, LPCTSTR szName, LONG& value);
void RFX_Int(CFieldExchange* pFX, LPCTSTR szName, int& value);
void RFX_Double(CFieldExchange* pFX, LPCTSTR szName, double& value);
void RFX_Text(CFieldExchange* pFX, LPCTSTR szName, CString& value, int nMaxLength = 255,
              int nColumnType = SQL_VARCHAR, short nScale = 0);

class CRecordset : public CObject {
  DECLARE_DYNAMIC(CRecordset)
 public:
  enum OpenType { dynaset = 0, snapshot = 1, forwardOnly = 2, dynamic = 3 };
  enum OpenOptions { none = 0, readOnly = 0x0004, appendOnly = 0x0008 };
  static constexpr UINT AFX_DB_USE_DEFAULT_TYPE = 0xFFFFFFFFu;

  explicit CRecordset(CDatabase* pDatabase = nullptr);
  ~CRecordset() override;
  CRecordset(const CRecordset&) = delete;
  CRecordset& operator=(const CRecordset&) = delete;

  virtual BOOL Open(UINT nOpenType = AFX_DB_USE_DEFAULT_TYPE, LPCTSTR lpszSQL = nullptr,
                    DWORD dwOptions = none);
  virtual void Close();
  BOOL IsOpen() const { return m_bOpen; }
  BOOL IsBOF() const;
  BOOL IsEOF() const;
  BOOL IsDeleted() const;
  void MoveNext();
  void MovePrev();
  void MoveFirst();
  void MoveLast();
  long GetRecordCount() const;
  BOOL CanUpdate() const { return m_bOpen && !m_strTable.empty(); }
  BOOL CanAppend() const { return CanUpdate(); }

  void AddNew();
  void Edit();
  BOOL Update();
  void Delete();
  void CancelUpdate();
  BOOL Requery();

  virtual CString GetDefaultConnect();
  virtual CString GetDefaultSQL();
  virtual void DoFieldExchange(CFieldExchange* pFX);

  CString GetSQL() const { return m_strSQLSent; }
  CDatabase* m_pDatabase;
  UINT m_nFields = 0;
  UINT m_nParams = 0;
  UINT m_nDefaultType = snapshot;
  CString m_strFilter;
  CString m_strSort;

  // One stored column value.
  using Value = kes::odbc::Param;
  struct Binding {
    std::string name;
    kes::odbc::Kind kind;
  };

 private:
  friend struct RfxAccess;
  struct Row {
    int64_t rowid = 0;
    bool deleted = false;
    std::vector<Value> values;
  };
  enum class EditMode { none, edit, addNew };

  void Exchange(CFieldExchange::Operation op);
  void LoadCurrent();
  std::vector<Value> StoreMembers();
  void Fetch(const std::string& sql);
  void ExecuteBound(const std::string& sql, const std::vector<Value>& params);
  std::string CompleteSQL(const std::string& sql) const;

  BOOL m_bOpen = FALSE;
  bool m_bOwnDatabase = false;
  std::vector<Binding> m_bindings;
  std::vector<Row> m_rows;
  long m_nPos = 0;
  bool m_bBOF = true, m_bEOF = true;
  EditMode m_editMode = EditMode::none;
  std::vector<Value> m_editStart;
  std::string m_strTable;
  std::vector<Value> m_exchange;  // values moving between the members and the rows
  CString m_strSQLSent;
};
