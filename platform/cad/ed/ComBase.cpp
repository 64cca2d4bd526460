/*
 * Implements the string and variant helpers on malloc and free. A BSTR points just past its length
 * word, so only pointers from SysAllocString may be given to SysFreeString or SysStringLen, null
 * excepted.
 */
#include "platform/cad/ed/ComBase.h"

#include <cstdlib>
#include <cstring>

const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// A string is kept after a 32-bit length, as callers expect SysStringLen to be cheap.
BSTR SysAllocString(const OLECHAR* psz) {
  if (psz == nullptr) return nullptr;
  size_t n = std::wcslen(psz);
  auto* block = static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) + (n + 1) * sizeof(OLECHAR)));
  if (block == nullptr) return nullptr;
  // The length counts characters without the terminator: "abc" stores 3.
  block[0] = static_cast<uint32_t>(n);
  BSTR s = reinterpret_cast<BSTR>(block + 1);
  std::memcpy(s, psz, (n + 1) * sizeof(OLECHAR));
  return s;
}

void SysFreeString(BSTR bstr) {
  if (bstr) std::free(reinterpret_cast<uint32_t*>(bstr) - 1);
}

UINT SysStringLen(BSTR bstr) { return bstr ? reinterpret_cast<uint32_t*>(bstr)[-1] : 0; }

void VariantInit(VARIANT* pvarg) {
  if (pvarg == nullptr) return;
  std::memset(pvarg, 0, sizeof(VARIANT));
  pvarg->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* pvarg) {
  if (pvarg == nullptr) return E_INVALIDARG;
  if (pvarg->vt == VT_BSTR) SysFreeString(pvarg->bstrVal);
  else if ((pvarg->vt == VT_DISPATCH || pvarg->vt == VT_UNKNOWN) && pvarg->punkVal) pvarg->punkVal->Release();
  // Emptying the variant afterwards means that a second clear finds VT_EMPTY and frees nothing
  // twice.
  VariantInit(pvarg);
  return S_OK;
}
