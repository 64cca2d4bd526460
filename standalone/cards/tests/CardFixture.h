// Fixture of Horvik's card and send tests: drive C: on a fresh folder with the program folder
// "C:\Brennic Soft" (a blank in it, as installations have) and its Work folder, English texts, a
// test driver for dialogs and message boxes, and simulated cards with their identity words.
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

#include "platform/mfc/ui/TestDriver.h"
#include "platform/peers/SimCard.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcSettings.h"
#include "standalone/cards/NcCardNames.h"

namespace hcards_test {

using kes::ui::ControlInfo;
using kes::ui::DialogAccess;

class CardFixture : public ::testing::Test {
protected:
  void SetUp() override {
    static int n = 0;
    m_root = (std::filesystem::temp_directory_path() /
              ("kes_hcards_" + std::to_string(::getpid()) + "_" + std::to_string(n++)))
                 .string();
    std::filesystem::remove_all(m_root);
    std::filesystem::create_directories(m_root + "/Brennic Soft/Work");
    setenv("KESTROVA_DRIVE_C", m_root.c_str(), 1);
    m_oldFolder = g_pNcSettings->m_strProgramFolder;
    g_pNcSettings->m_strProgramFolder = "C:\\Brennic Soft";
    g_pNcLangStrings->m_dwLanguageID = 2;
    g_pNcLangStrings->FillEnglish();
    driver = std::make_unique<kes::ui::TestDriver>();
  }
  void TearDown() override {
    for (int n : m_cards) kes::peers::RemoveSimCard(n);
    driver.reset();
    g_pNcSettings->m_strProgramFolder = m_oldFolder;
    unsetenv("KESTROVA_DRIVE_C");
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
  }

  // A simulated card in slot n whose identity word is id.
  std::shared_ptr<kes::peers::SimCard> InstallCard(int n, DWORD id) {
    m_cards.push_back(n);
    auto card = kes::peers::InstallSimCard(n);
    card->SetFlashWord(kNcCardIdentityAddress, id);
    return card;
  }
  void RemoveCard(int n) { kes::peers::RemoveSimCard(n); }

  static ControlInfo Control(DialogAccess& d, int id) {
    for (const ControlInfo& c : d.Controls())
      if (c.id == id) return c;
    ADD_FAILURE() << "no control " << id;
    return {};
  }

  // Linux path of a file given relative to the drive root with '/'.
  std::string Linux(const std::string& rel) const { return m_root + "/" + rel; }
  static std::string ReadText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }

  std::unique_ptr<kes::ui::TestDriver> driver;

private:
  std::string m_root;
  std::vector<int> m_cards;
  CString m_oldFolder;
};

}  // namespace hcards_test
