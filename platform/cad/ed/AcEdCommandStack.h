// The registered-command stack: commands by group, global and local name, as modules add them.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/cad/AcAdesk.h"
#include "platform/cad/AcRx.h"
#include "platform/win/types.h"

typedef void (*AcRxFunctionPtr)();
class AcEdUIContext;
struct KesArxModule;

// Command flags.
#define ACRX_CMD_MODAL 0x00000000
#define ACRX_CMD_TRANSPARENT 0x00000001
#define ACRX_CMD_USEPICKSET 0x00000002
#define ACRX_CMD_REDRAW 0x00000004
#define ACRX_CMD_NOPERSPECTIVE 0x00000008
#define ACRX_CMD_NOMULTIPLE 0x00000010
#define ACRX_CMD_NOTILEMODE 0x00000020
#define ACRX_CMD_NOPAPERSPACE 0x00000040
#define ACRX_CMD_NOOEM 0x00000100
#define ACRX_CMD_UNDEFINED 0x00000200
#define ACRX_CMD_INPROGRESS 0x00000400
#define ACRX_CMD_DEFUN 0x00000800
#define ACRX_CMD_NOINTERNALLOCK 0x00004000
#define ACRX_CMD_DOCREADLOCK 0x00080000
#define ACRX_CMD_DOCEXCLUSIVELOCK 0x00100000
#define ACRX_CMD_SESSION 0x00200000
#define ACRX_CMD_INTERRUPTIBLE 0x00400000
#define ACRX_CMD_NOHISTORY 0x00800000

// The registry entry under which the stack is published.
#define ACRX_COMMAND_DOCK "ACAD_REGISTERED_COMMANDS"

class AcEdCommand : public AcRxObject {
  KES_DECLARE_HOST_MEMBERS(AcEdCommand);

 public:
  AcRxFunctionPtr functionAddr() const { return m_function; }
  int functionCode() const { return m_fcode; }
  Adesk::Int32 commandFlags() const { return m_flags; }
  const char* globalName() const { return m_global.c_str(); }
  const char* localName() const { return m_local.c_str(); }
  const char* groupName() const { return m_group.c_str(); }
  HINSTANCE resourceHandle() const { return m_resource; }
  AcEdUIContext* UIContext() const { return m_context; }
  KesArxModule* kesModule() const { return m_module; }

 private:
  friend class AcEdCommandStack;
  std::string m_group, m_global, m_local;
  Adesk::Int32 m_flags = 0;
  AcRxFunctionPtr m_function = nullptr;
  AcEdUIContext* m_context = nullptr;
  int m_fcode = -1;
  HINSTANCE m_resource = nullptr;
  KesArxModule* m_module = nullptr;
};

class AcEdCommandStack : public AcRxObject {
  KES_DECLARE_HOST_MEMBERS(AcEdCommandStack);

 public:
  AcEdCommandStack();
  ~AcEdCommandStack() override;

  // Adds a command to a group (the group is made on first use and goes on top of the stack).
  // Refused with eDuplicateKey when the group already has the global or the local name, and
  // with eInvalidInput for an empty group or global name or a null function.
  Acad::ErrorStatus addCommand(const char* cmdGroupName, const char* cmdGlobalName, const char* cmdLocalName,
                               Adesk::Int32 commandFlags, AcRxFunctionPtr functionAddr,
                               AcEdUIContext* UIContext = nullptr, int fcode = -1,
                               HINSTANCE hResourceHandle = nullptr, AcEdCommand** cmdPtrRet = nullptr);
  // Removes one command of a group (by global name); eKeyNotFound when it is not there.
  Acad::ErrorStatus removeCmd(const char* cmdGroupName, const char* cmdGlobalName);
  // Removes a whole group; eKeyNotFound when there is no such group.
  Acad::ErrorStatus removeGroup(const char* groupName);

  // Look-up, names compared without regard to case, the group added last searched first.
  AcEdCommand* lookupGlobalCmd(const char* cmdName) const;
  AcEdCommand* lookupLocalCmd(const char* cmdName) const;
  AcEdCommand* lookupCmd(const char* cmdName, bool globalFlag, bool allGroups = true, bool skipUndefed = false) const;
  // A name as typed: "_NAME" looks up global names first, then local names; "." and "+"
  // prefixes are dropped; a plain name is looked up among local names first, then global names.
  AcEdCommand* kesLookupTyped(const char* typed) const;
  // Group names, top of the stack first.
  std::vector<std::string> kesGroups() const;
  // Number of commands of a group (0 when there is no such group).
  int kesCommandCount(const char* groupName) const;
  // Removes every command a module added (used when the module goes away).
  int kesRemoveCommandsOf(const KesArxModule* module);

 private:
  struct Group;
  Group* findGroup(const char* name) const;
  std::vector<std::unique_ptr<Group>> m_groups;  // bottom of the stack first
};

// The host's command stack (published in the system registry under ACRX_COMMAND_DOCK).
AcEdCommandStack* kesCommandStack();
#define acedRegCmds kesCommandStack()
