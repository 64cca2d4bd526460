// The first road through the host program: the demo script makes a path on the plate and sends
// it with WST to the virtual card, beside the controller simulator serving card 0.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/cad/ed/testing/HostFolder.h"
#include "platform/win/testing/ProgramCopy.h"
#include "platform/win/win32.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(HostRoad, DemoScriptSendsThePlatePathToARunningController) {
  const std::filesystem::path hostDir = std::filesystem::path(KES_BINARY_DIR) / "apps/cadhost";
  // The module's data folder is its own folder, here one of this test's: the task lands in its
  // Work folder. A build without the host or the module is a failure, not a skip.
  const std::string dir = kes_testing::OwnFolder("kes_hostroad").string();
  std::string why;
  ASSERT_TRUE(kes_testing::PrepareHostFolder(hostDir, dir, &why)) << why;
  const std::string work = dir + "/Work";
  const std::string report = dir + "/report.txt";

  std::string sim = std::string("\"") + KES_CONTROLLER_SIM + "\" --serve 0 \"" + work + "/CN0.tsk\" \"" + report + "\" 30000";
  STARTUPINFO si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcess(nullptr, sim.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  bool ready = false;
  for (int i = 0; i < 1000 && !ready; ++i) {
    if (HANDLE h = OpenFileMapping(FILE_MAP_READ, FALSE, "TMVZQ0")) {
      CloseHandle(h);
      ready = true;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ASSERT_TRUE(ready);

  const std::string log = report + ".host";
  const std::string cmd = "cd \"" + dir + "\" && \"" + (hostDir / "cadhost").string() + "\" \"" +
                          std::string(KES_SOURCE_DIR) + "/testdata/demo/plate.dxf\" --module \"" + dir +
                          "/libkestrova.so\" --script \"" + KES_SOURCE_DIR + "/testdata/wst/plate_wst.scr\" > \"" + log +
                          "\" 2>&1";
  const int status = std::system(cmd.c_str());
  EXPECT_EQ(status, 0) << ReadAll(log);

  ASSERT_EQ(WaitForSingleObject(pi.hProcess, 30000), WAIT_OBJECT_0);
  DWORD code = 99;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hProcess);
  const std::string got = ReadAll(report);
  EXPECT_EQ(code, 0u) << got << ReadAll(log);
  EXPECT_NE(got.find("events 1\n"), std::string::npos) << got;
  EXPECT_NE(got.find("size_ok 1\n"), std::string::npos) << got;
  EXPECT_NE(got.find("\nrec "), std::string::npos) << got;
  EXPECT_TRUE(std::filesystem::exists(work + "/CN0.ZQA"));
  EXPECT_EQ(ReadAll(log).find("启动Brennic控制程序失败"), std::string::npos);  // signalled, not started
}

}  // namespace
