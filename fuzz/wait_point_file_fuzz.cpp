// The wait-point file decoder: any bytes decode or are refused with a reason.
#include <string>

#include "common/taskio/testing/TaskFileDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  taskio_test::Bytes bytes(data, data + size);
  taskio_test::DecodedWait wait;
  std::string why;
  taskio_test::DecodeWait(bytes, wait, &why);
  return 0;
}
