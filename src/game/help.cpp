// The help viewer over "help.hlp".
#include "game/help.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "game/dispf.h"
#include "game/init.h"
#include "state/bvf.h"
#include "state/fields.h"
#include "state/paths.h"

static const char HELP_FILE[] = "help.hlp";

// Indexes the topics in one pass, keeping only byte offsets; help_topic_text reads a body later. A
// body runs from the end of its "#topic" line to the start of the next one. With a 9-byte header
// at offset 0 and 20 bytes of text, start is 9, the next header begins at 29 and length becomes 29
// - 9 = 20. Returns 0 even when the file holds no topic, so the caller must test dmax too.
int help_index(const char* path, HelpFile* hf)
{
    std::memset(hf, 0, sizeof(*hf));
    FILE* f = fields_open(path, &hf->why);
    if (!f)
        return -1;
    char line[512];
    HelpTopic* cur = nullptr;
    // Offset at which the line in hand begins; it is moved on only after the line is handled, so
    // at a header it still marks the end of the topic before.
    long pos = 0;
    while (std::fgets(line, sizeof line, f)) {
        long next = std::ftell(f);
        if (std::strncmp(line, "#topic ", 7) == 0) {
            if (cur)
                cur->length = pos - cur->start;
            // Once the table is full cur stays null, so the text of further topics is not added to
            // the last one kept.
            cur = nullptr;
            if (hf->dmax < HELP_MAX_TOPICS) {
                cur = &hf->topic[hf->dmax++];
                const char* k = line + 7;
                while (*k == ' ' || *k == '\t')
                    k++;
                // The key ends at the first blank, and the rest of the header line is ignored. A
                // key too long for its field is cut.
                size_t n = std::strcspn(k, " \t\r\n");
                if (n >= sizeof cur->key)
                    n = sizeof cur->key - 1;
                std::memcpy(cur->key, k, n);
                cur->key[n] = '\0';
                cur->start = next;
            }
        }
        pos = next;
    }
    // No header follows the last topic, so the end of the file closes it.
    if (cur)
        cur->length = pos - cur->start;
    std::fclose(f);
    return 0;
}

int help_find(const HelpFile* hf, const char* key)
{
    for (int i = 0; i < hf->dmax; i++)
        if (std::strcmp(hf->topic[i].key, key) == 0)
            return i;
    return -1;
}

// Reads at most bufsize - 1 bytes and ends the text with a null. The result is the length after
// carriage returns are dropped; a file that cannot be opened gives an empty text and 0.
int help_topic_text(const char* path, const HelpTopic* t, char* buf, int bufsize)
{
    if (bufsize < 1)
        return 0;
    buf[0] = '\0';
    FILE* f = fields_open(path, nullptr);
    if (!f)
        return 0;
    long want = t->length < bufsize - 1 ? t->length : bufsize - 1;
    int n = 0;
    if (want > 0 && std::fseek(f, t->start, SEEK_SET) == 0)
        n = int(std::fread(buf, 1, size_t(want), f));
    std::fclose(f);
    // Carriage returns of a file written elsewhere are dropped.
    int k = 0;
    // The text is packed in place: k never passes i, so no byte is overwritten before it is read.
    for (int i = 0; i < n; i++)
        if (buf[i] != '\r')
            buf[k++] = buf[i];
    buf[k] = '\0';
    return k;
}

// The viewer's state while its window is open.
struct HelpView {
    HelpFile hf;
    int cur;
    DISPF* df;
    char written[DISPF_TEXT_MAX + 1];  // the topic as the file has it
    char text[DISPF_TEXT_MAX + 1];     // laid out to the window
};

// The button and click handlers reach the viewer through this pointer. It is set only while
// help_show runs the window, so they test it first.
static HelpView* view = nullptr;

// The font the body's rows take, as the text box fits it: the largest whose line height
// fits a row.
static Font* help_row_font(const DISPF* df)
{
    const int row = df->bbox.slot[0].height;
    // The search goes down from the last font and takes the first that fits, so it relies on the
    // fonts being stored in rising size. A row of 20 gives a limit of 24: a font 23 high passes,
    // one 24 high does not. A null result makes help_reflow leave the lines as they are.
    for (int i = TXT_NUM_FONTS - 1; i >= 0; i--)
        if (df->fnt[i] && 1.2 * row > font_height(df->fnt[i]))
            return df->fnt[i];
    return nullptr;
}

