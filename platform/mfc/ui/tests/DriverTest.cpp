// The script format, the script driver's handling of input, message boxes and file dialogs.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ScriptDriver.h"
#include "platform/mfc/ui/TestDriver.h"

using kes::ui::LineKind;
using kes::ui::ParseScriptLine;

namespace {

// One script line and what parsing it must give. Fields that a kind does not use expect 0 or "",
// so a value leaking into the wrong field shows up too.
struct LineCase {
  const char* line;
  LineKind kind;
  int id;
  // The count of %wait or the signed turn of %wheel. In "%select 286 3" it is the 3, while the "="
  // form leaves it 0 and puts the name in text.
  int number;
  const char* text;
};

// The first rows fix what counts as plain input: "-5,20" and "0.1" stay text, trailing blanks are
// dropped, and an empty line or a lone "\r" means Enter just as "<enter>" does. For the mouse
// lines only the kind and the wheel's number are compared, not the point.
const LineCase kLines[] = {
    {"# a comment line", LineKind::Comment, 0, 0, ""},
    {"   # indented comment", LineKind::Comment, 0, 0, ""},
    {"WCP", LineKind::Text, 0, 0, "WCP"},
    {"-5,20", LineKind::Text, 0, 0, "-5,20"},
    {"0.1", LineKind::Text, 0, 0, "0.1"},
    {"some text with spaces  ", LineKind::Text, 0, 0, "some text with spaces"},
    {"<enter>", LineKind::Enter, 0, 0, ""},
    {"", LineKind::Enter, 0, 0, ""},
    {"\r", LineKind::Enter, 0, 0, ""},
    {"<esc>", LineKind::Esc, 0, 0, ""},
    {"%set 216 0.1", LineKind::Set, 216, 0, "0.1"},
    {"%set 247 备注 两个词", LineKind::Set, 247, 0, "备注 两个词"},
    {"%set 216", LineKind::Set, 216, 0, ""},
    {"%select 286 3", LineKind::Select, 286, 3, ""},
    {"%select 286 =高电压", LineKind::SelectText, 286, 0, "高电压"},
    {"%check 203", LineKind::Check, 203, 0, ""},
    {"%uncheck 203", LineKind::Uncheck, 203, 0, ""},
    {"%click 1", LineKind::Click, 1, 0, ""},
    {"%answer yes", LineKind::Answer, 0, 0, "yes"},
    {"%answer no", LineKind::Answer, 0, 0, "no"},
    {"%answer ok", LineKind::Answer, 0, 0, "ok"},
    {"%answer cancel", LineKind::Answer, 0, 0, "cancel"},
    {"%file out/CN1.3B", LineKind::File, 0, 0, "out/CN1.3B"},
    {"%file <cancel>", LineKind::FileCancel, 0, 0, ""},
    {"%wait 1000", LineKind::Wait, 0, 1000, ""},
    {"%expect-dialog 204", LineKind::ExpectDialog, 204, 0, ""},
    {"%dialog 267", LineKind::Dialog, 267, 0, ""},
    {"%command 34017", LineKind::Command, 34017, 0, ""},
    {"%rclick 1,2", LineKind::RightClick, 0, 0, ""},
    {"%dblclick 1,2", LineKind::DoubleClick, 0, 0, ""},
    {"%move 1,2", LineKind::Move, 0, 0, ""},
    {"%press 1,2", LineKind::Press, 0, 0, ""},
    {"%drag 1,2", LineKind::Drag, 0, 0, ""},
    {"%release 1,2", LineKind::Release, 0, 0, ""},
    {"%wheel 120", LineKind::Wheel, 0, 120, ""},
    {"%wheel -240 1,2", LineKind::Wheel, 0, -240, ""},
    {"%key F1", LineKind::Key, 0, 0, "F1"},
    {"%key del", LineKind::Key, 0, 0, "del"},
    // Lines that cannot be understood.
    {"%answer maybe", LineKind::Bad, 0, 0, ""},
    {"%click", LineKind::Bad, 0, 0, ""},
    {"%click one", LineKind::Bad, 0, 0, ""},
    {"%select 286", LineKind::Bad, 0, 0, ""},
    {"%select 286 x", LineKind::Bad, 0, 0, ""},
    {"%wait -5", LineKind::Bad, 0, 0, ""},
    {"%wait", LineKind::Bad, 0, 0, ""},
    {"%file", LineKind::Bad, 0, 0, ""},
    {"%check 203 204", LineKind::Bad, 0, 0, ""},
    {"%frobnicate 1", LineKind::Bad, 0, 0, ""},
    {"%command", LineKind::Bad, 0, 0, ""},
    {"%command LINE", LineKind::Bad, 0, 0, ""},
    {"%dialog 267 268", LineKind::Bad, 0, 0, ""},
    {"%rclick", LineKind::Bad, 0, 0, ""},
    {"%move 1", LineKind::Bad, 0, 0, ""},
    {"%drag a,b", LineKind::Bad, 0, 0, ""},
    {"%wheel", LineKind::Bad, 0, 0, ""},
    {"%wheel 120 x", LineKind::Bad, 0, 0, ""},
    {"%key", LineKind::Bad, 0, 0, ""},
    {"%key F13", LineKind::Bad, 0, 0, ""},
    {"%key hyper", LineKind::Bad, 0, 0, ""},
};

TEST(ScriptLineTest, EveryLineFormParses) {
  for (const LineCase& c : kLines) {
    SCOPED_TRACE(c.line);
    // The 7 is arbitrary. It has to come back in lineNo for every row, the bad ones included,
    // since messages about a line depend on it.
    kes::ui::ScriptLine l = ParseScriptLine(c.line, 7);
    EXPECT_EQ(c.kind, l.kind);
    EXPECT_EQ(7, l.lineNo);
    // A bad line promises only its kind, its line number and some error text. The other fields are
    // left unspecified, so the comparison stops here.
    if (c.kind == LineKind::Bad) {
      EXPECT_FALSE(l.error.empty());
      continue;
    }
    EXPECT_EQ(c.id, l.id);
    EXPECT_EQ(c.number, l.number);
    EXPECT_EQ(std::string(c.text), l.text);
  }
}

TEST(ScriptDriverTest, InputLinesComeBackAsTyped) {
  kes::ui::ScriptDriver d;
  // Six reads follow from this text: "WCP" without its "\r", "-5,20", Enter for the blank line,
  // Enter for "<enter>", Esc, and then End. The comment line gives no input.
  d.LoadText("# comment\nWCP\r\n-5,20\n\n<enter>\n<esc>\n");
  EXPECT_EQ("WCP", d.NextInput("Command:").text);
  auto p = d.NextInput("Point:");
  EXPECT_EQ(kes::ui::InputKind::Text, p.kind);
  double x, y, z;
  // Starts out true so that the false expected below proves ParsePoint wrote it for a point of two
  // numbers.
  bool hasZ = true;
  ASSERT_TRUE(kes::ui::ParsePoint(p.text, x, y, z, &hasZ));
  EXPECT_EQ(-5, x);
  EXPECT_EQ(20, y);
  EXPECT_FALSE(hasZ);
  EXPECT_EQ(kes::ui::InputKind::Enter, d.NextInput("a").kind);
  EXPECT_EQ(kes::ui::InputKind::Enter, d.NextInput("b").kind);
  EXPECT_EQ(kes::ui::InputKind::Esc, d.NextInput("c").kind);
  EXPECT_EQ(kes::ui::InputKind::End, d.NextInput("d").kind);  // the script ended: cancelled
  EXPECT_NE(std::string::npos, d.LogText().find("cancelled"));
  // Running out of script cancels the input and is logged, but does not count as a failure.
  EXPECT_EQ(0, d.Finish());
  // One prompt is kept for each NextInput call, including the last one, which had no line left to
  // answer it.
  EXPECT_EQ(6u, d.Prompts().size());
}

TEST(ScriptDriverTest, TranscriptShowsEachPromptWithItsAnswer) {
  kes::ui::ScriptDriver d;
  std::ostringstream transcript;
  d.SetEcho(&transcript);
  d.LoadText("EXPLODE\n1,2\n\n<esc>\n");
  d.NextInput("\nCommand: ");
  d.NextInput("\nSelect objects: ");
  d.Print("\n1 found");
  d.NextInput("\nSelect objects: ");
  d.NextInput("\nCommand: ");
  d.NextInput("\nCommand: ");  // the script has ended: a log line of its own
  // A text answer is echoed without a line end, because the next prompt brings its own "\n". Enter
  // is echoed as "\n", which is why a blank line follows the second "Select objects: ". The log
  // message begins on a fresh line after "*Cancel*".
  EXPECT_EQ(transcript.str(),
            "\nCommand: EXPLODE\nSelect objects: 1,2\n1 found\nSelect objects: \n\nCommand: *Cancel*\n"
            "[script] the script ended while the program waits for input (\"\nCommand: \"): cancelled\n");
  // The program's own output keeps only what it printed.
  EXPECT_EQ(d.Output(), "\n1 found");
}

TEST(ScriptDriverTest, PointForms) {
  double x, y, z;
  bool hasZ = false;
  // Blanks around the commas are accepted, but below a trailing comma or anything left over after
  // the last number refuses the whole point.
  EXPECT_TRUE(kes::ui::ParsePoint("1.5, -2 ,3", x, y, z, &hasZ));
  EXPECT_TRUE(hasZ);
  EXPECT_EQ(3, z);
  EXPECT_FALSE(kes::ui::ParsePoint("1.5", x, y, z));
  EXPECT_FALSE(kes::ui::ParsePoint("1,2,", x, y, z));
  EXPECT_FALSE(kes::ui::ParsePoint("a,b", x, y, z));
  EXPECT_FALSE(kes::ui::ParsePoint("1,2 3", x, y, z));
}

TEST(ScriptDriverTest, PercentLinesThatCannotBeAppliedFailTheRun) {
  // The first three are well formed and fail only because no dialog is open to apply them to. The
  // last already fails in parsing.
  const char* bad[] = {"%set 216 0.1", "%click 1", "%expect-dialog 204", "%frobnicate"};
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    // A new driver for each line, since a failure stays set and would hide a later line that did
    // not fail.
    kes::ui::ScriptDriver d;
    d.Push(line);
    d.Push("LINE");
    EXPECT_EQ("LINE", d.NextInput("Command:").text);  // the bad line is skipped, input goes on
    EXPECT_TRUE(d.Failed());
    EXPECT_EQ(1, d.Finish());
    EXPECT_NE(std::string::npos, d.LogText().find("FAILED"));
  }
}

