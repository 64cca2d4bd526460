// Fixture of the controller link tests: drive C: on a fresh folder holding the program folder
// "C:\Brennic Soft" (with a blank, as installations have), a test driver for message boxes,
// debugger output captured, simulated cards, the controller simulator as the controller program,
// and the sender's side of a hand-over: its texts and a main window that can be minimised.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/cards/CardStatus.h"
#include "common/cards/tests/ControllerSim.h"
#include "common/core/TextProvider.h"
#include "platform/mfc/ui/TestDriver.h"
#include "platform/peers/SimCard.h"
#include "platform/win/debug.h"

namespace cards_test {

// The sender's texts: the program folder and the start-failure message.
class SenderTexts : public CTextProvider {
 public:
  CString Text(SharedText id) const override {
    if (id == SharedText::ExeFolder) return "C:\\Brennic Soft";
    if (id == SharedText::StartControllerFailed) return "启动Brennic控制程序失败!";
    return CString();
  }
};

class CardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int n = 0;
    m_root = (std::filesystem::temp_directory_path() /
              ("kes_cards_" + std::to_string(::getpid()) + "_" + std::to_string(n++)))
                 .string();
    std::filesystem::remove_all(m_root);
    std::filesystem::create_directories(m_root + "/Brennic Soft");
    setenv("KESTROVA_DRIVE_C", m_root.c_str(), 1);
    driver = std::make_unique<kes::ui::TestDriver>();
    m_oldDebug = kes::SetDebugHook([this](std::string_view s) { m_debug += s; });
  }
  void TearDown() override {
    kes::SetDebugHook(m_oldDebug);
    for (int n : m_cards) kes::peers::RemoveSimCard(n);
    driver.reset();
    unsetenv("KESTROVA_DRIVE_C");
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
  }

  std::shared_ptr<kes::peers::SimCard> InstallCard(int n) {
    m_cards.push_back(n);
    return kes::peers::InstallSimCard(n);
  }
  void InstallControllerProgram() { cards_test::InstallControllerProgram(Linux("Brennic Soft")); }
  // Hands the task of card n over as the sender would; the main window minimises on request.
  BOOL HandOver(int n) { return HandOverTask(n, texts, [this] { ++m_minimised; }); }
  bool Minimised() const { return m_minimised > 0; }

  // Linux path of a file given relative to the drive root with '/'.
  std::string Linux(const std::string& rel) const { return m_root + "/" + rel; }
  static std::string ReadText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }

  SenderTexts texts;
  std::unique_ptr<kes::ui::TestDriver> driver;
  std::string m_debug;

 private:
  std::string m_root;
  std::vector<int> m_cards;
  int m_minimised = 0;
  kes::DebugHook m_oldDebug;
};

}  // namespace cards_test