// Joins neighbouring plain lines into one paragraph in para, which wrap breaks again at spaces to
// fit width. A blank line is not plain, so it ends a paragraph and is itself kept. With a null
// font no line is plain and the text passes through unbroken. Output beyond outsize - 1 bytes is
// cut, and the length written is returned.
int help_reflow(const char* in, char* out, int outsize, Font* f, int width)
{
    std::string res, para;
    auto wrap = [&]() {
        std::string line;
        size_t at = 0;
        while (at < para.size()) {
            size_t end = para.find(' ', at);
            if (end == std::string::npos)
                end = para.size();
            std::string word = para.substr(at, end - at);
            at = end + 1;
            std::string longer = line.empty() ? word : line + " " + word;
            // A word is accepted untested on an empty line, so one wider than the window gets a
            // line of its own instead of leaving an empty line before it.
            if (!line.empty() && (int(longer.size()) > TXT_LINE_LEN ||
                                  font_width(f, longer.c_str(), int(longer.size())) >= width)) {
                res += line + "\n";
                line = word;
            } else {
                line = longer;
            }
        }
        if (!line.empty())
            res += line + "\n";
        para.clear();
    };
    const char* p = in;
    while (*p) {
        const char* nl = std::strchr(p, '\n');
        std::string line(p, nl ? size_t(nl - p) : std::strlen(p));
        p = nl ? nl + 1 : p + line.size();
        // Lines with mark-up (headings, centred and coloured lines) and indented ones (the
        // lists) stay as they are written.
        const bool plain = f != nullptr && !line.empty() && line[0] != ' ' &&
                           line.find('<') == std::string::npos;
        if (plain) {
            para += para.empty() ? line : " " + line;
            continue;
        }
        // The paragraph gathered so far must go out before this line, or the two would change
        // places.
        wrap();
        res += line + "\n";
    }
    // A text that ends in a plain line still has its last paragraph waiting in para.
    wrap();
    const int n = int(res.size()) < outsize - 1 ? int(res.size()) : outsize - 1;
    std::memcpy(out, res.data(), size_t(n));
    out[n] = '\0';
    return n;
}

static void help_show_topic(HelpView* hv)
{
    const HelpTopic* t = &hv->hf.topic[hv->cur];
    help_topic_text(path_data(HELP_FILE).c_str(), t, hv->written, sizeof hv->written);
    // The file's paragraphs are broken for a narrow window: they fill this one.
    help_reflow(hv->written, hv->text, sizeof hv->text, help_row_font(hv->df),
                hv->df->bbox.slot[0].width);
    char header[96];
    std::snprintf(header, sizeof header, "<C><U>Help: %s  (%d of %d)", t->key, hv->cur + 1,
                  hv->hf.dmax);
    dispf_set_text(hv->df, header, hv->text);
}

static void help_prev(Control* c)
{
    if (view && view->cur > 0) {
        view->cur--;
        help_show_topic(view);
    }
}

static void help_next(Control* c)
{
    if (view && view->cur + 1 < view->hf.dmax) {
        view->cur++;
        help_show_topic(view);
    }
}

static void help_contents(Control* c)
{
    if (view && view->cur != 0) {
        view->cur = 0;
        help_show_topic(view);
    }
}

// Takes the key from the first bracket pair. "[moves]" has 5 characters between the brackets and
// needs a keysize of at least 6 for the closing null. An empty pair or a key too long gives 0 and
// leaves key untouched.
int help_link(const char* text, char* key, int keysize)
{
    const char* open = std::strchr(text, '[');
    const char* close = open ? std::strchr(open + 1, ']') : nullptr;
    if (!close || close - open - 1 < 1 || close - open - 1 >= keysize)
        return 0;
    std::memcpy(key, open + 1, size_t(close - open - 1));
    key[close - open - 1] = '\0';
    return 1;
}

// A click on a line that names a topic in brackets opens that topic.
static void help_click(Window* w, int buttons, Point p)
{
    if (!view)
        return;
    int line = dispf_line_at(view->df, p.x, p.y);
    char key[HELP_KEY_LEN];
    // The key is looked for in the displayed line, not in the file's. Index keys hold no blanks
    // and help_reflow breaks only at spaces, so it does not split a bracketed key.
    if (line < 0 || !help_link(view->df->blines.line[line].text, key, sizeof key))
        return;
    int t = help_find(&view->hf, key);
    if (t >= 0 && t != view->cur) {
        view->cur = t;
        help_show_topic(view);
    }
}

void help_show(Window* w, const char* keyword)
{
    BVF* bvf = bvf_of(w);
    if (view)
        return;  // one help window at a time
    HelpView* hv = static_cast<HelpView*>(app_zalloc(sizeof(HelpView)));
    // A file without topics is refused like one that cannot be opened, since help_show_topic needs
    // a valid entry at cur.
    if (help_index(path_data(HELP_FILE).c_str(), &hv->hf) != 0 || hv->hf.dmax == 0) {
        char msg[192];
        std::snprintf(msg, sizeof msg, "\n<C>Can't open the help file '%s'!\n<C>'%s': %s",
                      HELP_FILE, HELP_FILE, hv->hf.why ? hv->hf.why : "it holds no topic");
        // The reason is read from hv, so the message has to be put together before this.
        app_free(hv);
        dispf_msg(w, "Error", msg);
        return;
    }
    // An unknown keyword opens the first topic.
    hv->cur = help_find(&hv->hf, keyword);
    if (hv->cur < 0)
        hv->cur = 0;
    int width = bvf->scrw - 200, height = bvf->scrh - 200;
    hv->df = dispf_open(bvf->app, 100, 100, width, height, "Help", "", "", 24, 22,
                        make_rgb(224, 224, 224));
    button_new(hv->df->w, make_rect(10, height - 40, 100, 25), "Previous", help_prev);
    button_new(hv->df->w, make_rect(120, height - 40, 100, 25), "Next", help_next);
    // The first topic lists the others.
    button_new(hv->df->w, make_rect(230, height - 40, 100, 25), "Contents", help_contents);
    window_on_mouse_down(hv->df->w, help_click);
    // Set before the window runs, or its buttons and links would do nothing. It is cleared again
    // before hv is freed, which also lets help_show open a new window.
    view = hv;
    help_show_topic(hv);
    dispf_run(hv->df, w, 1);
    view = nullptr;
    app_free(hv);
}
