// CCmdCreateNTimesPathEx: the multi-pass path of a figure kind (_VoskPathExClosed,
// _VoskPathExOpen). The path starts from the defaults of its kind and is set up in the
// whole-path editor; a closed figure is then turned to the editor's cutting direction, an open
// one gets a left offset and the side question. Each run is counted once in the usage log.
#pragma once
#include "plugin/commands/create/CmdCreateNTimesPath.h"

class CCmdCreateNTimesPathEx : public CCmdCreateNTimesPath {
 public:
  // No path until Run makes one.
  CCmdCreateNTimesPathEx();
  // The caller's path, picked with the multi-pass picking entries; it stays the caller's.
  explicit CCmdCreateNTimesPathEx(CAcDbPath* path);

  void Run();

  int m_nPathType = 0;  // 1 closed figure, 2 open figure; set by the handler

 private:
  // The picking steps from the threading point to the compensation side; false when cancelled.
  bool PickStepsEx();
  // One usage-log entry for the figure kind (none for another kind).
  void Log(int outcome) const;
};