TEST(ScriptDriverTest, AnswerNeverUsedFailsTheRun) {
  kes::ui::ScriptDriver d;
  d.Push("%answer yes");
  d.Push("%file a.txt");
  // Both lines are set aside while the driver looks for input, so the script ends here. The end
  // alone would leave Finish at 0; the unused answers make it 1.
  EXPECT_EQ(kes::ui::InputKind::End, d.NextInput("x").kind);
  EXPECT_EQ(1, d.Finish());
}

// A message box type, the scripted answer, the button that must be returned, and whether the run
// must be marked as failed.
struct BoxCase {
  UINT type;
  const char* answer;  // nullptr: unanswered
  int result;
  bool fails;
};

const BoxCase kBoxes[] = {
    {MB_OK, nullptr, IDOK, false},
    {MB_OK, "ok", IDOK, false},
    {MB_OK, "yes", IDOK, true},  // no such button: the default is taken and the run fails
    {MB_YESNO, nullptr, IDYES, false},
    {MB_YESNO | MB_DEFBUTTON2, nullptr, IDNO, false},
    {MB_YESNO, "no", IDNO, false},
    {MB_YESNOCANCEL | MB_DEFBUTTON3, nullptr, IDCANCEL, false},
    {MB_YESNOCANCEL, "cancel", IDCANCEL, false},
    {MB_OKCANCEL, "cancel", IDCANCEL, false},
    {MB_OKCANCEL | MB_DEFBUTTON2, nullptr, IDCANCEL, false},
    {MB_RETRYCANCEL, nullptr, IDRETRY, false},
};

