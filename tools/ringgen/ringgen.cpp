// Writes the ring file: for hexes in even columns and then in odd columns, rings 0 to 20,
// ring d holding the offset of every hex at distance exactly d, each once.
//
// Order within a ring (it decides ties wherever a search takes the first hex that
// qualifies): ring 0 is the hex itself. Ring d starts at the hex d steps straight up
// (direction 1) and runs clockwise: d steps towards the lower right (direction 3), d
// down (4), d towards the lower left (5), d towards the upper left (6), d up (1) and d
// towards the upper right (2), each hex written before the step away from it, so the
// walk ends beside the hex it started from. The offsets come from the game's own
// neighbour rule on a board large enough that no ring reaches its edge.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>

#include "rules/neighbour.h"
#include "state/bvf.h"

static constexpr int RINGS = MAX_RING;  // 0..20

static int write_block(FILE* out, BVF* bvf, int r0, int c0)
{
    std::fprintf(out, "STARTRINGL\n");
    for (int d = 0; d < RINGS; d++) {
        std::fprintf(out, "STARTRINGI\n");
        std::set<std::pair<int, int>> seen;
        int r = r0, c = c0;
        for (int i = 0; i < d; i++)
            as_get_square(bvf, 1, r, c, &r, &c);
        int count = 0;
        if (d == 0) {
            std::fprintf(out, "0:0\n");
            count = 1;
        } else {
            static const int walk[6] = {3, 4, 5, 6, 1, 2};
            for (int side = 0; side < 6; side++) {
                for (int i = 0; i < d; i++) {
                    if (r < 0 || !seen.insert({r, c}).second)
                        return -1;
                    std::fprintf(out, "%d:%d\n", r - r0, c - c0);
                    count++;
                    as_get_square(bvf, walk[side], r, c, &r, &c);
                }
            }
            if (r != r0 - d || c != c0)
                return -1;
        }
        if (count != (d == 0 ? 1 : 6 * d) || count > RING_MAX)
            return -1;
        std::fprintf(out, "ENDRINGI\n");
    }
    std::fprintf(out, "ENDRINGL\n");
    return 0;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vm_ringgen OUTPUT\n");
        return 2;
    }
    BVF* bvf = static_cast<BVF*>(std::calloc(1, sizeof(BVF)));
    if (!bvf)
        return 1;
    bvf->g.brd.dmax = MAX_ROWS;
    bvf->g.brd.omax = MAX_COLS;
    FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::fprintf(stderr, "vm_ringgen: cannot create %s\n", argv[1]);
        return 1;
    }
    std::fprintf(out, "# Hex rings for hexes in even columns, then in odd columns.\n");
    std::fprintf(out, "# Ring d: every hex at distance d as row offset:column offset, starting\n");
    std::fprintf(out, "# straight up and running clockwise.\n");
    int rc = write_block(out, bvf, 40, 40);
    if (rc == 0)
        rc = write_block(out, bvf, 40, 41);
    if (std::fclose(out) != 0 || rc != 0) {
        std::fprintf(stderr, "vm_ringgen: failed to write %s\n", argv[1]);
        std::remove(argv[1]);
        return 1;
    }
    std::free(bvf);
    return 0;
}
