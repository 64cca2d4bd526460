// The host's command processor: runs commands typed at the command line (registered ones and
// the host's own), strings posted for later, and commands issued from code (acedCommand).
#pragma once
#include <string>
#include <vector>

#include "platform/cad/ResBuf.h"

// Runs a host command with arguments, e.g. acedCommand(RTSTR, "ZOOM", RTSTR, "all", 0).
// RTNORM when it ran, RTERROR for an unknown command, RTCAN when it was cancelled.
int acedCommand(int rtype, ...);
int acedCmd(const resbuf* rbp);
// Queues a string for the command line, run when the current command has ended; RTNORM.
int acedPostCommand(const char* str);
// A menu command: "P<n>=+group.menu" puts a pop-up menu of a loaded group on the menu bar,
// "P<n>=-" takes the pop-up at that place off it. RTNORM, or RTERROR when it cannot be done.
int acedMenuCmd(const char* str);

namespace kes::ed {
// Prepares the host: the command stack is published and acutPrintf goes to the UI driver.
void InitHost();
bool CommandActive();
// Whether the interactive command line waits at its "Command:" prompt now.
bool AtCommandPrompt();
// Global name of the running command ("" when none).
std::string ActiveCommandName();
// Name of the drawing file shown by the host.
std::string DrawingName();
void SetDrawingName(const std::string& name);

// Runs one command as typed (registered or the host's own); false for an unknown name, with
// the host's message printed.
bool RunCommand(const std::string& typed);
// The interactive loop: reads command names from the UI driver (and posted strings) and runs
// them until the input ends. With enterRepeats (a person at the prompt) the user's Enter with
// nothing typed runs the last command again. Returns the number of commands run.
int RunCommandLine(bool enterRepeats = false);
// Posted strings are run when no command is active; runs what is queued now.
void PostCommandString(const std::string& text);
void RunPostedCommands();

// The host commands run so far (their names and arguments, as one line each), and the menu
// commands, for tests and the transcript.
const std::vector<std::string>& HostCommandLog();
void ClearHostCommandLog();
}  // namespace kes::ed
