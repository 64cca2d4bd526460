#include "plugin/trackgen/TrackNames.h"

#include <cstring>
#include <string>

#include "platform/win/codec.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/trackgen/TrackNameTable.h"

namespace {

// The column of the settings' language: 2 English, 3 Russian, 4 Turkish, else Chinese.
const char* Pick(const TrackNameRow& row) {
  switch (g_pGlobalParam->m_dwLanguageID) {
    case 2: return row.english;
    case 3: return row.russian;
    case 4: return row.turkish;
    default: return row.chinese;
  }
}

// strncpy of the GBK text with a count of 31: zero fill up to byte 31, byte 32 untouched.
void Write(char* dest, const TrackNameRow& row) {
  if (dest == nullptr) return;
  std::string gbk = kes::Utf8ToGbk(Pick(row));
  std::strncpy(dest, gbk.c_str(), 31);
}

bool InRange(int index) { return index >= 0 && index <= 7; }

}  // namespace

void GetTrackName_Times(char* dest, int index) {
  if (InRange(index)) Write(dest, kTrackNameTimes[index]);
}

void GetTrackName_TaiJie(char* dest, int index) {
  if (InRange(index)) Write(dest, kTrackNameTaiJie[index]);
}

void GetTrackName_Back(char* dest) { Write(dest, kTrackNameBack); }

void GetTrackName_RepaireTaiJie(char* dest, int index) {
  if (InRange(index)) Write(dest, kTrackNameRepaire[index]);
}

void GetTrackName_Interim(char* dest, int) { Write(dest, kTrackNameInterim); }

void GetTrackName_PartialEdit(char* dest, int index, bool partialEdit) {
  if (!partialEdit) {
    GetTrackName_Times(dest, index);
    return;
  }
  if (InRange(index)) Write(dest, kTrackNamePartialEdit[index]);
}
