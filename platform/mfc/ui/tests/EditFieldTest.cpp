// Edit fields as a user edits them, on the window model: a click placed at a character
// boundary measured with the field's font, then keys and characters as the system sends them
// (WM_KEYDOWN with Shift and Ctrl as GetKeyState tells, WM_CHAR), giving the text and the
// selection the system's edit control gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/Clipboard.h"
#include "platform/mfc/ui/TextEditModel.h"
#include "platform/win/codec.h"

namespace {

using kes::ui::ClipboardKind;

// A parent that counts the notifications of its fields.
class CFieldParent : public CWnd {
 public:
  std::vector<std::pair<UINT, UINT>> commands;  // (id, code)
  BOOL Make() { return CreateEx(0, nullptr, "fields", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0); }
  int Count(UINT id, UINT code) const {
    int n = 0;
    for (auto& c : commands) n += c.first == id && c.second == code;
    return n;
  }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back({LOWORD(wParam), HIWORD(wParam)});
    return CWnd::OnCommand(wParam, lParam);
  }
};

// One thing the user does.
enum class Act { Click, ShiftClick, Press, DblClick, Drag, Key, ShiftKey, CtrlKey, Char };
struct Step {
  Act act;
  int value;  // the characters before the click point; the key; the character
};

struct Row {
  const char* name;
  const char* text;
  DWORD style;
  UINT limit;
  std::vector<Step> steps;
  const char* want;
  int selStart, selEnd;  // byte offsets, as EM_GETSEL gives them
  int changes;           // EN_CHANGE sent
};

class EditFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.Make());
    LOGFONT lf{};
    lf.lfHeight = -13;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "DejaVu Sans");
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
  }
  void TearDown() override {
    for (int k : {VK_SHIFT, VK_CONTROL}) SetKeyStateForTest(k, false);
  }
  // A field of the parent with a text, its font set.
  void MakeField(CEdit& e, UINT id, const char* text, DWORD style, int y = 10) {
    ASSERT_TRUE(e.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | style, CRect(10, y, 250, y + 24), &parent, id));
    e.SetFont(&font);
    e.SetWindowText(text);
  }
  // The client x right after the first n characters of the field's text, as measured with its
  // font (the text starts 3 pixels in).
  int XAfter(CWnd& e, int n) {
    CString t;
    e.GetWindowText(t);
    std::string prefix;
    std::string all = t.GetString();
    size_t bytes = 0;
    for (int i = 0; i < n && bytes < all.size(); ++i) {
      ++bytes;
      while (bytes < all.size() && (static_cast<unsigned char>(all[bytes]) & 0xC0) == 0x80) ++bytes;
    }
    prefix = all.substr(0, bytes);
    CClientDC dc(&e);
    CFont* old = dc.SelectObject(&font);
    int w = dc.GetTextExtent(prefix.c_str(), static_cast<int>(prefix.size())).cx;
    dc.SelectObject(old);
    return 3 + w;
  }
  void Do(CEdit& e, const Step& s) {
    auto at = [&](int n) { return MAKELPARAM(XAfter(e, n), 12); };
    switch (s.act) {
      case Act::Click: case Act::ShiftClick:
        e.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | (s.act == Act::ShiftClick ? MK_SHIFT : 0), at(s.value));
        e.SendMessage(WM_LBUTTONUP, 0, at(s.value));
        break;
      case Act::Press: e.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at(s.value)); break;
      case Act::DblClick:
        e.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at(s.value));
        e.SendMessage(WM_LBUTTONUP, 0, at(s.value));
        e.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at(s.value));
        e.SendMessage(WM_LBUTTONUP, 0, at(s.value));
        break;
      case Act::Drag:  // from where the button went down to after value characters
        e.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, at(s.value));
        e.SendMessage(WM_LBUTTONUP, 0, at(s.value));
        break;
      case Act::Key: case Act::ShiftKey: case Act::CtrlKey:
        SetKeyStateForTest(VK_SHIFT, s.act == Act::ShiftKey);
        SetKeyStateForTest(VK_CONTROL, s.act == Act::CtrlKey);
        e.SendMessage(WM_KEYDOWN, static_cast<WPARAM>(s.value), 1);
        SetKeyStateForTest(VK_SHIFT, false);
        SetKeyStateForTest(VK_CONTROL, false);
        break;
      case Act::Char: e.SendMessage(WM_CHAR, static_cast<WPARAM>(s.value), 1); break;
    }
  }
  std::string TextOf(CWnd& w) {
    CString t;
    w.GetWindowText(t);
    return t.GetString();
  }

  CFieldParent parent;
  CFont font;
};

