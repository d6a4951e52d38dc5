// The script driver: commands from a file enter the input stream one at a time, so they
// are taken inside nested modal loops as well.
#pragma once

#include "toolkit/records.h"

enum { SCRIPT_INPUT, SCRIPT_DONE, SCRIPT_WAIT, SCRIPT_END };

// Reads the whole script; a file that cannot be read ends the run with status 3.
Script* script_open(const char* path);
void script_close(Script* s);
// Runs the next command: SCRIPT_INPUT when it queued input, SCRIPT_DONE when it did its
// work itself (shot, dump), SCRIPT_WAIT with the milliseconds left of a wait, SCRIPT_END
// after the last line. A faulty command ends the run with status 3, naming its line.
int script_step(App* app, int* wait_left);
