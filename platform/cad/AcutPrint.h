// The host's command-line output. Text goes to a replaceable sink (stdout by default) so the
// host program can route it and tests can capture it.
#pragma once
#include <functional>
#include <string>

int acutPrintf(const char* format, ...);

namespace kes {
// Replaces the sink; an empty function restores stdout. Returns the previous sink.
std::function<void(const std::string&)> SetCadPrintSink(std::function<void(const std::string&)> sink);
}  // namespace kes
