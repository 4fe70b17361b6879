// Stage file reading through the game's parser, the kind counts, overlaps and the reachability fill.
#include "stageset/StageLayout.h"

#include <algorithm>
#include <vector>

#include "game/CellGeometry.h"
#include "game/StageFile.h"

// Reads one stage file into a grid and works out from the grid what an author would want to know
// about it. AnalyseStage walks the cells once for the counts and the edge and overlap lists, then
// hands the same grid to FindWalledInBlocks. That one marks the ball centres that unbreakable
// blocks shut off, spreads from the row below the grid through the rest, and lists the breakable
// blocks no reached centre touches. Grids are indexed column first, and nothing is kept between
// calls.
bool ReadStageFile(const std::string& path, int (&grid)[GridColumns][GridRows], bool& lfOnly,
                   std::string& message) {
    std::vector<unsigned char> bytes;
    if (!ReadStageGrid(path.c_str(), grid, bytes, message)) {
        return false;
    }
    // The game takes LF alone too; the format asks for CR LF, which the first row's end tells.
    lfOnly = bytes.size() > GridColumns && bytes[GridColumns] == '\n';
    return true;
}

StageLayout AnalyseStage(const int (&grid)[GridColumns][GridRows]) {
    StageLayout layout;
    // Rows are the outer loop, so each list comes out from the top row down and from left to right
    // within a row.
    for (int r = 0; r < GridRows; ++r) {
        for (int c = 0; c < GridColumns; ++c) {
            const int kind = grid[c][r];
            // Anything outside 0 to 9 is counted under 0, which keeps the index inside the ten
            // counters.
            ++layout.countByKind[kind >= 0 && kind <= 9 ? kind : 0];
            if (kind != 0 && kind != 6) {
                ++layout.breakable;
            }
            // The bound is tested before the neighbour is read. Blocks in columns 4, 5 and 6 of a
            // row give two pairs, listed as columns 4 and 5.
            if (kind != 0 && c + 1 < GridColumns && grid[c + 1][r] != 0) {
                layout.overlaps.push_back(Cell{c, r});
            }
            if (kind != 0 && c == GridColumns - 1) {
                layout.pastRightEdge.push_back(Cell{c, r});
            }
        }
    }
    layout.walledIn = FindWalledInBlocks(grid);
    return layout;
}

namespace {

// Ball centres on whole pixels over the field, walls included: x 0..640, y 0..480.
constexpr int SpanX = 641, SpanY = 481;
// Half the side of the ball's 6 x 6 box: a centre at x covers x - 3 to x + 3.
constexpr int Half = 3;

// A centre whose box overlaps the cell's box, by the block pass's strict test.
bool Touches(int x, int y, const CellBox& b) {
    // Sharing an edge is not touching: for a block whose left side is at 100, a centre at 97 ends
    // exactly there and misses, while 98 overlaps by one pixel.
    return b.left < x + Half && b.top < y + Half && x - Half < b.right && y - Half < b.bottom;
}

} // namespace

std::vector<Cell> FindWalledInBlocks(const int (&grid)[GridColumns][GridRows]) {
    // One byte for each centre, row after row, so centre (x, y) is at y * SpanX + x; `reached` and
    // the queue use the same index.
    std::vector<unsigned char> blocked(static_cast<std::size_t>(SpanX) * SpanY, 0);
    for (int r = 0; r < GridRows; ++r) {
        for (int c = 0; c < GridColumns; ++c) {
            if (grid[c][r] != 6) {
                continue;
            }
            const CellBox b = CellBoxOf(c, r);
            // The + 1 and the open upper bound give exactly the centres Touches accepts: from two
            // pixels before the box to two pixels past its far side.
            for (int y = b.top - Half + 1; y < b.bottom + Half; ++y) {
                for (int x = b.left - Half + 1; x < b.right + Half; ++x) {
                    // A block in the last column hangs over the right edge, and without this test
                    // its centres there would be marked at the start of the next row.
                    if (x >= 0 && y >= 0 && x < SpanX && y < SpanY) {
                        blocked[static_cast<std::size_t>(y) * SpanX + x] = 1;
                    }
                }
            }
        }
    }
    std::vector<unsigned char> reached(blocked.size(), 0);
    std::vector<int> queue;
    // Every free centre of the row the ball rides on (below the grid, above the bar) is a start.
    const int startY = 438;
    for (int x = 0; x < SpanX; ++x) {
        const std::size_t i = static_cast<std::size_t>(startY) * SpanX + x;
        // If every start were blocked, the queue would stay empty and all breakable blocks would
        // be listed.
        if (!blocked[i]) {
            reached[i] = 1;
            queue.push_back(static_cast<int>(i));
        }
    }
    // The queue grows while it is read, so it is walked by index; an iterator could be left
    // dangling by push_back. Centres are marked as they are queued, so none enters twice and the
    // loop ends.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int i = queue[head];
        const int x = i % SpanX, y = i / SpanX;
        const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[1] < 0 || n[0] >= SpanX || n[1] >= SpanY) {
                continue;
            }
            const std::size_t j = static_cast<std::size_t>(n[1]) * SpanX + n[0];
            if (!blocked[j] && !reached[j]) {
                reached[j] = 1;
                queue.push_back(static_cast<int>(j));
            }
        }
    }
    std::vector<Cell> walled;
    for (int r = 0; r < GridRows; ++r) {
        for (int c = 0; c < GridColumns; ++c) {
            const int kind = grid[c][r];
            if (kind == 0 || kind == 6) {
                continue;
            }
            const CellBox b = CellBoxOf(c, r);
            bool touched = false;
            // The inner break leaves only one row of centres, so the outer loop tests `touched`
            // too.
            for (int y = std::max(0, b.top - Half + 1); y < std::min(SpanY, b.bottom + Half) && !touched;
                 ++y) {
                for (int x = std::max(0, b.left - Half + 1); x < std::min(SpanX, b.right + Half); ++x) {
                    if (reached[static_cast<std::size_t>(y) * SpanX + x] && Touches(x, y, b)) {
                        touched = true;
                        break;
                    }
                }
            }
            if (!touched) {
                walled.push_back(Cell{c, r});
            }
        }
    }
    return walled;
}
