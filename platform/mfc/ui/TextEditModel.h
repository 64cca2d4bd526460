// The editing of a text field as the system's edit controls do it: the text, the caret and the
// other end of the selection, and what keys, typed characters, clicks and the clipboard do to
// them. The edit control, the editable combo box and the command lines all edit through it.
// Positions are byte offsets into the UTF-8 text and always lie at the start of a character.
#pragma once
#include <string>
#include <string_view>

namespace kes::ui {

// What a field allows.
struct TextEditRules {
  bool readOnly = false;    // moves and copies only
  bool digitsOnly = false;  // typed or pasted text of digits only
  bool multiLine = false;   // line breaks stay; Home and End keep to the line
  bool secret = false;      // a password: nothing is copied out
  size_t limit = 0;         // characters at most (0: the field's default, kDefaultTextLimit)
};

// What a user may enter into a field whose program set no limit, as the system's edit control.
constexpr size_t kDefaultTextLimit = 30000;

class TextEditModel {
 public:
  using Rules = TextEditRules;
  enum class Outcome {
    None,     // nothing to do
    Moved,    // the caret or the selection moved
    Changed,  // the text changed
    Refused,  // the rules forbid it (read-only, not a digit)
    Full,     // the limit leaves no room
  };

  TextEditModel() = default;
  explicit TextEditModel(std::string text, Rules rules = {});
  TextEditModel(std::string text, int anchor, int caret, Rules rules = {});

  const std::string& Text() const { return text_; }
  int Caret() const { return caret_; }
  int Anchor() const { return anchor_; }
  int SelStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
  int SelEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
  bool HasSelection() const { return caret_ != anchor_; }
  std::string SelectedText() const { return text_.substr(SelStart(), SelEnd() - SelStart()); }
  const Rules& GetRules() const { return rules_; }
  void SetRules(const Rules& rules) { rules_ = rules; }

  // New text with the caret at its end and nothing selected.
  void SetText(std::string text);
  // The selection from anchor to caret (each clamped and put at a character's start).
  void Select(int anchor, int caret);
  void SelectAll() { Select(0, static_cast<int>(text_.size())); }
  // The word at a position with the blanks after it (a double click).
  void SelectWordAt(int pos);

  // A key going down (a virtual-key code) with Shift and Ctrl as they are: the arrows, Home,
  // End, Delete, and the clipboard keys Ctrl+Insert, Shift+Insert and Shift+Delete.
  Outcome KeyDown(unsigned vk, bool shift, bool ctrl);
  // A typed character: text, Backspace (8), and Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X (1, 3, 22, 24).
  Outcome Char(char32_t ch);
  // Puts text in place of the selection (typing, pasting); the caret follows it. A single-line
  // field takes text up to its first line break; a limit takes as much as fits.
  Outcome Replace(std::string_view text);
  Outcome Copy() const;
  Outcome Cut();
  Outcome Paste();
  // The selection offered to other programs as the primary selection (after a mouse or Shift
  // selection), when there is one and the field is no password.
  void ShareSelection() const;

  // The left button at a position: the caret goes there; with Shift the selection reaches there.
  void Press(int pos, bool shift);
  // The button held down and moved to a position: the selection reaches there.
  void DragTo(int pos);

  // A byte offset clamped to the text and moved back to the start of its character.
  int Snap(int pos) const;
  // The character boundaries before and after a position.
  int PrevChar(int pos) const;
  int NextChar(int pos) const;
  // Where Ctrl+Left and Ctrl+Right go: the start of the word before, the start of the next one.
  int WordLeft(int pos) const;
  int WordRight(int pos) const;
  // The start and end of the line a position lies on (the whole text when single-line).
  int LineStart(int pos) const;
  int LineEnd(int pos) const;

 private:
  void MoveTo(int pos, bool extend);
  Outcome Erase(int from, int to);

  std::string text_;
  int anchor_ = 0, caret_ = 0;
  Rules rules_;
};

}  // namespace kes::ui
