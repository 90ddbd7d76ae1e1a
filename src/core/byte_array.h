#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "base/bytes.h"
#include "base/color.h"
#include "reflect/object.h"

namespace veltrane {

// Reads typed values from one source and writes them to one destination, each with its own position.
// Reading past the end throws, and so does a value that does not fit, of which nothing is written.
class ByteArray : public Object {
public:
    static void Describe(Class<ByteArray>& type);

    // Either may be none. Neither is copied, and the write array never grows.
    ByteArray(Bytes readArray, Bytes writeArray);
    ByteArray(std::unique_ptr<std::istream> source, std::unique_ptr<std::ostream> destination);

    // Lets go of both ends, which closes streams.
    void Dispose();

    bool ReadBoolean() { return ReadByte() != 0; }
    uint8_t ReadByte();
    int16_t ReadInt16();
    int32_t ReadInt32();
    int64_t ReadInt64();
    float ReadSingle();
    double ReadDouble();
    // Shorter when fewer remain.
    Bytes ReadBytes(int32_t count);
    // A 16-bit count and as many bytes of UTF-8 as remain of that. A count of 0 or less gives none.
    std::optional<std::string> ReadString();
    Vector2 ReadVector2();
    Vector3 ReadVector3();
    Vector4 ReadVector4();
    Color ReadColor();

    // Both 0 without a source.
    int64_t GetReadLength() const { return readLength; }
    int64_t GetReadPosition() const { return readPosition; }
    void SetReadPosition(int64_t position);

    void WriteBoolean(bool value) { WriteByte(value); }
    void WriteByte(uint8_t value);
    void WriteInt16(int16_t value);
    void WriteInt32(int32_t value);
    void WriteInt64(int64_t value);
    void WriteSingle(float value);
    void WriteDouble(double value);
    void WriteBytes(const Bytes& bytes);
    // At most 32,767 bytes. When the count fits but the text does not, the count stays written.
    void WriteString(const std::optional<std::string>& text);
    void WriteVector2(Vector2 value);
    void WriteVector3(Vector3 value);
    void WriteVector4(Vector4 value);
    void WriteColor(Color value);

    // A copy of what has been written into the write array.
    Bytes GetWriteBytes() const;

    // Of the host.
    static constexpr bool IsLittleEndian = true;
    // Applies to integers and string counts. Floating-point values are always little-endian.
    bool useLittleEndian = false;

private:
    template <class T>
    T Read();
    template <class T>
    void Write(T value);
    template <class T>
    T Ordered(T value) const;

    // Throws without a source.
    size_t Remaining() const;
    void Take(void* destination, size_t count);
    void Put(const void* source, size_t count);

    Bytes readBytes;
    std::unique_ptr<std::istream> readStream;
    int64_t readLength = 0;
    int64_t readPosition = 0;

    Bytes writeBytes;
    std::unique_ptr<std::ostream> writeStream;
    size_t writePosition = 0;
};

}  // namespace veltrane
