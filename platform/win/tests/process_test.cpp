/*
 * Tests command-line splitting, the calls that start programs, and module lookup. The process
 * tests copy a small helper into a folder with a blank in its name and run it through drive C. The
 * helper writes its arguments to the file named in KES_ECHO_OUT, which it inherits, and Split0
 * turns that file back into a list for comparison. WinExec and ShellExecute return before the
 * helper is done, so those tests poll for its output, while CreateProcess gives a handle to wait
 * on.
 */
#include "platform/win/win32.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/win/tests/TempDir.h"

namespace fs = std::filesystem;
using kes::test::ReadAll;
using kes::test::ScopedEnv;
using kes::test::TempDir;

namespace {

// Cuts the helper's output at each '\0'. Empty arguments are kept: the bytes of "a", an empty
// argument and "b", each with its terminator, give three entries.
std::vector<std::string> Split0(const std::string& bytes) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t z = bytes.find('\0', pos);
    out.push_back(bytes.substr(pos, z - pos));
    pos = z + 1;
  }
  return out;
}

TEST(CommandLine, SplitsWithWindowsRules) {
  using V = std::vector<std::string>;
  // In the "say" case the line ends in three quotes: the first two stand for one literal quote and
  // the third closes the quoted part. The pair of quotes on its own shows that an empty argument
  // is still an argument.
  struct Case {
    const char* line;
    V args;
  } cases[] = {
      {"prog a b", {"prog", "a", "b"}},
      {"  prog   a\t b  ", {"prog", "a", "b"}},
      {"\"C:\\Program Files\\x.exe\" 1 4", {"C:\\Program Files\\x.exe", "1", "4"}},
      {"p \"a b\" c", {"p", "a b", "c"}},
      {"p a\"b c\"d", {"p", "ab cd"}},
      {"p \\\"a\\\"", {"p", "\"a\""}},               // \" is a quote
      {"p a\\\\\"b c\"", {"p", "a\\b c"}},            // \\" is a backslash and a toggle
      {"p a\\\\\\\"b", {"p", "a\\\"b"}},              // \\\" is a backslash and a quote
      {"p C:\\dir\\ x", {"p", "C:\\dir\\", "x"}},     // backslashes alone are literal
      {"p \"say \"\"hi\"\"\"", {"p", "say \"hi\""}},  // "" inside quotes is a quote
      {"p \"\"", {"p", ""}},
      {"\"prog\\\" a", {"prog\\", "a"}},              // no escapes in the program name
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(kes::SplitCommandLine(c.line), c.args);
  }
}

// Member order matters: drive and out are built from tmp, and echo from out. Both variables are
// set before a test body runs, so the programs it starts inherit them.
class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(tmp / "Program Files/Ctl");
    fs::copy_file(KES_WIN_ECHO_ARGS, tmp / "Program Files/Ctl/Quorlan.exe");
  }
  // Runs a command and returns the arguments that the helper received. Values up to 31 are WinExec
  // errors; then nothing was started and the list is empty.
  std::vector<std::string> RunWinExec(const std::string& cmd, UINT* result = nullptr) {
    // Removes the output of an earlier run, since the loop below takes the existence of the file
    // as the sign that the new program has run.
    fs::remove(out);
    UINT r = WinExec(cmd.c_str(), SW_SHOWNORMAL);
    if (result) *result = r;
    if (r <= 31) return {};
    for (int i = 0; i < 500 && !fs::exists(out); ++i) Sleep(10);
    Sleep(20);
    return Split0(ReadAll(out));
  }
  TempDir tmp;
  ScopedEnv drive{"KESTROVA_DRIVE_C", tmp.path()};
  std::string out = tmp / "echo.out";
  ScopedEnv echo{"KES_ECHO_OUT", out};
};

TEST_F(ProcessTest, WinExecPassesArgumentsExactly) {
  using V = std::vector<std::string>;
  UINT r = 0;
  // The folder is spelled in lower case here but exists as "Program Files/Ctl", so starting a
  // program uses the same case-blind lookup as other paths.
  EXPECT_EQ(RunWinExec("\"C:\\program files\\ctl\\Quorlan.exe\" 1 4", &r), (V{"1", "4"}));
  EXPECT_GT(r, 31u);
  // Characters with a meaning to a Unix shell must arrive as plain text, and the backslash before
  // the blank must not join two arguments.
  EXPECT_EQ(RunWinExec("\"C:\\Program Files\\Ctl\\Quorlan.exe\" \"a b\" \"q\\\"uote\" C:\\x\\ ;&|$(x)"),
            (V{"a b", "q\"uote", "C:\\x\\", ";&|$(x)"}));
  // Unquoted path with a blank: found by joining words, as Windows does.
  EXPECT_EQ(RunWinExec("C:\\Program Files\\Ctl\\Quorlan.exe 2"), (V{"2"}));
  // Without ".exe" too.
  EXPECT_EQ(RunWinExec("\"C:\\Program Files\\Ctl\\Quorlan\" 3"), (V{"3"}));
}

