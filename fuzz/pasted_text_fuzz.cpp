// Text pasted from another program (the display's clipboard) into an edit field: any bytes,
// under any of the field's rules, followed by keys, characters and clicks. The caret and the
// selection stay on character starts inside well-formed UTF-8 without NUL, a single-line field
// keeps no line break, and a limit holds.
#include <cstdlib>
#include <string>

#include "platform/mfc/ui/Clipboard.h"
#include "platform/mfc/ui/TextEditModel.h"
#include "platform/mfc/ui/winuser.h"
#include "platform/win/codec.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
bool OnCharStart(const std::string& t, int pos) {
  return pos >= 0 && pos <= static_cast<int>(t.size()) &&
         (pos == static_cast<int>(t.size()) || (static_cast<unsigned char>(t[pos]) & 0xC0) != 0x80 || pos == 0);
}
size_t Chars(const std::string& t) {
  size_t n = 0;
  for (char c : t) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}
}  // namespace

// The first byte chooses the rules, bytes up to a zero byte are the pasted text, each byte
// after it one action.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  kes::ui::TextEditRules rules;
  rules.readOnly = data[0] & 1;
  rules.digitsOnly = data[0] & 2;
  rules.multiLine = data[0] & 4;
  rules.secret = data[0] & 8;
  rules.limit = (data[0] >> 4) * 3;
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  size_t zero = rest.find('\0');
  const std::string pasted = rest.substr(0, zero);
  const std::string actions = zero == std::string::npos ? std::string() : rest.substr(zero + 1);
  kes::ui::PutClipboardText(kes::ui::ClipboardKind::Clipboard, pasted);
  kes::ui::TextEditModel m(std::string(), rules);
  m.Paste();
  const unsigned keys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END, VK_DELETE, VK_INSERT};
  for (unsigned char a : actions) {
    switch (a % 6) {
      case 0: m.KeyDown(keys[(a / 6) % 8], a & 0x40, a & 0x80); break;
      case 1: m.Char(static_cast<char32_t>(a / 6 < 8 ? "\x01\x03\x16\x18\x08\r\n5"[a / 6] : 0x4E00 + a)); break;
      case 2: m.Press(a * 7 % 97 - 3, a & 0x80); break;
      case 3: m.DragTo(a * 13 % 101 - 5); break;
      case 4: m.SelectWordAt(a % 64); break;
      default: m.Paste(); break;
    }
    const std::string& t = m.Text();
    Check(OnCharStart(t, m.Caret()) && OnCharStart(t, m.Anchor()));
    Check(kes::IsValidUtf8(t) && t.find('\0') == std::string::npos);
    if (!rules.multiLine) Check(t.find('\n') == std::string::npos && t.find('\r') == std::string::npos);
    Check(Chars(t) <= (rules.limit ? rules.limit : kes::ui::kDefaultTextLimit));
  }
  return 0;
}
