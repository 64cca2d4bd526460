// Basic fixed-width types and small helpers of the host interface.
#pragma once
#include <cstdint>

namespace Adesk {
typedef int8_t Int8;
typedef int16_t Int16;
typedef int32_t Int32;
typedef int64_t Int64;
typedef uint8_t UInt8;
typedef uint16_t UInt16;
typedef uint32_t UInt32;
typedef uint64_t UInt64;
typedef bool Boolean;
typedef bool Bool;
typedef intptr_t IntPtr;
typedef uintptr_t UIntPtr;
typedef intptr_t LongPtr;
typedef uintptr_t ULongPtr;
constexpr bool kFalse = false;
constexpr bool kTrue = true;
}  // namespace Adesk

typedef char ACHAR;
#ifndef ACRX_T
#define ACRX_T(x) x
#endif