constexpr int kBackspace = 8, kCtrlA = 1, kCtrlC = 3, kCtrlV = 22, kCtrlX = 24;

TEST_F(EditFieldTest, ClickPositionAndKeysGiveTheTextAndSelectionOfTheSystemsEdit) {
  const Row rows[] = {
      // The dialog's pulse width field: typed right of "30" the digit goes after it.
      {"right of 30", "30", 0, 0, {{Act::Click, 2}, {Act::Char, '5'}}, "305", 3, 3, 1},
      {"between 3 and 0", "30", 0, 0, {{Act::Click, 1}, {Act::Char, '5'}}, "350", 2, 2, 1},
      {"left of 30", "30", 0, 0, {{Act::Click, 0}, {Act::Char, '5'}}, "530", 1, 1, 1},
      {"Home", "12345", 0, 0, {{Act::Click, 2}, {Act::Key, VK_HOME}, {Act::Char, 'x'}}, "x12345", 1, 1, 1},
      {"End", "12345", 0, 0, {{Act::Click, 2}, {Act::Key, VK_END}}, "12345", 5, 5, 0},
      {"Shift+Left twice, Delete", "12345", 0, 0,
       {{Act::Click, 3}, {Act::ShiftKey, VK_LEFT}, {Act::ShiftKey, VK_LEFT}, {Act::Key, VK_DELETE}}, "145", 1, 1, 1},
      {"Shift+Left keeps the text", "12345", 0, 0, {{Act::Click, 3}, {Act::ShiftKey, VK_LEFT}}, "12345", 2, 3, 0},
      {"Left ends a selection at its start", "12345", 0, 0,
       {{Act::Click, 3}, {Act::ShiftKey, VK_RIGHT}, {Act::Key, VK_LEFT}}, "12345", 3, 3, 0},
      {"Delete", "12345", 0, 0, {{Act::Click, 2}, {Act::Key, VK_DELETE}}, "1245", 2, 2, 1},
      {"Delete at the end", "12345", 0, 0, {{Act::Click, 5}, {Act::Key, VK_DELETE}}, "12345", 5, 5, 0},
      {"Backspace", "12345", 0, 0, {{Act::Click, 2}, {Act::Char, kBackspace}}, "1345", 1, 1, 1},
      {"Shift+End, Backspace", "12345", 0, 0, {{Act::Click, 2}, {Act::ShiftKey, VK_END}, {Act::Char, kBackspace}}, "12", 2, 2, 1},
      {"Shift+Home, typed", "12345", 0, 0, {{Act::Click, 2}, {Act::ShiftKey, VK_HOME}, {Act::Char, '9'}}, "9345", 1, 1, 1},
      {"Ctrl+A then a character", "job_new.ncp", 0, 0, {{Act::Click, 4}, {Act::Char, kCtrlA}, {Act::Char, 's'}}, "s", 1, 1, 1},
      {"Ctrl+Left by words", "ab cd ef", 0, 0, {{Act::Click, 8}, {Act::CtrlKey, VK_LEFT}, {Act::CtrlKey, VK_LEFT}}, "ab cd ef", 3, 3, 0},
      {"Ctrl+Right by words", "ab cd ef", 0, 0, {{Act::Click, 0}, {Act::CtrlKey, VK_RIGHT}}, "ab cd ef", 3, 3, 0},
      {"double click selects the word and its blank", "job_new.ncp sample", 0, 0, {{Act::DblClick, 3}}, "job_new.ncp sample", 0, 12, 0},
      {"double click on the last word", "job_new.ncp sample", 0, 0, {{Act::DblClick, 14}, {Act::Char, 'x'}}, "job_new.ncp x", 13, 13, 1},
      {"drag selects", "12345", 0, 0, {{Act::Press, 1}, {Act::Drag, 4}}, "12345", 1, 4, 0},
      {"Shift+click extends", "12345", 0, 0, {{Act::Click, 1}, {Act::ShiftClick, 4}, {Act::Char, '-'}}, "1-5", 2, 2, 1},
      {"digits only refuses a letter", "30", ES_NUMBER, 0, {{Act::Click, 2}, {Act::Char, 'a'}, {Act::Char, '7'}}, "307", 3, 3, 1},
      {"read-only moves but keeps its text", "abc", ES_READONLY, 0,
       {{Act::Click, 1}, {Act::Char, 'x'}, {Act::Key, VK_DELETE}, {Act::Char, kBackspace}, {Act::ShiftKey, VK_RIGHT}}, "abc", 1, 2, 0},
      {"limit", "123", 0, 4, {{Act::Click, 3}, {Act::Char, '4'}, {Act::Char, '5'}}, "1234", 4, 4, 1},
      // Chinese characters are three bytes each: the caret never lands inside one.
      {"between Chinese characters", "脉宽30", 0, 0, {{Act::Click, 1}, {Act::Char, 'X'}}, "脉X宽30", 4, 4, 1},
      {"Shift+Right over a Chinese character", "脉宽30", 0, 0, {{Act::Click, 1}, {Act::ShiftKey, VK_RIGHT}}, "脉宽30", 3, 6, 0},
      {"Backspace takes a whole Chinese character", "脉宽30", 0, 0, {{Act::Click, 2}, {Act::Char, kBackspace}}, "脉30", 3, 3, 1},
      {"typed Chinese", "30", 0, 0, {{Act::Click, 0}, {Act::Char, 0x5BBD}}, "宽30", 3, 3, 1},
  };
  UINT id = 400;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CEdit e;
    MakeField(e, ++id, r.text, r.style);
    if (r.limit) e.LimitText(static_cast<int>(r.limit));
    parent.commands.clear();
    for (const Step& s : r.steps) Do(e, s);
    EXPECT_EQ(TextOf(e), r.want);
    int a = -1, b = -1;
    e.GetSel(a, b);
    EXPECT_EQ(a, r.selStart);
    EXPECT_EQ(b, r.selEnd);
    EXPECT_EQ(parent.Count(id, EN_CHANGE), r.changes);
    EXPECT_EQ(parent.Count(id, EN_UPDATE), r.changes);
    if (r.limit) {
      EXPECT_EQ(parent.Count(id, EN_MAXTEXT), 1);
    }
    e.DestroyWindow();
  }
}

