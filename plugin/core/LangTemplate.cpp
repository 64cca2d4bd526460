/*
 * Picks a dialog template by the language id, which is read afresh on each call.
 */
#include "plugin/core/LangTemplate.h"

#include "plugin/core/GlobalParam.h"

UINT ChooseTemplate(UINT idChinese, UINT idEnglish, UINT idRussian) {
  switch (g_pGlobalParam->m_dwLanguageID) {
    case 2:
    // Id 4 selects Turkish texts but shares the English template.
    case 4: return idEnglish;
    case 3: return idRussian;
    default: return idChinese;
  }
}
