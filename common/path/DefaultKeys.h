// The key tables of the default-parameter sections: one row per key with the member it fills,
// how it is read and its default, and the reader and writer that walk a table. Shared by the
// section records of the path kinds (private to common/path).
#pragma once
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "common/path/TrackParamIni.h"
#include "platform/win/win32.h"

namespace defaultkeys {

enum class KeyKind {
  Int,          // profile integer
  IntAsText,    // read as text, converted to an integer
  Double,       // read as text, converted to a double; written with six decimals
  Flag,         // set only by a stored 1
  FlagNonZero,  // set by any stored value but 0
  FlagSetOnly,  // set when the stored value is 1, otherwise left as it was
  Records,      // the seven process records under "<key>0" .. "<key>6"
  Record0,      // the first process record only
  WriteOnly,    // written, never read
  FlagReadOnly, // a flag that is read, never written
};

// One key of a section and the member of the record R it holds. A gated key is read and written
// only when the caller asks for the gated keys.
template <typename R>
struct DefaultKey {
  const char* key;
  KeyKind kind;
  const char* defaultText;  // read default of Double / IntAsText
  int defaultInt;           // read default of Int / Flag
  INT R::*intMember;
  double R::*doubleMember;
  bool R::*flagMember;
  bool gated;
};

// The key of process record c: "<key>0" .. "<key>6".
inline void RecordKey(char (&out)[64], const char* key, int c) { std::snprintf(out, sizeof out, "%s%d", key, c); }

template <typename R>
void ReadKeys(R& values, const DefaultKey<R>* keys, size_t count, const char* section, const char* file,
              bool withGated) {
  for (size_t i = 0; i < count; ++i) {
    const DefaultKey<R>& k = keys[i];
    if (k.gated && !withGated) continue;
    char text[128];
    switch (k.kind) {
      case KeyKind::Int:
        values.*k.intMember = GetPrivateProfileInt(section, k.key, k.defaultInt, file);
        break;
      case KeyKind::IntAsText:
        GetPrivateProfileString(section, k.key, k.defaultText, text, sizeof text, file);
        values.*k.intMember = std::atoi(text);
        break;
      case KeyKind::Double:
        GetPrivateProfileString(section, k.key, k.defaultText, text, sizeof text, file);
        values.*k.doubleMember = std::atof(text);
        break;
      case KeyKind::Flag:
        values.*k.flagMember = GetPrivateProfileInt(section, k.key, k.defaultInt, file) == 1;
        break;
      case KeyKind::FlagNonZero:
        values.*k.flagMember = GetPrivateProfileInt(section, k.key, k.defaultInt, file) != 0;
        break;
      case KeyKind::FlagReadOnly:
        values.*k.flagMember = GetPrivateProfileInt(section, k.key, k.defaultInt, file) == 1;
        break;
      case KeyKind::FlagSetOnly:
        if (GetPrivateProfileInt(section, k.key, 0, file) == 1) values.*k.flagMember = true;
        break;
      case KeyKind::Records:
        for (int c = 0; c < R::kMaxCuts; ++c) {
          char key[64];
          RecordKey(key, k.key, c);
          ReadTrackParamFromIni(values.m_GY_oTrackParam[c], key, section, file);
        }
        break;
      case KeyKind::Record0:
        ReadTrackParamFromIni(values.m_GY_oTrackParam[0], k.key, section, file);
        break;
      case KeyKind::WriteOnly:
        break;
    }
  }
}

template <typename R>
BOOL WriteKeys(const R& values, const DefaultKey<R>* keys, size_t count, const char* section, const char* file,
               bool withGated) {
  BOOL ok = TRUE;
  for (size_t i = 0; i < count; ++i) {
    const DefaultKey<R>& k = keys[i];
    if (k.gated && !withGated) continue;
    char text[128];
    switch (k.kind) {
      case KeyKind::Int:
      case KeyKind::IntAsText:
      case KeyKind::WriteOnly:
        std::snprintf(text, sizeof text, "%d", static_cast<int>(values.*k.intMember));
        ok &= WritePrivateProfileString(section, k.key, text, file) ? TRUE : FALSE;
        break;
      case KeyKind::Double:
        std::snprintf(text, sizeof text, "%f", values.*k.doubleMember);
        ok &= WritePrivateProfileString(section, k.key, text, file) ? TRUE : FALSE;
        break;
      case KeyKind::Flag:
      case KeyKind::FlagNonZero:
      case KeyKind::FlagSetOnly:
        std::snprintf(text, sizeof text, "%d", values.*k.flagMember ? 1 : 0);
        ok &= WritePrivateProfileString(section, k.key, text, file) ? TRUE : FALSE;
        break;
      case KeyKind::Records:
        for (int c = 0; c < R::kMaxCuts; ++c) {
          char key[64];
          RecordKey(key, k.key, c);
          ok &= WriteTrackParamToIni(values.m_GY_oTrackParam[c], key, section, file) ? TRUE : FALSE;
        }
        break;
      case KeyKind::Record0:
        ok &= WriteTrackParamToIni(values.m_GY_oTrackParam[0], k.key, section, file) ? TRUE : FALSE;
        break;
      case KeyKind::FlagReadOnly:
        break;
    }
  }
  return ok;
}

// The last cut index from a file must name one of the seven records; otherwise it reads as 0.
template <typename R>
BOOL CheckCutIndex(R& values) {
  if (values.m_GY_nTimes >= 0 && values.m_GY_nTimes < R::kMaxCuts) return TRUE;
  values.m_GY_nTimes = 0;
  return FALSE;
}

}  // namespace defaultkeys
