/*
 * Checks the bytes that ByteArray writes, and that reading behaves alike over memory and over a
 * stream. The cases at the end of the data and of the room show which calls throw and which give
 * less than was asked for.
 */
#include "core/byte_array.h"

#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <sstream>

#include "base/error.h"

namespace veltrane {
namespace {

using namespace std::string_literals;

std::string Written(const ByteArray& buffer) {
    return fmt::format("{:02x}", fmt::join(buffer.GetWriteBytes(), ""));
}

TEST(ByteArray, OnlyIntegersFollowTheByteOrder) {
    // Only the two integers at the start differ: 1 is 00000001 or 01000000. The floats are
    // little-endian and the string length 0002 is big-endian in both.
    const std::pair<bool, const char*> cases[] = {
        {false, "00000001fffffffffffffffe0000803f0002c3a90000010000803f00000040"},
        {true, "01000000feffffffffffffff0000803f0200c3a90000010000803f00000040"},
    };
    for (auto [little, hex] : cases) {
        const Bytes memory(64);
        // Reads and writes share the memory but keep their own positions, so the reads below start
        // at the first byte written.
        ByteArray buffer(memory, memory);
        buffer.useLittleEndian = little;
        buffer.WriteInt32(1);
        buffer.WriteInt64(-2);
        buffer.WriteSingle(1);
        buffer.WriteString("é");
        buffer.WriteString("");
        buffer.WriteBoolean(true);
        buffer.WriteVector2({1, 2});
        EXPECT_EQ(Written(buffer), hex);

        EXPECT_EQ(buffer.ReadInt32(), 1);
        EXPECT_EQ(buffer.ReadInt64(), -2);
        EXPECT_EQ(buffer.ReadSingle(), 1);
        EXPECT_EQ(buffer.ReadString(), "é");
        // An empty string is written as length 0 and comes back as no string.
        EXPECT_EQ(buffer.ReadString(), std::nullopt);
        EXPECT_TRUE(buffer.ReadBoolean());
        EXPECT_EQ(buffer.ReadVector2(), Vector2(1, 2));
    }
}

TEST(ByteArray, ArraysAndStreamsEndAlike) {
    // The length FFFF stands for no string. The next length is 9 with only 3 bytes left, so the
    // string ends early, and its ill-formed byte is replaced. The suffix keeps the zero byte in
    // the data.
    const std::string data = "\xFF\xFF\x00\x09o\xFFk"s;
    const Ref<ByteArray> buffers[] = {Make<ByteArray>(Bytes::Copy(data), Bytes()),
                                      Make<ByteArray>(std::make_unique<std::istringstream>(data), nullptr)};
    for (const auto& buffer : buffers) {
        EXPECT_EQ(buffer->GetReadLength(), 7);
        EXPECT_EQ(buffer->ReadString(), std::nullopt);
        EXPECT_EQ(buffer->ReadString(), "o\uFFFDk");
        EXPECT_THROW(buffer->ReadByte(), Error);

        buffer->SetReadPosition(INT64_MAX);
        EXPECT_TRUE(buffer->ReadBytes(1).empty());
        buffer->SetReadPosition(4);
        // Three bytes are left and four are needed. The failed read consumes none of them, as the
        // next line still gets all three.
        EXPECT_THROW(buffer->ReadInt32(), Error);
        EXPECT_EQ(buffer->ReadBytes(INT32_MAX).View(), "o\xFFk");
        EXPECT_THROW(buffer->ReadBytes(-1), Error);
        EXPECT_THROW(buffer->SetReadPosition(-1), Error);
        EXPECT_THROW(buffer->WriteByte(1), Error);

        buffer->Dispose();
        EXPECT_EQ(buffer->GetReadLength() + buffer->GetReadPosition(), 0);
        EXPECT_THROW(buffer->ReadBytes(0), Error);
    }
}

TEST(ByteArray, WhatDoesNotFitIsNotWritten) {
    ByteArray small(Bytes(), Bytes(6));
    EXPECT_THROW(small.WriteVector2({1, 2}), Error);
    EXPECT_THROW(small.WriteBytes(Bytes()), Error);
    // The length takes 2 of the 6 bytes and is written before the text is found not to fit. The
    // vector, which needs 8, left nothing.
    EXPECT_THROW(small.WriteString("hello"), Error);
    EXPECT_EQ(Written(small), "0005");

    ByteArray large(Bytes(), Bytes(100000));
    // There is room enough, but 32768 is one more than a signed 16-bit length can hold.
    EXPECT_THROW(large.WriteString(std::string(32768, 'x')), Error);
    large.WriteString(std::string(32767, 'x'));
    EXPECT_EQ(large.GetWriteBytes().size(), 32769u);
}

}  // namespace
}  // namespace veltrane
