// The texts of the string set per language: telling texts, placeholders of every format string,
// which members each filler sets, and the order of the tables.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/win/codec.h"
#include "plugin/core/LangStrings.h"
#include "plugin/core/LangTextTable.h"

namespace {

enum Lang { kChinese = 1, kEnglish = 2, kRussian = 3, kTurkish = 4 };

// A string set filled for one language as Load fills it.
std::unique_ptr<CLangStrings> Filled(int lang) {
  // A load registers the module's string table, which the English filler reads.
  static const bool s_bRegistered = [] {
    CLangStrings loader;
    loader.LoadForModule("/nonexistent-kes-core/plugin/libkestrova.so");
    return true;
  }();
  (void)s_bRegistered;
  // A fresh object, so that members a filler leaves alone keep their constructed values.
  auto f = std::make_unique<CLangStrings>();
  switch (lang) {
    case kEnglish: f->FillEnglish(); break;
    case kRussian: f->FillRussian(); break;
    case kTurkish: f->FillTurkish(); break;
    default: f->FillChinese(); break;
  }
  f->FillChineseExtra();
  return f;
}

// The printf conversions of a text in order, "%%" excluded, each as written ("%.3f", "%d").
std::vector<std::string> Placeholders(const char* text) {
  std::vector<std::string> out;
  for (const char* p = text; *p; ++p) {
    if (*p != '%') continue;
    if (p[1] == '%') {
      ++p;
      continue;
    }
    const char* q = p + 1;
    while (*q && std::string("-+ #0").find(*q) != std::string::npos) ++q;
    while (*q >= '0' && *q <= '9') ++q;
    if (*q == '.') {
      ++q;
      while (*q >= '0' && *q <= '9') ++q;
    }
    while (*q == 'l' || *q == 'h' || *q == 'I' || *q == '6' || *q == '4') ++q;
    out.emplace_back(p, *q ? q + 1 : q);
    if (!*q) break;
    p = q;
  }
  return out;
}

TEST(LangTextsPlaceholders, ParserFindsConversions) {
  EXPECT_EQ(Placeholders("a%d b%.3fmm %s"), (std::vector<std::string>{"%d", "%.3f", "%s"}));
  EXPECT_EQ(Placeholders("100%% sure %3d"), (std::vector<std::string>{"%3d"}));
  // A lone percent sign before " o" is a conversion with a blank flag.
  EXPECT_EQ(Placeholders("the % offset"), (std::vector<std::string>{"% o"}));
}

// The set of Turkish placeholder-free members as rows, found through their constructed address.
// The Turkish texts that carry no placeholder although their Chinese text has one.
bool IsTurkishWithoutPlaceholders(const CLangStrings& s, const LangMember& m) {
  const CString* const members[] = {
      &s.m_strPromptOffsetValue, &s.m_strPromptStartTaperAngle, &s.m_strPromptEndTaperAngle,
      &s.m_strErrOpen3BFile,     &s.m_strErrInvalidCodeLine,    &s.m_strPromptSynPointType,
      &s.m_strErrTextLine,       &s.m_strFmtProcessNo,
  };
  for (const CString* p : members)
    if (p == &m.Of(s)) return true;
  return false;
}

// Every translated format string carries the placeholders of the Chinese text, in order; the
// Turkish texts the Part leaves without placeholder carry none.
TEST(LangTexts, TranslationsKeepPlaceholdersOfChinese) {
  for (int lang : {kEnglish, kRussian, kTurkish}) {
    SCOPED_TRACE(lang);
    auto s = Filled(lang);
    int nChecked = 0;
    for (size_t i = 0; i < g_nLangTexts; i++) {
      const LangTextRow& row = g_langTexts[i];
      SCOPED_TRACE(row.pszChinese);
      const CString& text = row.member.Of(*s);
      if (text.IsEmpty()) continue;  // left unset by this filler (checked separately)
      if (lang == kTurkish && IsTurkishWithoutPlaceholders(*s, row.member)) {
        EXPECT_TRUE(Placeholders(text).empty()) << (LPCTSTR)text;
        continue;
      }
      // The offset-type prompt keeps its constructed mixed text in Russian and Turkish.
      EXPECT_EQ(Placeholders(text), Placeholders(row.pszChinese)) << (LPCTSTR)text;
      nChecked++;
    }
    EXPECT_GT(nChecked, 150);
  }
}

TEST(LangTexts, ChineseExtraTextsHoldOnlyPlainConversions) {
  auto s = Filled(kEnglish);
  for (size_t i = 0; i < g_nLangTextsChineseExtra; i++) {
    const LangTextOne& row = g_langTextsChineseExtra[i];
    EXPECT_STREQ(row.member.Of(*s), row.pszText);
    for (const std::string& ph : Placeholders(row.pszText))
      EXPECT_NE(std::string("dfs").find(ph.back()), std::string::npos) << row.pszText;
  }
}

// The Turkish message for an invalid pass offset formats with the pass number instead of
// reading " o" as an octal conversion.
TEST(LangTexts, TurkishInvalidOffsetMessageFormatsSafely) {
  auto s = Filled(kTurkish);
  CString strMsg;
  strMsg.Format(s->m_strErrPassOffsetInvalid, 3);
  EXPECT_STREQ(strMsg, "the 3 offset yanlisligi, lutfen yeni offset'i resetleyin");
}

TEST(LangTexts, TurkishPromptWithoutPlaceholderIgnoresValue) {
  auto s = Filled(kTurkish);
  CString strPrompt;
  strPrompt.Format(s->m_strPromptOffsetValue, 100);
  EXPECT_STREQ(strPrompt, "Offset degeri gir");
}

struct TellingText {
  int lang;
  const CString CLangStrings::*member;
  const char* text;
};

using L = CLangStrings;

const TellingText kTelling[] = {
    {kRussian, &L::m_strMenuCreatePath, "Формировать траекторию обработки"},
    {kTurkish, &L::m_strMenuCreatePath, "yol yarat"},
    {kRussian, &L::m_strPromptThreadPoint, "\nУказать координаты введения проволоки:"},
    {kTurkish, &L::m_strPromptThreadPoint, "baslangic noktasi gir"},
    {kRussian, &L::m_strOffsetNone, "*Без компенсации*"},
    {kTurkish, &L::m_strOffsetNone, "OffsetType hicbirisi"},
    {kRussian, &L::m_strOffsetValueRange, "*Величина компенсации с 10 по 200*"},
    {kTurkish, &L::m_strOffsetValueRange, "InputOffsetValue_Invalid2"},
    {kRussian, &L::m_strErrStartController, "Не удалось запускать программуBrennic!"},
    {kTurkish, &L::m_strErrStartController, "Brennic hatasi basla"},
    {kRussian, &L::m_strEntTextDefault, "Brennic Проволочная резка"},
    {kTurkish, &L::m_strEntTextDefault, "Brennic"},
    {kRussian, &L::m_strCalcElevation, "Счет расстояния между верхним и нижним роликами:"},
    {kTurkish, &L::m_strCalcElevation, "H1_ByOneCone"},
    {kRussian, &L::m_strRangeThickness, "Толщина заготовки с 0.1 по 2000mm!"},
    {kTurkish, &L::m_strRangeThickness, ""},
    {kRussian, &L::m_strErrPassOffsetInvalid, "Смещение %d не действительное, заново указать значение смещение!"},
    {kRussian, &L::m_strErrStepLongerThanPath, "Boss lenth Err!"},
    {kTurkish, &L::m_strErrStepLongerThanPath, "Egim kesim noktasindan daha uzun!"},
    {kRussian, &L::m_strGenColFreq, "F"},
    {kTurkish, &L::m_strGenColFreq, "F"},
    {kRussian, &L::m_strGenColFreqCoarse, "FF"},
    {kTurkish, &L::m_strGenColFreqCoarse, "FF"},
    {kRussian, &L::m_strErrHFParamFile, "HF Parameter File Error:  %s!"},
    {kTurkish, &L::m_strErrHFParamFile, "HF Parameter File Error:  %s!"},
    {kRussian, &L::m_strErrInvalidCodeLine, "Строчка %d недействительная! продолжать?"},
    {kTurkish, &L::m_strErrInvalidCodeLine, "Hat誨a hata var! Devam etmeli mi?"},
    {kRussian, &L::m_strErrConeAngle, "Не правильный угол конусности!"},
    {kTurkish, &L::m_strErrConeAngle, "Koni ac齭?hatali"},
    // The offset-type prompt: its own English literal, the constructed mixed text otherwise.
    {kChinese, &L::m_strPromptOffsetType, "\n请输入钼丝补偿方向[N无补偿/L左补偿/R右补偿]"},
    {kEnglish, &L::m_strPromptOffsetType, "\nPlease input offset type[N:None/L:Left/R:Right]"},
    {kRussian, &L::m_strPromptOffsetType, "\nPlease input offset type[N无补偿/L左补偿/R右补偿]"},
    {kTurkish, &L::m_strPromptOffsetType, "\nPlease input offset type[N无补偿/L左补偿/R右补偿]"},
    // Members the English filler does not set stay empty.
    {kEnglish, &L::m_strColGroupCount, ""},
    {kEnglish, &L::m_strLibColSV, ""},
    {kEnglish, &L::m_strFmtPassParamsWave, ""},
    {kEnglish, &L::m_strErrStepLongerThanPath, "Boss lenth Err!"},
    {kEnglish, &L::m_strWaveTrapezoid, "Trapezoidal Wave "},
    {kChinese, &L::m_strErrStepLongerThanPath, "台阶的长度 比 加工轨迹 还要长！"},
    {kChinese, &L::m_strFmtPassParamsWave, "第%d刀-脉宽:%s-脉间距:%s-波形:%s-峰值:%s-丝速:%d-跟踪:%d-加工限速:%d步每秒"},
    {kChinese, &L::m_strColSV, "SV"},
    // Russian and Turkish leave the wave headings empty.
    {kRussian, &L::m_strColWaveForm, ""},
    {kTurkish, &L::m_strLibColWavePeak, ""},
};

TEST(LangTexts, TellingTextsPerLanguage) {
  for (const auto& c : kTelling) {
    SCOPED_TRACE(c.text);
    auto s = Filled(c.lang);
    EXPECT_STREQ(s.get()->*c.member, c.text) << "language " << c.lang;
  }
}

TEST(LangTexts, PassNameArrays) {
  auto ru = Filled(kRussian);
  auto tr = Filled(kTurkish);
  auto zh = Filled(kChinese);
  auto en = Filled(kEnglish);
  const char* const english[8] = {"First", "Second", "Third", "Fourth", "Fifth", "Sixth", "Seventh", "Eighth"};
  for (int i = 0; i < 8; i++) {
    CString n;
    n.Format("Проход %d", i + 1);
    EXPECT_STREQ(ru->m_strPassName[i], n);
    n.Format("%d. kesim", i + 1);
    EXPECT_STREQ(tr->m_strPassName[i], n);
    n.Format("第%d刀", i + 1);
    EXPECT_STREQ(zh->m_strPassName[i], n);
    n.Format("第%d刀(台阶)", i + 1);
    EXPECT_STREQ(zh->m_strPassNameStep[i], n);
    EXPECT_STREQ(en->m_strPassName[i], english[i]);
    EXPECT_STREQ(en->m_strPassNameStep[i], CString(english[i]) + "(T)");
  }
  for (int i = 0; i < 7; i++) {
    CString n;
    n.Format("第 %d 刀", i + 1);
    EXPECT_STREQ(en->m_strPassNameNo[i], n);
    n.Format("第 %d 的偏移量无效, 请重新设置偏移量!", i + 1);
    EXPECT_STREQ(ru->m_strPassOffsetInvalid[i], n);
  }
}

TEST(LangTexts, ChineseAndEnglishFillEveryRow) {
  auto zh = Filled(kChinese);
  auto en = Filled(kEnglish);
  for (size_t i = 0; i < g_nLangTexts; i++) {
    const LangTextRow& row = g_langTexts[i];
    EXPECT_STREQ(row.member.Of(*zh), row.pszChinese);
    EXPECT_STREQ(row.member.Of(*en), row.nStringId == kNotSet ? "" : row.pszEnglish) << row.pszChinese;
  }
}

TEST(LangTexts, ChineseExtraKeepsBlanksAndCarriageReturns) {
  auto s = Filled(kRussian);
  EXPECT_STREQ(s->m_strQryListA7, "45#钢");
  EXPECT_STREQ(s->m_strQryListB4, "45钢 ");
  EXPECT_STREQ(s->m_strQryListC3, "  铝   ");
  EXPECT_STREQ(s->m_strParamAlreadyExists, "此加工参数已经存在, 无需重新添加! \r重复的加工参数:工艺号%d");
  EXPECT_STREQ(s->m_strParamsDiffer, "当前条件下的参数与数据库中的参数有所不同! \r\n \r\n 是否需要运用到轨迹对话框?");
}

// Which members each filler sets: Russian the members English sets except the offset-type
// prompt and the four wave headings; Turkish the same except the thickness range.
TEST(LangTexts, FillersSetTheRightMembers) {
  CLangStrings probe;
  std::vector<const CString*> english, russian, turkish;
  for (size_t i = 0; i < g_nLangTexts; i++)
    if (g_langTexts[i].nStringId != kNotSet) english.push_back(&g_langTexts[i].member.Of(probe));
  for (size_t i = 0; i < g_nLangTextsRussian; i++) russian.push_back(&g_langTextsRussian[i].member.Of(probe));
  for (size_t i = 0; i < g_nLangTextsTurkish; i++) turkish.push_back(&g_langTextsTurkish[i].member.Of(probe));

  std::vector<const CString*> expectRussian;
  for (const CString* p : english)
    if (p != &probe.m_strPromptOffsetType && p != &probe.m_strLibColWaveForm && p != &probe.m_strLibColWavePeak &&
        p != &probe.m_strColWaveForm && p != &probe.m_strColWavePeak)
      expectRussian.push_back(p);
  std::vector<const CString*> expectTurkish;
  for (const CString* p : expectRussian)
    if (p != &probe.m_strRangeThickness) expectTurkish.push_back(p);

  EXPECT_EQ(english.size(), 176u);
  EXPECT_EQ(russian, expectRussian);
  EXPECT_EQ(turkish, expectTurkish);
}

// Every table follows the declaration order and names each member once; the texts per language
// lie between the bitmap path and the log file, the Chinese-in-every-language ones after it.
TEST(LangTexts, TablesFollowDeclarationOrder) {
  CLangStrings probe;
  auto check = [&](const std::vector<const CString*>& members, const CString* after, const CString* before) {
    ASSERT_FALSE(members.empty());
    EXPECT_LT(after, members.front());
    for (size_t i = 1; i < members.size(); i++) EXPECT_LT(members[i - 1], members[i]) << "row " << i;
    if (before) {
      EXPECT_LT(members.back(), before);
    }
  };
  std::vector<const CString*> main, extra;
  for (size_t i = 0; i < g_nLangTexts; i++) main.push_back(&g_langTexts[i].member.Of(probe));
  for (size_t i = 0; i < g_nLangTextsChineseExtra; i++) extra.push_back(&g_langTextsChineseExtra[i].member.Of(probe));
  check(main, &probe.m_strCreatePathBmp, &probe.m_strLogFile);
  check(extra, &probe.m_strLogFile, nullptr);
  // Every CString member between the bitmap path and the log file is in the main table.
  EXPECT_EQ(main.size(), static_cast<size_t>(&probe.m_strLogFile - &probe.m_strCreatePathBmp - 1));
  EXPECT_EQ(extra.size(), 164u);
}

TEST(LangTexts, StringTableIdsAreUniqueAndInRange) {
  std::set<int> ids;
  for (size_t i = 0; i < g_nLangTexts; i++) {
    int id = g_langTexts[i].nStringId;
    if (id <= 0) continue;
    EXPECT_GE(id, 11001);
    EXPECT_LE(id, 11176);
    EXPECT_TRUE(ids.insert(id).second) << id;
    EXPECT_NE(g_langTexts[i].pszEnglish, nullptr);
  }
  EXPECT_EQ(ids.size(), 151u);
}

// Russian is held in code page 936 on disk and in the files the module writes: every Russian
// text survives the conversion; Turkish is ASCII but for its two texts with a Chinese character.
TEST(LangTexts, RussianFitsCodePage936AndTurkishIsAscii) {
  for (size_t i = 0; i < g_nLangTextsRussian; i++) {
    const char* t = g_langTextsRussian[i].pszText;
    EXPECT_EQ(kes::GbkToUtf8(kes::Utf8ToGbk(t)), t) << t;
  }
  int nNonAscii = 0;
  for (size_t i = 0; i < g_nLangTextsTurkish; i++) {
    const std::string t = g_langTextsTurkish[i].pszText;
    bool ascii = true;
    for (unsigned char c : t) ascii = ascii && c < 128;
    if (!ascii) nNonAscii++;
    EXPECT_FALSE(!t.empty() && (t.front() == '\n' || t.back() == '\n')) << t;
  }
  EXPECT_EQ(nNonAscii, 2);
}

// Russian prompts keep the leading line feed of the Chinese text.
TEST(LangTexts, RussianKeepsLeadingLineFeeds) {
  auto zh = Filled(kChinese);
  auto ru = Filled(kRussian);
  for (size_t i = 0; i < g_nLangTextsRussian; i++) {
    const LangMember& m = g_langTextsRussian[i].member;
    const CString& chinese = m.Of(*zh);
    const CString& russian = m.Of(*ru);
    EXPECT_EQ(chinese.Left(1) == "\n", russian.Left(1) == "\n") << (LPCTSTR)russian;
  }
}

}  // namespace
