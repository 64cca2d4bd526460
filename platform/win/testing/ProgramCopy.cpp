#include "platform/win/testing/ProgramCopy.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <system_error>

namespace fs = std::filesystem;

namespace kes_testing {

namespace {

bool Executable(const fs::path& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IXUSR) != 0;
}

}  // namespace

bool PlaceBuiltFiles(const fs::path& from, const fs::path& dir, std::initializer_list<const char*> names,
                     std::string* why) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  for (const char* name : names) {
    const fs::path source = from / name, target = dir / name;
    if (!fs::exists(source)) {
      if (why) *why = source.string() + " is not built";
      return false;
    }
    fs::remove(target, ec);
    ec.clear();
    if (Executable(source)) fs::create_hard_link(source, target, ec);
    if (!Executable(source) || ec) {
      ec.clear();
      fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
    }
    if (ec) {
      if (why) *why = "cannot place " + source.string() + " in " + dir.string() + ": " + ec.message();
      return false;
    }
  }
  return true;
}

const char* PrivateProgram(const char* built, std::initializer_list<const char*> dataFiles) {
  static std::map<std::string, std::string> copies;
  std::string& copy = copies[built];
  if (copy.empty()) {
    const fs::path exe(built);
    const std::string name = exe.filename().string();
    const fs::path dir = OwnFolder(name + "_prog");
    std::string why;
    if (!PlaceBuiltFiles(exe.parent_path(), dir, {name.c_str()}, &why) ||
        !PlaceBuiltFiles(exe.parent_path(), dir, dataFiles, &why)) {
      std::fprintf(stderr, "%s\n", why.c_str());
      return "";
    }
    copy = (dir / name).string();
  }
  return copy.c_str();
}

}  // namespace kes_testing
