/*
 * Runs the host's command line: input is read, split where needed and run as a registered command,
 * a built-in host command or a small list expression. All commands pass through RunCommand, which
 * tracks nesting depth and the active name, brackets the drawing changes for undo and cleans up
 * when the outermost command ends. Text posted while a command runs waits in g_posted and moves to
 * the input queue at that end. acedCommand and acedCmd instead run a command at once with its
 * answers queued ahead. ZOOM, SETVAR and the other built-ins add entries to a log that can be read
 * back.
 */
#include "platform/cad/ed/HostSession.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>

#include "platform/cad/AcDbDatabase.h"
#include "platform/cad/AcutPrint.h"
#include "platform/cad/KesCommandChanges.h"
#include "platform/cad/ed/AcApDocManager.h"
#include "platform/cad/ed/AcEdCommandStack.h"
#include "platform/cad/ed/AcadAutomation.h"
#include "platform/cad/ed/EdExplode.h"
#include "platform/cad/ed/EdInput.h"
#include "platform/cad/ed/EdList.h"
#include "platform/cad/ed/EdSysVar.h"
#include "platform/cad/ed/EdText.h"
#include "platform/cad/ed/EdUndo.h"
#include "platform/cad/ed/HostDocument.h"
#include "platform/cad/ed/HostWindows.h"
#include "platform/cad/ed/HostView.h"
#include "platform/cad/ed/HostTransients.h"
#include "platform/mfc/ui/UiDriver.h"

