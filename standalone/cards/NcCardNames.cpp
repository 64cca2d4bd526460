/*
 * Maps a card's identity word, read from the device, to a name kept through the Windows profile
 * functions. The decimal identity is the key that reading and writing share, so a caller needs the
 * identity first.
 */
#include "standalone/cards/NcCardNames.h"

#include "common/cards/ZqCard.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcProgramFolder.h"

namespace {
constexpr const char* kSection = "CardName";
constexpr int kNameBuffer = 128;

CString IdentityKey(int id) {
  CString key;
  key.Format("%d", id);
  return key;
}
}  // namespace

CString NcCardNameFile() {
  CString file;
  file.Format("%s\\Quorlan.INI", (LPCTSTR)NcCurrentProgramFolder());
  return file;
}

bool NcReadCardIdentity(int n, int& id) {
  CZqCard card;
  if (!card.Open(n)) return false;
  id = card.EPCS_IO_ReadBytes(kNcCardIdentityAddress);
  card.Close();
  return true;
}

CString NcCardNameOf(int id, int n) {
  CString fallback;
  fallback.Format(g_pNcLangStrings->Text(NcText::CardName), n);
  char name[kNameBuffer] = {};
  // The fallback serves only a missing entry. A name filed as empty comes back empty.
  GetPrivateProfileString(kSection, IdentityKey(id), fallback, name, sizeof name, NcCardNameFile());
  return CString(name);
}

void NcWriteCardName(int id, const CString& name) {
  WritePrivateProfileString(kSection, IdentityKey(id), name, NcCardNameFile());
}