TEST_F(ProcessTest, WinExecReportsMissingProgramWithSmallValue) {
  // The folder exists and only the file is missing here, while in the next check the folder is
  // missing too. The two cases have different error codes.
  EXPECT_EQ(WinExec("C:\\Program Files\\Ctl\\Missing.exe 1", SW_SHOW), static_cast<UINT>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(WinExec("\"C:\\NoDir\\Quorlan.exe\" 1", SW_SHOW), static_cast<UINT>(ERROR_PATH_NOT_FOUND));
  // The file exists but cannot be executed, so finding the path is not enough to report success.
  kes::test::WriteAll(tmp / "plain.exe", "not a program");
  EXPECT_LE(WinExec("C:\\plain.exe", SW_SHOW), 31u);
  EXPECT_LE(WinExec("", SW_SHOW), 31u);
}

TEST_F(ProcessTest, CreateProcessGivesWaitableHandleAndExitCode) {
  std::string cmd = "\"C:\\Program Files\\Ctl\\Quorlan.exe\" a b c";
  STARTUPINFO si{};
  PROCESS_INFORMATION pi{};
  // With no application name the program is taken from the first part of the command line.
  // CreateProcess wants a writable buffer, hence data() on a string that is not const.
  ASSERT_TRUE(CreateProcess(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  // The exit code is final only after the process has ended, so the wait comes first.
  ASSERT_EQ(WaitForSingleObject(pi.hProcess, 10000), WAIT_OBJECT_0);
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  EXPECT_EQ(code, 3u);  // the helper exits with its argument count
  EXPECT_EQ(Split0(ReadAll(out)), (std::vector<std::string>{"a", "b", "c"}));
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);

  std::string missing = "C:\\none.exe";
  EXPECT_FALSE(CreateProcess(nullptr, missing.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(ProcessTest, ShellExecuteStartsProgramsAndOpensFolders) {
  std::vector<std::string> opened;
  // The hook stands in for opening a folder on the desktop and records the path. It refers to the
  // local vector, so the old hook is restored before the test ends.
  auto old = kes::SetShellOpenHook([&](const std::string& p) { opened.push_back(p); });
  auto r = reinterpret_cast<intptr_t>(
      ShellExecute(nullptr, "open", "C:\\Program Files\\Ctl\\Quorlan.exe", "\"x y\" z", nullptr, SW_SHOW));
  EXPECT_GT(r, 32);
  // ShellExecute does not wait: poll until the child has written all it writes (slow machines).
  for (int i = 0; i < 1000 && Split0(ReadAll(out)).size() < 2; ++i) Sleep(10);
  EXPECT_EQ(Split0(ReadAll(out)), (std::vector<std::string>{"x y", "z"}));

  r = reinterpret_cast<intptr_t>(ShellExecute(nullptr, nullptr, "C:\\PROGRAM FILES", nullptr, nullptr, SW_SHOW));
  EXPECT_GT(r, 32);
  ASSERT_EQ(opened.size(), 1u);
  // The hook gets the mapped Linux path with the real spelling, not the upper-case Windows text.
  EXPECT_EQ(opened[0], tmp.path() + "/Program Files");
  r = reinterpret_cast<intptr_t>(ShellExecute(nullptr, nullptr, "C:\\NoSuchDir", nullptr, nullptr, SW_SHOW));
  EXPECT_EQ(r, SE_ERR_FNF);
  // Still one entry: a missing folder must be reported without calling the hook.
  EXPECT_EQ(opened.size(), 1u);
  kes::SetShellOpenHook(old);
}

TEST(Module, ExecutableAndLibraryPaths) {
  char buf[MAX_PATH * 4];
  DWORD n = GetModuleFileName(nullptr, buf, sizeof buf);
  ASSERT_GT(n, 0u);
  EXPECT_EQ(fs::path(buf).filename(), "platform_win_tests");
  // Split0 is compiled into this test program, so its address must lead to the same module as a
  // null name, and its folder must be that of the executable.
  EXPECT_EQ(GetModuleHandle(nullptr), kes::ModuleOfAddress(&Split0));
  EXPECT_EQ(kes::ModuleFolderOf(&Split0), fs::path(buf).parent_path().string());
  // A shared object by its Windows-style name, and the path of its handle.
  HMODULE gtest = GetModuleHandle("C:\\any\\LIBC.SO.6");
  ASSERT_NE(gtest, nullptr);
  n = GetModuleFileName(gtest, buf, sizeof buf);
  EXPECT_NE(std::string(buf, n).find("libc.so.6"), std::string::npos);
  EXPECT_EQ(GetModuleHandle("Kestrova.arx"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  // A small buffer: cut, terminated, result = size.
  char small[5];
  // Five bytes hold four characters and the terminator. The result equals the buffer size, which
  // is how a caller can tell that the path was cut.
  EXPECT_EQ(GetModuleFileName(nullptr, small, sizeof small), 5u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(std::strlen(small), 4u);
}

}  // namespace
