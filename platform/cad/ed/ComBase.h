// The few COM types the host's automation interface is expressed in: result codes, interface
// ids, IUnknown/IDispatch, wide strings (BSTR) and variants.
#pragma once
#include <cstdint>
#include <cwchar>

#include "platform/win/types.h"

// Signed on purpose: the failure codes have the top bit set and so turn negative, which is what
// SUCCEEDED and FAILED test. S_FALSE is 1 and therefore counts as success.
typedef int32_t HRESULT;
#define S_OK ((HRESULT)0)
#define S_FALSE ((HRESULT)1)
#define E_NOTIMPL ((HRESULT)0x80004001u)
#define E_NOINTERFACE ((HRESULT)0x80004002u)
#define E_POINTER ((HRESULT)0x80004003u)
#define E_FAIL ((HRESULT)0x80004005u)
#define E_INVALIDARG ((HRESULT)0x80070057u)
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)
#define STDMETHODCALLTYPE

struct GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};
typedef GUID IID;
typedef const IID& REFIID;
inline bool IsEqualGUID(const GUID& a, const GUID& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return false;
  return true;
}
inline bool operator==(const GUID& a, const GUID& b) { return IsEqualGUID(a, b); }
#define IsEqualIID IsEqualGUID

extern const IID IID_IUnknown;
extern const IID IID_IDispatch;

// Objects are counted by AddRef and Release. The order of the virtual functions fixes their table
// slots, so keep it.
struct IUnknown {
  virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  // Protected and not virtual, so code holding an interface pointer cannot delete the object
  // through it and has to call Release.
  ~IUnknown() = default;
};

struct IDispatch : IUnknown {
 protected:
  ~IDispatch() = default;
};
typedef IUnknown* LPUNKNOWN;
typedef IDispatch* LPDISPATCH;

typedef wchar_t OLECHAR;
typedef OLECHAR* BSTR;
typedef const OLECHAR* LPCOLESTR;
typedef int16_t VARIANT_BOOL;
// True is -1, all bits set, so test a result against VARIANT_FALSE rather than comparing it with
// 1.
#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)

// A string the callee allocates and the caller frees with SysFreeString.
BSTR SysAllocString(const OLECHAR* psz);
void SysFreeString(BSTR bstr);
UINT SysStringLen(BSTR bstr);

typedef uint16_t VARTYPE;
// The numbers are the standard COM type codes, hence the gaps; do not renumber them.
enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R8 = 5,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_BOOL = 11,
  VT_UNKNOWN = 13,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_INT = 22,
  VT_UINT = 23,
};

// vt tells which union member is live, so set both together. VariantClear acts on vt, and a wrong
// tag would make it free or release a value that is no pointer.
struct VARIANT {
  VARTYPE vt;
  uint16_t wReserved1, wReserved2, wReserved3;
  union {
    int32_t lVal;
    int16_t iVal;
    uint8_t bVal;
    int32_t intVal;
    uint32_t ulVal;
    double dblVal;
    VARIANT_BOOL boolVal;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
  };
};
typedef VARIANT VARIANTARG;
void VariantInit(VARIANT* pvarg);
// Frees a string held by the variant (and releases an interface) and empties it.
HRESULT VariantClear(VARIANT* pvarg);
