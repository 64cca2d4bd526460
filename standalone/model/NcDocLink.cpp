/*
 * Keeps one callback in a function-local static, which is constructed on first use and so is ready
 * at any point of start-up.
 */
#include "standalone/model/NcDocLink.h"

namespace {
std::function<void()>& Hook() {
  static std::function<void()> s_hook;
  return s_hook;
}
}  // namespace

void NcSetDocModifiedHook(std::function<void()> hook) { Hook() = std::move(hook); }

void NcMarkDocModified() {
  if (Hook()) Hook()();
}
