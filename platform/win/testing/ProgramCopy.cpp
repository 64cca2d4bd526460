/*
 * Places built files in another folder and hands back the path of the program there. Both
 * PrivateProgram and CopyOfProgramFolder work through PlaceBuiltFiles, which stops at the first
 * file it cannot place and leaves the earlier ones where they are. They print the reason on stderr
 * and return an empty path.
 */
#include "platform/win/testing/ProgramCopy.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <system_error>
#include <vector>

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
    // A hard link cannot be made over an existing name, so an earlier target goes first.
    fs::remove(target, ec);
    // Errors so far are dropped: a folder that could not be made shows again when the link or copy
    // fails.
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
  // Map entries stay in place, so the returned pointer outlives later calls. A failed placement
  // leaves the entry empty, and the next call tries again.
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

std::string CopyOfProgramFolder(const char* built, const fs::path& dir) {
  const fs::path exe(built);
  std::error_code ec;
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(exe.parent_path(), ec))
    if (e.is_regular_file()) names.push_back(e.path().filename().string());
  // A folder that cannot be opened gives no entries; ec tells it from an empty one.
  if (ec) {
    std::fprintf(stderr, "cannot list %s: %s\n", exe.parent_path().c_str(), ec.message().c_str());
    return "";
  }
  std::string why;
  for (const std::string& name : names)
    if (!PlaceBuiltFiles(exe.parent_path(), dir, {name.c_str()}, &why)) {
      std::fprintf(stderr, "%s\n", why.c_str());
      return "";
    }
  return (dir / exe.filename()).string();
}

}  // namespace kes_testing
