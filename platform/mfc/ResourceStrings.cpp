// String tables per module and the current resource handle; AfxFormatString1/2.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/mfc/CString.h"

namespace {

// Holds the string tables of the registered modules and the handle of the preferred one, all
// behind one mutex. AfxFindStringResource looks in the current module's table first and then in
// the others; LoadString copies the text it finds, and AfxFormatString1 and AfxFormatString2 use
// that as the format for AfxFormatStrings. The tables store pointers and not copies, so a module's
// text must stay valid while it is registered and while a caller uses a returned pointer.
struct Registry {
  std::mutex mutex;
  // Module handle -> (id -> text); modules in order of registration.
  std::vector<std::pair<HINSTANCE, std::map<UINT, const char*>>> tables;
  HINSTANCE current = nullptr;
};

// Never freed: modules may unregister during static destruction.
Registry& Reg() {
  static auto* r = new Registry;
  return *r;
}

}  // namespace

void AfxRegisterStringTable(HINSTANCE hInst, const AFX_STRING_ROW* rows, size_t n) {
  Registry& r = Reg();
  std::lock_guard<std::mutex> lock(r.mutex);
  // A module that registers again adds to its existing table, so there is one entry per handle.
  std::map<UINT, const char*>* table = nullptr;
  for (auto& t : r.tables)
    if (t.first == hInst) table = &t.second;
  if (table == nullptr) {
    r.tables.emplace_back(hInst, std::map<UINT, const char*>());
    // Taken after emplace_back, which may move the vector's elements.
    table = &r.tables.back().second;
  }
  // A repeated id takes the text of the later row.
  for (size_t i = 0; i < n; i++) (*table)[rows[i].id] = rows[i].text;
}

void AfxUnregisterStringTable(HINSTANCE hInst) {
  Registry& r = Reg();
  std::lock_guard<std::mutex> lock(r.mutex);
  for (auto it = r.tables.begin(); it != r.tables.end(); ++it) {
    if (it->first == hInst) {
      r.tables.erase(it);
      // The erase invalidates the iterator, so the loop must end here.
      break;
    }
  }
}

HINSTANCE AfxGetResourceHandle() {
  Registry& r = Reg();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.current;
}

void AfxSetResourceHandle(HINSTANCE hInst) {
  Registry& r = Reg();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.current = hInst;
}

const char* AfxFindStringResource(UINT nID) {
  Registry& r = Reg();
  std::lock_guard<std::mutex> lock(r.mutex);
  for (auto& t : r.tables) {
    if (t.first != r.current) continue;
    auto it = t.second.find(nID);
    if (it != t.second.end()) return it->second;
  }
  // An id the current module lacks is taken from the earliest registered module that has it.
  for (auto& t : r.tables) {
    auto it = t.second.find(nID);
    if (it != t.second.end()) return it->second;
  }
  return nullptr;
}

BOOL CString::LoadString(UINT nID) {
  const char* text = AfxFindStringResource(nID);
  if (text == nullptr) {
    // A missing id leaves the string empty, so the AfxFormatString functions then produce an empty
    // result.
    Empty();
    return FALSE;
  }
  *this = text;
  return TRUE;
}

void AfxFormatStrings(CString& rString, const char* lpszFormat, const char* const* rglpsz, int nString) {
  // Built apart from rString, so the format or an argument may point into rString's own text.
  std::string out;
  for (const char* p = lpszFormat ? lpszFormat : ""; *p; ++p) {
    // "%1" to "%9" are placeholders of a single digit: "%12" is argument 1 followed by "2". Other
    // percent signs, a final one included, are copied as they are.
    if (p[0] == '%' && p[1] >= '1' && p[1] <= '9') {
      int i = p[1] - '1';
      // An absent or null argument inserts nothing, and its placeholder is still dropped. Inserted
      // text is not scanned again.
      if (i < nString && rglpsz[i] != nullptr) out += rglpsz[i];
      ++p;
    } else {
      out += *p;
    }
  }
  rString.SetString(out.data(), static_cast<int>(out.size()));
}

void AfxFormatString1(CString& rString, UINT nIDS, const char* lpsz1) {
  CString fmt;
  fmt.LoadString(nIDS);
  AfxFormatStrings(rString, fmt, &lpsz1, 1);
}

void AfxFormatString2(CString& rString, UINT nIDS, const char* lpsz1, const char* lpsz2) {
  CString fmt;
  fmt.LoadString(nIDS);
  const char* args[2] = {lpsz1, lpsz2};
  AfxFormatStrings(rString, fmt, args, 2);
}
