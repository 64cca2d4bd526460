// A test's own folder under the system's temporary folder: made empty before the test, removed
// after it, and kept (its place printed) when the test fails, so that the drawings, scripts and
// files the programs wrote can be looked at.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace crosscheck {

template <class Base = ::testing::Test>
class InOwnFolder : public Base {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& ch : name)
      if (ch == '/') ch = '_';
    dir = std::filesystem::temp_directory_path() / ("crosscheck_" + std::to_string(getpid()) + "_" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    if (!this->HasFailure()) std::filesystem::remove_all(dir);
    else std::printf("files to look at: %s\n", dir.c_str());
  }

  std::filesystem::path dir;
};

}  // namespace crosscheck
