// The module's command table: group, names, flags, gate, frame and handler of every command,
// in the order the start-up registers them.
#pragma once
#include "platform/cad/cad.h"

// What a handler wraps around its work.
enum class KesFrame {
  kNone,  // nothing
  kF,     // resources, document lock, layer "Brennic" current
  kFH,    // resources, document lock, layer "Brennic-Helper" current
  kD,     // resources, document lock
  kL,     // document lock, layer "Brennic" current
  kR,     // resources only
};

// When a handler returns before anything else.
enum class KesGate {
  kNone,
  kN,   // unless m_bNewVersion is set
  kN3,  // unless m_dwOemSkin is 3 or m_bNewVersion is set
};

struct tagCommandEntry {
  LPCTSTR pszCmdGroupName;
  LPCTSTR pszCmdGlobalName;
  LPCTSTR pszCmdLocalName;
  DWORD dwFlags;
  KesGate gate;
  KesFrame frame;
  AcRxFunctionPtr pCmdFunc;
  AcEdUIContext* pUIContext;
};

constexpr int kCommandCount = 74;
extern const tagCommandEntry g_CommandTable[kCommandCount];

// The row of a handler, or null.
const tagCommandEntry* FindCommandEntry(AcRxFunctionPtr handler);
