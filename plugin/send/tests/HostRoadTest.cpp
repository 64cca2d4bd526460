// The first road through the host program: the demo script makes a path on the plate and sends
// it with WST to the virtual card, beside the controller simulator serving card 0; the demo's task
// file is the committed one.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/cad/ed/testing/HostFolder.h"
#include "platform/win/testing/OwnFolder.h"
#include "platform/win/testing/ProgramCopy.h"
#include "platform/win/win32.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Starts the controller simulator's command line and waits until it serves card 0 (its mapping
// is there); false when it does not start or never serves.
bool StartServingSimulator(std::string cmd, PROCESS_INFORMATION& pi) {
  STARTUPINFO si{};
  si.cb = sizeof si;
  if (!CreateProcess(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < until) {
    if (HANDLE h = OpenFileMapping(FILE_MAP_READ, FALSE, "TMVZQ0")) {
      CloseHandle(h);
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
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
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(StartServingSimulator(sim, pi));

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

// The demo as scripts/demo runs it: the host program beside the module and the process databases
// (so its own folder is the data folder and the task lands in its Work folder), drives C and D in
// a folder of the run, the plate with the road's script, the drawing saved, exported and drawn,
// and the controller simulator serving card 0. The task file it writes is the one committed
// beside the plate, byte for byte: a change to what the controller reads shows here first.
TEST(HostRoad, TheDemoWritesTheCommittedTaskFile) {
  namespace fs = std::filesystem;
  const fs::path dir = kes_testing::OwnFolder("kes_demo_task");
  const fs::path prog = dir / "prog", out = dir / "out";
  std::string why;
  ASSERT_TRUE(kes_testing::PlaceBuiltFiles(fs::path(KES_BINARY_DIR) / "apps/cadhost", prog,
                                           {"cadhost", "libkestrova.so", "brennic.mdb", "brennic_mv.mdb",
                                            "brennic_dx.mdb"},
                                           &why))
      << why;
  ASSERT_TRUE(kes_testing::PlaceBuiltFiles(fs::path(KES_CONTROLLER_SIM).parent_path(), dir / "sim",
                                           {fs::path(KES_CONTROLLER_SIM).filename().c_str()}, &why))
      << why;
  fs::create_directories(out);
  fs::create_directories(out / "drives/c");
  fs::create_directories(out / "drives/d");
  // The drives of the programs started below.
  struct Drive {
    const char *name, *folder;
    std::string saved = {};
    bool had = false;
  } drives[] = {{"KESTROVA_DRIVE_C", "c"}, {"KESTROVA_DRIVE_D", "d"}};
  for (Drive& d : drives) {
    if (const char* v = std::getenv(d.name)) d.saved = v, d.had = true;
    setenv(d.name, (out / "drives" / d.folder).c_str(), 1);
  }
  const fs::path task = prog / "Work" / "CN0.tsk", report = out / "controller_report.txt";

  std::string sim = "\"" + (dir / "sim" / fs::path(KES_CONTROLLER_SIM).filename()).string() + "\" --serve 0 \"" +
                    task.string() + "\" \"" + report.string() + "\" 30000";
  // The host looks at the card once when it sends: it starts once the simulator serves.
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(StartServingSimulator(sim, pi));

  const std::string src = KES_SOURCE_DIR, log = (out / "host.log").string();
  const std::string cmd = "cd \"" + src + "\" && \"" + (prog / "cadhost").string() +
                          "\" testdata/demo/plate.dxf --script testdata/wst/plate_wst.scr --save \"" +
                          (out / "plate.kdw").string() + "\" --dxf-out \"" + (out / "plate.dxf").string() +
                          "\" --png \"" + (out / "plate.png").string() + "\" > \"" + log + "\" 2>&1";
  const int status = std::system(cmd.c_str());
  for (const Drive& d : drives) {
    if (d.had) setenv(d.name, d.saved.c_str(), 1);
    else unsetenv(d.name);
  }
  EXPECT_EQ(status, 0) << ReadAll(log);
  ASSERT_EQ(WaitForSingleObject(pi.hProcess, 30000), WAIT_OBJECT_0);
  DWORD code = 99;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hProcess);
  EXPECT_EQ(code, 0u) << ReadAll(report.string()) << ReadAll(log);
  for (const char* file : {"plate.kdw", "plate.dxf", "plate.png"}) EXPECT_TRUE(fs::exists(out / file)) << file;

  const std::string written = ReadAll(task.string());
  const std::string expected = ReadAll(src + "/testdata/demo/CN0.tsk");
  ASSERT_FALSE(expected.empty());
  if (written != expected) {
    size_t at = 0;
    while (at < written.size() && at < expected.size() && written[at] == expected[at]) ++at;
    ADD_FAILURE() << "CN0.tsk differs from testdata/demo/CN0.tsk from byte offset " << at << " (written "
                  << written.size() << " bytes, committed " << expected.size() << "); the task is kept in "
                  << kes_testing::TestFilesFolder().string();
    fs::copy_file(task, kes_testing::TestFilesFolder() / "CN0.tsk", fs::copy_options::overwrite_existing);
  }
}

}  // namespace
