// The dialog template of the language of the settings.
#pragma once
#include "platform/win/types.h"

// A dialog with one template per language: 2 and 4 give the second, 3 the third, any other
// language id the first.
UINT ChooseTemplate(UINT idChinese, UINT idEnglish, UINT idRussian);