TEST(ScriptDriverTest, MessageBoxAnswersAndDefaults) {
  for (const BoxCase& c : kBoxes) {
    SCOPED_TRACE(std::to_string(c.type) + " " + (c.answer ? c.answer : "-"));
    // AfxMessageBox is not told which driver to use, yet its text must arrive in d: creating a
    // TestDriver makes it the one that message boxes go to.
    kes::ui::TestDriver d;
    if (c.answer) d.Push(std::string("%answer ") + c.answer);
    EXPECT_EQ(c.result, AfxMessageBox("跳步线速度的范围: 0 ～ 1000", c.type));
    EXPECT_EQ(c.fails, d.Failed());
    // Taking the default without a scripted answer is logged but is no failure. For "yes" on MB_OK
    // the default is taken as well, and there the failure is what is checked.
    if (!c.answer) {
      EXPECT_NE(std::string::npos, d.LogText().find("default button"));
    }
    ASSERT_EQ(1u, d.MessageBoxTexts().size());
    EXPECT_EQ("跳步线速度的范围: 0 ～ 1000", d.MessageBoxTexts()[0]);
  }
}

TEST(ScriptDriverTest, AnswerQueuedAtTheCommandLineServesTheNextMessageBox) {
  kes::ui::TestDriver d;
  d.LoadText("ERASE\n%answer no\n%wait 10\nNEXT\n");
  EXPECT_EQ("ERASE", d.NextInput("Command:").text);
  EXPECT_EQ("NEXT", d.NextInput("Command:").text);  // %answer and %wait pass by
  // Unanswered, this box would give IDYES, its default, so IDNO shows that the queued answer was
  // used. It is then used up, and Finish finds nothing left over.
  EXPECT_EQ(IDNO, ::MessageBox(nullptr, "Delete?", nullptr, MB_YESNO));
  EXPECT_EQ(0, d.Finish());
}

