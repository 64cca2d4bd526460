/*
 * Keeps the registered commands in groups and finds them again by name. addCommand files a command
 * under its group and notes the module whose message is being handled, so that kesRemoveCommandsOf
 * can later take back what that module added. Look-ups walk the groups from the newest to the
 * oldest, and kesLookupTyped strips the typed prefixes before choosing whether local or global
 * names go first. A single stack is built on first use and put in the system registry.
 */
#include "platform/cad/ed/AcEdCommandStack.h"

#include <algorithm>

#include "platform/cad/AcRxBuiltin.h"
#include "platform/cad/ed/AcRxAppMsg.h"
#include "platform/cad/ed/EdText.h"

KES_HOST_CLASS(AcEdCommand, AcRxObject, nullptr, nullptr)
KES_HOST_CLASS(AcEdCommandStack, AcRxObject, nullptr, nullptr)

namespace {
// Global names are compared without their leading underscores: a module may register
// "_Name" or "Name", and the user may type either.
std::string_view BareGlobal(std::string_view s) {
  while (!s.empty() && s[0] == '_') s.remove_prefix(1);
  return s;
}
// All leading underscores are dropped on both sides, so "__Line", "_LINE" and "line" are one name.
bool SameGlobal(std::string_view a, std::string_view b) { return kes::ed::EqualNoCase(BareGlobal(a), BareGlobal(b)); }
}  // namespace

// Groups and commands are both held through unique_ptr, so a Group* or AcEdCommand* handed out
// stays valid while the vectors grow, until that item is removed.
struct AcEdCommandStack::Group {
  std::string name;
  std::vector<std::unique_ptr<AcEdCommand>> commands;  // in order of adding
};

// Constructor and destructor are defined here because destroying the group vector needs the
// complete Group type, which the header only declares.
AcEdCommandStack::AcEdCommandStack() = default;
AcEdCommandStack::~AcEdCommandStack() = default;

AcEdCommandStack::Group* AcEdCommandStack::findGroup(const char* name) const {
  if (name == nullptr) return nullptr;
  for (const auto& g : m_groups)
    if (kes::ed::EqualNoCase(g->name, name)) return g.get();
  return nullptr;
}

Acad::ErrorStatus AcEdCommandStack::addCommand(const char* cmdGroupName, const char* cmdGlobalName,
                                               const char* cmdLocalName, Adesk::Int32 commandFlags,
                                               AcRxFunctionPtr functionAddr, AcEdUIContext* UIContext, int fcode,
                                               HINSTANCE hResourceHandle, AcEdCommand** cmdPtrRet) {
  // Cleared before the checks, so a refused call leaves the caller with null instead of an old
  // pointer.
  if (cmdPtrRet) *cmdPtrRet = nullptr;
  if (cmdGroupName == nullptr || *cmdGroupName == '\0' || cmdGlobalName == nullptr || *cmdGlobalName == '\0' ||
      functionAddr == nullptr)
    return Acad::eInvalidInput;
  // The fallback keeps the global name as given: "_FOO" without a local name gets the local name
  // "_FOO", and a typed "FOO" then matches through the global name.
  const char* local = (cmdLocalName && *cmdLocalName) ? cmdLocalName : cmdGlobalName;
  Group* g = findGroup(cmdGroupName);
  if (g != nullptr) {
    // Duplicates are sought in this group alone. The same name in another group is accepted, and
    // the group made later then hides the older one in look-ups.
    for (const auto& c : g->commands)
      if (SameGlobal(c->m_global, cmdGlobalName) || kes::ed::EqualNoCase(c->m_local, local))
        return Acad::eDuplicateKey;
  } else {
    // The back of the vector is the top of the stack. A group that exists already keeps its place
    // when commands are added to it.
    m_groups.push_back(std::make_unique<Group>());
    g = m_groups.back().get();
    g->name = cmdGroupName;
  }
  auto cmd = std::make_unique<AcEdCommand>();
  cmd->m_group = g->name;
  cmd->m_global = cmdGlobalName;
  cmd->m_local = local;
  cmd->m_flags = commandFlags;
  cmd->m_function = functionAddr;
  cmd->m_context = UIContext;
  cmd->m_fcode = fcode;
  cmd->m_resource = hResourceHandle;
  // Null outside a message, so a command added then belongs to no module and stays when modules
  // are unloaded.
  cmd->m_module = kes::ed::ModuleInMessage();
  if (cmdPtrRet) *cmdPtrRet = cmd.get();
  g->commands.push_back(std::move(cmd));
  return Acad::eOk;
}

