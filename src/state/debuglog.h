// The trace facility: formatted lines appended to "log" in the working directory
// while the switch is on. Off by default; nothing in a normal game turns it on.
#pragma once

// Program-wide trace switch: 0 off (the default), anything else on.
extern int debuglog_on;

// Turns the switch on when the environment variable VESTMARK_TRACE is "1".
void debuglog_init_from_env();

// printf-like. The first line written replaces any old "log"; each call is flushed.
// Does nothing while the switch is off.
void DebugLog(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