TEST(ScriptDriverTest, ScriptFileIsReadAndLinesAreNumbered) {
  std::string path = ::testing::TempDir() + "ui_script_test.scr";
  {
    // Binary mode keeps the "\r\n" as written. The enclosing block closes the stream, so the text
    // is on disk before LoadFile reads it.
    std::ofstream out(path, std::ios::binary);
    out << "# 注释\r\nWCP\r\n%click 5\r\n";
  }
  kes::ui::ScriptDriver d;
  ASSERT_TRUE(d.LoadFile(path));
  EXPECT_EQ("WCP", d.NextInput("Command:").text);
  d.NextInput("Command:");
  EXPECT_NE(std::string::npos, d.LogText().find("line 3: %click 5"));
  kes::ui::ScriptDriver missing;
  EXPECT_FALSE(missing.LoadFile(path + ".none"));
  EXPECT_TRUE(missing.Failed());
}

// Makes no driver of its own, so the replies come from the one in place by default: the box's
// default button, and End for input.
TEST(ScriptDriverTest, DefaultDriverAnswersEverythingWithDefaults) {
  EXPECT_EQ(IDNO, AfxMessageBox("?", MB_YESNO | MB_DEFBUTTON2));
  EXPECT_EQ(kes::ui::InputKind::End, kes::ui::Driver().NextInput("Command:").kind);
}

}  // namespace