namespace kes::ed {
namespace {
// How many commands are running inside one another; 0 means idle. RunCommand alone changes it, and
// posted text is held back while it is above 0.
int g_depth = 0;
bool g_atCommandPrompt = false;  // the command line waits at "Command:"
std::string g_activeName;
std::string g_drawingName = "Drawing1.dwg";
// Texts posted during a command, oldest first.
std::deque<std::string> g_posted;
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// Reads one argument of a host command (Esc gives an empty answer and ended=true).
bool Arg(const std::string& prompt, std::string& out) {
  // Enter counts as an answer and gives an empty string. Esc returns false and leaves out as it
  // was, so a caller has to stop on false.
  HostInput in = NextHostInput(prompt);
  if (in.kind == HostInput::kEsc) return false;
  out = in.kind == HostInput::kEnter ? std::string() : Trim(in.text);
  return true;
}

void CmdZoom() {
  std::string opt;
  if (!Arg("\n[All/Center/Extents/Previous/Window] <real time>: ", opt)) {
    Log().push_back("ZOOM *Cancel*");
    return;
  }
  // Options work in any case and with one leading underscore: "_e" becomes "E". An answer that
  // matches none of them, a plain Enter included, only redraws and is logged.
  std::string u = Upper(opt);
  if (!u.empty() && u[0] == '_') u.erase(0, 1);
  if (u == "A" || u == "ALL" || u == "E" || u == "EXTENTS") ZoomExtents();
  if (u == "W" || u == "WINDOW") {
    // The window between two corners fills the view.
    ads_point a, b;
    if (acedGetPoint(nullptr, "\nSpecify first corner: ", a) != RTNORM ||
        acedGetCorner(a, "\nSpecify opposite corner: ", b) != RTNORM)
      return;
    ViewState v = GetView();
    double w = std::fabs(b[0] - a[0]), h = std::fabs(b[1] - a[1]);
    // Takes the larger of the window's height and the height its width needs at the view's
    // proportions. A window 200 by 50 in a view of 800 by 400 pixels needs 200 * 400 / 800 = 100,
    // so the height becomes 100. Two equal corners give 0 and leave the view alone.
    double height = std::max(h, w * v.height / v.width);
    if (height > 0) SetViewCenter((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, height);
  }
  if (u == "C" || u == "CENTER") {
    // The view centred on a point, as high as given (or magnified: "2x" shows half as much).
    ViewState v = GetView();
    std::string centre, size;
    double x = v.centerX, y = v.centerY, z = 0;
    if (!Arg("\nSpecify center point: ", centre)) return;
    // Enter keeps the present centre, with which x and y were filled.
    if (!centre.empty() && !kes::ui::ParsePoint(centre, x, y, z)) {
      acutPrintf("\n*Invalid point*");
      return;
    }
    char prompt[80];
    std::snprintf(prompt, sizeof prompt, "\nEnter magnification or height <%.4f>: ", v.viewHeight);
    if (!Arg(prompt, size)) return;
    double height = v.viewHeight;
    if (!size.empty()) {
      char* end = nullptr;
      double d = std::strtod(size.c_str(), &end);
      // The number may be followed by a single x and nothing else. With a view height of 100, "2x"
      // gives 50 and "2" gives a height of 2.
      bool times = end && (*end == 'x' || *end == 'X') && end[1] == '\0';
      // Written as !(d > 0) so that NaN is refused along with zero, negative numbers and text
      // without a number, for which strtod returns 0.
      if (!(d > 0) || !end || (*end != '\0' && !times)) {
        acutPrintf("\n*Invalid value*");
        return;
      }
      height = times ? v.viewHeight / d : d;
    }
    SetViewCenter(x, y, height);
    opt += " " + centre + " " + size;
  }
  NoteRedraw();
  Log().push_back("ZOOM " + opt);
}

// PAN: the drawing moves from a base point to a second point.
void CmdPan() {
  ads_point a, b;
  if (acedGetPoint(nullptr, "\nSpecify base point or displacement: ", a) != RTNORM ||
      acedGetPoint(a, "\nSpecify second point: ", b) != RTNORM)
    return;
  ViewState v = GetView();
  // The centre moves against the drag: from (0,0) to (10,0) a centre at x 50 goes to 40, and the
  // drawing appears shifted 10 to the right.
  SetViewCenter(v.centerX - (b[0] - a[0]), v.centerY - (b[1] - a[1]), v.viewHeight);
  NoteRedraw();
  Log().push_back("PAN");
}

// The four redraw commands do the same work and differ only in the name that is logged.
void CmdRegen(const char* name) {
  NoteRedraw();
  Log().push_back(name);
}

void CmdMenuLoad() {
  std::string path;
  if (!Arg("\nMenu file name: ", path)) return;
  std::string error;
  // A failed load is reported but still logged, so the log shows what was asked for and not what
  // succeeded.
  if (!LoadMenuFile(path, &error)) acutPrintf("\n%s", error.c_str());
  Log().push_back("MENULOAD " + path);
}

void CmdSetVar() {
  std::string name, value;
  if (!Arg("\nEnter variable name: ", name) || !Arg("\nEnter new value: ", value)) return;
  resbuf rb{};
  rb.restype = RTSTR;
  // Starts as a string that borrows value's buffer, so value must live until acedSetVar returns.
  // If the whole text reads as a number, the code below replaces it.
  rb.resval.rstring = value.data();
  char* end = nullptr;
  double d = std::strtod(value.c_str(), &end);
  if (!value.empty() && end && *end == '\0') {
    // "3" goes as RTSHORT and "2.5" as RTREAL. acedSetVar accepts either code for a numeric
    // variable and does its own check for whole numbers and range.
    if (d == static_cast<int16_t>(d)) { rb.restype = RTSHORT; rb.resval.rint = static_cast<int16_t>(d); }
    else { rb.restype = RTREAL; rb.resval.rreal = d; }
  }
  if (acedSetVar(name.c_str(), &rb) != RTNORM) acutPrintf("\n*Invalid value*");
  Log().push_back("SETVAR " + name + " " + value);
}

// Keys are in upper case because RunCommand looks names up that way. The map is built on first
// use; a new built-in command needs an entry here.
const std::map<std::string, std::function<void()>>& HostCommands() {
  static const std::map<std::string, std::function<void()>> cmds = {
      {"ZOOM", CmdZoom},
      {"REGEN", [] { CmdRegen("REGEN"); }},
      {"REGENALL", [] { CmdRegen("REGENALL"); }},
      {"REDRAW", [] { CmdRegen("REDRAW"); }},
      {"REDRAWALL", [] { CmdRegen("REDRAWALL"); }},
      {"MENULOAD", CmdMenuLoad},
      {"SETVAR", CmdSetVar},
      {"EXPLODE", CmdExplode},
      {"LIST", CmdList},
      {"PAN", CmdPan},
      {"OPEN", CmdOpen},
      {"QSAVE", CmdQSave},
      {"SAVE", CmdQSave},
      {"SAVEAS", CmdSaveAs},
      {"QUIT", CmdQuit},
      {"EXIT", CmdQuit},
      {"ERASE", CmdErase},
      {"U", CmdU},
      {"UNDO", CmdUndo},
      {"REDO", CmdRedo},
  };
  return cmds;
}

// Runs a command with its own arguments first; input queued before waits until it ends.
bool RunWithInput(const std::string& name, const std::vector<std::string>& args) {
  // Whatever waits in the queue is set aside, or the inner command would take it for its own
  // answers.
  std::vector<std::string> saved = TakeQueuedHostInput();
  QueueHostInput(args);
  bool known = RunCommand(name);
  // Arguments the command did not use are dropped here; left in the queue, they would be read as
  // answers by whatever runs next. Then the earlier input is put back.
  ClearQueuedHostInput();
  QueueHostInput(saved);
  return known;
}

// ---- A small reader of the list expressions that menus and modules post ----
struct Cell {
  // The flag keeps the string "5" apart from the number 5, as both have the same atom text.
  bool isList = false, isString = false;
  std::string atom;
  std::vector<Cell> items;
};

// Reads one cell from position i and leaves i just past it, calling itself for the members of a
// list. False means that the text ended early, before any cell or inside a list or string.
bool ReadCell(const std::string& s, size_t& i, Cell& out) {
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  if (i >= s.size()) return false;
  if (s[i] == '(') {
    out.isList = true;
    ++i;
    for (;;) {
      while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
      if (i >= s.size()) return false;
      if (s[i] == ')') { ++i; return true; }
      Cell c;
      if (!ReadCell(s, i, c)) return false;
      out.items.push_back(std::move(c));
    }
  }
  if (s[i] == '"') {
    out.isString = true;
    for (++i; i < s.size() && s[i] != '"'; ++i) {
      // A backslash is dropped and the character after it taken as it is, so an escaped quote does
      // not end the string.
      if (s[i] == '\\' && i + 1 < s.size()) ++i;
      out.atom.push_back(s[i]);
    }
    if (i >= s.size()) return false;
    ++i;
    return true;
  }
  while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i])) && s[i] != '(' && s[i] != ')') out.atom.push_back(s[i++]);
  return true;
}

