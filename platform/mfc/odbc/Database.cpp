/*
 * Turns a connection text into an open ODBC connection and runs statements without rows on it.
 * OpenEx closes what was open, has MapConnectString rewrite an Access text to a SQLite file,
 * checks that this file exists and then connects; Open only picks the text and passes it to
 * OpenEx. A missing file or a driver error is thrown as a CDBException, while a decline without
 * text comes back as FALSE.
 */
#include "platform/mfc/odbc/Database.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win/paths.h"

IMPLEMENT_DYNAMIC(CDatabase, CObject)

namespace {
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

struct Pair {
  std::string key, value;
};

// Splits "K=V;K=V;" into its pairs; a value may be enclosed in braces.
std::vector<Pair> SplitConnect(const std::string& text) {
  std::vector<Pair> pairs;
  size_t i = 0;
  while (i < text.size()) {
    size_t eq = text.find('=', i);
    size_t semi = text.find(';', i);
    // A piece with no '=' before its ';' is skipped: in "ODBC;DSN=x;" the ';' at 4 comes before
    // the '=' at 8, so parsing goes on at 5.
    if (eq == std::string::npos || (semi != std::string::npos && semi < eq)) {
      i = semi == std::string::npos ? text.size() : semi + 1;
      continue;
    }
    Pair p{text.substr(i, eq - i), {}};
    size_t v = eq + 1;
    if (v < text.size() && text[v] == '{') {
      size_t close = text.find('}', v);
      if (close == std::string::npos) close = text.size();
      p.value = text.substr(v + 1, close - v - 1);
      // A ';' inside the braces belongs to the value, so the separator is searched for again from
      // the closing brace.
      semi = text.find(';', close);
    } else {
      p.value = text.substr(v, semi == std::string::npos ? std::string::npos : semi - v);
    }
    pairs.push_back(p);
    i = semi == std::string::npos ? text.size() : semi + 1;
  }
  return pairs;
}

const char* DriverName() {
  const char* d = std::getenv("KESTROVA_ODBC_DRIVER");
  return d && *d ? d : "SQLite3";
}
}  // namespace

CString CDatabase::MapConnectString(LPCTSTR lpszConnect, CString* pFile) {
  std::string text = lpszConnect ? lpszConnect : "";
  if (Lower(text.substr(0, 5)) == "odbc;") text = text.substr(5);
  std::string dbq, dsn, driver;
  for (const Pair& p : SplitConnect(text)) {
    std::string k = Lower(p.key);
    if (k == "dbq") dbq = p.value;
    else if (k == "dsn") dsn = Lower(p.value);
    else if (k == "driver") driver = Lower(p.value);
  }
  bool access = dsn.find("access") != std::string::npos || driver.find("access") != std::string::npos ||
                Lower(dbq).ends_with(".mdb");
  // Other texts lose only their "ODBC;" prefix and leave *pFile untouched, which OpenEx takes as
  // no file to check.
  if (!access || dbq.empty()) return CString(text.c_str());
  std::string file = kes::MapPath(dbq);
  if (pFile) *pFile = file.c_str();
  // NoCreat refuses a missing file rather than making an empty one.
  std::string mapped = std::string("DRIVER={") + DriverName() + "};Database=" + file + ";NoCreat=1;";
  return CString(mapped.c_str());
}

CDatabase::CDatabase() = default;

CDatabase::~CDatabase() { Close(); }

BOOL CDatabase::OpenEx(LPCTSTR lpszConnectString, DWORD) {
  Close();
  CString file;
  CString connect = MapConnectString(lpszConnectString, &file);
  if (!file.IsEmpty()) {
    struct stat st {};
    // Refuses a directory as well as a missing path, with an error that names the mapped file.
    if (stat(file, &st) != 0 || !S_ISREG(st.st_mode)) {
      CString msg;
      msg.Format("Could not find file '%s'.", (LPCTSTR)file);
      AfxThrowDBException(-1, msg);
    }
  }
  std::string err;
  int r = kes::odbc::Connect((LPCTSTR)connect, m_conn, &err);
  if (r == 0) return FALSE;
  if (r < 0) AfxThrowDBException(-1, err.c_str());
  // Set only after a successful connect, and to the caller's text rather than the mapped one.
  m_strConnect = lpszConnectString;
  return TRUE;
}

BOOL CDatabase::Open(LPCTSTR lpszDSN, BOOL, BOOL, LPCTSTR lpszConnect, BOOL) {
  // The default "ODBC;" carries no settings, so it counts as no text and the DSN name is used.
  if (lpszConnect && *lpszConnect && std::string(lpszConnect) != "ODBC;") return OpenEx(lpszConnect);
  CString text;
  text.Format("DSN=%s;", lpszDSN ? lpszDSN : "");
  return OpenEx(text);
}

void CDatabase::Close() { kes::odbc::Disconnect(m_conn); }

void CDatabase::ExecuteSQL(LPCTSTR lpszSQL) {
  if (!IsOpen()) AfxThrowDBException(-1, "The database is not open.");
  kes::odbc::Statement st(m_conn);
  std::string err;
  if (!st.Exec(lpszSQL ? lpszSQL : "", {}, &err)) AfxThrowDBException(-1, err.c_str());
}

// Every statement commits on its own (auto-commit), so a transaction brackets nothing more.
BOOL CDatabase::BeginTrans() { return IsOpen(); }
BOOL CDatabase::CommitTrans() { return IsOpen(); }
BOOL CDatabase::Rollback() { return FALSE; }
