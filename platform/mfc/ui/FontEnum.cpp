// EnumFontFamilies over fontconfig: one call per installed scalable family, in name order. Faces
// in TrueType or OpenType (CFF) files carry the TrueType type bit.
#include <fontconfig/fontconfig.h>

#include <cstring>
#include <map>
#include <string>

#include "platform/mfc/ui/Fonts.h"
#include "platform/mfc/ui/Gdi.h"

int EnumFontFamilies(HDC, LPCSTR lpszFamily, FONTENUMPROC lpProc, LPARAM lParam) {
  if (lpProc == nullptr) return 0;
  kes::ui::ReleaseFontconfigAtExit();
  FcPattern* pat = FcPatternCreate();
  FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  if (lpszFamily != nullptr && *lpszFamily != '\0')
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(lpszFamily));
  FcObjectSet* props = FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, nullptr);
  FcFontSet* set = FcFontList(nullptr, pat, props);
  // Family -> TrueType bit; a family counts as TrueType when any of its files is.
  std::map<std::string, bool> families;
  for (int i = 0; set != nullptr && i < set->nfont; ++i) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch || family == nullptr) continue;
    FcChar8* format = nullptr;
    const bool trueType = FcPatternGetString(set->fonts[i], FC_FONTFORMAT, 0, &format) == FcResultMatch &&
                          format != nullptr &&
                          (std::strcmp(reinterpret_cast<char*>(format), "TrueType") == 0 ||
                           std::strcmp(reinterpret_cast<char*>(format), "CFF") == 0);
    families[reinterpret_cast<char*>(family)] |= trueType;
  }
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(props);
  FcPatternDestroy(pat);
  int result = 1;
  for (const auto& [name, trueType] : families) {
    LOGFONT lf{};
    lf.lfHeight = 16;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(lf.lfFaceName, name.c_str(), LF_FACESIZE - 1);  // longer names are cut, as the record holds
    TEXTMETRIC tm{};
    tm.tmHeight = 16;
    result = lpProc(&lf, &tm, trueType ? TRUETYPE_FONTTYPE : DEVICE_FONTTYPE, lParam);
    if (result == 0) break;
  }
  return result;
}
