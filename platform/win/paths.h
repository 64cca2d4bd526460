// Windows paths as the system builds them, mapped onto the Linux file system.
#pragma once
#include <string>
#include <string_view>

namespace kes {
// Maps a Windows-style path to a Linux path: '\\' -> '/', "X:" -> the root folder of drive X
// ($KESTROVA_DRIVE_X, default ~/.kestrova/drives/x), and each existing component resolved
// case-insensitively when the exact name does not exist. Relative paths stay relative.
std::string MapPath(std::string_view winPath);
// The root folder that drive letter maps to (no trailing slash). The default root is created
// when missing; a root given by the environment is used as it is.
std::string DriveRoot(char letter);
}  // namespace kes
