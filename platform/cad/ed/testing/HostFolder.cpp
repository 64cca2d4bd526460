/*
 * Looks for the cadhost file in a build folder and, only when it exists, has PlaceBuiltFiles put
 * the module and databases into a test's own folder.
 */
#include "platform/cad/ed/testing/HostFolder.h"

#include "platform/win/testing/ProgramCopy.h"

namespace kes_testing {

std::string HostProgram(const std::filesystem::path& hostFolder) {
  const std::filesystem::path host = hostFolder / "cadhost";
  return std::filesystem::exists(host) ? host.string() : std::string();
}

bool PrepareHostFolder(const std::filesystem::path& hostFolder, const std::filesystem::path& dir, std::string* why) {
  if (HostProgram(hostFolder).empty()) {
    if (why) *why = (hostFolder / "cadhost").string() + " is not built";
    return false;
  }
  // cadhost is not in this list, so HostProgram still gives its path in hostFolder.
  return PlaceBuiltFiles(hostFolder, dir, {"libkestrova.so", "brennic.mdb", "brennic_mv.mdb", "brennic_dx.mdb"}, why);
}

}  // namespace kes_testing
