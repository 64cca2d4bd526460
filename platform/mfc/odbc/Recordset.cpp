/*
 * Runs a query, keeps its whole result in memory as typed rows, and lets a derived class browse
 * and change it through its own members. DoFieldExchange, started by Exchange with an operation
 * code, is the route between those members and m_exchange: Open uses it to collect the bindings,
 * moves to load a row, and edits to null or store the members. Fetch adds the rowid to a
 * single-table SELECT, and Update and Delete find the database row by it. AddNew or Edit must come
 * before Update, which compares the members with the snapshot they took.
 */
#include "platform/mfc/odbc/Recordset.h"

#include <cctype>
#include <cstring>

IMPLEMENT_DYNAMIC(CRecordset, CObject)

namespace {
using Value = CRecordset::Value;

// Only the text is folded to upper case, so word must be given in capitals. The match has to end
// at a character that is no letter or digit: "FROM" is not found in "FROMAGE".
bool StartsWithWord(const std::string& s, size_t at, const char* word) {
  size_t n = std::strlen(word);
  if (s.size() < at + n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::toupper(static_cast<unsigned char>(s[at + i])) != word[i]) return false;
  return at + n == s.size() || !std::isalnum(static_cast<unsigned char>(s[at + n]));
}

size_t SkipBlanks(const std::string& s, size_t i) {
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  return i;
}

// Reads one identifier at i ("[name]", "\"name\"" or a plain word); empty when none.
std::string ReadIdent(const std::string& s, size_t& i) {
  size_t start = i;
  if (i < s.size() && (s[i] == '[' || s[i] == '"')) {
    char close = s[i] == '[' ? ']' : '"';
    size_t end = s.find(close, i + 1);
    if (end == std::string::npos) return {};
    i = end + 1;
  } else {
    while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i])) && s[i] != ',' && s[i] != ';' &&
           s[i] != '(' && s[i] != ')')
      ++i;
  }
  // Brackets or quotes stay part of the name, so it can be put back into SQL as it was.
  return s.substr(start, i - start);
}

// The one table a "SELECT ... FROM table ..." reads, outside quotes; empty for a join, a list
// of tables or a sub-select.
std::string SingleTable(const std::string& sql) {
  bool quote = false;
  for (size_t i = 0; i < sql.size(); ++i) {
    char c = sql[i];
    // A doubled quote inside a literal toggles twice and leaves the state as it was.
    if (c == '\'') quote = !quote;
    if (quote) continue;
    // Steps over a bracketed name, so that a FROM inside it is not taken for the clause.
    if (c == '[') {
      size_t end = sql.find(']', i);
      if (end == std::string::npos) return {};
      i = end;
      continue;
    }
    if ((i == 0 || std::isspace(static_cast<unsigned char>(sql[i - 1]))) && StartsWithWord(sql, i, "FROM")) {
      size_t j = SkipBlanks(sql, i + 4);
      std::string table = ReadIdent(sql, j);
      // ReadIdent stops at once on the '(' of a sub-select and gives an empty name.
      if (table.empty() || table[0] == '(') return {};
      j = SkipBlanks(sql, j);
      if (j < sql.size() && (sql[j] == ',' || StartsWithWord(sql, j, "JOIN") || StartsWithWord(sql, j, "INNER") ||
                             StartsWithWord(sql, j, "LEFT")))
        return {};
      return table;
    }
  }
  return {};
}

using kes::odbc::Kind;

[[noreturn]] void Throw(const std::string& err) { AfxThrowDBException(-1, err.c_str()); }
}  // namespace

// ---- field exchange ----

struct RfxAccess {
  static std::vector<CRecordset::Binding>& Bindings(CRecordset* r) { return r->m_bindings; }
  static std::vector<Value>& Values(CRecordset* r) { return r->m_exchange; }
};

