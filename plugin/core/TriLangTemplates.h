// Dialog templates given once for three languages: each row holds a control with its Chinese,
// English and Russian caption; a template of a language is built from the rows.
#pragma once
#include <cstddef>

#include "platform/mfc/mfc.h"

namespace aids {

enum Lang { kZh, kEn, kRu };

struct TriRow {
  int id;
  kes::ui::DlgItemKind kind;
  const char* zh;
  const char* en;
  const char* ru;
  DWORD style;
  DWORD styleEn = 0;  // non-zero: the complete style of the English version instead
};

struct TriVersion {
  UINT id;
  const char* caption;
  Lang lang;
};

// Registers one template per version from the rows (kept for the life of the program).
void RegisterTriTemplates(const TriRow* rows, size_t nRows, const TriVersion* versions, size_t nVersions,
                          DWORD dialogStyle = 0);

constexpr DWORD kEditStyle = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP;

}  // namespace aids
