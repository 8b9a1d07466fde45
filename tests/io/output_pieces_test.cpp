/*
 * Checks how output_pieces gathers streamed texts into pieces and passes them to a callback, whose
 * nonzero result means failure. One test compares piece sizes and joined bytes for many sequences
 * of texts; the other makes the first piece fail and watches what follows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/output_pieces.h"

namespace {

const std::size_t kMiB = std::size_t{1} << 20;

// The pieces a sequence of texts is handed over in, and the bytes they make.
struct handed {
    std::vector<std::size_t> sizes;
    std::string bytes;
};

handed hand_over(const std::vector<std::string>& texts)
{
    handed h;
    output_pieces out([&h](std::string_view piece) {
        h.sizes.push_back(piece.size());
        h.bytes.append(piece);
        return 0;
    });
    for (const std::string& t : texts)
        out << t;
    // Must come before h is returned: texts still held below a full piece reach the callback only
    // now.
    EXPECT_EQ(out.finish(), 0);
    return h;
}

TEST(OutputPieces, EveryByteInOrderInPiecesOfAboutAMebibyte)
{
    const std::string small(1000, 'a');
    const std::string just_below(kMiB - 1, 'b');
    const std::string large(3 * kMiB + 7, 'c');
    // With 1,000-byte texts, 1,048 make 1,048,000 bytes, below the 1,048,576 of a piece; one more
    // would pass it, so it opens the next piece.
    struct Case {
        const char* what;
        std::vector<std::string> texts;
        std::vector<std::size_t> sizes;
    } cases[] = {
        {"nothing", {}, {}},
        {"one small text", {small}, {1000}},
        {"small texts held below a piece", std::vector<std::string>(1048, small), {1048000}},
        {"the text that would fill a piece starts the next",
         std::vector<std::string>(1049, small), {1048000, 1000}},
        {"texts that cross a piece", {just_below, "xy", "z"}, {kMiB - 1, 3}},
        {"a large text goes whole after what is held", {small, large, small},
         {1000, 3 * kMiB + 7, 1000}},
        {"a large text first", {large}, {3 * kMiB + 7}},
    };
    for (const Case& c : cases) {
        handed h = hand_over(c.texts);
        std::string expected;
        for (const std::string& t : c.texts)
            expected += t;
        EXPECT_EQ(h.bytes, expected) << c.what;
        EXPECT_EQ(h.sizes, c.sizes) << c.what;
    }
}

TEST(OutputPieces, AFailedPieceDropsTheRestAndStaysAFailure)
{
    int calls = 0;
    // Only the first call fails. A second call would succeed, so calls and the result of finish()
    // show whether the failure was kept.
    output_pieces out([&calls](std::string_view) { return ++calls == 1 ? 1 : 0; });
    out << std::string(2 * kMiB, 'a');
    EXPECT_TRUE(out.failed());
    out << std::string(2 * kMiB, 'b') << "c";
    EXPECT_EQ(out.finish(), 1);
    EXPECT_EQ(calls, 1);
}

}  // namespace