// Common body of the RFX functions: it carries out the current operation for one field and leaves
// the typed part to load, store and setNull. A field is known only by its place in the sequence of
// calls, so DoFieldExchange must name the fields in the same order on every pass; otherwise values
// land in the wrong members.
static void ExchangeField(CFieldExchange* pFX, LPCTSTR szName, Kind kind, const auto& load, const auto& store,
                     const auto& setNull) {
  CRecordset* rs = pFX->m_prs;
  if (pFX->m_nFieldType != CFieldExchange::outputColumn) return;
  int i = pFX->m_nField++;
  switch (pFX->m_nOperation) {
    case CFieldExchange::Name:
      RfxAccess::Bindings(rs).push_back({szName ? szName : "", kind});
      break;
    case CFieldExchange::Load:
      load(RfxAccess::Values(rs)[i]);
      break;
    case CFieldExchange::Store:
      RfxAccess::Values(rs).push_back(store());
      break;
    case CFieldExchange::SetNull:
      setNull();
      break;
    case CFieldExchange::Count:
      break;
  }
}

void RFX_Long(CFieldExchange* pFX, LPCTSTR szName, LONG& value) {
  ExchangeField(
      pFX, szName, Kind::Long,
      [&](const Value& v) {
        // Converts whatever kind arrives; a NULL column loads as 0, not as the pseudo null value.
        value = v.kind == Kind::Long ? LONG(v.l) : v.kind == Kind::Double ? LONG(v.d) : v.kind == Kind::Text ? LONG(std::atol(v.s.c_str())) : 0;
      },
      [&] { return value == AFX_RFX_LONG_PSEUDO_NULL ? Value{} : Value{Kind::Long, value, 0, {}}; },
      [&] { value = AFX_RFX_LONG_PSEUDO_NULL; });
}

// Works on a LONG copy; writing it back afterwards is what delivers the result of Load and
// SetNull, while the other operations leave it unchanged.
void RFX_Int(CFieldExchange* pFX, LPCTSTR szName, int& value) {
  LONG v = value;
  RFX_Long(pFX, szName, v);
  value = v;
}

void RFX_Double(CFieldExchange* pFX, LPCTSTR szName, double& value) {
  ExchangeField(
      pFX, szName, Kind::Double,
      [&](const Value& v) {
        value = v.kind == Kind::Double ? v.d : v.kind == Kind::Long ? double(v.l) : v.kind == Kind::Text ? std::atof(v.s.c_str()) : 0.0;
      },
      [&] { return value == AFX_RFX_DOUBLE_PSEUDO_NULL ? Value{} : Value{Kind::Double, 0, value, {}}; },
      [&] { value = AFX_RFX_DOUBLE_PSEUDO_NULL; });
}

void RFX_Text(CFieldExchange* pFX, LPCTSTR szName, CString& value, int nMaxLength, int, short) {
  ExchangeField(
      pFX, szName, Kind::Text,
      [&](const Value& v) {
        std::string s = v.kind == Kind::Text ? v.s : v.kind == Kind::Long ? std::to_string(v.l) : v.kind == Kind::Double ? std::to_string(v.d) : "";
        // The limit counts bytes, and zero or less means no limit.
        if (nMaxLength > 0 && s.size() > size_t(nMaxLength)) s.resize(nMaxLength);
        value = s.c_str();
      },
      [&] {
        std::string s = (LPCTSTR)value;
        if (nMaxLength > 0 && s.size() > size_t(nMaxLength)) s.resize(nMaxLength);
        // Empty text is stored as NULL, so clearing a text member in an edit writes NULL to the
        // column.
        return s.empty() ? Value{} : Value{Kind::Text, 0, 0, s};
      },
      [&] { value.Empty(); });
}

// ---- recordset ----

CRecordset::CRecordset(CDatabase* pDatabase) : m_pDatabase(pDatabase) {}

CRecordset::~CRecordset() { Close(); }

CString CRecordset::GetDefaultConnect() { return "ODBC;"; }
CString CRecordset::GetDefaultSQL() { return ""; }
void CRecordset::DoFieldExchange(CFieldExchange*) {}

void CRecordset::Exchange(CFieldExchange::Operation op) {
  CFieldExchange fx;
  fx.m_nOperation = op;
  fx.m_prs = this;
  // The fields append their values during Store, so leftovers from an earlier load or store would
  // shift every index.
  if (op == CFieldExchange::Store) m_exchange.clear();
  DoFieldExchange(&fx);
}

