// The signpost window: the text of an information sign shown in a display window.
#pragma once

#include <cstddef>

#include "toolkit/toolkit.h"

struct SignItem;
struct SignList;

// Shows the text of the sign item with that number (the last one of that number wins).
void sign_box(Window* w, int number);
// The last sign item of the list with that number, or null.
const SignItem* sign_find(const SignList* sl, int number);
// The text the signpost window shows for that number: the sign item's lines, or the red
// "Can't find sign #%d!" when no item has the number.
void sign_box_text(char* buf, size_t bufsize, const SignList* sl, int number);
// Joins the sign item's lines, each followed by a line feed, into buf (cut to bufsize).
void sign_text(char* buf, size_t bufsize, const SignItem* s);