void SetVarFromCell(const std::string& name, const Cell& v) {
  resbuf rb{};
  if (v.isString) {
    rb.restype = RTSTR;
    // The cast is there because resval.rstring is not const; acedSetVar takes the resbuf as const
    // and copies the text, so the cell is not changed.
    rb.resval.rstring = const_cast<char*>(v.atom.c_str());
  } else {
    char* end = nullptr;
    double d = std::strtod(v.atom.c_str(), &end);
    // A symbol such as T is no number, so the assignment is skipped without a message.
    if (end == nullptr || *end != '\0') return;
    if (d == static_cast<int16_t>(d)) { rb.restype = RTSHORT; rb.resval.rint = static_cast<int16_t>(d); }
    else { rb.restype = RTREAL; rb.resval.rreal = d; }
  }
  acedSetVar(name.c_str(), &rb);  // names that are no system variable are only list variables
}

void EvalList(const std::string& text) {
  size_t i = 0;
  Cell c;
  if (!ReadCell(text, i, c) || !c.isList || c.items.empty()) {
    acutPrintf("\n; error: malformed list");
    return;
  }
  std::string fn = Upper(c.items[0].atom);
  if (fn == "SETQ") {
    // Works through name and value pairs, so (setq osmode 0 cmdecho 0) sets both. A last name
    // without a value is ignored.
    for (size_t k = 1; k + 1 < c.items.size(); k += 2) SetVarFromCell(c.items[k].atom, c.items[k + 1]);
  } else if (fn == "SETVAR" && c.items.size() == 3) {
    SetVarFromCell(c.items[1].atom, c.items[2]);
  } else if (fn == "COMMAND") {
    std::vector<std::string> args;
    // Item 0 is the function and item 1 the command name, so the answers start at 2.
    for (size_t k = 2; k < c.items.size(); ++k) args.push_back(c.items[k].atom);
    if (c.items.size() < 2) return;
    RunWithInput(c.items[1].atom, args);
  } else {
    acutPrintf("\n; error: no function definition: %s", fn.c_str());
  }
}

