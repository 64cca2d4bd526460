// The host program's run folder of a test: the module and the process databases the build puts
// beside the host program, placed in a folder of the test's own. A run with --module
// <dir>/libkestrova.so keeps its settings, menus and databases there (the module's folder is its
// data folder), never in the build's program folder.
#pragma once
#include <filesystem>
#include <string>

namespace kes_testing {

// The host program built in hostFolder; "" when it is not built.
std::string HostProgram(const std::filesystem::path& hostFolder);

// Places libkestrova.so and the process databases of hostFolder in dir (made when missing);
// false, with the reason in why, when the host or its module is not built.
bool PrepareHostFolder(const std::filesystem::path& hostFolder, const std::filesystem::path& dir,
                       std::string* why = nullptr);

}  // namespace kes_testing
