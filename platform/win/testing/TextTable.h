// A table of test cases kept as text, so that several test programs hold to the same rows: one
// row a line, cells split at '|' and trimmed of blanks; empty lines and lines starting with '#'
// are no rows.
#pragma once
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kes_testing {

inline std::vector<std::vector<std::string>> ReadTextTable(const std::string& path) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::stringstream s(line);
    for (std::string cell; std::getline(s, cell, '|');) {
      const size_t a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
      cells.push_back(a == std::string::npos ? std::string() : cell.substr(a, b - a + 1));
    }
    if (!line.empty() && line.back() == '|') cells.emplace_back();
    rows.push_back(cells);
  }
  return rows;
}

}  // namespace kes_testing
