// Quorlan.INI as the card dialogs read it: any file gives every card a name (the filed one or
// the default) that fits the dialogs' 128-byte buffer, and a name filed afterwards reads back.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/FuzzFile.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcSettings.h"
#include "standalone/cards/NcCardNames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = [] {
    g_pNcLangStrings->FillEnglish();
    return true;
  }();
  (void)once;
  const std::string folder = kes::fuzz::WriteInputFileIn("card_names", "Quorlan.INI", data, size);
  g_pNcSettings->m_strProgramFolder = folder.c_str();
  // Identities from the input's first bytes, and a few fixed ones.
  int ids[4] = {0, -1, 98048, 12345};
  if (size >= 4) std::memcpy(&ids[0], data, 4);
  for (int id : ids) {
    for (int n = 1; n <= 6; n += 5) {
      const CString name = NcCardNameOf(id, n);
      if (name.GetLength() > 127) __builtin_trap();
    }
  }
  NcWriteCardName(4711, "Wire 1");
  if (NcCardNameOf(4711, 1) != "Wire 1") __builtin_trap();
  return 0;
}
