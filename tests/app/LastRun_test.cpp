// Where the last run is kept: the XDG state folder, else the home's, never a relative one.
#include <gtest/gtest.h>

#include "app/LastRun.h"

namespace {

TEST(LastRun, LivesInTheXdgStateFolder) {
    const struct {
        const char* state;
        const char* home;
        const char* path;
    } cases[] = {
        {"/s", "/h", "/s/zembrak/last.zrec"},
        {nullptr, "/h", "/h/.local/state/zembrak/last.zrec"},
        {"", "/h", "/h/.local/state/zembrak/last.zrec"},
        {"rel/state", "/h", "/h/.local/state/zembrak/last.zrec"},
        {nullptr, nullptr, ""},
        {nullptr, "h", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LastRunPath(c.state, c.home), c.path)
            << (c.state ? c.state : "(unset)") << ", " << (c.home ? c.home : "(unset)");
    }
}

} // namespace
