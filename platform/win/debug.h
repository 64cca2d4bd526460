// Debugger output: stderr when KESTROVA_DEBUG is set, and always to the hook tests install.
#pragma once
#include <functional>
#include <string_view>

#include "platform/win/types.h"

void OutputDebugString(LPCSTR text);
inline constexpr auto& OutputDebugStringA = OutputDebugString;

namespace kes {
// Receives every text passed to OutputDebugString; an empty function removes the hook.
// Returns the hook it replaces.
using DebugHook = std::function<void(std::string_view)>;
DebugHook SetDebugHook(DebugHook hook);
}  // namespace kes
