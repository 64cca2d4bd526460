/*
 * Walks a byte buffer line by line and hands out the next line that is not a comment, going round
 * to the start at most once per search.
 */
#include "standalone/shell/frame/NcTipReader.h"

#include "platform/win/codec.h"

bool CNcTipReader::Seek(long pos) {
  if (pos < 0) return false;
  m_pos = (size_t)pos;
  return true;
}

bool CNcTipReader::ReadLine(std::string& line) {
  line.clear();
  if (m_pos >= m_bytes.size()) return false;
  // The rest of a line cut here comes back from the next call as a line of its own.
  while (m_pos < m_bytes.size() && line.size() < 999) {
    char c = m_bytes[m_pos];
    if (c == '\r' && m_pos + 1 < m_bytes.size() && m_bytes[m_pos + 1] == '\n') {
      m_pos += 2;
      line += '\n';
      break;
    }
    ++m_pos;
    line += c;
    if (c == '\n') break;
  }
  return true;
}

bool CNcTipReader::NextTip(CString& tip) {
  const size_t start = m_pos;
  // From here to the end, then once from the beginning: every line has been looked at.
  bool wrapped = false;
  std::string line;
  for (;;) {
    if (!ReadLine(line)) {
      if (wrapped || m_bytes.empty()) break;
      wrapped = true;
      m_pos = 0;
      continue;
    }
    // ReadLine returned true, so the line holds at least one character.
    char c = line[0];
    if (c != '\t' && c != '\n' && c != ' ' && c != ';') {
      tip = kes::DiskToUtf8(line).c_str();
      return true;
    }
    if (wrapped && m_pos > start) break;
  }
  m_pos = start;
  return false;
}