std::string CRecordset::CompleteSQL(const std::string& given) const {
  std::string sql = given;
  size_t i = SkipBlanks(sql, 0);
  if (!sql.empty() && !StartsWithWord(sql, i, "SELECT") && !StartsWithWord(sql, i, "CALL") && sql[i] != '{') {
    // A bare table name: select the bound columns from it.
    std::string cols;
    // With bindings Id and Name, the text "T" becomes "SELECT Id,Name FROM T"; without bindings it
    // becomes "SELECT * FROM T".
    for (const Binding& b : m_bindings) cols += (cols.empty() ? "" : ",") + b.name;
    sql = "SELECT " + (cols.empty() ? std::string("*") : cols) + " FROM " + given;
  }
  // Both clauses are added at the very end, also to a full SELECT, so when they are set the given
  // text must not already hold a WHERE or ORDER BY.
  if (!m_strFilter.IsEmpty()) sql += std::string(" WHERE ") + (LPCTSTR)m_strFilter;
  if (!m_strSort.IsEmpty()) sql += std::string(" ORDER BY ") + (LPCTSTR)m_strSort;
  return sql;
}

BOOL CRecordset::Open(UINT nOpenType, LPCTSTR lpszSQL, DWORD) {
  Close();
  if (nOpenType == AFX_DB_USE_DEFAULT_TYPE) nOpenType = m_nDefaultType;
  if (!m_pDatabase) {
    m_pDatabase = new CDatabase;
    m_bOwnDatabase = true;
  }
  try {
    if (!m_pDatabase->IsOpen() && !m_pDatabase->OpenEx(GetDefaultConnect()))
      AfxThrowDBException(-1, "The database could not be opened.");
    // The bindings must be collected before the SQL is completed and fetched: CompleteSQL may take
    // its column list from them, and Fetch takes the kinds to read.
    m_bindings.clear();
    Exchange(CFieldExchange::Name);
    std::string sql = CompleteSQL(lpszSQL && *lpszSQL ? std::string(lpszSQL) : std::string((LPCTSTR)GetDefaultSQL()));
    m_strSQLSent = sql.c_str();
    Fetch(sql);
  } catch (CDBException*) {
    // A database created here is deleted so that the next Open makes a new one; a caller's
    // database is left alone. The bare throw passes the same exception object on, so it must not
    // be deleted here.
    m_rows.clear();
    if (m_bOwnDatabase) {
      delete m_pDatabase;
      m_pDatabase = nullptr;
      m_bOwnDatabase = false;
    }
    throw;
  }
  m_bOpen = TRUE;
  m_nPos = 0;
  m_bBOF = m_bEOF = m_rows.empty();
  if (!m_rows.empty()) LoadCurrent();
  return TRUE;
}

void CRecordset::Fetch(const std::string& sql) {
  m_rows.clear();
  m_strTable = SingleTable(sql);
  std::string sent = sql;
  size_t sel = SkipBlanks(sql, 0);
  bool withRowid = !m_strTable.empty() && StartsWithWord(sql, sel, "SELECT");
  // The rowid goes in right after the SELECT keyword: "SELECT a FROM t" is sent as "SELECT rowid,
  // a FROM t".
  if (withRowid) sent = sql.substr(0, sel + 6) + " rowid," + sql.substr(sel + 6);
  kes::odbc::Statement st(m_pDatabase->GetConnection());
  std::string err;
  if (!st.Exec(sent, {}, &err)) {
    if (!withRowid) Throw(err);
    // Not a plain table (a view, say): read it without row identity, so it cannot be changed.
    withRowid = false;
    m_strTable.clear();
    st.CloseCursor();
    if (!st.Exec(sql, {}, &err)) Throw(err);
  }
  int first = withRowid ? 2 : 1;
  // An added rowid is column 1 and does not count as a bound field: of 4 result columns 3 remain,
  // starting at 2. Fields match columns by position, not by name, and surplus columns are ignored.
  int have = st.Columns() - (first - 1);
  if (have < static_cast<int>(m_bindings.size())) {
    CString msg;
    msg.Format("The result has %d columns where the recordset binds %d.", have, int(m_bindings.size()));
    AfxThrowDBException(-1, msg);
  }
  for (;;) {
    int f = st.Fetch(&err);
    if (f == 0) break;
    if (f < 0) Throw(err);
    Row row;
    Value v;
    if (withRowid) {
      if (!st.Get(1, Kind::Long, v, &err)) Throw(err);
      row.rowid = v.l;
    }
    row.values.resize(m_bindings.size());
    for (size_t c = 0; c < m_bindings.size(); ++c)
      if (!st.Get(int(first + c), m_bindings[c].kind, row.values[c], &err)) Throw(err);
    m_rows.push_back(std::move(row));
  }
}

