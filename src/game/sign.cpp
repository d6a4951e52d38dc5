// The signpost window of the tutorials.
#include "game/sign.h"

#include <cstdio>
#include <cstring>

#include "game/dispf.h"
#include "game/init.h"
#include "state/bvf.h"

// Looks a sign up by number in the scenario's list, joins its lines into one string and opens that
// in a display window. sign_box drives the chain through sign_box_text, which falls back to an
// error line when sign_find gives null.
void sign_text(char* buf, size_t bufsize, const SignItem* s)
{
    if (bufsize == 0)
        return;
    buf[0] = '\0';
    size_t n = 0;
    int lines = s->cmax < 0 ? 0 : s->cmax > MAX_SIGNLINE ? MAX_SIGNLINE : s->cmax;
    for (int i = 0; i < lines; i++) {
        const char* line = s->line[i];
        size_t len = strnlen(line, SIGNLINE_LEN);
        // The loop runs one step past the text to add the line feed: for "abc", k goes 0 to 3.
        // Testing n + 1 keeps a byte free for the terminator.
        for (size_t k = 0; k <= len && n + 1 < bufsize; k++)
            buf[n++] = k < len ? line[k] : '\n';
    }
    buf[n] = '\0';
}

const SignItem* sign_find(const SignList* sl, int number)
{
    const SignItem* found = nullptr;
    for (int i = 0; i < sl->dmax && i < MAX_SIGN; i++)
        if (sl->s[i].number == number)
            found = &sl->s[i];
    return found;
}

void sign_box_text(char* buf, size_t bufsize, const SignList* sl, int number)
{
    const SignItem* found = sign_find(sl, number);
    if (found)
        sign_text(buf, bufsize, found);
    else if (bufsize > 0)
        std::snprintf(buf, bufsize, "<R>Can't find sign #%d!", number);
}

void sign_box(Window* w, int number)
{
    BVF* bvf = bvf_of(w);
    static char text[MAX_SIGNLINE * SIGNLINE_LEN + 1];
    sign_box_text(text, sizeof text, &bvf->g.scn.signl, number);
    dispf_create(bvf->app, w, 100, 100, bvf->scrw - 200, bvf->scrh - 200, "Signpost", text, "", 12,
                 22, make_rgb(224, 224, 224), 1);
}
