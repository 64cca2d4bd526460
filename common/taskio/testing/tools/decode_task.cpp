// decode-task FILE...: prints a task file's records (or a wait-point file's) field by field.
#include <cstdio>
#include <string>

#include "common/taskio/testing/TaskFileDecoder.h"

// Returns 2 when no file is given, 1 when at least one file failed and 0 otherwise; a failed file
// does not stop the rest.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: decode-task FILE.tsk|FILE.ZQA ...\n");
    return 2;
  }
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    const taskio_test::Bytes bytes = taskio_test::ReadBytes(argv[i]);
    std::string error, text;
    // DecodeWait does not look at the tag, so the choice is made here. The size test keeps begin()
    // + 4 inside the buffer.
    if (bytes.size() >= 4 && std::string(bytes.begin(), bytes.begin() + 4) == ".ZQA") {
      taskio_test::DecodedWait wait;
      if (taskio_test::DecodeWait(bytes, wait, &error)) text = taskio_test::DescribeWait(wait);
    } else {
      taskio_test::DecodedTask task;
      if (taskio_test::DecodeTask(bytes, task, &error)) text = taskio_test::DescribeTask(task);
    }
    // Both describe functions start their text with "header:", so an empty text means that
    // decoding failed.
    if (text.empty()) {
      std::fprintf(stderr, "%s: %s\n", argv[i], error.empty() ? "cannot be read" : error.c_str());
      status = 1;
      continue;
    }
    if (argc > 2) std::printf("== %s\n", argv[i]);
    std::fputs(text.c_str(), stdout);
  }
  return status;
}
