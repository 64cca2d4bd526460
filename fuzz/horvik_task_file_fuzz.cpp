// The stand-alone program's task file decoder: any bytes decode or are refused with a reason;
// what decodes is described and compared with itself.
#include <string>

#include "standalone/path/tests/NcTaskDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nctask_test::Bytes bytes(data, data + size);
  nctask_test::DecodedTask task;
  std::string why;
  if (!nctask_test::DecodeTask(bytes, task, &why)) return 0;
  nctask_test::DescribeTask(task);
  if (!nctask_test::DiffTask(bytes, bytes).empty()) __builtin_trap();
  return 0;
}
