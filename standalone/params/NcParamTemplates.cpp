/*
 * Registers the dialog templates of Horvik's forms so that they can be found by id. The editor and
 * library forms are copies of shared templates under a new id and caption, so the shared set is
 * registered first and then looked up. The query form has a layout of its own, written once as a
 * macro and expanded for each set of texts.
 */
#include "standalone/params/NcParamTemplates.h"

#include <iterator>

#include "common/params/generator/LibraryTemplates.h"
#include "common/procdb/odbc/DbTemplates.h"
#include "platform/mfc/ui/DialogTemplate.h"

namespace {
using K = kes::ui::DlgItemKind;
using Item = kes::ui::DlgItemTemplate;

// A shared form's controls under one of Horvik's ids and captions.
void RegisterAs(UINT sharedId, UINT id, const char* caption) {
  const kes::ui::DlgTemplate* shared = kes::ui::FindDialogTemplate(sharedId);
  // An unknown shared id registers nothing and reports nothing, so callers register the shared set
  // beforehand.
  if (shared == nullptr) return;
  // The changes go into a value copy, so the shared form's template keeps its own id and caption.
  kes::ui::DlgTemplate own = *shared;
  own.id = id;
  own.caption = caption;
  kes::ui::RegisterDialogTemplate(own);
}

// The query form: the material is a plain edit; no material list, no Add and Delete buttons.
struct QueryTexts {
  // The two initialisers below are positional: moving a member here without moving its text there
  // puts captions on the wrong controls.
  const char *material, *ignore, *height, *atLeast, *atMost, *efficiency, *roughness, *ok, *cancel;
};
constexpr QueryTexts kQueryCN{"材料:", "忽略", "工件厚度(mm):", "大于等于", "小于等于", "效率(mm2/min):", "光洁度:",
                              "确定(&O)", "取消(&C)"};
constexpr QueryTexts kQueryEN{"Material:", "Ignore", "Thickness(mm):", ">=", "<=", "Efficiency(mm2/min):",
                              "Roughness:", "&OK", "&Cancel"};
// Boxes 1085 to 1088 belong to the material, thickness, efficiency and roughness rows in that
// order. The material edit spans 118 to 238 (118 + 120), the same right edge as the second number
// edits (198 + 40), just short of the boxes at 240.
#define NC_QUERY_ITEMS(T)                                                            \
  {                                                                                  \
    {-1, K::Label, T.material, 0, 7, 9, 70, 10, nullptr},                            \
    {350, K::Edit, nullptr, WS_TABSTOP, 118, 7, 120, 12, nullptr},                   \
    {1085, K::AutoCheckBox, T.ignore, 0, 240, 9, 40, 10, nullptr},                   \
    {-1, K::Label, T.height, 0, 7, 29, 70, 10, nullptr},                             \
    {-1, K::Label, T.atLeast, 0, 80, 29, 36, 10, nullptr},                           \
    {1081, K::Edit, nullptr, WS_TABSTOP, 118, 27, 40, 12, nullptr},                  \
    {-1, K::Label, T.atMost, 0, 162, 29, 36, 10, nullptr},                           \
    {1082, K::Edit, nullptr, WS_TABSTOP, 198, 27, 40, 12, nullptr},                  \
    {1086, K::AutoCheckBox, T.ignore, 0, 240, 29, 40, 10, nullptr},                  \
    {-1, K::Label, T.efficiency, 0, 7, 47, 100, 10, nullptr},                        \
    {1083, K::Edit, nullptr, WS_TABSTOP, 118, 45, 40, 12, nullptr},                  \
    {1084, K::Edit, nullptr, WS_TABSTOP, 198, 45, 40, 12, nullptr},                  \
    {1087, K::AutoCheckBox, T.ignore, 0, 240, 47, 40, 10, nullptr},                  \
    {-1, K::Label, T.roughness, 0, 7, 65, 70, 10, nullptr},                          \
    {1035, K::Edit, nullptr, WS_TABSTOP, 118, 63, 40, 12, nullptr},                  \
    {1036, K::Edit, nullptr, WS_TABSTOP, 198, 63, 40, 12, nullptr},                  \
    {1088, K::AutoCheckBox, T.ignore, 0, 240, 65, 40, 10, nullptr},                  \
    {IDOK, K::DefPushButton, T.ok, 0, 150, 86, 50, 14, nullptr},                     \
    {IDCANCEL, K::PushButton, T.cancel, 0, 205, 86, 50, 14, nullptr},                \
  }
// Kept at namespace scope because the templates refer to these arrays by pointer and count.
const Item kQueryItemsCN[] = NC_QUERY_ITEMS(kQueryCN);
const Item kQueryItemsEN[] = NC_QUERY_ITEMS(kQueryEN);
}  // namespace

void RegisterNcDbEditTemplates() {
  // Has to run first: RegisterAs copies nothing for an id that is not registered yet.
  RegisterDbTemplates();
  RegisterAs(IDD_DB_EDIT_CN, IDD_NC_DB_EDIT_CN, "专家库");
  RegisterAs(IDD_DB_EDIT_EN, IDD_NC_DB_EDIT_EN, "Database");
}

void RegisterNcQueryTemplates() {
  const kes::ui::DlgTemplate templates[] = {
      {IDD_NC_DB_QUERY_CN, "数据库查询", 285, 106, kQueryItemsCN, std::size(kQueryItemsCN)},
      {IDD_NC_DB_QUERY_EN, "Query", 285, 106, kQueryItemsEN, std::size(kQueryItemsEN)},
  };
  kes::ui::RegisterDialogTemplates(templates, std::size(templates));
}

void RegisterNcLibraryTemplates() {
  // The same order holds here, shared library forms before their copies.
  RegisterLibraryTemplates();
  RegisterAs(IDD_PARAMLIB_CN, IDD_NC_PARAMLIB_CN, "工艺库");
  RegisterAs(IDD_PARAMLIB_EN, IDD_NC_PARAMLIB_EN, "Technics Database");
}
