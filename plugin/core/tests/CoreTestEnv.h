// Test fixture of the core: drives C: and E: mapped to fresh temporary folders, and helpers to
// put INI files there and read them back.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace core_test {

class DrivesTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kes_core_XXXXXX").string();
    char* p = mkdtemp(tmpl.data());
    ASSERT_NE(p, nullptr);
    m_root = p;
    std::filesystem::create_directories(m_root + "/c");
    std::filesystem::create_directories(m_root + "/e");
    setenv("KESTROVA_DRIVE_C", (m_root + "/c").c_str(), 1);
    setenv("KESTROVA_DRIVE_E", (m_root + "/e").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("KESTROVA_DRIVE_C");
    unsetenv("KESTROVA_DRIVE_E");
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
  }

  // The Linux path of a file on drive C: or E:, given as a relative path with '/'.
  std::string OnC(const std::string& rel) const { return m_root + "/c/" + rel; }
  std::string OnE(const std::string& rel) const { return m_root + "/e/" + rel; }

  static void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << bytes;
  }
  static std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }

  std::string m_root;
};

}  // namespace core_test
