// Fonts through SDL2_ttf. A Font of N pixels is the face whose ascent plus descent is N,
// so the game's texts fit the boxes its screens give them. Faces come from the program
// file's archive first (the same look on every machine), then from the system: the files
// fontconfig lists, else the folders Debian keeps them in. The archive's faces in the
// sizes the game draws come drawn already in its table of covers; the library is loaded
// only for what the table lacks.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "toolkit/covers.h"
#include "toolkit/fontlib.h"
#include "toolkit/fonts.h"
#include "toolkit/identity.h"
#include "toolkit/res.h"

namespace {

struct FamilyFiles {
    const char* family;
    const char* member_regular;
    const char* member_bold;
    const char* fc_family;    // the system's face, asked of fontconfig
    const char* sys_regular;  // where Debian keeps it, when fontconfig cannot be asked
    const char* sys_bold;
    const char* sys_italic;
    const char* sys_bold_italic;
};

#define LIB2 "/usr/share/fonts/truetype/liberation2/"
#define LIB1 "/usr/share/fonts/truetype/liberation/"
const FamilyFiles FAMILIES[] = {
    {"ARIAL", "*fonts/ARIAL.*", "*fonts/ARIAL-bold.*", "Liberation Sans",
     LIB2 "LiberationSans-Regular.ttf", LIB2 "LiberationSans-Bold.ttf",
     LIB2 "LiberationSans-Italic.ttf", LIB2 "LiberationSans-BoldItalic.ttf"},
    {"helvetica", "*fonts/ARIAL.*", "*fonts/ARIAL-bold.*", "Liberation Sans",
     LIB2 "LiberationSans-Regular.ttf", LIB2 "LiberationSans-Bold.ttf",
     LIB2 "LiberationSans-Italic.ttf", LIB2 "LiberationSans-BoldItalic.ttf"},
    {"SERIF", "*fonts/SERIF.*", "*fonts/SERIF-bold.*", "Liberation Serif",
     LIB2 "LiberationSerif-Regular.ttf", LIB2 "LiberationSerif-Bold.ttf",
     LIB2 "LiberationSerif-Italic.ttf", LIB2 "LiberationSerif-BoldItalic.ttf"},
    {"unifont", "*fonts/unifont.*", nullptr, "Unifont",
     "/usr/share/fonts/opentype/unifont/unifont.otf", nullptr, nullptr, nullptr},
};

const FamilyFiles* font_family_files(const std::string& family)
{
    for (const FamilyFiles& f : FAMILIES) {
        if (family == f.family)
            return &f;
    }
    return nullptr;
}

// Older systems keep Liberation in the first-generation folder.
std::string font_sys_path(const char* path)
{
    if (path == nullptr)
        return {};
    FILE* f = std::fopen(path, "rb");
    if (f != nullptr) {
        std::fclose(f);
        return path;
    }
    std::string p = path;
    if (p.rfind(LIB2, 0) == 0) {
        std::string alt = LIB1 + p.substr(std::strlen(LIB2));
        f = std::fopen(alt.c_str(), "rb");
        if (f != nullptr) {
            std::fclose(f);
            return alt;
        }
    }
    return {};
}

// A family we do not carry: ask fontconfig's matcher, when it is installed.
std::string font_fc_match(const std::string& family, int bold, int italic)
{
    for (char ch : family) {
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == ' ' || ch == '-' || ch == '_'))
            return {};
    }
    std::string cmd = "fc-match -f '%{file}' '" + family + (bold ? ":bold" : "") +
                      (italic ? ":italic" : "") + "' 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr)
        return {};
    char buf[1024];
    size_t n = std::fread(buf, 1, sizeof buf - 1, p);
    pclose(p);
    buf[n] = 0;
    return font_sys_path(buf);
}

