// The display mark-up: tags, line cutting, the line cap, the window layout and scrolling.
#include <gtest/gtest.h>

#include <string>

#include "game/dispf.h"
#include "game/txt.h"

static TXTLINES tl;  // large: keep it off the stack

TEST(TxtParseLine, TagsSetTheWholeLine)
{
    struct Case {
        const char* in;
        const char* text;
        char centre;
        char kind;
        Colour colour;
    } cases[] = {
        {"<C><R>Warning", "Warning", 'y', 'm', make_rgb(255, 0, 0)},
        {"<Q>abc", "<Q>abc", 'n', 'm', make_rgb(0, 0, 0)},
        {"a<R>b", "ab", 'n', 'm', make_rgb(255, 0, 0)},
        {"<R>x<U>", "x", 'n', 'm', make_rgb(0, 0, 255)},  // the last colour wins
        {"<L><C><g>Title", "Title", 'y', 'l', make_rgb(0, 128, 0)},
        {"<N>brown <A", "brown <A", 'n', 'm', make_rgb(128, 64, 0)},
        {"<c>lower c is no tag", "<c>lower c is no tag", 'n', 'm', make_rgb(0, 0, 0)},
        {"<<W>>", "<>", 'n', 'm', make_rgb(255, 255, 255)},
    };
    for (const Case& c : cases) {
        TXTLINE line;
        txt_parse_line(c.in, &line);
        EXPECT_STREQ(line.text, c.text) << c.in;
        EXPECT_EQ(line.centre, c.centre) << c.in;
        EXPECT_EQ(line.kind, c.kind) << c.in;
        EXPECT_TRUE(color_equal(line.colour, c.colour)) << c.in;
    }
}

TEST(TxtParse, LinesAndNewlines)
{
    txt_parse(&tl, "one\ntwo\nthree\n");
    EXPECT_EQ(tl.dmax, 3);
    txt_parse(&tl, "\n<C>Only allowed on Order Entry Phase!");
    ASSERT_EQ(tl.dmax, 2);
    EXPECT_STREQ(tl.line[0].text, "");
    EXPECT_EQ(tl.line[1].centre, 'y');
    EXPECT_STREQ(tl.line[1].text, "Only allowed on Order Entry Phase!");
    txt_parse(&tl, "");
    EXPECT_EQ(tl.dmax, 1);
    txt_parse(&tl, "a\n\nb");
    EXPECT_EQ(tl.dmax, 3);
    EXPECT_STREQ(tl.line[1].text, "");
}

TEST(TxtParse, LongLinesAreCut)
{
    std::string l98(98, 'x'), l120(120, 'y');
    txt_parse(&tl, (l98 + "\n" + l120 + "\n" + l98).c_str());
    ASSERT_EQ(tl.dmax, 3);
    EXPECT_EQ(std::string(tl.line[0].text).size(), 98u);  // 98 is not more than 98
    EXPECT_EQ(std::string(tl.line[1].text).size(), 97u);
    EXPECT_EQ(std::string(tl.line[2].text).size(), 97u);  // the last line keeps 97
}

TEST(TxtParse, FiveHundredthLineReadsOverflow)
{
    for (int n : {499, 500, 501, 700}) {
        std::string text;
        for (int i = 0; i < n; i++)
            text += "line " + std::to_string(i) + "\n";
        txt_parse(&tl, text.c_str());
        if (n < 500) {
            EXPECT_EQ(tl.dmax, n);
            EXPECT_STREQ(tl.line[n - 1].text, ("line " + std::to_string(n - 1)).c_str());
        } else {
            EXPECT_EQ(tl.dmax, 500) << n;
            EXPECT_STREQ(tl.line[499].text, "OVERFLOW") << n;
            EXPECT_STREQ(tl.line[498].text, "line 498") << n;
        }
    }
}

TEST(TxtBox, RowsAndMessageLayout)
{
    // The message window of a two-line text: three rows of 68 in (10, 46, 400, 204).
    Rect hdr, body;
    dispf_layout(500, 300, 36, &hdr, &body);
    EXPECT_EQ(hdr.x, 10);
    EXPECT_EQ(hdr.y, 5);
    EXPECT_EQ(hdr.width, 400);
    EXPECT_EQ(hdr.height, 36);
    EXPECT_EQ(body.x, 10);
    EXPECT_EQ(body.y, 46);
    EXPECT_EQ(body.width, 400);
    EXPECT_EQ(body.height, 204);
    TXTBOX box;
    txt_set_rows(&box, body.x, body.y, body.width, body.height, 3);
    EXPECT_EQ(box.n, 3);
    EXPECT_EQ(box.slot[2].y, 46 + 2 * 68);
    EXPECT_EQ(box.slot[2].height, 68);

    // No header below height 1; a header over half the window is cut to half.
    dispf_layout(500, 300, 0, &hdr, &body);
    EXPECT_EQ(hdr.width, 0);
    EXPECT_EQ(body.y, 10);
    dispf_layout(500, 300, 200, &hdr, &body);
    EXPECT_EQ(hdr.height, 150);

    txt_set_rows(&box, 0, 0, 100, 490, 80);
    EXPECT_EQ(box.n, 49);
    EXPECT_EQ(box.slot[48].height, 10);
}

TEST(DispfScroll, FirstLineFollowsTheBar)
{
    // Ten normal lines, five rows: the first line is the bar's value.
    txt_parse(&tl, "0\n1\n2\n3\n4\n5\n6\n7\n8\n9");
    EXPECT_EQ(dispf_scroll_first(&tl, 0, 3, 5), 3);
    EXPECT_EQ(dispf_scroll_first(&tl, 3, 1, 5), 1);
    EXPECT_EQ(dispf_scroll_first(&tl, 2, 0, 5), 0);
    EXPECT_EQ(dispf_scroll_first(&tl, 4, 4, 5), 4);

    // A large line takes two rows: scrolling two rows from the top passes line 0 and the
    // large line 1.
    txt_parse(&tl, "a\n<L>big\nc\nd\ne\nf\ng\nh");
    EXPECT_EQ(dispf_scroll_first(&tl, 0, 2, 4), 2);
    EXPECT_EQ(dispf_scroll_first(&tl, 0, 1, 4), 1);
    // Back up from line 3 by two rows: over line 3 and line 2.
    EXPECT_EQ(dispf_scroll_first(&tl, 3, 1, 4), 1);
}