Acad::ErrorStatus AcEdCommandStack::removeCmd(const char* cmdGroupName, const char* cmdGlobalName) {
  Group* g = findGroup(cmdGroupName);
  if (g == nullptr || cmdGlobalName == nullptr) return Acad::eKeyNotFound;
  auto it = std::find_if(g->commands.begin(), g->commands.end(),
                         [&](const auto& c) { return SameGlobal(c->m_global, cmdGlobalName); });
  if (it == g->commands.end()) return Acad::eKeyNotFound;
  g->commands.erase(it);
  if (g->commands.empty()) removeGroup(cmdGroupName);
  return Acad::eOk;
}

Acad::ErrorStatus AcEdCommandStack::removeGroup(const char* groupName) {
  auto it = std::find_if(m_groups.begin(), m_groups.end(),
                         [&](const auto& g) { return groupName && kes::ed::EqualNoCase(g->name, groupName); });
  if (it == m_groups.end()) return Acad::eKeyNotFound;
  m_groups.erase(it);
  return Acad::eOk;
}

// With allGroups false the search ends after the newest group. skipUndefed passes over commands
// flagged ACRX_CMD_UNDEFINED, so an older command of the same name can answer instead.
AcEdCommand* AcEdCommandStack::lookupCmd(const char* cmdName, bool globalFlag, bool allGroups,
                                         bool skipUndefed) const {
  if (cmdName == nullptr || *cmdName == '\0') return nullptr;
  for (auto g = m_groups.rbegin(); g != m_groups.rend(); ++g) {
    for (const auto& c : (*g)->commands) {
      if (skipUndefed && (c->m_flags & ACRX_CMD_UNDEFINED)) continue;
      if (globalFlag ? SameGlobal(c->m_global, cmdName) : kes::ed::EqualNoCase(c->m_local, cmdName)) return c.get();
    }
    if (!allGroups) break;
  }
  return nullptr;
}

AcEdCommand* AcEdCommandStack::lookupGlobalCmd(const char* cmdName) const { return lookupCmd(cmdName, true); }
AcEdCommand* AcEdCommandStack::lookupLocalCmd(const char* cmdName) const { return lookupCmd(cmdName, false); }

AcEdCommand* AcEdCommandStack::kesLookupTyped(const char* typed) const {
  if (typed == nullptr) return nullptr;
  std::string name = kes::ed::Trim(typed);
  bool globalOnly = false;
  // Prefixes may come in any order and number: "._LINE" loses the dot, then the underscore sets
  // globalOnly, and "LINE" is left. Text made of prefixes alone finds nothing.
  while (!name.empty() && (name[0] == '.' || name[0] == '+' || name[0] == '_')) {
    if (name[0] == '_') globalOnly = true;
    name.erase(0, 1);
  }
  if (name.empty()) return nullptr;
  // "_NAME" asks for the untranslated (global) name first; where no global name matches, the
  // local name answers, so a menu macro "_WCP" runs the command whose local name is WCP.
  if (globalOnly) {
    if (AcEdCommand* c = lookupCmd(name.c_str(), true)) return c;
    return lookupCmd(name.c_str(), false);
  }
  if (AcEdCommand* c = lookupCmd(name.c_str(), false)) return c;
  return lookupCmd(name.c_str(), true);
}

std::vector<std::string> AcEdCommandStack::kesGroups() const {
  std::vector<std::string> names;
  for (auto g = m_groups.rbegin(); g != m_groups.rend(); ++g) names.push_back((*g)->name);
  return names;
}

int AcEdCommandStack::kesCommandCount(const char* groupName) const {
  Group* g = findGroup(groupName);
  return g ? static_cast<int>(g->commands.size()) : 0;
}

int AcEdCommandStack::kesRemoveCommandsOf(const KesArxModule* module) {
  int removed = 0;
  for (auto& g : m_groups) {
    auto& v = g->commands;
    // remove_if moves the commands to keep to the front. With 5 commands, 2 of them from the
    // module, keep stands at index 3 and end minus keep counts 2.
    auto keep = std::remove_if(v.begin(), v.end(), [&](const auto& c) { return c->m_module == module; });
    removed += static_cast<int>(v.end() - keep);
    v.erase(keep, v.end());
  }
  // Emptied groups go in a second pass, because erasing from m_groups inside the loop above would
  // invalidate its iterator.
  m_groups.erase(std::remove_if(m_groups.begin(), m_groups.end(), [](const auto& g) { return g->commands.empty(); }),
                 m_groups.end());
  return removed;
}

AcEdCommandStack* kesCommandStack() {
  // The initialiser runs once, on the first call, and the stack is never deleted, so the registry
  // entry does not dangle during program exit.
  static AcEdCommandStack* stack = [] {
    auto* s = new AcEdCommandStack();
    acrxSysRegistry()->atPut(ACRX_COMMAND_DOCK, s);
    return s;
  }();
  return stack;
}

namespace {
// Publishes the stack at load, so a module that reads the registry entry directly finds it.
const bool g_published = (kesCommandStack(), true);
}  // namespace