TEST_F(EditFieldTest, CopyAndPasteMoveTextBetweenFields) {
  CEdit from, to, digits, secret;
  MakeField(from, 501, "119", 0, 10);
  MakeField(to, 502, "2", 0, 40);
  MakeField(digits, 503, "1", ES_NUMBER, 70);
  MakeField(secret, 504, "hidden", ES_PASSWORD, 100);
  kes::ui::PutClipboardText(ClipboardKind::Clipboard, "before");
  // Ctrl+A, Ctrl+C in one field; a click at the end of the other and Ctrl+V.
  Do(from, {Act::Char, kCtrlA});
  Do(from, {Act::Char, kCtrlC});
  EXPECT_EQ(kes::ui::ClipboardText(ClipboardKind::Clipboard), "119");
  Do(to, {Act::Click, 1});
  Do(to, {Act::Char, kCtrlV});
  EXPECT_EQ(TextOf(to), "2119");
  EXPECT_EQ(TextOf(from), "119");
  // Ctrl+X takes the text out; Shift+Insert pastes it back in front.
  Do(from, {Act::Char, kCtrlA});
  Do(from, {Act::Char, kCtrlX});
  EXPECT_EQ(TextOf(from), "");
  Do(to, {Act::Click, 0});
  Do(to, {Act::ShiftKey, VK_INSERT});
  EXPECT_EQ(TextOf(to), "1192119");
  // A digits-only field takes no pasted letters; a single-line field takes the first line.
  kes::ui::PutClipboardText(ClipboardKind::Clipboard, "4a");
  Do(digits, {Act::Click, 1});
  Do(digits, {Act::Char, kCtrlV});
  EXPECT_EQ(TextOf(digits), "1");
  kes::ui::PutClipboardText(ClipboardKind::Clipboard, "42\r\nrest");
  Do(digits, {Act::Char, kCtrlV});
  EXPECT_EQ(TextOf(digits), "142");
  // Nothing is copied out of a password.
  Do(secret, {Act::Char, kCtrlA});
  Do(secret, {Act::Char, kCtrlC});
  Do(secret, {Act::Char, kCtrlX});
  EXPECT_EQ(kes::ui::ClipboardText(ClipboardKind::Clipboard), "42\r\nrest");
  EXPECT_EQ(TextOf(secret), "hidden");
  // What is selected by the mouse becomes the primary selection; the middle button puts it in.
  Do(to, {Act::DblClick, 2});
  EXPECT_EQ(kes::ui::ClipboardText(ClipboardKind::Primary), "1192119");
  from.SendMessage(WM_MBUTTONDOWN, 0, MAKELPARAM(XAfter(from, 0), 12));
  EXPECT_EQ(TextOf(from), "1192119");
}

