// The dialog template of the skin-14 process database editor (516), registered once.
#pragma once
#include "platform/win/types.h"

constexpr UINT IDD_DB_EDIT_KT = 516;
void RegisterKtTemplate();
