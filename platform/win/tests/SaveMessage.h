// What a run showed the user of a failed save: its output (a script run echoes each message box as
// `message box: "<text>"`, and the command line's lines as they come).
#pragma once
#include <string>

namespace kes::test {

// Whether the output shows the message (the program's own text) naming the reason: ": <reason>"
// on the rest of the message's line or on the line after it (where a message box's text and a
// command-line message put the file and the reason).
inline bool MessageNamesReason(const std::string& out, const std::string& message, const std::string& reason) {
  const std::string named = ": " + reason;
  for (size_t at = out.find(message); at != std::string::npos; at = out.find(message, at + 1)) {
    const size_t lineEnd = out.find('\n', at + message.size());
    const size_t nextEnd = lineEnd == std::string::npos ? lineEnd : out.find('\n', lineEnd + 1);
    const std::string shown = out.substr(at, nextEnd == std::string::npos ? std::string::npos : nextEnd - at);
    if (shown.find(named) != std::string::npos) return true;
  }
  return false;
}

}  // namespace kes::test
