// Point files of the special tasks: any text is read line by line after its heading into the
// point lists.
#include "fuzz/FuzzFile.h"
#include "plugin/autoprog/SpecialTaskPoints.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& file = kes::fuzz::WriteInputFile(data, size, ".txt");
  CTskPointList points;
  Read_PointFile(file.c_str(), points);
  return 0;
}
