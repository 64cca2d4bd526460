// The tips of tips.txt: one tip a line; lines that begin with a tab, a new-line, a space or ';'
// are comments. The bytes are held as read from disk and a byte position walks them as a text
// mode read would (CR LF reads as one new-line).
#pragma once
#include <string>

#include "platform/mfc/CString.h"

class CNcTipReader {
public:
  CNcTipReader() = default;
  explicit CNcTipReader(std::string bytes) : m_bytes(std::move(bytes)) {}

  // Moves to a byte position; FALSE for a negative one. A position beyond the end reads as the end.
  bool Seek(long pos);
  long Tell() const { return (long)m_pos; }
  // The next tip line (a line is cut at 999 characters; its line end stays in the tip), in
  // UTF-8. At the end of the file reading goes on from its beginning. FALSE, with the position
  // where it was, when the file holds no tip at all.
  bool NextTip(CString& tip);

private:
  // One line as fgets would give it with a 1000-byte buffer; false at the end of the bytes.
  bool ReadLine(std::string& line);
  std::string m_bytes;
  size_t m_pos = 0;
};
