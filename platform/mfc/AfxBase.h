// Basic definitions shared by the class-library stand-in: calling-convention macros, POSITION,
// debug helpers.
#pragma once
#include "platform/win/types.h"

#define AFXAPI
#define AFX_CDECL
#define AFX_DATA
#define AFX_INLINE inline
#define AFX_NOVTABLE
#define AFX_STATIC static
#define AFX_STATIC_DATA static

// An opaque iterator into a list or map; stays valid until its own element is removed.
struct __POSITION {};
typedef __POSITION* POSITION;
#define BEFORE_START_POSITION ((POSITION)(intptr_t)-1)

// Address checks: every pointer the system passes is taken as valid.
inline BOOL AfxIsValidAddress(const void* p, size_t nBytes = 1, BOOL bReadWrite = TRUE) {
  (void)p; (void)nBytes; (void)bReadWrite;
  return TRUE;
}
inline BOOL AfxIsValidString(const char* psz, int nLength = -1) {
  (void)nLength;
  return psz != nullptr;
}

#define ASSERT_VALID(p) ((void)(p))
#define ASSERT_KINDOF(cls, p) ASSERT((p)->IsKindOf(RUNTIME_CLASS(cls)))
#define DEBUG_NEW new
#define THIS_FILE __FILE__