void CRecordset::Close() {
  m_bOpen = FALSE;
  m_rows.clear();
  m_bBOF = m_bEOF = true;
  m_editMode = EditMode::none;
  // Only a database that Open created is deleted; one passed in stays connected for its owner.
  if (m_bOwnDatabase) {
    delete m_pDatabase;
    m_pDatabase = nullptr;
    m_bOwnDatabase = false;
  }
}

BOOL CRecordset::IsBOF() const { return m_bBOF; }
BOOL CRecordset::IsEOF() const { return m_bEOF; }
BOOL CRecordset::IsDeleted() const {
  return !m_bEOF && !m_bBOF && m_nPos >= 0 && size_t(m_nPos) < m_rows.size() && m_rows[m_nPos].deleted;
}
long CRecordset::GetRecordCount() const {
  long n = 0;
  // Deleted rows stay in m_rows with a flag, so the size of the vector would count too many.
  for (const Row& r : m_rows) n += r.deleted ? 0 : 1;
  return n;
}

// Needs m_nPos to be the index of an existing row. The values are copied, so changes to the
// members do not reach the cached row until Update writes them.
void CRecordset::LoadCurrent() {
  m_exchange = m_rows[m_nPos].values;
  Exchange(CFieldExchange::Load);
}

void CRecordset::MoveNext() {
  if (m_bEOF) return;
  // Steps at least once, then on over deleted rows. With three rows and row 1 deleted, a move from
  // 0 lands on 2, and the next one stops at 3 with EOF set and the members still holding row 2.
  do ++m_nPos;
  while (size_t(m_nPos) < m_rows.size() && m_rows[m_nPos].deleted);
  m_bBOF = false;
  if (size_t(m_nPos) >= m_rows.size()) {
    m_nPos = long(m_rows.size());
    m_bEOF = true;
    return;
  }
  LoadCurrent();
}

void CRecordset::MovePrev() {
  if (m_bBOF) return;
  do --m_nPos;
  while (m_nPos >= 0 && m_rows[m_nPos].deleted);
  m_bEOF = false;
  if (m_nPos < 0) {
    // Resting just before the first row lets a following MoveNext land on row 0.
    m_nPos = -1;
    m_bBOF = true;
    return;
  }
  LoadCurrent();
}

void CRecordset::MoveFirst() {
  // Starts before the first row and steps forward, so deleted rows at the front are skipped too.
  // The flags are cleared first because MoveNext returns at once when EOF is set.
  m_nPos = -1;
  m_bBOF = false;
  m_bEOF = false;
  MoveNext();
  // If no live row was found, MoveNext has set EOF, and copying it gives the BOF and EOF pair that
  // marks an empty set.
  m_bBOF = m_bEOF;
}

void CRecordset::MoveLast() {
  // The mirror of MoveFirst: starts after the last row and lets MovePrev find the last live one,
  // with BOF cleared so that it does not return early.
  m_nPos = long(m_rows.size());
  m_bEOF = false;
  m_bBOF = false;
  MovePrev();
  m_bEOF = m_bBOF;
}

std::vector<Value> CRecordset::StoreMembers() {
  Exchange(CFieldExchange::Store);
  return m_exchange;
}

void CRecordset::AddNew() {
  if (!CanAppend()) AfxThrowDBException(-1, "The recordset cannot be changed.");
  Exchange(CFieldExchange::SetNull);
  // Taken after the members are set to null, so that Update inserts just the fields given a value
  // since; the database fills in the others.
  m_editStart = StoreMembers();
  m_editMode = EditMode::addNew;
}

void CRecordset::Edit() {
  if (!CanUpdate() || m_bEOF || m_bBOF || m_rows[m_nPos].deleted)
    AfxThrowDBException(-1, "No current record to edit.");
  // The snapshot comes from the members rather than the cached row, so a NULL loaded as 0 or a
  // text cut on loading does not count as a change.
  m_editStart = StoreMembers();
  m_editMode = EditMode::edit;
}

void CRecordset::CancelUpdate() {
  m_editMode = EditMode::none;
  // Discards the edited values by loading the cached row again; after AddNew this brings back the
  // record that was current before.
  if (!m_bEOF && !m_bBOF) LoadCurrent();
}

