// A stand-in for the machine-control program in tests.
//
//   controller_sim --serve <card> <task file> <report file> [timeout ms]
//     creates the status word TMVZQ<card> (value 3) and the event TMVZQEVENT<card>, waits for the
//     event, reads the task file and writes a report: "events <k>", "kind", "params", "records",
//     "length", "size_ok", "pair_ok" (when a wait-point file is there: 1 when it names the task's size and
//     time) and one "rec <segment> <param> <x> <y> <first> <end> <pause>" line per
//     motion record (for a task of XYUV records: the record number, the parameter record, the
//     lower guide's X and Y and the marks). Exit 0 when the task file checked, 2 when no task
//     came, 3 for a bad file.
//   controller_sim --position <card> <x> <y> [hold ms]
//     publishes the position block "Brennic_MemShare_XYUV_<card>" with X, Y (micrometres; U and V
//     0), writes "ready" to stdout and keeps the block for the hold time (default 20000 ms).
//   controller_sim <anything else>
//     as started by a sender: writes its arguments, one a line, to "started.txt" beside itself.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "common/core/TaskPairLock.h"
#include "platform/win/win32.h"

namespace {

std::string OwnFolder() {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  std::string path(buf, static_cast<size_t>(n));
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

int32_t I32(const std::vector<uint8_t>& b, size_t at) {
  int32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

int Started(int argc, char** argv) {
  // Written aside and renamed, so a reader never sees half of it.
  const std::string file = OwnFolder() + "/started.txt";
  {
    std::ofstream out(file + ".part", std::ios::trunc);
    for (int i = 1; i < argc; ++i) out << argv[i] << "\n";
  }
  return std::rename((file + ".part").c_str(), file.c_str()) == 0 ? 0 : 1;
}

// Checks the task file against its header: magic, kind 1 or 2, counts that fill the file exactly.
std::vector<uint8_t> ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The wait points name the task they belong to by its size and time.
bool WaitPointsMatch(const std::vector<uint8_t>& zqa, const std::string& taskFile, size_t taskSize) {
  struct stat st{};
  if (zqa.size() < 16 || stat(taskFile.c_str(), &st) != 0) return false;
  return static_cast<uint32_t>(I32(zqa, 12)) == static_cast<uint32_t>(taskSize) &&
         static_cast<uint32_t>(I32(zqa, 4)) == static_cast<uint32_t>(st.st_mtime);
}

int ReportTask(const std::string& taskFile, std::ofstream& report) {
  std::vector<uint8_t> b, zqa;
  const std::string zqaFile = taskFile.substr(0, taskFile.size() < 3 ? 0 : taskFile.size() - 3) + "ZQA";
  bool pairOk = false;
  {
    // The task and its wait points as one sender left them.
    const CTaskPairLock pair(taskFile.c_str());
    b = ReadAll(taskFile);
    zqa = ReadAll(zqaFile);
    pairOk = WaitPointsMatch(zqa, taskFile, b.size());
  }
  if (!zqa.empty()) report << "pair_ok " << (pairOk ? 1 : 0) << "\n";
  if (b.size() < 128 || std::memcmp(b.data(), ".tsk", 4) != 0) {
    report << "bad header\n";
    return 3;
  }
  const int32_t kind = I32(b, 4), params = I32(b, 20), records = I32(b, 28);
  double length;
  std::memcpy(&length, b.data() + 32, 8);
  const size_t recordSize = kind == 2 ? 52 : 20;
  const bool sizeOk = params >= 0 && records >= 0 && b.size() == 128 + 512 * size_t(params) + recordSize * size_t(records);
  report << "kind " << kind << "\nparams " << params << "\nrecords " << records << "\nlength " << length
         << "\nsize_ok " << (sizeOk ? 1 : 0) << "\n";
  if (!sizeOk || (kind != 1 && kind != 2)) return 3;
  for (int32_t r = 0; r < records; ++r) {
    const size_t at = 128 + 512 * size_t(params) + recordSize * size_t(r);
    if (kind == 1) {
      report << "rec " << I32(b, at) << " " << I32(b, at + 4) << " " << I32(b, at + 8) << " " << I32(b, at + 12) << " "
             << int(b[at + 16]) << " " << int(b[at + 17]) << " " << int(b[at + 18]) << "\n";
    } else {
      report << "rec " << I32(b, at + 4) << " " << I32(b, at) << " " << I32(b, at + 32) << " " << I32(b, at + 36) << " "
             << int(b[at + 48]) << " " << int(b[at + 49]) << " " << int(b[at + 50]) << "\n";
    }
  }
  return 0;
}

int Serve(int card, const std::string& taskFile, const std::string& reportFile, DWORD timeoutMs) {
  const std::string word = "TMVZQ" + std::to_string(card), event = "TMVZQEVENT" + std::to_string(card);
  HANDLE hEvent = CreateEventA(nullptr, FALSE, FALSE, event.c_str());
  HANDLE hMap = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4, word.c_str());
  if (!hEvent || !hMap) return 4;
  auto* status = static_cast<volatile int32_t*>(MapViewOfFile(hMap, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  if (!status) return 4;
  *status = 3;  // ready: the sender's side may look now

  std::ofstream report(reportFile + ".part", std::ios::trunc);
  int rc = 2;
  int events = 0;
  if (WaitForSingleObject(hEvent, timeoutMs) == WAIT_OBJECT_0) {
    ++events;
    // A second signal for the same send would show here.
    while (WaitForSingleObject(hEvent, 300) == WAIT_OBJECT_0) ++events;
    report << "events " << events << "\n";
    rc = ReportTask(taskFile, report);
  } else {
    report << "events 0\n";
  }
  report.close();
  std::rename((reportFile + ".part").c_str(), reportFile.c_str());
  UnmapViewOfFile(const_cast<int32_t*>(status));
  CloseHandle(hMap);
  CloseHandle(hEvent);
  return rc;
}

int Position(int card, int32_t x, int32_t y, DWORD holdMs) {
  const std::string name = "Brennic_MemShare_XYUV_" + std::to_string(card);
  HANDLE hMap = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 1024, name.c_str());
  if (!hMap) return 4;
  auto* block = static_cast<int32_t*>(MapViewOfFile(hMap, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  if (!block) return 4;
  const int32_t xyuv[4] = {x, y, 0, 0};
  std::memcpy(block, xyuv, sizeof xyuv);
  std::printf("ready\n");
  std::fflush(stdout);
  Sleep(holdMs);
  UnmapViewOfFile(block);
  CloseHandle(hMap);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 5 && std::strcmp(argv[1], "--position") == 0) {
    const DWORD hold = argc >= 6 ? static_cast<DWORD>(std::atoi(argv[5])) : 20000;
    return Position(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), hold);
  }
  if (argc >= 5 && std::strcmp(argv[1], "--serve") == 0) {
    const DWORD timeout = argc >= 6 ? static_cast<DWORD>(std::atoi(argv[5])) : 20000;
    return Serve(std::atoi(argv[2]), argv[3], argv[4], timeout);
  }
  return Started(argc, argv);
}
