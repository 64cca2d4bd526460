/*
 * Gives tests folders of their own under the temporary folder, with the process id in the name so
 * that parallel runs stay apart. OwnFolder empties and creates one and, unless it is to be kept,
 * lists it in Removals, whose static object deletes the listed folders at exit. TestFilesFolder
 * makes a kept one named after the running test.
 */
#include "platform/win/testing/OwnFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace kes_testing {

namespace {

// The own folders to remove at the end of the process that made them (not of a child that
// inherited the list through fork).
struct Removal {
  std::vector<fs::path> dirs;
  pid_t owner = ::getpid();
  ~Removal() {
    std::error_code ec;
    if (::getpid() == owner)
      for (const fs::path& dir : dirs) fs::remove_all(dir, ec);
  }
};

Removal& Removals() {
  static Removal removal;
  return removal;
}

}  // namespace

fs::path OwnFolder(const std::string& name, bool keep) {
  const fs::path dir = fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  if (!keep) {
    std::vector<fs::path>& dirs = Removals().dirs;
    if (std::find(dirs.begin(), dirs.end(), dir) == dirs.end()) dirs.push_back(dir);
  }
  return dir;
}

fs::path TestFilesFolder() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "files";
  // Parameterised tests have '/' in their names, which would make nested folders.
  for (char& c : name)
    if (c == '/') c = '_';
  static std::set<std::string> made;
  const fs::path dir = fs::temp_directory_path() / ("kes_" + name + "_" + std::to_string(::getpid()));
  // Only the first call for a test empties the folder; later calls must keep the files already
  // written.
  if (made.insert(dir.string()).second) {
    OwnFolder("kes_" + name, true);
    std::printf("files to look at: %s\n", dir.c_str());
  }
  return dir;
}

}  // namespace kes_testing
