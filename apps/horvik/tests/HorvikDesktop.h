// horvik on a virtual display, for the desktop tests: the program started with its output going
// to a file and a scripted user's steps. The output is the command line as the program shows it
// (its prompts and what they took), so a test waits there for the prompt before its next input.
#pragma once
#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/horvik/tests/HorvikProgram.h"
#include "platform/mfc/ui/tests/XWindowCheck.h"

namespace horvik_desktop {

namespace fs = std::filesystem;

// horvik on the display with these arguments, its output going to out.txt in dir; its pid.
inline pid_t StartHorvik(const fs::path& dir, const std::vector<std::string>& args = {}) {
  std::vector<std::string> all = {HorvikExe()};
  all.insert(all.end(), args.begin(), args.end());
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, (dir / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = kes::testing::SpawnProgram(all, &actions);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

inline std::string ReadAll(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

inline size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// Waits (at most kPatienceMs) until the program's output holds `what` at least `times` times; a
// wait that runs out names what it waited for and shows the output's end.
inline ::testing::AssertionResult WaitForOutput(const fs::path& out, const std::string& what, size_t times = 1) {
  if (kes::testing::WaitUntil([&] { return Count(ReadAll(out), what) >= times; }, [] { usleep(20000); }))
    return ::testing::AssertionSuccess();
  const std::string all = ReadAll(out);
  return ::testing::AssertionFailure() << "the program did not show \"" << what << "\" (" << times << " times) within "
                                       << kes::testing::kPatienceMs << " ms; its output ends: "
                                       << all.substr(all.size() > 400 ? all.size() - 400 : 0);
}

inline std::vector<std::string> Type(const std::string& text) { return {"xdotool", "type", "--delay", "20", "--", text}; }
inline std::vector<std::string> Key(const std::string& key) { return {"xdotool", "key", key}; }
inline const std::vector<std::string>& Click() {
  static const std::vector<std::string> click = {"xdotool", "click", "1"};
  return click;
}

// Waits (at most kPatienceMs) until no window of the class ("dialog", "tooltip") is shown.
inline ::testing::AssertionResult WaitUntilNoneShown(const std::string& classname) {
  const std::string probe = "xdotool search --onlyvisible --classname '^" + classname + "$' >/dev/null 2>&1";
  if (kes::testing::WaitUntil([&] { return system(probe.c_str()) != 0; }, [] { usleep(20000); }))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "a window of class " << classname << " was still shown after "
                                       << kes::testing::kPatienceMs << " ms";
}

}  // namespace horvik_desktop
