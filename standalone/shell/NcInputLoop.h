// The run of the program on the UI driver's input: typed lines into the command line's input field
// (handed over with Enter) and Esc to the command line, points
// as clicks at the view, menu and toolbar commands to the main frame, mouse, wheel and keys to the
// view as the messages a person's hand would send.
#pragma once

class CNcApp;

// Runs until the input ends or the program quits; a command still waiting is cancelled as Esc would.
void NcRunInput(CNcApp& app);
