/*
 * Builds the program's keyword table during static initialisation and looks typed words up in it.
 * Rows are added as written and upper-cased once at the end, so Find matches only text its caller
 * has already upper-cased.
 */
#include "standalone/framework/NcKeywordTable.h"

#include <cctype>
#include <cstring>

namespace {
void CopyText(char (&field)[32], const char* text) {
  // At most 31 characters are copied into a row that Add has zeroed, so the last byte stays the
  // terminator.
  if (text) std::strncpy(field, text, sizeof field - 1);
}

void UpperInPlace(char (&field)[32]) {
  field[sizeof field - 1] = 0;
  // The cast matters because toupper is undefined for negative char values.
  for (char& c : field) c = (char)std::toupper((unsigned char)c);
}

// The program's table as it is at start: every row added, then upper-cased.
CNcKeywordTable* FilledTable() {
  static CNcKeywordTable table;
  for (size_t i = 0; i < kNcKeywordRowCount; ++i)
    table.Add(kNcKeywordRows[i].name, kNcKeywordRows[i].alias, kNcKeywordRows[i].id);
  table.MakeUpper();
  return &table;
}
}  // namespace

CNcKeywordTable* const g_pNcKeywordTable = FilledTable();

void CNcKeywordTable::Add(const char* name, const char* alias, int32_t id) {
  auto row = std::make_unique<NcKeywordRow>();
  std::memset(row.get(), 0, sizeof(NcKeywordRow));
  CopyText(row->name, name);
  CopyText(row->alias, alias);
  row->id = id;
  m_rows.push_back(std::move(row));
}

void CNcKeywordTable::MakeUpper() {
  for (auto& row : m_rows) {
    UpperInPlace(row->name);
    UpperInPlace(row->alias);
  }
}

const NcKeywordRow* CNcKeywordTable::Find(const char* text) const {
  if (!text) return nullptr;
  // Row order decides: an alias in an earlier row beats a name in a later one.
  for (const auto& row : m_rows)
    if (std::strcmp(row->name, text) == 0 || std::strcmp(row->alias, text) == 0) return row.get();
  return nullptr;
}