// The file of one cut of a system face, or "" when fontconfig has none: its lister
// answers for that family and cut alone, where the matcher would give another face. Of
// several files the first TrueType or OpenType one by name, the same on every run.
std::string font_fc_cut(const char* family, int bold, int italic)
{
    std::string cmd = std::string("fc-list -f '%{file}\\n' '") + family +
                      ":weight=" + (bold ? "200" : "80") + ":slant=" + (italic ? "100" : "0") +
                      "' 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr)
        return {};
    std::string best;
    char line[1024];
    while (std::fgets(line, sizeof line, p) != nullptr) {
        std::string file = line;
        while (!file.empty() && (file.back() == '\n' || file.back() == '\r'))
            file.pop_back();
        size_t dot = file.rfind('.');
        std::string ext = dot == std::string::npos ? "" : file.substr(dot);
        if ((ext == ".ttf" || ext == ".otf") && (best.empty() || file < best))
            best = file;
    }
    pclose(p);
    return best;
}

// A font member of this size or more is taken for damage, not read.
constexpr long FONT_MEMBER_MAX = 64L << 20;

// The font member that matches the pattern, where it lies in the mapped program file:
// FreeType reads the faces in place, so they cost no copy. nullptr (the reason in
// res_fault) when it is missing or damaged.
FontFile* font_member(App* app, const char* pattern)
{
    for (FontFile* ff : app->font_files) {
        if (ff->name == pattern)
            return ff;
    }
    long size = 0;
    const unsigned char* bytes = res_member(app->program_path.c_str(), pattern, &size);
    if (bytes == nullptr)
        return nullptr;
    if (size < 1 || size >= FONT_MEMBER_MAX) {
        res_set_fault(pattern, "is damaged: its size of %ld bytes is not a font's", size);
        return nullptr;
    }
    FontFile* ff = new FontFile;
    ff->name = pattern;
    ff->bytes = bytes;
    ff->size = size;
    app->font_files.push_back(ff);
    return ff;
}

// The program file's table of covers, read once; a damaged one is told once and left
// aside: the library draws its faces then.
const CoverTable* font_covers(App* app)
{
    if (!app->covers_read) {
        app->covers_read = 1;
        long at = 0;
        long size = 0;
        if (!app->has_archive || !res_where(app->program_path.c_str(), COVERS_MEMBER, &at, &size))
            return nullptr;
        app->covers_fd = open(app->program_path.c_str(), O_RDONLY | O_CLOEXEC);
        std::string why = "cannot be read";
        if (app->covers_fd < 0 || !covers_open_file(app->covers_fd, at, size, &app->covers, &why))
            std::fprintf(stderr, "%s: member '%s' %s\n", app_program_name(), COVERS_MEMBER,
                         why.c_str());
    }
    return app->covers.faces > 0 ? &app->covers : nullptr;
}

// The table's face for the archive's cut of the family at this size, when the table was
// drawn from the very bytes of its member (the sum of its first bytes says so).
int font_covered(App* app, const std::string& family, int bold, int italic, int size,
                 CoverFace* out)
{
    const FamilyFiles* ff = font_family_files(family);
    if (ff == nullptr || !app->has_archive)
        return 0;
    const CoverTable* t = font_covers(app);
    if (t == nullptr)
        return 0;
    const char* member = bold && ff->member_bold ? ff->member_bold : ff->member_regular;
    int flags = (bold && ff->member_bold == nullptr ? COVERS_BOLD : 0) |
                (italic ? COVERS_ITALIC : 0);
    if (!covers_face(*t, member, flags, size, out))
        return 0;
    FontFile* file = font_member(app, member);
    if (file == nullptr)
        return 0;
    if (!file->sum_known) {
        long at = 0;
        long msize = 0;
        unsigned char first[COVERS_SUM_SPAN];
        const long n = std::min(long(sizeof first), file->size);
        file->sum_known = 1;
        file->sum_read = res_where(app->program_path.c_str(), member, &at, &msize) &&
                         covers_pread(app->covers_fd, at, n, first);
        file->sum = file->sum_read ? covers_sum(first, n) : 0;
    }
    return file->sum_read && out->member_size == file->size && out->member_sum == file->sum;
}

