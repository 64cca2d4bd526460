// Horvik's templates of its parameter library and process database forms. They carry the
// controls of the shared forms under Horvik's own ids and captions, and are registered again by
// every form that opens them (the ids are shared with other dialogs of the program).
#pragma once
#include "platform/win/types.h"

enum : unsigned {
  IDD_NC_DB_EDIT_CN = 257,   // "专家库"
  IDD_NC_DB_EDIT_EN = 262,   // "Database"
  IDD_NC_DB_QUERY_CN = 258,  // "数据库查询"
  IDD_NC_DB_QUERY_EN = 264,  // "Query"
  IDD_NC_PARAMLIB_CN = 259,  // "工艺库"
  IDD_NC_PARAMLIB_EN = 261,  // "Technics Database"
};

// Language id 1 takes the first, any other the second.
inline UINT NcTemplateFor(DWORD languageId, UINT chinese, UINT english) {
  return languageId == 1 ? chinese : english;
}

void RegisterNcDbEditTemplates();
void RegisterNcQueryTemplates();
void RegisterNcLibraryTemplates();
