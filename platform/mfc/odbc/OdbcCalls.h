// The driver manager's calls behind the ODBC classes, in plain C++ types (its own headers clash
// with the Windows types of the stand-ins, so only OdbcCalls.cpp includes them). Failures return
// false with the driver's error text.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kes::odbc {

enum class Kind : uint8_t { Null, Long, Double, Text };
struct Param {
  Kind kind = Kind::Null;
  int64_t l = 0;
  double d = 0;
  std::string s;
  bool operator==(const Param&) const = default;
};

struct Connection {
  void* env = nullptr;
  void* dbc = nullptr;
};
// 1 connected; 0 declined without an error text; -1 failed with *err.
int Connect(const std::string& text, Connection& c, std::string* err);
// For tests of the callers: while set, Connect answers with result (0 declined, -1 failed with
// error) and never reaches the driver; nullptr restores the driver.
struct ConnectAnswer {
  int result;
  std::string error;
};
void SetConnectAnswerForTests(const ConnectAnswer* answer);
void Disconnect(Connection& c);

class Statement {
 public:
  explicit Statement(const Connection& c);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool Exec(const std::string& sql, const std::vector<Param>& params, std::string* err);
  void CloseCursor();
  int Columns() const;
  // 1 a row, 0 no more rows, -1 failed.
  int Fetch(std::string* err);
  // Reads column col (1-based) of the current row as the kind asked for; Null when it is NULL.
  bool Get(int col, Kind kind, Param& out, std::string* err);

 private:
  void* m_h = nullptr;
};

}  // namespace kes::odbc
