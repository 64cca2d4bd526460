// CNcKeywordTable: the command words and their short forms typed on the command line, each with
// the command id it hands to the view's dispatcher. Rows are held in order; the first row whose
// name or alias equals the text wins, so "C" is COPY, not CIRCLE.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct NcKeywordRow {
  char name[32];   // zero-terminated, at most 31 characters
  char alias[32];
  int32_t id;
};

// One row of the table as added (the table holds name and alias upper-cased).
struct NcKeywordSource {
  const char* name;
  const char* alias;
  int32_t id;
};
extern const NcKeywordSource kNcKeywordRows[];
extern const size_t kNcKeywordRowCount;

class CNcKeywordTable {
public:
  // Appends a zeroed row with at most 31 characters of each text.
  void Add(const char* name, const char* alias, int32_t id);
  // Upper-cases every name and alias in place.
  void MakeUpper();
  // Byte for byte and case-sensitively: names, then aliases, row by row; null when none matches.
  const NcKeywordRow* Find(const char* text) const;
  void RemoveAll() { m_rows.clear(); }
  size_t GetCount() const { return m_rows.size(); }
  const NcKeywordRow& GetAt(size_t i) const { return *m_rows[i]; }

private:
  std::vector<std::unique_ptr<NcKeywordRow>> m_rows;
};

// The program's table, filled from kNcKeywordRows before the program starts.
extern CNcKeywordTable* const g_pNcKeywordTable;
