/*
 * Sends debug text to stderr, if the environment asks for it, and to one replaceable hook guarded
 * by a mutex.
 */
#include "platform/win/debug.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace kes {
namespace {
std::mutex& HookMutex() {
  static std::mutex* m = new std::mutex;
  return *m;
}
DebugHook& Hook() {
  static DebugHook* hook = new DebugHook;
  return *hook;
}
}  // namespace

DebugHook SetDebugHook(DebugHook hook) {
  std::lock_guard<std::mutex> lock(HookMutex());
  DebugHook old = std::move(Hook());
  Hook() = std::move(hook);
  return old;
}

}  // namespace kes

void OutputDebugString(LPCSTR text) {
  if (!text) return;
  if (const char* flag = std::getenv("KESTROVA_DEBUG"); flag && *flag) {
    std::fputs(text, stderr);
    std::fflush(stderr);
  }
  // The hook is copied under the lock and called after its release, so it may itself call
  // SetDebugHook or OutputDebugString without deadlock.
  kes::DebugHook hook;
  {
    std::lock_guard<std::mutex> lock(kes::HookMutex());
    hook = kes::Hook();
  }
  if (hook) hook(text);
}
