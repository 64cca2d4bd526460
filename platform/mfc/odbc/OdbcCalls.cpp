/*
 * Wraps the ODBC C calls so that callers deal in plain structs, result codes and error strings.
 * Connect fills a Connection with an environment and a connection handle, Disconnect frees both,
 * and each Statement owns one statement handle allocated on an open connection. A query runs as
 * Exec, then Fetch for each row, then Get for its columns. Driver errors on a statement go through
 * Fail, which turns the handle's diagnostics into text.
 */
#include "platform/mfc/odbc/OdbcCalls.h"

#include <sql.h>
#include <sqlext.h>

namespace kes::odbc {
namespace {
std::string Diag(SQLSMALLINT type, SQLHANDLE h) {
  std::string text;
  SQLCHAR state[8], msg[1024];
  SQLINTEGER native = 0;
  SQLSMALLINT len = 0;
  // Diagnostic records count from 1; messages are joined with line breaks until a call returns
  // something other than SQL_SUCCESS.
  for (SQLSMALLINT rec = 1; SQLGetDiagRec(type, h, rec, state, &native, msg, sizeof msg, &len) == SQL_SUCCESS; ++rec) {
    if (!text.empty()) text += "\n";
    text += reinterpret_cast<char*>(msg);
  }
  return text;
}

bool Fail(SQLHANDLE h, std::string* err) {
  if (err) {
    *err = Diag(SQL_HANDLE_STMT, h);
    if (err->empty()) *err = "The statement failed.";
  }
  return false;
}
}  // namespace

namespace {
const ConnectAnswer* g_connectAnswer = nullptr;
}  // namespace

void SetConnectAnswerForTests(const ConnectAnswer* answer) { g_connectAnswer = answer; }

int Connect(const std::string& text, Connection& c, std::string* err) {
  if (g_connectAnswer) {
    if (g_connectAnswer->result < 0 && err) *err = g_connectAnswer->error;
    return g_connectAnswer->result;
  }
  SQLHENV env = nullptr;
  SQLHDBC dbc = nullptr;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) return 0;
  // ODBC requires the version to be set on the environment before a connection handle is allocated
  // from it.
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return 0;
  }
  SQLCHAR out[1024];
  SQLSMALLINT outLen = 0;
  SQLRETURN ret = SQLDriverConnect(dbc, nullptr, (SQLCHAR*)text.c_str(), SQL_NTS, out, sizeof out, &outLen,
                                   SQL_DRIVER_NOPROMPT);
  if (!SQL_SUCCEEDED(ret)) {
    // The diagnostics belong to the connection handle, so they must be read before it is freed.
    std::string e = Diag(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    if (e.empty()) return 0;
    if (err) *err = e;
    return -1;
  }
  c.env = env;
  c.dbc = dbc;
  return 1;
}

// Releases in the reverse order of Connect, since an environment cannot be freed while it still
// has a connection. Clearing the struct makes a second call harmless.
void Disconnect(Connection& c) {
  if (c.dbc) {
    SQLDisconnect(c.dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, c.dbc);
  }
  if (c.env) SQLFreeHandle(SQL_HANDLE_ENV, c.env);
  c = Connection{};
}

Statement::Statement(const Connection& c) {
  SQLHSTMT h = nullptr;
  if (c.dbc) SQLAllocHandle(SQL_HANDLE_STMT, c.dbc, &h);
  m_h = h;
}

Statement::~Statement() {
  if (m_h) SQLFreeHandle(SQL_HANDLE_STMT, m_h);
}

