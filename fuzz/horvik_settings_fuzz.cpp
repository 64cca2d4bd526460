// settings.ini of the stand-alone program: any file either loads whole or leaves the built-in
// template; what loaded saves and loads again to the same list.
#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "fuzz/FuzzFile.h"
#include "standalone/path/NcOutputSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = [] {
    std::string dir = kes::fuzz::InputFile("_settings");
    mkdir(dir.c_str(), 0700);
    return dir;
  }();
  const std::string file = folder + "/settings.ini";
  if (FILE* f = std::fopen(file.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  CNcOutputSettings settings;
  settings.Load(folder.c_str());
  const int count = settings.GetCount();
  if (!settings.Save(folder.c_str())) return 0;
  CNcOutputSettings again;
  again.Load(folder.c_str());
  if (again.GetCount() != count) __builtin_trap();
  return 0;
}