// Splits a posted string into command-line inputs: list expressions whole, other text at
// blanks and line ends (each of which is an Enter).
std::vector<std::string> SplitPosted(const std::string& s) {
  // The text (setvar "CMDECHO" 0) LINE followed by two blanks gives the list, then "LINE", then an
  // empty string that stands for Enter.
  std::vector<std::string> out;
  std::string cur;
  bool any = false;
  for (size_t i = 0; i < s.size(); ++i) {
    char ch = s[i];
    if (ch == '(' && cur.empty()) {
      int level = 0;
      bool inString = false;
      size_t j = i;
      for (; j < s.size(); ++j) {
        // Parentheses inside a string do not count towards the level, and an escaped quote does
        // not end the string.
        if (s[j] == '"' && (j == 0 || s[j - 1] != '\\')) inString = !inString;
        if (inString) continue;
        if (s[j] == '(') ++level;
        if (s[j] == ')' && --level == 0) break;
      }
      // An unclosed list takes the rest of the text; EvalList then reports it as malformed.
      out.push_back(s.substr(i, j - i + 1));
      i = j;
      if (i + 1 < s.size() && (s[i + 1] == ' ' || s[i + 1] == '\n')) ++i;  // the blank ends the expression
      any = false;
      continue;
    }
    if (ch == ' ' || ch == '\n' || ch == '\r') {
      // Skipped so that a line end of CR and LF gives one Enter, not two.
      if (ch == '\r') continue;
      out.push_back(cur);
      cur.clear();
      any = false;
      continue;
    }
    cur.push_back(ch);
    any = true;
  }
  // Text at the end without a blank after it is passed on as well.
  if (any) out.push_back(cur);
  return out;
}

void MovePostedToInput() {
  while (!g_posted.empty()) {
    QueueHostInput(SplitPosted(g_posted.front()));
    g_posted.pop_front();
  }
}

// One input at the command prompt: a list expression, a command name, or nothing. Whether it
// ran a command.
bool RunTyped(const std::string& text) {
  // False for a list expression, even one that ran a command, so that Enter at the prompt does not
  // repeat it.
  std::string t = Trim(text);
  if (t.empty()) return false;
  if (t[0] != '(') return RunCommand(t);
  EvalList(t);
  return false;
}
}  // namespace

void InitHost() {
  kesCommandStack();
  acedGetAcadWinApp();
  acedGetAcadFrame();
  // The driver is looked up at each print, not once here.
  kes::SetCadPrintSink([](const std::string& text) { kes::ui::Driver().Print(text); });
}

bool CommandActive() { return g_depth > 0; }
bool AtCommandPrompt() { return g_atCommandPrompt; }
std::string ActiveCommandName() { return g_activeName; }
std::string DrawingName() { return g_drawingName; }
// Updates the session's name, the document path and the current document, if there is one, so that
// they agree.
void SetDrawingName(const std::string& name) {
  g_drawingName = name;
  SetDocumentPath(name);
  if (AcApDocument* doc = acDocManagerPtr()->curDocument()) doc->kesSetFileName(name);
}