void font_face_release(App* app, FontFace* face)
{
    if (--face->refs > 0)
        return;
    auto& v = app->font_faces;
    v.erase(std::remove(v.begin(), v.end(), face), v.end());
    fontlib_close(face->ttf);
    delete face;
}

// Opens the face from one source; sets *synth_bold when the file has no bold cut. When
// the program file's member fails, res_fault says why; when the system's file is missing,
// *sys_path names it.
_TTF_Font* font_open(App* app, const std::string& family, int bold, int italic, int source,
                     int* synth_bold, int* synth_italic, std::string* sys_path)
{
    const FamilyFiles* ff = font_family_files(family);
    *synth_bold = 0;
    *synth_italic = italic;
    if (source == FONT_FROM_FILE) {
        if (ff == nullptr)
            return nullptr;
        const char* member = bold && ff->member_bold ? ff->member_bold : ff->member_regular;
        *synth_bold = bold && ff->member_bold == nullptr;
        if (!app->has_archive) {
            res_set_fault(member, "is missing: the program file carries no archive");
            return nullptr;
        }
        FontFile* file = font_member(app, member);
        if (file == nullptr)
            return nullptr;
        if (!fontlib_ready()) {
            res_set_fault(member, "cannot be read: the font library is missing");
            return nullptr;
        }
        _TTF_Font* t = fontlib_open_bytes(file->bytes, file->size, *synth_bold, *synth_italic);
        if (t == nullptr) {
            // The system's font may stand in, but a damaged archive is worth telling, once.
            res_set_fault(member, "is damaged: not a font");
            if (!file->damage_told)
                std::fprintf(stderr, "%s: %s\n", app_program_name(), res_fault());
            file->damage_told = 1;
        }
        return t;
    }
    std::string path;
    if (ff != nullptr) {
        const char* want = ff->sys_regular;
        if (bold && italic && ff->sys_bold_italic)
            want = ff->sys_bold_italic;
        else if (bold && ff->sys_bold)
            want = ff->sys_bold;
        else if (italic && ff->sys_italic)
            want = ff->sys_italic;
        *synth_bold = bold && (want == ff->sys_regular || want == ff->sys_italic);
        *synth_italic = italic && (want == ff->sys_regular || want == ff->sys_bold);
        path = font_fc_cut(ff->fc_family, want == ff->sys_bold || want == ff->sys_bold_italic,
                           want == ff->sys_italic || want == ff->sys_bold_italic);
        if (path.empty())
            path = font_sys_path(want);
        if (path.empty())
            *sys_path = want;
    } else {
        path = font_fc_match(family, bold, italic);
    }
    if (path.empty())
        return nullptr;
    return fontlib_open_file(path.c_str(), *synth_bold, *synth_italic);
}

// The face, opened now when it was made for the table of covers alone; nullptr when it
// cannot be opened (its glyphs missing from the table are blank then).
_TTF_Font* font_face_ttf(App* app, FontFace* face)
{
    if (face->ttf == nullptr && !face->open_failed) {
        int synth_bold = 0;
        int synth_italic = 0;
        std::string sys_path;
        face->ttf = font_open(app, face->family, face->bold, face->italic, face->source,
                              &synth_bold, &synth_italic, &sys_path);
        face->open_failed = face->ttf == nullptr;
    }
    return face->ttf;
}

// The Font's face, set to its size.
_TTF_Font* font_ttf(Font* f)
{
    _TTF_Font* t = font_face_ttf(f->app, f->face);
    if (t != nullptr && f->face->pt != f->pt) {
        fontlib_set_size(t, f->pt);
        f->face->pt = f->pt;
    }
    return t;
}

Font* font_find(App* app, const std::string& family, int style, int size)
{
    int sources = style & (FONT_FROM_FILE | FONT_FROM_SYSTEM);
    if (sources == 0)
        sources = FONT_FROM_FILE | FONT_FROM_SYSTEM;
    for (Font* f : app->fonts) {
        if (f->family == family && f->size == size && (f->style & 3) == (style & 3) &&
            (f->style & sources) != 0)
            return f;
    }
    return nullptr;
}

}  // namespace

