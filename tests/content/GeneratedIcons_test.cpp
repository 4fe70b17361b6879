// The generator writes exactly the committed desktop icons, each a square of its size with clear corners.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "assetgen/Icons.h"
#include "content/ContentFiles.h"

namespace fs = std::filesystem;
using namespace content;

namespace {

// Runs the icon writer into a fresh temporary folder and compares that folder with the committed
// one in both directions. A second test takes each size from the committed PNG's header, but takes
// the alpha from the canvas DrawIcon returns. IconSizes drives both the expected file count and
// the names looked up.
const fs::path CommittedIcons = fs::path(ZEMBRAK_SOURCE_DIR) / "packaging" / "icons";

TEST(GeneratedIcons, RegeneratingGivesTheCommittedIconsByteForByte) {
    char pattern[] = "/tmp/zembrak-icons-test-XXXXXX";
    // mkdtemp fills in the X's in place, so the pattern must be a writable array and the path may
    // be taken from it only after this call.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path out = pattern;
    std::string error;
    ASSERT_TRUE(WriteIcons(out.string(), error)) << error;

    std::set<std::string> generated;
    for (const auto& entry : fs::directory_iterator(out)) {
        const std::string name = entry.path().filename().string();
        generated.insert(name);
        EXPECT_TRUE(ReadBytes(entry.path().string()) == ReadBytes((CommittedIcons / name).string()))
            << name << " differs from packaging/icons/" << name
            << ": run zembrak-assetgen data packaging/icons and commit the result";
    }
    // The loop above cannot notice a committed file that the generator no longer makes; this pass
    // looks from the other side.
    for (const auto& entry : fs::directory_iterator(CommittedIcons)) {
        EXPECT_TRUE(generated.count(entry.path().filename().string()))
            << entry.path() << " is not made by the generator";
    }
    EXPECT_EQ(generated.size(), std::size(IconSizes));
    fs::remove_all(out);
}

TEST(GeneratedIcons, EachSizeIsASquareWithClearCornersAndAnOpaqueMiddle) {
    for (int size : IconSizes) {
        const std::string name = "zembrak-" + std::to_string(size) + ".png";
        const PictureHeader h = ReadPictureHeader(ReadBytes((CommittedIcons / name).string()));
        ASSERT_TRUE(h.valid) << name;
        EXPECT_EQ(h.width, size) << name;
        EXPECT_EQ(h.height, size) << name;
        // Read from the drawing itself: a PNG reader here would only repeat the writer's test.
        const Canvas icon = DrawIcon(size);
        for (int corner : {0, size - 1}) {
            // With both diagonals, the two passes reach all four corners: for size 16, (0,0) and
            // (0,15), then (15,15) and (15,0).
            EXPECT_EQ(icon.At(corner, corner).a, 0) << name;
            EXPECT_EQ(icon.At(corner, size - 1 - corner).a, 0) << name;
        }
        EXPECT_EQ(icon.At(size / 2, size / 2).a, 255) << name;
    }
}

} // namespace
