/*
 * Links a controller and the programs that hand it tasks through named Windows objects, one pair
 * per number n: a shared INT with the status and an event that signals a task. The receiving side
 * calls Create and then blocks in WaitForTask until a task or Wake arrives; the sending side calls
 * Open, SendTask and Close. HandOverTask tries that link first and starts a controller program
 * only when the link can't be opened.
 */
#include "common/cards/CardStatus.h"

#include <cstdio>

#include "common/cards/ZqCard.h"
#include "platform/mfc/ui/Dialog.h"

const char* const g_szCardStatusPrefix = "TMVZQ";
const char* const g_szCardEventPrefix = "TMVZQEVENT";

namespace {
// Both sides must build identical names to meet: n = 2 gives "TMVZQ2" for the status and
// "TMVZQEVENT2" for the event.
void ObjectName(const char* prefix, int n, char (&name)[64]) { std::snprintf(name, sizeof name, "%s%d", prefix, n); }
}  // namespace

// ---- CCardStatusHandle ----

CCardStatusHandle::CCardStatusHandle() : m_hMapping(nullptr), m_pStatus(nullptr) {}

bool CCardStatusHandle::Create(int n) {
  Close();
  char name[64];
  ObjectName(g_szCardStatusPrefix, n, name);
  // Backed by the paging file, so a new mapping starts at zero; if the name already exists, its
  // present value is kept.
  HANDLE h = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(INT), name);
  if (!h) return false;
  LPVOID view = MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 0);
  if (!view) {
    CloseHandle(h);
    return false;
  }
  m_hMapping = h;
  m_pStatus = static_cast<volatile INT*>(view);
  return true;
}

bool CCardStatusHandle::Open(int n) {
  Close();
  char name[64];
  ObjectName(g_szCardStatusPrefix, n, name);
  HANDLE h = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, name);
  if (!h) return false;
  LPVOID view = MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 0);
  if (!view) {
    CloseHandle(h);
    return false;
  }
  m_hMapping = h;
  m_pStatus = static_cast<volatile INT*>(view);
  return true;
}

void CCardStatusHandle::Close() {
  // The view pointer is set only once mapping and view both exist, so it alone tells whether there
  // is anything to release.
  if (!m_pStatus) return;
  UnmapViewOfFile(const_cast<INT*>(m_pStatus));
  CloseHandle(m_hMapping);
  m_pStatus = nullptr;
  m_hMapping = nullptr;
}

// An unopened handle reads as 0, the same as a stored 0.
INT CCardStatusHandle::GetStatus() const { return m_pStatus ? *m_pStatus : 0; }

void CCardStatusHandle::SetStatus(INT value) {
  if (m_pStatus) *m_pStatus = value;
}

// ---- CCardStatus ----

CCardStatus::CCardStatus() : m_hEvent(nullptr), m_hWakeEvent(nullptr) {}

bool CCardStatus::Open(int n) {
  if (!m_status.Open(n)) return false;
  char name[64];
  ObjectName(g_szCardEventPrefix, n, name);
  m_hEvent = OpenEventA(EVENT_ALL_ACCESS, FALSE, name);
  if (!m_hEvent) {
    // Success needs both objects; a missing event gives the status back.
    m_status.Close();
    return false;
  }
  return true;
}

bool CCardStatus::SendTask() { return m_hEvent && SetEvent(m_hEvent); }

void CCardStatus::Close() {
  m_status.Close();
  if (m_hEvent) CloseHandle(m_hEvent);
  if (m_hWakeEvent) CloseHandle(m_hWakeEvent);
  m_hEvent = nullptr;
  m_hWakeEvent = nullptr;
}

CARDSTATUS CCardStatus::s_Status(int n) {
  // Number 0 skips the card probe; for others a missing card is reported before a missing
  // controller.
  if (n != 0) {
    CZqCard card;
    if (!card.Open(n)) return CARDSTATUS_NO_CARD;
    card.Close();
  }
  CCardStatusHandle handle;
  if (!handle.Open(n)) return CARDSTATUS_NO_CONTROLLER;
  const INT status = handle.GetStatus();
  handle.Close();
  return static_cast<CARDSTATUS>(status);
}

bool CCardStatus::Create(int n) {
  if (!m_status.Create(n)) return false;
  char name[64];
  ObjectName(g_szCardEventPrefix, n, name);
  // Auto-reset: one signal releases one wait, and signals set before that wait merge into one.
  m_hEvent = CreateEventA(nullptr, FALSE, FALSE, name);
  m_hWakeEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  if (!m_hEvent) {
    m_status.Close();
    return false;
  }
  // Ready is published only once the event a sender needs exists.
  m_status.SetStatus(CARDSTATUS_READY);
  return true;
}

bool CCardStatus::WaitForTask() {
  // Both events are polled in turn: the stand-in waits on one object at a time.
  for (;;) {
    // The 10 ms wait paces the loop, and a pending task is taken before a wake.
    if (m_hEvent && WaitForSingleObject(m_hEvent, 10) == WAIT_OBJECT_0) return true;
    if (m_hWakeEvent && WaitForSingleObject(m_hWakeEvent, 0) == WAIT_OBJECT_0) return false;
    if (!m_hEvent && !m_hWakeEvent) return false;
  }
}

void CCardStatus::Wake() {
  if (m_hWakeEvent) SetEvent(m_hWakeEvent);
}

// ---- hand-over ----

CString ControllerCommandLine(LPCTSTR exeFolder, int n, ControllerProgram program) {
  const char* exe = program == ControllerProgram::Drubek ? "Drubek.exe" : "Quorlan.exe";
  CString line;
  // The program is quoted so that a folder with blanks cannot be read as another program.
  line.Format("\"%s\\%s\" %d", exeFolder, exe, n);
  // Folder C:\Kes with n = 2 then gives "C:\Kes\Quorlan.exe" 2 4.
  if (program == ControllerProgram::QuorlanTaper) line += " 4";
  return line;
}

BOOL HandOverTask(int n, const CTextProvider& texts, const std::function<void()>& minimiseMainWindow,
                  ControllerProgram program) {
  CCardStatus link;
  if (link.Open(n)) {
    link.SendTask();
    link.Close();
    if (minimiseMainWindow) minimiseMainWindow();
    return TRUE;
  }
  const CString line = ControllerCommandLine(texts.Text(SharedText::ExeFolder), n, program);
  // WinExec reports success by a value above 31. TRUE here means the program was started; this
  // path sets no event.
  if (WinExec(line, SW_SHOWNORMAL) > 31) {
    OutputDebugString(CString("controller started: ") + line + "\n");
    return TRUE;
  }
  OutputDebugString(CString("controller start failed: ") + line + "\n");
  CString text;
  text.Format("%s\n%s", (LPCTSTR)texts.Text(SharedText::StartControllerFailed), (LPCTSTR)line);
  AfxMessageBox(text, MB_OK);
  return FALSE;
}
