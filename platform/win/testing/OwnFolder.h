// Folders of a test process's own: scratch folders removed at the end of the process, and the
// folder of the running test where it leaves the files a person may want to look at.
#pragma once
#include <filesystem>
#include <string>

namespace kes_testing {

// <temp>/<name>_<pid>, made anew (empty) for this process and removed when the process ends,
// unless kept.
std::filesystem::path OwnFolder(const std::string& name, bool keep = false);

// <temp>/kes_<suite>.<test>_<pid>: the running test's folder for the files a person may want to
// look at (pictures, drawings, task files). Made anew at the test's first call, which prints
// where it is; kept after the process.
std::filesystem::path TestFilesFolder();

}  // namespace kes_testing
