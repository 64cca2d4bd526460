// printf-style formatting for CString::Format/FormatV and message formatting (%1 inserts).
//
// Each conversion is parsed here and printed on its own, so the Windows length modifiers work
// (%I64d, %I32d; 'l' is 32 bits as on Windows), an argument of the wrong kind is converted rather
// than misread, a missing argument prints as 0 or "", and %n writes nothing.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/mfc/CString.h"

namespace {

// Turns a printf-style format and its arguments into text for CString. FormatWith walks the format
// once, reads flags, width, precision and length, takes the value from an ArgSource and hands a
// rebuilt pattern to the C library through AppendPrintf. ArrayArgs serves typed arguments from the
// variadic templates, ListArgs a raw va_list. Both hand out values strictly in order, so a
// conversion must take its value exactly once. FormatMessageArgs expands numbered inserts instead,
// running the array path for one argument at a time.
enum class Len { kNone, kHH, kH, kLL, kL64Double, kSize };

// Where conversion values come from: an argument array or a va_list.
class ArgSource {
 public:
  virtual ~ArgSource() = default;
  virtual int64_t Signed(Len len) = 0;
  virtual uint64_t Unsigned(Len len) = 0;
  virtual long double Floating(Len len) = 0;
  virtual const char* String() = 0;
  virtual const void* Pointer() = 0;
};

// Cuts a value to the size its length modifier names, then sign-extends it back to 64 bits.
// Without a 64-bit modifier the default is 32 bits, so 4294967295 under %d becomes -1.
int64_t NarrowSigned(int64_t v, Len len) {
  switch (len) {
    case Len::kHH: return static_cast<int8_t>(v);
    case Len::kH: return static_cast<int16_t>(v);
    case Len::kLL: case Len::kSize: return v;
    default: return static_cast<int32_t>(v);
  }
}
// Same sizes, but zero-extended: -1 arrives as all ones and %u prints 4294967295, while %hhx of
// 0x1FF prints ff.
uint64_t NarrowUnsigned(uint64_t v, Len len) {
  switch (len) {
    case Len::kHH: return static_cast<uint8_t>(v);
    case Len::kH: return static_cast<uint16_t>(v);
    case Len::kLL: case Len::kSize: return v;
    default: return static_cast<uint32_t>(v);
  }
}

class ArrayArgs : public ArgSource {
 public:
  ArrayArgs(const KesFormatArg* args, size_t n) : args_(args), n_(n) {}
  int64_t Signed(Len len) override { return NarrowSigned(AsInt(Next()), len); }
  uint64_t Unsigned(Len len) override { return NarrowUnsigned(static_cast<uint64_t>(AsInt(Next())), len); }
  long double Floating(Len) override {
    KesFormatArg a = Next();
    switch (a.kind) {
      case KesFormatArg::kDouble: return a.d;
      case KesFormatArg::kSigned: return static_cast<long double>(a.i);
      case KesFormatArg::kUnsigned: return static_cast<long double>(a.u);
      default: return 0;
    }
  }
  // A null string stays null so that FormatWith can print (null). A missing argument or a number
  // gives empty text, since its bits must not be followed as a pointer.
  const char* String() override {
    KesFormatArg a = Next();
    if (a.kind == KesFormatArg::kString) return a.s;
    if (a.kind == KesFormatArg::kPointer && a.p == nullptr) return nullptr;
    return "";
  }
  const void* Pointer() override {
    KesFormatArg a = Next();
    if (a.kind == KesFormatArg::kPointer || a.kind == KesFormatArg::kString) return a.p;
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(AsInt(a)));
  }

 private:
  // Past the end this returns a kNone argument and leaves the index alone; AsInt turns that into 0
  // and String into empty text.
  KesFormatArg Next() { return i_ < n_ ? args_[i_++] : KesFormatArg(); }
  static int64_t AsInt(const KesFormatArg& a) {
    switch (a.kind) {
      case KesFormatArg::kSigned: return a.i;
      case KesFormatArg::kUnsigned: return static_cast<int64_t>(a.u);
      case KesFormatArg::kDouble: return static_cast<int64_t>(a.d);
      case KesFormatArg::kString: case KesFormatArg::kPointer:
        return static_cast<int64_t>(reinterpret_cast<uintptr_t>(a.p));
      default: return 0;
    }
  }
  const KesFormatArg* args_;
  size_t n_;
  size_t i_ = 0;
};

