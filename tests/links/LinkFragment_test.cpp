// The links' maker: what a fragment holds read back as the page reads it (base64url, then raw inflate), for
// every length of the last base64 group; the limit; a stage text or a set refused with the reader's line;
// a set's link holding its files under its folder's name.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "links/LinkFragment.h"

namespace fs = std::filesystem;

namespace {

// The page's reading of a fragment's text, written here apart from the maker so that one checks the other.
std::string FromBase64url(const std::string& text) {
    const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string bytes;
    unsigned int bits = 0;
    int count = 0;
    for (char c : text) {
        const auto at = digits.find(c);
        EXPECT_NE(at, std::string::npos) << "not base64url: " << c;
        bits = bits << 6 | static_cast<unsigned int>(at);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes += static_cast<char>(bits >> count & 0xFF);
        }
    }
    return bytes;
}

std::string Inflate(const std::string& deflated) {
    z_stream stream{};
    EXPECT_EQ(inflateInit2(&stream, -15), Z_OK);
    std::string out(LinkMostBytes + 1, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
    stream.avail_in = static_cast<uInt>(deflated.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return out;
}

std::string Held(const std::string& fragment, const std::string& kind) {
    const std::string head = "#" + kind + "=";
    EXPECT_EQ(fragment.compare(0, head.size(), head), 0) << fragment;
    return Inflate(FromBase64url(fragment.substr(head.size())));
}

std::string RandomBytes(std::size_t size, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xFF);
    return bytes;
}

TEST(LinkFragment, HoldsWhatItWasGivenWhateverTheLastGroupsLength) {
    // Random bytes barely deflate, so their sizes walk the deflated length through all three tails.
    for (std::size_t size = 0; size < 40; ++size) {
        const std::string payload = RandomBytes(size, static_cast<std::uint32_t>(size));
        std::string fragment, error;
        ASSERT_TRUE(RunLinkFragment(payload, fragment, error)) << error;
        EXPECT_EQ(Held(fragment, "run"), payload) << "size " << size;
    }
}

TEST(LinkFragment, RefusesWhatWouldBeLongerThanALink) {
    std::string fragment = "unchanged", error;
    // 60 KB of random bytes are some 80 K characters in base64url.
    EXPECT_FALSE(RunLinkFragment(RandomBytes(60000, 1), fragment, error));
    EXPECT_EQ(fragment, "unchanged");
    EXPECT_NE(error.find("too large for a link"), std::string::npos) << error;
    // The same length of a stage's repeated rows deflates to a few hundred characters.
    EXPECT_TRUE(RunLinkFragment(std::string(60000, '0'), fragment, error)) << error;
}

TEST(LinkFragment, StageTextIsCheckedAndPackedUnderItsName) {
    std::string text;
    for (int row = 0; row < 15; ++row)
        text += std::string(26, row == 3 ? '5' : '0') + "\r\n";
    std::string fragment, error;
    ASSERT_TRUE(StageTextLinkFragment("my stage.txt", text, fragment, error)) << error;
    EXPECT_EQ(Held(fragment, "stage"), "my stage.txt " + std::to_string(text.size()) + "\n" + text);

    text[3 * 28 + 11] = 'x';
    EXPECT_FALSE(StageTextLinkFragment("my stage.txt", text, fragment, error));
    EXPECT_EQ(error, "my stage.txt: row 4, column 12: 'x' is not a digit");
}

TEST(LinkFragment, SetHoldsItsIniAndStagesUnderItsFolderAndJoinsARun) {
    const std::string folder = std::string(ZEMBRAK_SOURCE_DIR) + "/sets/masonry/";
    std::string set, error;
    ASSERT_TRUE(SetLinkFragment(folder, set, error)) << error;
    const std::string held = Held(set, "set");
    std::string expected;
    for (const char* file : {"set.ini", "stage1.txt", "stage2.txt", "stage3.txt", "stage4.txt", "stage5.txt",
                             "stage6.txt", "stage7.txt", "stage8.txt"}) {
        std::ifstream in(folder + file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        expected += std::string("masonry/") + file + " " + std::to_string(bytes.size()) + "\n" + bytes;
    }
    EXPECT_EQ(held, expected);

    std::string run, joined;
    ASSERT_TRUE(RunLinkFragment("zembrak-recording 1\n", run, error));
    ASSERT_TRUE(JoinLinkFragments({set, run}, joined, error));
    EXPECT_EQ(joined, set + "&" + run.substr(1));

    // A set with a stage the game refuses is refused with the reader's line, naming the stage's file.
    const fs::path broken = fs::path(testing::TempDir()) / "broken-set";
    fs::remove_all(broken);
    fs::copy(folder, broken);
    std::ofstream(broken / "stage6.txt", std::ios::trunc) << "0123\n";
    EXPECT_FALSE(SetLinkFragment(broken.string(), set, error));
    EXPECT_EQ(error.rfind((broken / "stage6.txt").string() + ": row 1, column 5", 0), 0u) << error;
    fs::remove_all(broken);
}

} // namespace