TEST_F(EditFieldTest, SelectionMessagesAndReplaceSelection) {
  CEdit e;
  MakeField(e, 601, "abcdef", ES_READONLY);
  e.SetSel(1, 3);
  DWORD a = 0, b = 0;
  e.SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 3u);
  // The program replaces even in a read-only field; the caret follows what went in.
  e.ReplaceSel("XY");
  EXPECT_EQ(TextOf(e), "aXYdef");
  int s = 0, t = 0;
  e.GetSel(s, t);
  EXPECT_EQ(s, 3);
  EXPECT_EQ(t, 3);
  e.SetSel(0, -1);
  e.GetSel(s, t);
  EXPECT_EQ(t, 6);
  e.SetSel(-1, 0);  // no selection
  e.GetSel(s, t);
  EXPECT_EQ(s, t);
  // A selection asked inside a Chinese character keeps to the character's start.
  CEdit c;
  MakeField(c, 602, "脉宽", 0, 40);
  c.SetSel(1, 5);
  c.GetSel(s, t);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(t, 3);
}

TEST_F(EditFieldTest, ComboBoxEditsLikeAnEdit) {
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 10, 200, 120), &parent, 701));
  combo.SetFont(&font);
  combo.AddString("abc");
  combo.SetWindowText("abc");
  parent.commands.clear();
  combo.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(XAfter(combo, 1), 8));
  combo.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(XAfter(combo, 1), 8));
  combo.SendMessage(WM_CHAR, 'x', 1);
  EXPECT_EQ(TextOf(combo), "axbc");
  EXPECT_EQ(parent.Count(701, CBN_EDITCHANGE), 1);
  EXPECT_EQ(combo.GetCurSel(), -1);  // the text is no item now
  combo.SendMessage(WM_CHAR, kBackspace, 1);
  EXPECT_EQ(TextOf(combo), "abc");
  EXPECT_EQ(combo.GetCurSel(), 0);
}

// A multi-line field that scrolls rather than wraps (as the stand-alone program's command line
// is): a click on a line places the caret in that line, a left margin kept free included.
TEST_F(EditFieldTest, MultiLineFieldsPlaceTheCaretOnTheLineClicked) {
  CEdit e;
  ASSERT_TRUE(e.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL, CRect(10, 10, 250, 60), &parent, 901));
  e.SetFont(&font);
  e.SetWindowText("ab\ncdef");
  CClientDC dc(&e);
  CFont* old = dc.SelectObject(&font);
  const int lineH = dc.GetTextExtent("X", 1).cy, cd = dc.GetTextExtent("cd", 2).cx;
  dc.SelectObject(old);
  e.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3 + cd, 1 + lineH + lineH / 2));
  e.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3 + cd, 1 + lineH + lineH / 2));
  int a = -1, b = -1;
  e.GetSel(a, b);
  EXPECT_EQ(b, 5);
  Do(e, {Act::Key, VK_HOME});
  e.GetSel(a, b);
  EXPECT_EQ(b, 3);
  Do(e, {Act::Key, VK_UP});
  e.GetSel(a, b);
  EXPECT_EQ(b, 0);
  // A prompt in the left margin: the text starts after it.
  e.SetWindowText("LINE");
  e.SetMargins(40, 0);
  e.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40 + XAfter(e, 2), 5));
  e.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(40 + XAfter(e, 2), 5));
  e.SendMessage(WM_CHAR, 'X', 1);
  EXPECT_EQ(TextOf(e), "LIXNE");
}

