// The program's answers to the shared dialogs: every text they ask for has a wording in both of
// the program's languages, so no shared dialog shows an empty message or column heading.
#include <gtest/gtest.h>

#include <string>

#include "standalone/commands/path/NcCommonSeams.h"
#include "standalone/model/NcLangStrings.h"

namespace {

struct LanguageCase {
  const char* name;
  void (CNcLangStrings::*fill)();
  DWORD id;
  // Wordings of texts the parameter library form shows (tracking range, its column, a bad file).
  const char* rangeTracking;
  const char* colTracking;
  const char* errParamFile;
};

const LanguageCase kLanguages[] = {
    {"Chinese", &CNcLangStrings::FillChinese, 1, "变频的有效范围:0-50", "变频", "参数文件错误:  %s!"},
    {"English", &CNcLangStrings::FillEnglish, 2, "The valid range of V-F:0-50", "VF", "HF Parameter File Error:  %s!"},
};

TEST(HorvikSharedTexts, EveryTextTheSharedDialogsAskForHasAWordingInBothLanguages) {
  CNcLangStrings& strings = *g_pNcLangStrings;
  const DWORD before = strings.m_dwLanguageID;
  for (const LanguageCase& lang : kLanguages) {
    strings.m_dwLanguageID = lang.id;
    (strings.*lang.fill)();
    for (int i = 0; i < kSharedTextCount; ++i) {
      const SharedText id = static_cast<SharedText>(i);
      EXPECT_FALSE(NcTexts().Text(id).IsEmpty()) << lang.name << ": shared text " << i << " has no wording";
    }
    EXPECT_STREQ(lang.rangeTracking, NcTexts().Text(SharedText::RangeTracking)) << lang.name;
    EXPECT_STREQ(lang.colTracking, NcTexts().Text(SharedText::LibColTracking)) << lang.name;
    EXPECT_STREQ(lang.errParamFile, NcTexts().Text(SharedText::ErrParamFile)) << lang.name;
  }
  strings.m_dwLanguageID = before;
  if (before == 1) strings.FillChinese(); else strings.FillEnglish();
}

}  // namespace