uint32_t text_next_char(const char* text, int length, int* i)
{
    const unsigned char* u = reinterpret_cast<const unsigned char*>(text);
    unsigned c = u[*i];
    int need = 0;
    uint32_t cp = c;
    if (c >= 0xC2 && c <= 0xDF) {
        need = 1;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        need = 2;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        need = 3;
        cp = c & 0x07;
    }
    if (need == 0 || *i + need >= length) {
        (*i)++;
        return c;
    }
    for (int k = 1; k <= need; k++) {
        unsigned n = u[*i + k];
        if ((n & 0xC0) != 0x80) {
            (*i)++;
            return c;
        }
        cp = (cp << 6) | (n & 0x3F);
    }
    *i += need + 1;
    return cp;
}

const Glyph& font_glyph(Font* f, uint32_t ch)
{
    auto it = f->glyphs.find(ch);
    if (it != f->glyphs.end())
        return it->second;
    Glyph g;
    if (!(f->covered && covers_glyph(f->app->covers, &f->cover_face, ch, &g))) {
        _TTF_Font* t = font_ttf(f);
        if (t != nullptr)
            fontlib_render(t, ch, &g);
    }
    return f->glyphs.emplace(ch, std::move(g)).first->second;
}

int font_char_width(Font* f, uint32_t ch)
{
    if (ch == '\t')
        ch = ' ';
    return font_glyph(f, ch).advance;
}

int font_draw(Font* f, const Canvas& cv, int x, int y, const char* text, int length, Colour c)
{
    if (text == nullptr)
        return x;
    if (length < 0)
        length = int(std::strlen(text));
    int i = 0;
    while (i < length && text[i] != 0) {
        uint32_t ch = text_next_char(text, length, &i);
        if (ch == '\n' || ch == '\r')
            continue;
        const Glyph& g = font_glyph(f, ch == '\t' ? ' ' : ch);
        if (g.cover != nullptr)
            cv_cover(cv, x, y, g.cover, g.width, g.height, c);
        x += g.advance;
    }
    return x;
}

namespace {

// A Font of the given size on a face, whose reference it takes over; its size comes from
// the table of covers when given, else from the face (opened now if need be). nullptr,
// the reference let go, when the face cannot be opened.
Font* font_make(App* app, const std::string& family, int style, int source, int size,
                FontFace* face, const CoverFace* covered)
{
    Font* f = new Font;
    f->app = app;
    f->family = family;
    f->style = (style & 3) | source;
    f->size = size;
    f->face = face;
    if (covered != nullptr) {
        f->covered = 1;
        f->cover_face = *covered;
        f->pt = covered->pt;
        f->height = covered->height;
    } else {
        _TTF_Font* t = font_face_ttf(app, face);
        if (t == nullptr) {
            font_face_release(app, face);
            delete f;
            return nullptr;
        }
        f->pt = fontlib_fit(t, size);
        face->pt = f->pt;
        f->height = fontlib_line_height(t);
    }
    f->refs = 1;
    app->fonts.push_back(f);
    return f;
}

FontFace* font_face_new(App* app, const std::string& key, const std::string& family, int bold,
                        int italic, int source, _TTF_Font* t)
{
    FontFace* face = new FontFace;
    face->key = key;
    face->family = family;
    face->bold = bold;
    face->italic = italic;
    face->source = source;
    face->ttf = t;
    face->refs = 1;
    app->font_faces.push_back(face);
    return face;
}

}  // namespace