bool RunCommand(const std::string& typed) {
  std::string name = Trim(typed);
  // Registered commands come first and are looked up with the prefixes as typed. The built-in
  // table is tried only when that finds nothing, with the prefixes removed, so a registered
  // command can stand in for a built-in one of the same name.
  AcEdCommand* cmd = acedRegCmds->kesLookupTyped(name.c_str());
  std::string bare = name;
  while (!bare.empty() && (bare[0] == '_' || bare[0] == '.' || bare[0] == '+')) bare.erase(0, 1);
  std::function<void()> host;
  if (cmd == nullptr) {
    auto it = HostCommands().find(Upper(bare));
    if (it == HostCommands().end()) {
      acutPrintf("\nUnknown command \"%s\".", Upper(bare).c_str());
      return false;
    }
    host = it->second;
  }
  // A command may run another one, so the outer name is kept and put back afterwards.
  std::string outerName = g_activeName;
  g_activeName = cmd ? cmd->globalName() : Upper(bare);
  ++g_depth;
  // A command that leaves the drawing as it found it (a dialog cancelled) does not change it;
  // one that changes it leaves an undo step. Undoing and redoing leave none of their own.
  AcDbDatabase* db = cmd == nullptr && IsUndoCommand(g_activeName) ? nullptr
                                                                  : acdbHostApplicationServices()->kesPeekWorking();
  kesBeginCommandChanges(db, Upper(bare).c_str());  // the step is named as the user knows it
  // Every exception is stopped here, so the depth and the outer name are restored in any case.
  // Otherwise the depth would stay above 0 and posted text would never reach the input.
  try {
    if (cmd) cmd->functionAddr()();
    else host();
  } catch (...) {
    acutPrintf("\n; error: the command %s stopped on an exception", g_activeName.c_str());
  }
  // If the command replaced the working database, the changes begun on the old one are not closed
  // against it. A null db stands for an undo command or for no drawing.
  if (db != nullptr && db == acdbHostApplicationServices()->kesPeekWorking()) kesEndCommandChanges(db);
  --g_depth;
  g_activeName = outerName;
  // Nested commands skip this: the outer one may still be showing transients, and posted text must
  // not become answers to it.
  if (g_depth == 0) {
    // The command ended: what it showed while asking goes and the view shows what it made.
    ClearAllTransients();
    NoteRedraw();
    MovePostedToInput();
  }
  return true;
}

// Returns how many inputs were run, counting list expressions and unknown names but not an idle
// Esc or Enter. Stops when the input ends or QUIT has set its flag.
int RunCommandLine(bool enterRepeats) {
  int count = 0;
  std::string last;  // the last command run from this prompt
  for (;;) {
    if (QuitRequested()) break;  // File -> Exit
    // Read before NextHostInput, which may take the last queued entry and leave no trace of where
    // it came from.
    const bool queued = HasQueuedHostInput();  // posted or macro input, not the user's
    g_atCommandPrompt = true;
    HostInput in = NextHostInput("\nCommand: ");
    g_atCommandPrompt = false;
    if (in.ended) break;
    std::string t = Trim(in.text);
    if (in.kind == HostInput::kEnter && enterRepeats && !queued && !last.empty()) {
      t = last;  // the user's Enter with nothing typed runs the last command again
    } else if (in.kind != HostInput::kText || t.empty()) {
      continue;  // Esc or Enter at the prompt: nothing to do
    }
    // An unknown name or a list does not replace the command that Enter repeats.
    if (RunTyped(t)) last = t;
    ++count;
  }
  return count;
}

void PostCommandString(const std::string& text) {
  g_posted.push_back(text);
  // At an idle prompt the text goes to the input at once; during a command it waits until
  // RunCommand has brought the depth back to 0.
  if (g_depth == 0) MovePostedToInput();
}

// Runs until the queue is empty. Commands take their answers from the same queue, and text they
// post is queued when they end, so it runs in this loop too. Enter or Esc between commands is
// dropped.
void RunPostedCommands() {
  MovePostedToInput();
  while (HasQueuedHostInput()) {
    HostInput in = NextHostInput("\nCommand: ");
    if (in.kind == HostInput::kText) RunTyped(in.text);
  }
}

const std::vector<std::string>& HostCommandLog() { return Log(); }
void ClearHostCommandLog() { Log().clear(); }
}  // namespace kes::ed

using namespace kes::ed;

namespace {
// The va_list is passed by reference so that each value read moves the caller's position on. Reals
// are written with 17 significant digits, enough for a double to read back unchanged. An unknown
// code or a null point clears ok.
std::string FormatValue(int type, va_list& ap, bool& ok) {
  char buf[128];
  switch (type) {
    case RTSTR: { const char* s = va_arg(ap, const char*); return s ? s : ""; }
    case RTSHORT: case RTLONG: std::snprintf(buf, sizeof buf, "%d", va_arg(ap, int)); return buf;
    case RTREAL: case RTANG: std::snprintf(buf, sizeof buf, "%.17g", va_arg(ap, double)); return buf;
    case RTPOINT: case RT3DPOINT: {
      const double* p = va_arg(ap, const double*);
      if (p == nullptr) { ok = false; return ""; }
      if (type == RTPOINT) std::snprintf(buf, sizeof buf, "%.17g,%.17g", p[0], p[1]);
      else std::snprintf(buf, sizeof buf, "%.17g,%.17g,%.17g", p[0], p[1], p[2]);
      return buf;
    }
    default: ok = false; return "";
  }
}

int RunTokens(std::vector<std::string> tokens) {
  if (tokens.empty()) return RTNORM;  // nothing: as if Enter at an idle prompt
  // The first token is the command and the rest are its answers. RTERROR means that the name was
  // unknown; a command that was cancelled or threw still gives RTNORM.
  std::string name = tokens.front();
  tokens.erase(tokens.begin());
  return RunWithInput(name, tokens) ? RTNORM : RTERROR;
}
}  // namespace

