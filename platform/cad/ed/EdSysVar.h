// System variables of the host (OSMODE, LASTPOINT, CLAYER, PICKBOX ...).
#pragma once
#include "platform/cad/ResBuf.h"

// RTNORM with the value; a string value is allocated for the caller, who frees it with acdbFree.
// RTERROR for an unknown name.
int acedGetVar(const char* sym, struct resbuf* result);
// RTNORM when set. RTERROR for an unknown or read-only name, RTREJ for a value of the wrong
// type or outside the variable's range.
int acedSetVar(const char* sym, const struct resbuf* val);

namespace kes::ed {
// Every variable back to its start value.
void ResetSysVars();
void GetLastPoint(ads_point pt);
void SetLastPoint(const ads_point pt);
int GetSysVarInt(const char* name, int fallback = 0);
}  // namespace kes::ed
