/*
 * Works out from a buffer's type code which member of its value union is live, and uses that one
 * mapping to build, copy, compare and free linked chains of typed values. Each buffer owns its
 * string or binary bytes on the heap, so a copied chain can be released apart from its source.
 * Chains from acutBuildList or kesCopyRbChain belong to the caller, who hands the head to
 * acutRelRb. A change to kesValueKindOf therefore changes ownership and argument reading as well
 * as classification.
 */
#include "platform/cad/ResBuf.h"

#include <cstdarg>
#include <cstring>

KesValueKind kesValueKindOf(int code) {
  switch (code) {
    case RTSTR: return KesValueKind::kString;
    case RTREAL: case RTANG: return KesValueKind::kReal;
    case RTPOINT: case RT3DPOINT: return KesValueKind::kPoint;
    case RTSHORT: return KesValueKind::kShort;
    case RTLONG: return KesValueKind::kLong;
    case RTENAME: case RTPICKS: return KesValueKind::kName;
    case RTDXF0: return KesValueKind::kString;
    default: break;
  }
  // Codes from 5000 up that the switch doesn't name, such as RTLB or RTNIL, are markers without a
  // value.
  if (code >= 5000) return KesValueKind::kNone;
  if (code == 1004 || (code >= 310 && code <= 319)) return KesValueKind::kBinary;
  // Must come before the string ranges: 5 also lies in 0 to 9 and would come out as a plain
  // string.
  if (code == 1005 || code == 5 || code == 105) return KesValueKind::kHandle;
  if ((code >= 0 && code <= 9) || code == 100 || code == 102 || (code >= 300 && code <= 309) ||
      (code >= 410 && code <= 419) || (code >= 430 && code <= 439) || (code >= 470 && code <= 479) ||
      (code >= 1000 && code <= 1003) || code == 999)
    return KesValueKind::kString;
  if (code == 38 || code == 39) return KesValueKind::kReal;  // elevation and thickness
  if ((code >= 10 && code <= 37) || (code >= 110 && code <= 139) || (code >= 210 && code <= 239) ||
      (code >= 1010 && code <= 1013))
    return KesValueKind::kPoint;
  if ((code >= 40 && code <= 59) || (code >= 140 && code <= 149) || (code >= 460 && code <= 469) ||
      (code >= 1040 && code <= 1042))
    return KesValueKind::kReal;
  if ((code >= 60 && code <= 79) || (code >= 170 && code <= 179) || (code >= 270 && code <= 289) ||
      (code >= 370 && code <= 389) || (code >= 400 && code <= 409) || code == 1070)
    return KesValueKind::kShort;
  if ((code >= 90 && code <= 99) || (code >= 420 && code <= 429) || (code >= 440 && code <= 459) || code == 1071)
    return KesValueKind::kLong;
  if (code >= 320 && code <= 369) return KesValueKind::kName;
  if (code >= 290 && code <= 299) return KesValueKind::kShort;
  return KesValueKind::kNone;
}

namespace {
// Null becomes an owned empty string, so a stored string can be read and freed without a special
// case. The n + 1 bytes include the terminator.
char* dupString(const char* s) {
  if (s == nullptr) s = "";
  size_t n = std::strlen(s);
  char* d = new char[n + 1];
  std::memcpy(d, s, n + 1);
  return d;
}

// The type decides which union member is a heap pointer, so restype must not change between
// storing a value and freeing it. The pointer is cleared afterwards, which makes a second call
// harmless.
void freeValue(resbuf* rb) {
  KesValueKind k = kesValueKindOf(rb->restype);
  if (k == KesValueKind::kString || k == KesValueKind::kHandle) {
    delete[] rb->resval.rstring;
    rb->resval.rstring = nullptr;
  } else if (k == KesValueKind::kBinary) {
    delete[] rb->resval.rbinary.buf;
    rb->resval.rbinary.buf = nullptr;
  }
}
}  // namespace

resbuf* acutNewRb(int type) {
  resbuf* rb = new resbuf;
  // Zeroing gives a null link and null pointers, so a buffer with no value set yet can already be
  // freed or appended to.
  std::memset(rb, 0, sizeof *rb);
  rb->restype = static_cast<int16_t>(type);
  return rb;
}

int acutRelRb(resbuf* rb) {
  while (rb != nullptr) {
    // The link is read before the buffer that holds it is deleted. A null chain skips the loop and
    // still gives RTNORM.
    resbuf* next = rb->rbnext;
    freeValue(rb);
    delete rb;
    rb = next;
  }
  return RTNORM;
}

// Meant for a buffer of a string or handle type: only for those does freeValue release the copy
// later. Null text is stored as an empty string.
void kesRbSetString(resbuf* rb, const char* text) {
  freeValue(rb);
  rb->resval.rstring = dupString(text);
}

