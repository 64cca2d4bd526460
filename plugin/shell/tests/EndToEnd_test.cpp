// The host program loads the module and runs its commands from a script.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {
std::string RunHost(const std::string& script, int& status) {
  const std::string cmd = std::string("\"") + KES_BINARY_DIR + "/apps/cadhost/cadhost\" --script \"" + script + "\" 2>&1";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  status = pclose(p);
  return out;
}
}  // namespace

TEST(EndToEnd, HostLoadsTheModuleAndPrintsTheBanner) {
  const std::string host = std::string(KES_BINARY_DIR) + "/apps/cadhost/cadhost";
  const std::string module = std::string(KES_BINARY_DIR) + "/apps/cadhost/libkestrova.so";
  // Both are built before this test; a build without them is a failure, not a skip.
  ASSERT_TRUE(std::filesystem::exists(host)) << host;
  ASSERT_TRUE(std::filesystem::exists(module)) << module;
  int status = -1;
  const std::string out = RunHost(std::string(KES_SOURCE_DIR) + "/testdata/kestrova/banner.scr", status);
  EXPECT_EQ(status, 0) << out;
  const std::string rule(65, '-');
  EXPECT_NE(out.find("\n \n" + rule + "\n---           "), std::string::npos) << out;
  EXPECT_NE(out.find("for AutoCAD 2004/2005/2006-\n---           Date:   "), std::string::npos) << out;
  EXPECT_NE(out.find("              -----\n---           Path:   "), std::string::npos) << out;
  EXPECT_NE(out.find("\n" + rule + "\n"), std::string::npos) << out;
  // Commands by local and global name.
  EXPECT_NE(out.find("-----Brennic软件将不定期更新,请从官方网站下载最新版本!------"), std::string::npos) << out;
  EXPECT_NE(out.find("\n------不支持该命令--------\n"), std::string::npos) << out;
}
