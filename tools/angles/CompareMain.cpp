// zembrak-angle-check: reads the angle rows another C library wrote and says which of them this one's
// sine or cosine gives other bits for; built for the browser, it checks the page's C library.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "angles/AngleTable.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: zembrak-angle-check ROWS\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1]);
    std::vector<AngleRow> rows;
    std::string error;
    if (!in || !ReadAngleRows(in, rows, error)) {
        std::fprintf(stderr, "zembrak-angle-check: %s: %s\n", argv[1], in ? error.c_str() : "cannot be read");
        return 2;
    }
    int differing = 0;
    for (const AngleRow& theirs : rows) {
        const AngleRow ours = RowOf(theirs.angle);
        if (FormatAngleRow(ours) != FormatAngleRow(theirs)) {
            ++differing;
            std::printf("differs: theirs %s          ours   %s", FormatAngleRow(theirs).c_str(),
                        FormatAngleRow(ours).c_str());
        }
    }
    std::printf("%zu angles, %d differing\n", rows.size(), differing);
    return differing == 0 ? 0 : 1;
}