void CRecordset::ExecuteBound(const std::string& sql, const std::vector<Value>& params) {
  kes::odbc::Statement st(m_pDatabase->GetConnection());
  std::string err;
  if (!st.Exec(sql, params, &err)) Throw(err);
}

BOOL CRecordset::Update() {
  if (m_editMode == EditMode::none) AfxThrowDBException(-1, "Update without AddNew or Edit.");
  EditMode mode = m_editMode;
  // Cleared before any SQL runs, so after a failed Update the caller has to start again with
  // AddNew or Edit.
  m_editMode = EditMode::none;
  std::vector<Value> now = StoreMembers();
  std::vector<Value> params;
  std::string cols, marks;
  // With A and B changed, an insert collects "A,B" and "?,?", an edit "A=?,B=?". The values are
  // pushed in the same order as their marks.
  for (size_t i = 0; i < now.size() && i < m_bindings.size(); ++i) {
    if (now[i] == m_editStart[i]) continue;  // only the fields that changed are written
    if (mode == EditMode::addNew) {
      cols += (cols.empty() ? "" : ",") + m_bindings[i].name;
      marks += marks.empty() ? "?" : ",?";
    } else {
      cols += (cols.empty() ? "" : ",") + m_bindings[i].name + "=?";
    }
    params.push_back(now[i]);
  }
  if (mode == EditMode::addNew) {
    // SQL does not allow an empty column list, so an insert with nothing set uses DEFAULT VALUES.
    std::string sql = cols.empty() ? "INSERT INTO " + m_strTable + " DEFAULT VALUES"
                                   : "INSERT INTO " + m_strTable + " (" + cols + ") VALUES (" + marks + ")";
    ExecuteBound(sql, params);
    Row row;
    {
      kes::odbc::Statement st(m_pDatabase->GetConnection());
      std::string err;
      Value id;
      // SQLite keeps this id per connection, so it has to be read on the same connection and
      // before another insert. Without it the new row could not be found again by Update or
      // Delete.
      if (st.Exec("SELECT last_insert_rowid()", {}, &err) && st.Fetch(&err) == 1 && st.Get(1, Kind::Long, id, &err))
        row.rowid = id.l;
    }
    for (size_t i = 0; i < now.size(); ++i) row.values.push_back(now[i]);
    m_rows.push_back(std::move(row));
    // An empty set had no current record, so the new row becomes it. Appending shifts no index, so
    // a record that was current keeps its place.
    if (m_bBOF && m_bEOF) m_nPos = long(m_rows.size()) - 1;
    m_bBOF = m_bEOF = false;
    if (size_t(m_nPos) >= m_rows.size()) m_nPos = long(m_rows.size()) - 1;
    LoadCurrent();  // back to the record that was current before AddNew
    return TRUE;
  }
  // An edit that changed nothing sends no SQL and reports FALSE.
  if (params.empty()) return FALSE;
  // The rowid goes last because its mark follows those of the SET list.
  params.push_back(Value{Kind::Long, m_rows[m_nPos].rowid, 0, {}});
  ExecuteBound("UPDATE " + m_strTable + " SET " + cols + " WHERE rowid=?", params);
  // Reached only when the statement succeeded, since ExecuteBound throws otherwise; the cached row
  // then follows the database.
  m_rows[m_nPos].values = now;
  return TRUE;
}

void CRecordset::Delete() {
  if (!CanUpdate() || m_bEOF || m_bBOF || m_rows[m_nPos].deleted)
    AfxThrowDBException(-1, "No current record to delete.");
  ExecuteBound("DELETE FROM " + m_strTable + " WHERE rowid=?", {Value{Kind::Long, m_rows[m_nPos].rowid, 0, {}}});
  // The row is only marked, so the indexes of the others hold and m_nPos stays on it, with
  // IsDeleted true, until the next move.
  m_rows[m_nPos].deleted = true;
}

BOOL CRecordset::Requery() {
  if (!m_bOpen) return FALSE;
  // Repeats the text saved by Open, with the filter and sort it had then. The rows are built anew,
  // so those marked as deleted are gone and the position goes back to the first row.
  Fetch((LPCTSTR)m_strSQLSent);
  m_nPos = 0;
  m_bBOF = m_bEOF = m_rows.empty();
  if (!m_rows.empty()) LoadCurrent();
  return TRUE;
}
