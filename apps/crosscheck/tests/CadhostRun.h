// cadhost run as the built program on a drawing: the picks of a WCP (or more) then WST writing the
// task into the test's folder, the task read back as the pass's loop.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "apps/cadhost/tests/HostCopy.h"
#include "apps/crosscheck/tests/CutReading.h"
#include "common/taskio/testing/TaskFileDecoder.h"

namespace crosscheck {

// Runs `commands` (the path's commands and picks), then WST writing the task of the path picked
// at `pick`. Gives the task's motion records as points from the threading point (empty when no
// task was written), what cadhost printed in `printed`, and the records in `decoded`.
inline std::vector<Pt> CadhostTask(const std::filesystem::path& dir, const std::string& dxf, const std::string& commands,
                                   const Pt& thread, const Pt& pick, std::string& printed,
                                   taskio_test::DecodedTask& decoded) {
  const std::filesystem::path task = dir / "wcp.tsk", script = dir / "wcp.scr";
  std::filesystem::remove(task);
  std::ofstream(script) << commands << "WST\n%expect-dialog 5\n%file " << task.string() << "\n%click 211\n"
                        << Coord(pick) << "<enter>\n";
  const std::filesystem::path out = dir / "cadhost.txt";
  EXPECT_EQ(Shell(std::string(HostCopy()) + " " + dxf + " --headless --script " + script.string() + " >" + out.string() +
                  " 2>&1"),
            0);
  printed = ReadText(out);
  std::vector<Pt> loop;
  decoded = {};
  if (!std::filesystem::exists(task)) return loop;
  std::string why;
  EXPECT_TRUE(taskio_test::DecodeTask(taskio_test::ReadBytes(task.string()), decoded, &why)) << why;
  for (size_t i = 0; i + 1 < decoded.lines.size(); ++i)
    loop.push_back({thread.x + decoded.lines[i].m_nX / 1000.0, thread.y + decoded.lines[i].m_nY / 1000.0});
  return loop;
}

}  // namespace crosscheck