// Keys that reach a field through the message loop (as the stand-alone program's command line
// gets them): Ctrl+A becomes select-all, a letter then replaces the text.
TEST_F(EditFieldTest, KeysThroughTheMessageLoopBecomeTheFieldsCharacters) {
  CEdit e;
  MakeField(e, 801, "LINE", 0);
  e.SetFocus();
  auto press = [&](UINT vk, bool ctrl) {
    SetKeyStateForTest(VK_CONTROL, ctrl);
    MSG msg{e.m_hWnd, WM_KEYDOWN, vk, 1, 0, {0, 0}};
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
    kes::ui::PumpPostedMessages();
    SetKeyStateForTest(VK_CONTROL, false);
  };
  press('A', true);
  int a = -1, b = -1;
  e.GetSel(a, b);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 4);
  press('C', false);
  EXPECT_EQ(TextOf(e), "c");
  press(VK_HOME, false);
  press('A', false);
  EXPECT_EQ(TextOf(e), "ac");
}

// The editing model on its own, as the command lines use it.
TEST(TextEditModelTest, KeysOnAModelOfItsOwn) {
  kes::ui::TextEditModel m("LINE 0,0");
  EXPECT_EQ(m.Caret(), 8);
  m.KeyDown(VK_HOME, false, false);
  m.KeyDown(VK_RIGHT, true, true);
  EXPECT_EQ(m.SelectedText(), "LINE ");
  EXPECT_EQ(m.Char('C'), kes::ui::TextEditModel::Outcome::Changed);
  EXPECT_EQ(m.Text(), "C0,0");
  // Multi-line: Home and End keep to the line; Up keeps the column.
  kes::ui::TextEditRules rules;
  rules.multiLine = true;
  kes::ui::TextEditModel ml("ab\ncdef", rules);
  ml.KeyDown(VK_HOME, false, false);
  EXPECT_EQ(ml.Caret(), 3);
  ml.KeyDown(VK_RIGHT, false, false);
  ml.KeyDown(VK_UP, false, false);
  EXPECT_EQ(ml.Caret(), 1);
  ml.KeyDown(VK_END, false, false);
  EXPECT_EQ(ml.Caret(), 2);
  EXPECT_EQ(ml.Char('\r'), kes::ui::TextEditModel::Outcome::Changed);
  EXPECT_EQ(ml.Text(), "ab\n\ncdef");
  // Bytes of no whole character that another program pastes come in as U+FFFD.
  kes::ui::TextEditModel bad;
  bad.Replace("\xe5x\x84");
  EXPECT_EQ(bad.Text(), "\xEF\xBF\xBDx\xEF\xBF\xBD");
}

// What the codec refuses does not come in by a paste either: overlong forms, encoded surrogates
// and values above U+10FFFF become U+FFFD byte by byte, and a NUL ends the pasted text.
TEST_F(EditFieldTest, PastedTextIsWellFormedUtf8WithoutNul) {
  const std::string r = "\xEF\xBF\xBD";
  struct {
    const char* what;
    std::string pasted, kept;
  } cases[] = {
      {"overlong", "a\xE0\x80\x80z", "a" + r + r + r + "z"},
      {"overlong slash", "\xC0\xAF", r + r},
      {"surrogate", "\xED\xA0\x80", r + r + r},
      {"above U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
      {"NUL", std::string("ab\0cd", 5), "ab"},
      {"NUL first", std::string("\0cd", 3), ""},
      {"well formed", "\xE4\xB8\xAD\xF0\x9F\x98\x80\xD0\xAF", "\xE4\xB8\xAD\xF0\x9F\x98\x80\xD0\xAF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    kes::ui::TextEditModel m;
    m.Replace(c.pasted);
    EXPECT_EQ(m.Text(), c.kept);
    EXPECT_TRUE(kes::IsValidUtf8(m.Text()));
    EXPECT_EQ(m.Text().find('\0'), std::string::npos);
  }
}

// A field whose program set no limit takes what the system's field takes: Ctrl+A, Ctrl+C and
// Ctrl+V again and again double the text only up to the default limit, which EM_LIMITTEXT 0 lifts.
TEST_F(EditFieldTest, TextDoubledByPastingStopsAtTheDefaultLimit) {
  kes::ui::TextEditModel m("abcdefgh");
  for (int i = 0; i < 40; ++i) {
    m.Char(0x01);
    m.Char(0x03);
    m.Char(0x16);
    m.Char(0x16);
  }
  EXPECT_EQ(m.Text().size(), kes::ui::kDefaultTextLimit);
  CEdit e;
  ASSERT_TRUE(e.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 200, 30), &parent, 702));
  EXPECT_EQ(e.GetLimitText(), kes::ui::kDefaultTextLimit);
  e.LimitText(0);
  EXPECT_EQ(e.GetLimitText(), 0x7FFFFFFEu);
}

}  // namespace
