/*
 * Checks the frame format and its decoder in memory, without sockets. Encoded bytes are fed to a
 * FrameDecoder, and Next is called until it no longer returns Ready. A length that is too small or
 * too large fails the decoder for good, while an incomplete frame only makes it wait.
 */
#include <gtest/gtest.h>

#include "native/frame_codec.h"

namespace {

using native::Frame;
using native::FrameDecoder;

std::string Wire(std::uint32_t protoId, std::uint32_t waterId, const std::string& body) {
    return *native::EncodeFrame(Frame{1001, protoId, waterId, body});
}

TEST(FrameCodec, HeaderIsBigEndianWithLengthOfWhatFollows) {
    const std::string bytes = Wire(0x01020304, 0x0A0B0C0D, "{}");
    ASSERT_EQ(bytes.size(), 16u);
    // The length 0x0C is 12: ten more header bytes and two of body. 0x03E9 is version 1001. The
    // explicit 16 is needed because the literal contains zero bytes.
    const std::string expected("\x00\x00\x00\x0C\x03\xE9\x01\x02\x03\x04\x0A\x0B\x0C\x0D{}", 16);
    EXPECT_EQ(bytes, expected);
}

TEST(FrameCodec, DecodesFramesSplitAtEveryByte) {
    // The last frame has no body, so its length is 10, the smallest accepted.
    const std::string stream = Wire(1100, 1, R"({"a":1})") + Wire(1902, 2, "{}") + Wire(1104, 3, "");
    FrameDecoder decoder;
    std::vector<Frame> frames;
    for (char c : stream) {
        decoder.Feed(std::string_view(&c, 1));
        Frame f;
        while (decoder.Next(f) == FrameDecoder::Status::Ready) frames.push_back(f);
    }
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].protoId, 1100u);
    EXPECT_EQ(frames[0].body, R"({"a":1})");
    EXPECT_EQ(frames[1].waterId, 2u);
    EXPECT_EQ(frames[2].body, "");
    EXPECT_EQ(frames[2].version, 1001);
    EXPECT_FALSE(decoder.HasPartialFrame());
}

struct BadLengthCase {
    const char* name;
    std::uint32_t length;
    const char* reason;
};

void PrintTo(const BadLengthCase& row, std::ostream* os) { *os << row.name; }

class FrameCodecBadLength : public testing::TestWithParam<BadLengthCase> {};

TEST_P(FrameCodecBadLength, FailsAndStaysFailed) {
    FrameDecoder decoder;
    decoder.Feed(native::EncodeFrameHeader(GetParam().length, 1001, 1100, 1));
    Frame f;
    EXPECT_EQ(decoder.Next(f), FrameDecoder::Status::Failed);
    EXPECT_NE(decoder.Error().find(GetParam().reason), std::string::npos) << decoder.Error();
    // A good frame after the bad length must not revive the decoder.
    decoder.Feed(Wire(1100, 1, "{}"));
    EXPECT_EQ(decoder.Next(f), FrameDecoder::Status::Failed);
}

// Nine is one below the ten header bytes that the length must cover.
const BadLengthCase kBadLengths[] = {
    {"Zero", 0, "shorter"},
    {"NineBytes", 9, "shorter"},
    {"OverSixteenMiB", native::kFrameMaxLength + 1, "of protocol 1100 is over the limit"},
    {"Huge", 0xFFFFFFFFu, "of protocol 1100 is over the limit"},
};

INSTANTIATE_TEST_SUITE_P(Lengths, FrameCodecBadLength, testing::ValuesIn(kBadLengths),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(FrameCodec, LengthAtTheLimitWaitsForItsBytes) {
    FrameDecoder decoder;
    decoder.Feed(native::EncodeFrameHeader(native::kFrameMaxLength, 1001, 1100, 1));
    Frame f;
    EXPECT_EQ(decoder.Next(f), FrameDecoder::Status::NeedMore);
    EXPECT_TRUE(decoder.HasPartialFrame());
}

TEST(FrameCodec, RefusesToEncodeABodyBeyondTheLimit) {
    // The ten header bytes count towards the length, so a body of exactly the limit is already too
    // long.
    Frame big{1001, 1, 1, std::string(native::kFrameMaxLength, 'x')};
    EXPECT_FALSE(native::EncodeFrame(big).has_value());
}

}  // namespace
