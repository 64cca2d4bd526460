// CCmdEditPath_SyncLine: the earlier form of the sync-line jig, which no command constructs. It
// asks both ends of a line in one step (the upper end at the path's height), has no working
// delete modes and no marker lines; it ends like the newer jig (Enter stores and regenerates, Esc
// gives the paths back what they had).
#pragma once
#include "plugin/commands/edit/CmdEditSyncLine.h"

class CCmdEditPath_SyncLine : public CCmdEditSyncLine {
 protected:
  const char* ModePrompt() const override;
  void HandleAdd() override;
  void HandleDelete() override {}
  void HandleDeleteAll() override {}
  void LogOutcome(int outcome) override { (void)outcome; }
};
