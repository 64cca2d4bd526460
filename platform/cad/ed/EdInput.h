// User input at the host's command line: points, distances, angles, numbers, strings and
// keywords, read through the UI driver, with the conditions of acedInitGet.
#pragma once
#include <string>
#include <vector>

#include "platform/cad/ResBuf.h"

// acedInitGet conditions.
#define RSG_NONULL 0x0001
#define RSG_NOZERO 0x0002
#define RSG_NONEG 0x0004
#define RSG_NOLIM 0x0008
#define RSG_GETZ 0x0010
#define RSG_DASH 0x0020
#define RSG_2D 0x0040
#define RSG_OTHER 0x0080
#define RSG_DDISTFIRST 0x0100
#define RSG_TRACKUCS 0x0200
#define RSG_NOORTHOZ 0x0400
#define RSG_NOOSNAP 0x0800
#define RSG_NODDIST 0x1000

// Conditions and keywords for the next input call only. The list holds local keywords, then,
// after " _ ", the global keywords in the same order ("L R _ Left Right"); the global one is what
// the call hands back. Without " _ " the keywords are their own global names.
int acedInitGet(int val, const char* kwl);

int acedGetPoint(const ads_point pt, const char* prompt, ads_point result);
int acedGetCorner(const ads_point pt, const char* prompt, ads_point result);
int acedGetDist(const ads_point pt, const char* prompt, ads_real* result);
int acedGetAngle(const ads_point pt, const char* prompt, ads_real* result);
int acedGetOrient(const ads_point pt, const char* prompt, ads_real* result);
int acedGetReal(const char* prompt, ads_real* result);
int acedGetInt(const char* prompt, int* result);
// cronly non-zero: the text may hold blanks. At most 132 characters are copied.
int acedGetString(int cronly, const char* prompt, char* result);
int acedGetString(int cronly, const char* prompt, char* result, size_t bufLen);
// The keyword (global name) chosen; at most 132 characters are copied.
int acedGetKword(const char* prompt, char* result);
// The keyword or, under RSG_OTHER, the text of the last call that returned RTKWORD.
int acedGetInput(char* str);
int acedPrompt(const char* str);

namespace kes::ed {
// A parsed keyword list.
struct KeywordList {
  std::vector<std::string> local, global;
  static KeywordList Parse(const char* kwl);
  bool empty() const { return local.empty(); }
  // Index of the keyword the text names (full word, "_global", or a unique beginning), or -1.
  int Match(const std::string& text) const;
  const std::string& Result(int index) const { return global[index]; }
};

// The next line of input: queued host input first (acedCommand arguments, posted strings),
// then the UI driver. End of input comes back as Esc.
struct HostInput {
  enum Kind { kText, kEnter, kEsc, kMove } kind = kEsc;
  std::string text;
  double x = 0, y = 0;  // kMove: the world point the cursor moved to
  bool ended = false;  // Esc because the input has ended (no more lines will come)
};
// Cursor motion ("%move x,y") is handed back only when acceptMove is set (a jig's point
// acquisition); other callers read past it, as they read past the view's other actions.
HostInput NextHostInput(const std::string& prompt, bool acceptMove = false);
// Queues input that the next calls read before the driver is asked.
void QueueHostInput(const std::vector<std::string>& items);
void ClearQueuedHostInput();
// Takes every queued input out of the queue (to run something else first and queue them again).
std::vector<std::string> TakeQueuedHostInput();
bool HasQueuedHostInput();

// A point as typed: "x,y[,z]", "@dx,dy[,dz]" and "@dist<angle" relative to LASTPOINT, "dist<angle".
bool ParsePointInput(const std::string& text, ads_point out);
// Stores the text a keyword call hands back through acedGetInput.
void SetLastKeyword(const std::string& text);
}  // namespace kes::ed