// Takes pairs of type and value up to a type of 0 or RTNONE: RTSTR, "ZOOM", RTSTR, "E", 0 runs
// ZOOM with the answer E. All pairs are converted before anything runs, so a bad one runs nothing.
int acedCommand(int rtype, ...) {
  va_list ap;
  va_start(ap, rtype);
  std::vector<std::string> tokens;
  bool ok = true;
  for (int type = rtype; type != 0 && type != RTNONE && ok; type = va_arg(ap, int)) tokens.push_back(FormatValue(type, ap, ok));
  va_end(ap);
  if (!ok) return RTERROR;
  return RunTokens(tokens);
}

// The same for a resbuf chain, which is only read and stays with the caller. An unsupported code
// returns before any command has started.
int acedCmd(const resbuf* rbp) {
  std::vector<std::string> tokens;
  char buf[128];
  for (const resbuf* rb = rbp; rb; rb = rb->rbnext) {
    switch (rb->restype) {
      case RTSTR: tokens.push_back(rb->resval.rstring ? rb->resval.rstring : ""); break;
      case RTSHORT: tokens.push_back(std::to_string(rb->resval.rint)); break;
      case RTLONG: tokens.push_back(std::to_string(rb->resval.rlong)); break;
      case RTREAL: case RTANG: std::snprintf(buf, sizeof buf, "%.17g", rb->resval.rreal); tokens.push_back(buf); break;
      case RTPOINT: case RT3DPOINT:
        std::snprintf(buf, sizeof buf, "%.17g,%.17g,%.17g", rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
        tokens.push_back(buf);
        break;
      default: return RTERROR;
    }
  }
  return RunTokens(tokens);
}

// RTNORM says that the text was accepted; the command runs later, from the input queue.
int acedPostCommand(const char* str) {
  if (str == nullptr) return RTERROR;
  PostCommandString(str);
  return RTNORM;
}

// "P12=+TOOLS.POP1" puts the menu POP1 of group TOOLS at place 12, index 11 on the bar, and
// "P12=-" removes what is there. The string is logged before it is checked, so refused ones appear
// in the log too.
int acedMenuCmd(const char* str) {
  if (str == nullptr) return RTERROR;
  std::string s = Trim(str);
  Log().push_back("MENUCMD " + s);
  // P<n>=+group.menu or P<n>=-
  if (s.size() < 4 || (s[0] != 'P' && s[0] != 'p')) return RTERROR;
  size_t eq = s.find('=');
  if (eq == std::string::npos) return RTERROR;
  // atoi gives 0 when no number follows the P, which the next test refuses, as places count from
  // 1.
  int place = std::atoi(s.substr(1, eq - 1).c_str());
  if (place < 1) return RTERROR;
  std::string what = s.substr(eq + 1);
  if (what == "-") return RemovePopupFromMenuBar(place - 1) ? RTNORM : RTERROR;
  if (what.empty() || what[0] != '+') return RTERROR;
  size_t dot = what.find('.');
  if (dot == std::string::npos) return RTERROR;
  std::string group = what.substr(1, dot - 1), menu = what.substr(dot + 1);
  if (InsertPopupInMenuBar(group, menu, place - 1)) return RTNORM;
  // A module posts the load of its menu file and places the pop-up right after: the command
  // line has not run the load yet, so the pop-up goes on the bar once the group is loaded.
  if (!MenuGroupLoaded(group) && HasQueuedHostInput()) {
    PlacePopupWhenLoaded(group, menu, place - 1);
    return RTNORM;
  }
  return RTERROR;
}
