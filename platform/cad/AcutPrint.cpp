/*
 * Formats printf-style text into a string and hands it to one process-wide sink, which callers can
 * swap while getting the previous one back; with none set, the text goes to stdout.
 */
#include "platform/cad/AcutPrint.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {
std::function<void(const std::string&)>& sink() {
  static std::function<void(const std::string&)> s;
  return s;
}
}  // namespace

int acutPrintf(const char* format, ...) {
  va_list ap, ap2;
  va_start(ap, format);
  // The first vsnprintf only measures and uses up ap, so the second pass needs its own copy.
  va_copy(ap2, ap);
  int n = std::vsnprintf(nullptr, 0, format, ap);
  va_end(ap);
  if (n < 0) { va_end(ap2); return 0; }
  std::vector<char> buf(static_cast<size_t>(n) + 1);
  std::vsnprintf(buf.data(), buf.size(), format, ap2);
  va_end(ap2);
  std::string text(buf.data(), static_cast<size_t>(n));
  if (sink()) sink()(text);
  else std::fputs(text.c_str(), stdout);
  return n;
}

namespace kes {
std::function<void(const std::string&)> SetCadPrintSink(std::function<void(const std::string&)> s) {
  auto old = sink();
  sink() = std::move(s);
  return old;
}
}  // namespace kes