resbuf* acutBuildList(int rtype, ...) {
  va_list ap;
  va_start(ap, rtype);
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  // A 0 in the code position ends the list, so group code 0 can't be passed as a type; RTDXF0 is a
  // nonzero code that also carries a string. Each case below must take exactly the arguments its
  // kind calls for, or later codes and values are read out of step.
  for (int code = rtype; code != 0; code = va_arg(ap, int)) {
    resbuf* rb = acutNewRb(code);
    switch (kesValueKindOf(code)) {
      case KesValueKind::kString:
      case KesValueKind::kHandle: rb->resval.rstring = dupString(va_arg(ap, const char*)); break;
      // Varargs do no conversion to the expected type, so the caller must write 1.0, not 1, for a
      // real code.
      case KesValueKind::kReal: rb->resval.rreal = va_arg(ap, double); break;
      // A short is promoted to int when passed through varargs, so it is read as int and then
      // narrowed.
      case KesValueKind::kShort: rb->resval.rint = static_cast<int16_t>(va_arg(ap, int)); break;
      case KesValueKind::kLong: rb->resval.rlong = va_arg(ap, int32_t); break;
      case KesValueKind::kPoint: {
        const double* p = va_arg(ap, const double*);
        // A null pointer leaves the zeroed value, here the point 0,0,0; names and binary chunks
        // likewise stay zero.
        if (p) { rb->resval.rpoint[0] = p[0]; rb->resval.rpoint[1] = p[1]; rb->resval.rpoint[2] = p[2]; }
        break;
      }
      case KesValueKind::kName: {
        const int64_t* n = va_arg(ap, const int64_t*);
        if (n) { rb->resval.rlname[0] = n[0]; rb->resval.rlname[1] = n[1]; }
        break;
      }
      case KesValueKind::kBinary: {
        const ads_binary* b = va_arg(ap, const ads_binary*);
        if (b && b->clen > 0) {
          rb->resval.rbinary.clen = b->clen;
          rb->resval.rbinary.buf = new char[b->clen];
          std::memcpy(rb->resval.rbinary.buf, b->buf, b->clen);
        }
        break;
      }
      case KesValueKind::kNone: break;
    }
    if (tail) tail->rbnext = rb; else head = rb;
    tail = rb;
  }
  va_end(ap);
  return head;
}

resbuf* kesCopyRbChain(const resbuf* rb) {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (; rb != nullptr; rb = rb->rbnext) {
    resbuf* c = acutNewRb(rb->restype);
    // Copies the whole union, which is enough for plain values. For strings and binary chunks it
    // copies only the source's pointer, which the branches below replace so that two chains don't
    // free the same memory.
    c->resval = rb->resval;
    KesValueKind k = kesValueKindOf(rb->restype);
    if (k == KesValueKind::kString || k == KesValueKind::kHandle) {
      c->resval.rstring = dupString(rb->resval.rstring);
    } else if (k == KesValueKind::kBinary) {
      c->resval.rbinary.buf = nullptr;
      if (rb->resval.rbinary.clen > 0 && rb->resval.rbinary.buf) {
        c->resval.rbinary.buf = new char[rb->resval.rbinary.clen];
        std::memcpy(c->resval.rbinary.buf, rb->resval.rbinary.buf, rb->resval.rbinary.clen);
      } else {
        // A length without bytes is reset to 0, so the copy's length and buffer agree.
        c->resval.rbinary.clen = 0;
      }
    }
    c->rbnext = nullptr;
    if (tail) tail->rbnext = c; else head = c;
    tail = c;
  }
  return head;
}

bool kesRbChainsEqual(const resbuf* a, const resbuf* b) {
  for (; a && b; a = a->rbnext, b = b->rbnext) {
    // Codes must match, not just kinds: "A" under code 1 differs from "A" under RTSTR.
    if (a->restype != b->restype) return false;
    switch (kesValueKindOf(a->restype)) {
      case KesValueKind::kString:
      case KesValueKind::kHandle:
        // A null string counts as equal to an empty one, in line with dupString.
        if (std::strcmp(a->resval.rstring ? a->resval.rstring : "", b->resval.rstring ? b->resval.rstring : ""))
          return false;
        break;
      // Exact comparison without tolerance: 0.1 + 0.2 differs from 0.3, and a NaN makes even a
      // chain compared with itself unequal.
      case KesValueKind::kReal: if (a->resval.rreal != b->resval.rreal) return false; break;
      case KesValueKind::kShort: if (a->resval.rint != b->resval.rint) return false; break;
      case KesValueKind::kLong: if (a->resval.rlong != b->resval.rlong) return false; break;
      case KesValueKind::kPoint:
        for (int i = 0; i < 3; ++i)
          if (a->resval.rpoint[i] != b->resval.rpoint[i]) return false;
        break;
      case KesValueKind::kName:
        if (a->resval.rlname[0] != b->resval.rlname[0] || a->resval.rlname[1] != b->resval.rlname[1]) return false;
        break;
      case KesValueKind::kBinary:
        if (a->resval.rbinary.clen != b->resval.rbinary.clen ||
            (a->resval.rbinary.clen > 0 &&
             std::memcmp(a->resval.rbinary.buf, b->resval.rbinary.buf, a->resval.rbinary.clen)))
          return false;
        break;
      case KesValueKind::kNone: break;
    }
  }
  // The loop stops at the shorter chain's end, so chains are equal only if both ran out together;
  // two null chains are equal.
  return a == nullptr && b == nullptr;
}
