// The help viewer: the help file "help.hlp" of the working directory, written in the
// display mark-up, shown topic by topic in a display window. A topic is the block of lines
// after a line "#topic <keyword>" up to the next such line.
#pragma once

#include "toolkit/toolkit.h"

constexpr int HELP_MAX_TOPICS = 64;
constexpr int HELP_KEY_LEN = 32;

struct HelpTopic {
    char key[HELP_KEY_LEN];
    long start;   // offset of the topic's first text line in the file
    long length;  // bytes of its text
};

struct HelpFile {
    HelpTopic topic[HELP_MAX_TOPICS];
    int32_t dmax;
    const char* why;  // why the file could not be opened, or null
};

// Reads the topic index of a help file; 0, or -1 when the file cannot be opened or is no
// regular file (a pipe would wait for a writer).
int help_index(const char* path, HelpFile* hf);
// The index of the topic with that keyword, or -1.
int help_find(const HelpFile* hf, const char* key);
// Reads a topic's text into buf (cut to bufsize - 1 characters); its length.
int help_topic_text(const char* path, const HelpTopic* t, char* buf, int bufsize);
// The keyword a line names in brackets ("Moving units: [moving]"): 1 and the keyword,
// or 0 when the line names none.
int help_link(const char* text, char* key, int keysize);
// Lays a topic out to a body of that width in font f: the lines of a paragraph of plain
// lines (no mark-up, not indented) are joined and wrapped again, every other line kept as
// written. The length written to out, cut to outsize - 1.
int help_reflow(const char* in, char* out, int outsize, Font* f, int width);
// Shows the help file at the topic of the keyword (the first topic when there is none),
// with "Previous" and "Next" to page through the topics and "Contents" for the first; a
// click on a line that names a topic in brackets opens it.
void help_show(Window* w, const char* keyword);
