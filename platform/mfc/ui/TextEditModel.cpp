/*
 * Keeps a UTF-8 text with an anchor and a caret, and turns keys, typed characters and mouse
 * positions into moves and edits of them. Positions from callers pass through Snap, so they may be
 * any byte offset. Typing and pasting end in Replace, deleting in Erase; both check the rules,
 * leave anchor and caret together at the place of the edit, and report an Outcome. SetText and the
 * constructors put the program's own text in without these checks.
 */
#include "platform/mfc/ui/TextEditModel.h"

#include <algorithm>

#include "platform/mfc/ui/Clipboard.h"
#include "platform/mfc/ui/winuser.h"
#include "platform/win/codec.h"
#include "platform/win/utf8.h"

namespace kes::ui {
namespace {
// UTF-8 continuation bytes have the form 10xxxxxx, so a byte that isn't one starts a character.
bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

size_t CountChars(std::string_view s) {
  size_t n = 0;
  for (char c : s)
    if (!Continuation(c)) ++n;
  return n;
}

// The first n characters of a text.
std::string_view FirstChars(std::string_view s, size_t n) {
  size_t i = 0;
  // seen counts only character starts, and the loop stops at the start of the one after the n-th:
  // with "aéb" and n = 2 it stops at byte 3, after both bytes of é.
  for (size_t seen = 0; i < s.size(); ++i) {
    if (!Continuation(s[i]) && seen++ == n) break;
  }
  return s.substr(0, i);
}

}  // namespace

TextEditModel::TextEditModel(std::string text, Rules rules) : text_(std::move(text)), rules_(rules) {
  anchor_ = caret_ = static_cast<int>(text_.size());
}

TextEditModel::TextEditModel(std::string text, int anchor, int caret, Rules rules)
    : text_(std::move(text)), rules_(rules) {
  Select(anchor, caret);
}

void TextEditModel::SetText(std::string text) {
  text_ = std::move(text);
  anchor_ = caret_ = static_cast<int>(text_.size());
}

int TextEditModel::Snap(int pos) const {
  // The end of the text is a valid position but has no byte to look at, hence the upper bound in
  // the loop.
  pos = std::clamp(pos, 0, static_cast<int>(text_.size()));
  while (pos > 0 && pos < static_cast<int>(text_.size()) && Continuation(text_[pos])) --pos;
  return pos;
}

int TextEditModel::PrevChar(int pos) const {
  pos = Snap(pos);
  if (pos == 0) return 0;
  --pos;
  while (pos > 0 && Continuation(text_[pos])) --pos;
  return pos;
}

int TextEditModel::NextChar(int pos) const {
  pos = Snap(pos);
  int n = static_cast<int>(text_.size());
  if (pos >= n) return n;
  ++pos;
  while (pos < n && Continuation(text_[pos])) ++pos;
  return pos;
}

// Blanks are single ASCII bytes, so stepping byte by byte still ends at a character's start: at 0
// or right after a blank.
int TextEditModel::WordLeft(int pos) const {
  pos = Snap(pos);
  while (pos > 0 && Blank(text_[pos - 1])) --pos;
  while (pos > 0 && !Blank(text_[pos - 1])) --pos;
  return pos;
}

int TextEditModel::WordRight(int pos) const {
  pos = Snap(pos);
  int n = static_cast<int>(text_.size());
  while (pos < n && !Blank(text_[pos])) ++pos;
  while (pos < n && Blank(text_[pos])) ++pos;
  return pos;
}

int TextEditModel::LineStart(int pos) const {
  if (!rules_.multiLine) return 0;
  pos = Snap(pos);
  while (pos > 0 && text_[pos - 1] != '\n') --pos;
  return pos;
}

int TextEditModel::LineEnd(int pos) const {
  int n = static_cast<int>(text_.size());
  if (!rules_.multiLine) return n;
  // Stops at a \r as well, so that End on a CRLF line puts the caret before both bytes.
  pos = Snap(pos);
  while (pos < n && text_[pos] != '\n' && text_[pos] != '\r') ++pos;
  return pos;
}

void TextEditModel::Select(int anchor, int caret) {
  anchor_ = Snap(anchor);
  caret_ = Snap(caret);
}

void TextEditModel::SelectWordAt(int pos) {
  pos = Snap(pos);
  int n = static_cast<int>(text_.size());
  if (pos < n && Blank(text_[pos])) {
    // On blanks: the run of blanks.
    int a = pos, b = pos;
    while (a > 0 && Blank(text_[a - 1])) --a;
    while (b < n && Blank(text_[b])) ++b;
    Select(a, b);
    return;
  }
  // On a word, or at the text's end. With two blanks between ab and cd, position 1 selects 0 to 4:
  // the word and the blanks after it.
  int a = pos;
  while (a > 0 && !Blank(text_[a - 1])) --a;
  Select(a, WordRight(pos));
}

void TextEditModel::MoveTo(int pos, bool extend) {
  caret_ = Snap(pos);
  if (!extend) anchor_ = caret_;
}

TextEditModel::Outcome TextEditModel::Erase(int from, int to) {
  if (rules_.readOnly) return Outcome::Refused;
  from = Snap(from);
  to = Snap(to);
  // Equal ends cover Backspace at the start and Delete at the end of the text, where PrevChar and
  // NextChar return the position they were given.
  if (from == to) return Outcome::None;
  if (from > to) std::swap(from, to);
  text_.erase(from, to - from);
  anchor_ = caret_ = from;
  return Outcome::Changed;
}

TextEditModel::Outcome TextEditModel::KeyDown(unsigned vk, bool shift, bool ctrl) {
  int was = caret_, wasAnchor = anchor_;
  auto moved = [&]() { return caret_ != was || anchor_ != wasAnchor ? Outcome::Moved : Outcome::None; };
  bool single = !rules_.multiLine;
  switch (vk) {
    case VK_LEFT:
      // Without Shift and Ctrl, an arrow collapses a selection to its end on that side instead of
      // moving one character on from the caret.
      if (ctrl) MoveTo(WordLeft(caret_), shift);
      else if (!shift && HasSelection()) MoveTo(SelStart(), false);
      else MoveTo(PrevChar(caret_), shift);
      return moved();
    case VK_RIGHT:
      if (ctrl) MoveTo(WordRight(caret_), shift);
      else if (!shift && HasSelection()) MoveTo(SelEnd(), false);
      else MoveTo(NextChar(caret_), shift);
      return moved();
    case VK_UP: case VK_DOWN: {
      if (single) return KeyDown(vk == VK_UP ? VK_LEFT : VK_RIGHT, shift, ctrl);
      // The same column (in characters) of the line above or below, or that line's end.
      int start = LineStart(caret_);
      size_t column = CountChars(std::string_view(text_).substr(start, caret_ - start));
      int target;
      if (vk == VK_UP) {
        if (start == 0) return Outcome::None;
        // start - 1 is the \n that ends the line above, so LineStart from there finds that line's
        // start.
        target = LineStart(start - 1);
      } else {
        int end = LineEnd(caret_);
        if (end >= static_cast<int>(text_.size())) return Outcome::None;
        // Skips the line break, two bytes for CRLF: in "ab\r\ncd" Down from 1 finds end = 2 and
        // target = 4, and column 1 then gives 5.
        target = end + (text_[end] == '\r' && end + 1 < static_cast<int>(text_.size()) && text_[end + 1] == '\n' ? 2 : 1);
      }
      int lineEnd = LineEnd(target);
      int pos = target;
      for (size_t i = 0; i < column && pos < lineEnd; ++i) pos = NextChar(pos);
      MoveTo(pos, shift);
      return moved();
    }
    case VK_HOME: MoveTo(ctrl ? 0 : LineStart(caret_), shift); return moved();
    case VK_END: MoveTo(ctrl ? static_cast<int>(text_.size()) : LineEnd(caret_), shift); return moved();
    case VK_DELETE:
      if (shift) return Cut();
      if (HasSelection()) return Erase(anchor_, caret_);
      return Erase(caret_, ctrl ? WordRight(caret_) : NextChar(caret_));
    case VK_INSERT:
      if (ctrl) return Copy();
      if (shift) return Paste();
      return Outcome::None;
    default: return Outcome::None;
  }
}

TextEditModel::Outcome TextEditModel::Char(char32_t ch) {
  switch (ch) {
    case 1: {  // Ctrl+A
      int was = caret_, wasAnchor = anchor_;
      SelectAll();
      return caret_ != was || anchor_ != wasAnchor ? Outcome::Moved : Outcome::None;
    }
    case 3: return Copy();
    case 22: return Paste();
    case 24: return Cut();
    case 8:
      if (HasSelection()) return Erase(anchor_, caret_);
      return Erase(PrevChar(caret_), caret_);
    case '\r': case '\n':
      return rules_.multiLine ? Replace("\n") : Outcome::None;
    default:
      if (ch < 32 || ch == 127) return Outcome::None;
      std::string typed;
      AppendUtf8(typed, ch);
      return Replace(typed);
  }
}

TextEditModel::Outcome TextEditModel::Replace(std::string_view text) {
  if (rules_.readOnly) return Outcome::Refused;
  // What comes in (pasted from another program) ends at a NUL, as text on the clipboard does, and
  // each byte that starts no well-formed character becomes U+FFFD, so every position stays on a
  // character's start and the codec takes the text as it is.
  const std::string valid = ToValidUtf8(text.substr(0, text.find('\0')));
  std::string_view add = valid;
  // find gives npos when a break is absent, so the smaller of the two results is the first break
  // or the whole text. The digit test comes after this cut and looks only at what would go in.
  if (!rules_.multiLine) add = add.substr(0, std::min(add.find('\r'), add.find('\n')));
  if (rules_.digitsOnly && add.find_first_not_of("0123456789") != std::string_view::npos) return Outcome::Refused;
  int a = SelStart(), b = SelEnd();
  {
    const size_t limit = rules_.limit ? rules_.limit : kDefaultTextLimit;
    // The selection is about to go, so its characters don't count against the limit. With limit 5,
    // text "abcd" and "bc" selected, 2 characters are kept and 3 fit: pasting "wxyz" gives "awxyd"
    // with the caret at 4.
    size_t kept = CountChars(text_) - CountChars(std::string_view(text_).substr(a, b - a));
    size_t room = kept < limit ? limit - kept : 0;
    size_t adding = CountChars(add);
    if (adding > room) {
      if (room == 0) return Outcome::Full;
      add = FirstChars(add, room);
    }
  }
  // An empty text with a selection goes on and deletes the selection.
  if (add.empty() && a == b) return Outcome::None;
  text_.replace(a, b - a, add);
  anchor_ = caret_ = a + static_cast<int>(add.size());
  return Outcome::Changed;
}

TextEditModel::Outcome TextEditModel::Copy() const {
  if (rules_.secret) return Outcome::Refused;
  if (!HasSelection()) return Outcome::None;
  PutClipboardText(ClipboardKind::Clipboard, SelectedText());
  // The field itself is unchanged, so a successful copy reports None as well.
  return Outcome::None;
}

TextEditModel::Outcome TextEditModel::Cut() {
  if (rules_.secret || rules_.readOnly) return Outcome::Refused;
  if (!HasSelection()) return Outcome::None;
  PutClipboardText(ClipboardKind::Clipboard, SelectedText());
  return Erase(anchor_, caret_);
}

TextEditModel::Outcome TextEditModel::Paste() {
  if (rules_.readOnly) return Outcome::Refused;
  std::string text = ClipboardText(ClipboardKind::Clipboard);
  if (text.empty()) return Outcome::None;
  return Replace(text);
}

void TextEditModel::ShareSelection() const {
  if (HasSelection() && !rules_.secret) PutClipboardText(ClipboardKind::Primary, SelectedText());
}

void TextEditModel::Press(int pos, bool shift) { MoveTo(pos, shift); }

// The anchor stays where Press put it.
void TextEditModel::DragTo(int pos) { caret_ = Snap(pos); }

}  // namespace kes::ui