class ListArgs : public ArgSource {
 public:
  // Works on its own copy, which the destructor ends; the caller still owns and ends the list it
  // passed in.
  explicit ListArgs(va_list ap) { va_copy(ap_, ap); }
  ~ListArgs() override { va_end(ap_); }
  int64_t Signed(Len len) override {
    if (len == Len::kLL) return va_arg(ap_, long long);
    if (len == Len::kSize) return va_arg(ap_, intptr_t);
    // char and short are promoted to int when passed through an ellipsis, so an int is read first
    // and narrowed afterwards.
    return NarrowSigned(va_arg(ap_, int), len);
  }
  uint64_t Unsigned(Len len) override {
    if (len == Len::kLL) return va_arg(ap_, unsigned long long);
    if (len == Len::kSize) return va_arg(ap_, uintptr_t);
    return NarrowUnsigned(va_arg(ap_, unsigned int), len);
  }
  long double Floating(Len len) override {
    // long double and double are distinct types to va_arg, so the L modifier must match what the
    // caller really passed.
    if (len == Len::kL64Double) return va_arg(ap_, long double);
    return va_arg(ap_, double);
  }
  const char* String() override { return va_arg(ap_, const char*); }
  const void* Pointer() override { return va_arg(ap_, const void*); }

 private:
  va_list ap_;
};

void AppendPrintf(std::string& out, const char* pattern, ...) __attribute__((format(printf, 2, 3)));
void AppendPrintf(std::string& out, const char* pattern, ...) {
  char small[256];
  va_list ap, ap2;
  va_start(ap, pattern);
  // The first vsnprintf uses up ap, so a second pass needs its own copy.
  va_copy(ap2, ap);
  int n = std::vsnprintf(small, sizeof small, pattern, ap);
  va_end(ap);
  if (n < 0) {
    va_end(ap2);
    return;
  }
  // n leaves out the terminator: 255 characters still fit in small, 256 take the second pass.
  if (static_cast<size_t>(n) < sizeof small) {
    out.append(small, static_cast<size_t>(n));
  } else {
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(&big[0], big.size(), pattern, ap2);
    out.append(big.data(), static_cast<size_t>(n));
  }
  va_end(ap2);
}

// Formats the whole format string with values taken from src.
std::string FormatWith(const char* fmt, ArgSource& src) {
  std::string out;
  if (fmt == nullptr) return out;
  const char* p = fmt;
  while (*p) {
    if (*p != '%') {
      const char* q = std::strchr(p, '%');
      size_t n = q ? static_cast<size_t>(q - p) : std::strlen(p);
      out.append(p, n);
      p += n;
      continue;
    }
    ++p;  // past '%'
    if (*p == '%') {
      out += '%';
      ++p;
      continue;
    }
    // flags
    std::string flags;
    while (*p && std::strchr("-+ #0", *p)) flags += *p++;
    // width
    int width = -1;
    if (*p == '*') {
      width = static_cast<int>(src.Signed(Len::kNone));
      // A negative width from the arguments means left-align: -8 becomes the '-' flag with width
      // 8.
      if (width < 0) {
        flags += '-';
        width = -width;
      }
      ++p;
    } else if (*p >= '0' && *p <= '9') {
      width = 0;
      while (*p >= '0' && *p <= '9') width = width * 10 + (*p++ - '0');
    }
    // precision
    int prec = -1;
    if (*p == '.') {
      ++p;
      prec = 0;
      if (*p == '*') {
        // A negative value here leaves prec below zero, and the pattern is then built as if no
        // precision had been given.
        prec = static_cast<int>(src.Signed(Len::kNone));
        ++p;
      } else {
        while (*p >= '0' && *p <= '9') prec = prec * 10 + (*p++ - '0');
      }
    }
    // length modifier
    Len len = Len::kNone;
    for (bool more = true; more;) {
      more = false;
      if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
        len = Len::kLL;
        p += 3;
      } else if (p[0] == 'I' && p[1] == '3' && p[2] == '2') {
        p += 3;
      } else if (p[0] == 'l' && p[1] == 'l') {
        len = Len::kLL;
        p += 2;
      } else if (p[0] == 'h' && p[1] == 'h') {
        len = Len::kHH;
        p += 2;
      } else if (*p == 'h') {
        len = Len::kH;
        p++;
      } else if (*p == 'l' || *p == 'w') {
        p++;  // 32 bits on Windows; 'l' before f/c/s changes nothing here
      } else if (*p == 'L') {
        len = Len::kL64Double;
        p++;
      } else if (*p == 'q') {
        len = Len::kLL;
        p++;
      } else if (*p == 'I' || *p == 'z' || *p == 't' || *p == 'j') {
        len = *p == 'j' ? Len::kLL : Len::kSize;
        p++;
      } else {
        continue;
      }
      more = true;
    }
    char conv = *p;
    // The format ended inside a conversion; the unfinished piece prints nothing.
    if (conv == 0) break;
    ++p;
    std::string pattern = "%" + flags;
    if (width >= 0) pattern += std::to_string(width);
    if (prec >= 0) pattern += "." + std::to_string(prec);
    switch (conv) {
      case 'd': case 'i': {
        int64_t v = src.Signed(len);
        // The value has already been cut to its final size, so ll fits here whatever modifier the
        // format used.
        AppendPrintf(out, (pattern + "lld").c_str(), static_cast<long long>(v));
        break;
      }
      case 'u': case 'o': case 'x': case 'X': {
        uint64_t v = src.Unsigned(len);
        AppendPrintf(out, (pattern + "ll" + conv).c_str(), static_cast<unsigned long long>(v));
        break;
      }
      case 'c': case 'C': {
        int v = static_cast<int>(src.Signed(Len::kNone));
        AppendPrintf(out, (pattern + "c").c_str(), static_cast<unsigned char>(v));
        break;
      }
      case 's': case 'S': {
        const char* s = src.String();
        AppendPrintf(out, (pattern + "s").c_str(), s ? s : "(null)");
        break;
      }
      case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A': {
        long double v = src.Floating(len);
        AppendPrintf(out, (pattern + "L" + conv).c_str(), v);
        break;
      }
      case 'p': {
        const void* v = src.Pointer();
        // Flags, width and precision are dropped: a pointer prints as zero-padded uppercase hex,
        // 16 digits where pointers have 8 bytes.
        AppendPrintf(out, "%0*llX", static_cast<int>(2 * sizeof(void*)),
                     static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(v)));
        break;
      }
      case 'n':
        src.Pointer();  // consumed; nothing is written through it
        break;
      default:
        out += conv;
        break;
    }
  }
  return out;
}

}  // namespace