Font* font_new(App* app, const char* family, int style, int size)
{
    if (app == nullptr)
        return nullptr;
    std::string fam = family && family[0] ? family : "unifont";
    if (size < 0)
        size = (-size * 96 + 36) / 72;  // points on a 96 dpi screen
    if (size < 1 || size > 1000)
        return nullptr;
    Font* found = font_find(app, fam, style, size);
    if (found != nullptr) {
        found->refs++;
        return found;
    }
    int bold = style & FONT_BOLD;
    int italic = style & FONT_ITALIC;
    const int order[2] = {FONT_FROM_FILE, FONT_FROM_SYSTEM};
    int member_failed = 0;
    for (int source : order) {
        if ((style & (FONT_FROM_FILE | FONT_FROM_SYSTEM)) && !(style & source))
            continue;
        const std::string key = fam + (bold ? " bold" : "") + (italic ? " italic" : "") +
                                (source == FONT_FROM_FILE ? " file" : " system");
        FontFace* face = nullptr;
        for (FontFace* ff : app->font_faces)
            if (ff->key == key)
                face = ff;
        CoverFace cf;
        const int covered = source == FONT_FROM_FILE &&
                            font_covered(app, fam, bold, italic, size, &cf);
        if (face != nullptr || covered) {
            if (face != nullptr)
                face->refs++;
            else
                face = font_face_new(app, key, fam, bold, italic, source, nullptr);
            Font* f = font_make(app, fam, style, source, size, face, covered ? &cf : nullptr);
            if (f != nullptr)
                return f;
            continue;
        }
        int synth_bold = 0;
        int synth_italic = 0;
        std::string sys_path;
        _TTF_Font* t = font_open(app, fam, bold, italic, source, &synth_bold, &synth_italic,
                                 &sys_path);
        if (t == nullptr) {
            // The member's reason stays the first word on it; the system's adds to it.
            member_failed |= source == FONT_FROM_FILE && font_family_files(fam) != nullptr;
            if (member_failed && !sys_path.empty())
                res_add_fault(", and the system has no %s", sys_path.c_str());
            continue;
        }
        face = font_face_new(app, key, fam, bold, italic, source, t);
        Font* f = font_make(app, fam, style, source, size, face, nullptr);
        if (f != nullptr)
            return f;
    }
    return nullptr;
}

void font_delete(Font* f)
{
    if (f == nullptr)
        return;
    if (--f->refs > 0)
        return;
    App* app = f->app;
    auto& v = app->fonts;
    v.erase(std::remove(v.begin(), v.end(), f), v.end());
    if (app->default_font == f)
        app->default_font = nullptr;
    font_face_release(app, f->face);
    delete f;
}

int font_height(Font* f) { return f ? f->height : 0; }

int font_width(Font* f, const char* text, int length)
{
    if (f == nullptr || text == nullptr)
        return 0;
    if (length < 0)
        length = int(std::strlen(text));
    int w = 0;
    int i = 0;
    while (i < length && text[i] != 0) {
        uint32_t ch = text_next_char(text, length, &i);
        if (ch == '\n' || ch == '\r')
            continue;
        w += font_char_width(f, ch);
    }
    return w;
}

void* font_handle(Font* f) { return f; }

Font* font_default(App* app)
{
    if (app->default_font == nullptr && !app->default_font_tried) {
        app->default_font_tried = 1;
        app->default_font = font_new(app, "unifont", 0, 16);
        if (app->default_font == nullptr)
            app->default_font = font_new(app, "helvetica", FONT_BOLD | FONT_FROM_SYSTEM, 16);
    }
    return app->default_font;
}

Font* font_ui(App* app) { return app->ui_font ? app->ui_font : font_default(app); }

Font* font_title(App* app) { return app->title_font ? app->title_font : font_ui(app); }

void font_init(App* app)
{
    app->ui_font = font_new(app, "ARIAL", 0, 16);
    app->title_font = font_new(app, "ARIAL", FONT_BOLD, 16);
}

void font_release_all(App* app)
{
    for (Font* f : app->fonts)
        delete f;
    app->fonts.clear();
    for (FontFace* face : app->font_faces) {
        fontlib_close(face->ttf);
        delete face;
    }
    app->font_faces.clear();
    app->default_font = app->ui_font = app->title_font = nullptr;
    for (FontFile* ff : app->font_files)
        delete ff;
    app->font_files.clear();
    if (app->covers_fd >= 0)
        close(app->covers_fd);
    app->covers_fd = -1;
    app->covers = CoverTable{};
    app->covers_read = 0;
}
