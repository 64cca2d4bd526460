// Row types of the string set's text tables. Each table is an array in a file of its own,
// in the order the texts are declared; a row names its member and gives the text.
#pragma once
#include <cstddef>
#include "plugin/core/LangStrings.h"

// One text member: a single CString, or one element of a CString array.
struct LangMember {
  CString CLangStrings::*pSingle;
  CString (CLangStrings::*pArray8)[8];
  CString (CLangStrings::*pArray7)[7];
  int nIndex;

  CString& Of(CLangStrings& s) const;
  const CString& Of(const CLangStrings& s) const;
};

constexpr LangMember One(CString CLangStrings::*p) { return {p, nullptr, nullptr, 0}; }
constexpr LangMember In8(CString (CLangStrings::*p)[8], int i) { return {nullptr, p, nullptr, i}; }
constexpr LangMember In7(CString (CLangStrings::*p)[7], int i) { return {nullptr, nullptr, p, i}; }

// Where the English text of a row comes from: a string-table id, or one of these.
enum : int { kLiteral = 0, kNotSet = -1 };

// A text set per language: Chinese always, English from the string table or as a literal.
struct LangTextRow {
  LangMember member;
  const char* pszChinese;
  const char* pszEnglish;  // nullptr when the English filler leaves the member empty
  int nStringId;           // > 0: entry of the module's string table; kLiteral; kNotSet
};

// A translated text of one member (Russian, Turkish) or a text that is the same in every language.
struct LangTextOne {
  LangMember member;
  const char* pszText;
};

extern const LangTextRow g_langTexts[];
extern const size_t g_nLangTexts;
extern const LangTextOne g_langTextsRussian[];
extern const size_t g_nLangTextsRussian;
extern const LangTextOne g_langTextsTurkish[];
extern const size_t g_nLangTextsTurkish;
extern const LangTextOne g_langTextsChineseExtra[];
extern const size_t g_nLangTextsChineseExtra;