void KesFormatArgs(CString& out, const char* fmt, const KesFormatArg* args, size_t nArgs) {
  ArrayArgs src(args, nArgs);
  std::string s = FormatWith(fmt, src);
  // Set only after formatting is complete, because an argument may point into the text of out
  // itself, as in s.Format("%s!", s).
  out.SetString(s.data(), static_cast<int>(s.size()));
}

void KesFormatList(CString& out, const char* fmt, va_list args) {
  ListArgs src(args);
  std::string s = FormatWith(fmt, src);
  out.SetString(s.data(), static_cast<int>(s.size()));
}

void CString::FormatV(const char* pszFormat, va_list args) { KesFormatList(*this, pszFormat, args); }

void CString::AppendFormatV(const char* pszFormat, va_list args) {
  CString s;
  KesFormatList(s, pszFormat, args);
  *this += s;
}

void CString::FormatMessageArgs(const char* pszFormat, const KesFormatArg* args, size_t nArgs) {
  std::string out;
  const char* p = pszFormat ? pszFormat : "";
  while (*p) {
    if (*p != '%') {
      out += *p++;
      continue;
    }
    ++p;
    if (*p >= '1' && *p <= '9') {
      int n = *p++ - '0';
      // Up to two digits form the number, so %10 is the tenth insert and cannot mean the first one
      // followed by a 0.
      if (*p >= '0' && *p <= '9') n = n * 10 + (*p++ - '0');
      std::string conv = "%s";
      if (*p == '!') {
        const char* end = std::strchr(p + 1, '!');
        // %1!05d! gives the conversion %05d. Without a closing '!' the insert stays a plain %s and
        // the '!' is copied as text.
        if (end) {
          conv = "%" + std::string(p + 1, static_cast<size_t>(end - p - 1));
          p = end + 1;
        }
      }
      // Inserts count from 1 and may repeat or come in any order; one beyond nArgs prints as a
      // missing argument.
      KesFormatArg a = static_cast<size_t>(n) <= nArgs ? args[n - 1] : KesFormatArg();
      CString piece;
      KesFormatArgs(piece, conv.c_str(), &a, 1);
      out.append(piece.GetString(), static_cast<size_t>(piece.GetLength()));
    } else if (*p == '0') {
      break;
    } else if (*p == 'n') {
      out += "\r\n";
      ++p;
    } else if (*p) {
      out += *p++;  // "%%", "%.", "%!" and the like give the character itself
    }
  }
  SetString(out.data(), static_cast<int>(out.size()));
}
