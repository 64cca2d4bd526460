// Writes the toolbar's button bitmaps (BMP files) into each folder given, beside the module
// that the folder holds; exit status 1 when a file cannot be written.
#include <cstdio>
#include <fstream>
#include <string>

#include "plugin/menus/res/ButtonPictures.h"

int main(int argc, char** argv) {
  int status = 0;
  for (int a = 1; a < argc; ++a)
    for (size_t i = 0; i < g_buttonPictureCount; ++i) {
      const std::string path = std::string(argv[a]) + "/" + g_buttonPictures[i].file;
      const std::string bytes = kes::ui::PictureStripBmp(g_buttonPictures[i].picture);
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), (std::streamsize)bytes.size());
      if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        status = 1;
      }
    }
  return status;
}
