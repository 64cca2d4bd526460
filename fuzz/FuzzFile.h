// The fuzz input as a file, for readers that take a file name: one file per process, rewritten
// for every input.
#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace kes::fuzz {

inline const std::string& InputFile(const char* extension) {
  static const std::string path = [&] {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/kes_fuzz_" + std::to_string(getpid()) + extension;
  }();
  return path;
}

// Writes the bytes as the input file and returns its name.
inline const std::string& WriteInputFile(const uint8_t* data, size_t size, const char* extension) {
  const std::string& path = InputFile(extension);
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  return path;
}

// Writes the bytes as the file of that name in a folder of this process (made once) and returns
// the folder, for readers that take a folder and a fixed file name.
inline const std::string& WriteInputFileIn(const char* tag, const char* name, const uint8_t* data, size_t size) {
  static const std::string folder = [&] {
    const char* tmp = std::getenv("TMPDIR");
    const std::string f = std::string(tmp && *tmp ? tmp : "/tmp") + "/kes_fuzz_" + tag + "_" + std::to_string(getpid());
    ::mkdir(f.c_str(), 0700);
    return f;
  }();
  const std::string file = folder + "/" + name;
  if (FILE* f = std::fopen(file.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  return folder;
}

}  // namespace kes::fuzz