bool Statement::Exec(const std::string& sql, const std::vector<Param>& params, std::string* err) {
  if (!m_h) {
    if (err) *err = "The database is not open.";
    return false;
  }
  // The driver keeps the addresses of these entries and of the params values until SQLExecDirect
  // runs, so the vector gets its full size here and must not grow while binding.
  std::vector<SQLLEN> ind(params.size());
  for (size_t i = 0; i < params.size(); ++i) {
    const Param& v = params[i];
    SQLUSMALLINT n = SQLUSMALLINT(i + 1);
    SQLRETURN r;
    switch (v.kind) {
      case Kind::Long:
        r = SQLBindParameter(m_h, n, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, (SQLPOINTER)&v.l, 0, &ind[i]);
        break;
      case Kind::Double:
        r = SQLBindParameter(m_h, n, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, (SQLPOINTER)&v.d, 0, &ind[i]);
        break;
      case Kind::Text:
        ind[i] = SQLLEN(v.s.size());
        r = SQLBindParameter(m_h, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, v.s.size() + 1, 0,
                             (SQLPOINTER)v.s.c_str(), SQLLEN(v.s.size() + 1), &ind[i]);
        break;
      default:
        // For NULL the indicator alone carries the meaning, so no data pointer is bound.
        ind[i] = SQL_NULL_DATA;
        r = SQLBindParameter(m_h, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0, &ind[i]);
    }
    if (!SQL_SUCCEEDED(r)) return Fail(m_h, err);
  }
  SQLRETURN ret = SQLExecDirect(m_h, (SQLCHAR*)sql.c_str(), SQL_NTS);
  // SQL_NO_DATA is what ODBC 3 returns for an UPDATE or DELETE that touched no rows, so it counts
  // as success.
  if (!SQL_SUCCEEDED(ret) && ret != SQL_NO_DATA) return Fail(m_h, err);
  return true;
}

void Statement::CloseCursor() {
  if (m_h) SQLFreeStmt(m_h, SQL_CLOSE);
}

int Statement::Columns() const {
  SQLSMALLINT cols = 0;
  if (m_h) SQLNumResultCols(m_h, &cols);
  return cols;
}

int Statement::Fetch(std::string* err) {
  SQLRETURN ret = SQLFetch(m_h);
  if (ret == SQL_NO_DATA) return 0;
  // Fail returns false in every case, so this fills *err and yields -1.
  if (!SQL_SUCCEEDED(ret)) return Fail(m_h, err) ? 0 : -1;
  return 1;
}

bool Statement::Get(int col, Kind kind, Param& out, std::string* err) {
  // Starts as Null and is replaced only when the column holds a value.
  out = Param{};
  SQLLEN ind = 0;
  SQLUSMALLINT c = SQLUSMALLINT(col);
  switch (kind) {
    case Kind::Long: {
      SQLBIGINT x = 0;
      if (!SQL_SUCCEEDED(SQLGetData(m_h, c, SQL_C_SBIGINT, &x, sizeof x, &ind))) return Fail(m_h, err);
      if (ind != SQL_NULL_DATA) out = Param{Kind::Long, int64_t(x), 0, {}};
      return true;
    }
    case Kind::Double: {
      double x = 0;
      if (!SQL_SUCCEEDED(SQLGetData(m_h, c, SQL_C_DOUBLE, &x, sizeof x, &ind))) return Fail(m_h, err);
      if (ind != SQL_NULL_DATA) out = Param{Kind::Double, 0, x, {}};
      return true;
    }
    default: {
      std::string text;
      char buf[512];
      // Long text arrives in pieces of at most 511 bytes plus a terminator, and ind gives the
      // length that was left before the call. For 1000 bytes the first call reports 1000 and 511
      // are appended; the second reports 489 and ends with SQL_SUCCESS.
      for (;;) {
        SQLRETURN r = SQLGetData(m_h, c, SQL_C_CHAR, buf, sizeof buf, &ind);
        if (r == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(r)) return Fail(m_h, err);
        if (ind == SQL_NULL_DATA) return true;
        size_t got = (ind == SQL_NO_TOTAL || ind >= SQLLEN(sizeof buf)) ? sizeof buf - 1 : size_t(ind);
        text.append(buf, got);
        if (r == SQL_SUCCESS) break;
      }
      out = Param{Kind::Text, 0, 0, text};
      return true;
    }
  }
}

}  // namespace kes::odbc
