// The link to the machine-control program of one card: its 4-byte status word "TMVZQ<n>" and its
// task event "TMVZQEVENT<n>" (card 0 is the virtual card), and the hand-over of a written task.
#pragma once
#include <functional>

#include "common/core/TextProvider.h"
#include "platform/mfc/mfc.h"

enum CARDSTATUS : INT {
  CARDSTATUS_NO_CARD = 1,        // the card's device cannot be opened
  CARDSTATUS_NO_CONTROLLER = 2,  // no status word: no controller runs for the card
  CARDSTATUS_READY = 3,          // written by the controller when it has set the objects up
};

// Name prefixes of the controller's objects; the card number follows in decimal.
extern const char* const g_szCardStatusPrefix;  // "TMVZQ"
extern const char* const g_szCardEventPrefix;   // "TMVZQEVENT"

class CCardStatusHandle {
 public:
  CCardStatusHandle();
  virtual ~CCardStatusHandle() = default;
  // Controller side: creates and maps the 4-byte named word.
  bool Create(int n);
  // Opens and maps the word of a running controller.
  bool Open(int n);
  void Close();
  INT GetStatus() const;
  void SetStatus(INT value);

 private:
  HANDLE m_hMapping;
  volatile INT* m_pStatus;
};

class CCardStatus {
 public:
  CCardStatus();
  virtual ~CCardStatus() = default;
  // The status word and the task event of a running controller; false when either is missing.
  bool Open(int n);
  // Tells the controller to load its task file.
  bool SendTask();
  void Close();
  static CARDSTATUS s_Status(int n);
  INT GetStatus() const { return m_status.GetStatus(); }
  void SetStatus(INT value) { m_status.SetStatus(value); }
  // Controller side: creates the objects and writes 3 into the status word.
  bool Create(int n);
  // Controller side: waits for a task (true) or a Wake (false).
  bool WaitForTask();
  void Wake();
  static int AlwaysOne() { return 1; }

 private:
  CCardStatusHandle m_status;
  HANDLE m_hEvent;
  HANDLE m_hWakeEvent;
};

// Which controller program a sender starts when none runs for the card.
enum class ControllerProgram { Quorlan, Drubek, QuorlanTaper };

// Hands a written task to the controller of card n: a running controller is signalled and the
// sender's main window minimised (minimiseMainWindow, when given); otherwise the controller program
// is started from the folder the texts name (SharedText::ExeFolder) with the card number as its
// own argument. A failed start shows the texts' start-failure message and the command line; the
// result is FALSE then.
BOOL HandOverTask(int n, const CTextProvider& texts, const std::function<void()>& minimiseMainWindow,
                  ControllerProgram program = ControllerProgram::Quorlan);

// The command line that starts the controller program for card n from its folder (the program quoted).
CString ControllerCommandLine(LPCTSTR exeFolder, int n, ControllerProgram program);
