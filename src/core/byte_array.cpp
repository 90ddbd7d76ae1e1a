#include "core/byte_array.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>

#include "base/error.h"
#include "base/required.h"
#include "base/text.h"
#include "reflect/class.h"

namespace veltrane {
namespace {

// Floats, vectors and colours are stored just as they lie in memory.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(Vector3) == 3 * sizeof(float) && sizeof(Color) == 4 * sizeof(float));

bool IsHostLittleEndian(const ByteArray&) { return ByteArray::IsLittleEndian; }

}  // namespace

void ByteArray::Describe(Class<ByteArray>& type) {
    type.Constructor<Bytes, Bytes>({"readArray", "writeArray"});
    type.Method<&ByteArray::Dispose>("Dispose");
    type.Method<&ByteArray::GetWriteBytes>("GetWriteBytes");
    type.Method<&ByteArray::ReadBoolean>("ReadBoolean");
    type.Method<&ByteArray::ReadByte>("ReadByte");
    type.Method<&ByteArray::ReadInt16>("ReadInt16");
    type.Method<&ByteArray::ReadInt32>("ReadInt32");
    type.Method<&ByteArray::ReadInt64>("ReadInt64");
    type.Method<&ByteArray::ReadSingle>("ReadSingle");
    type.Method<&ByteArray::ReadDouble>("ReadDouble");
    type.Method<&ByteArray::ReadBytes>("ReadBytes", {"count"});
    type.Method<&ByteArray::ReadString>("ReadString");
    type.Method<&ByteArray::ReadVector2>("ReadVector2");
    type.Method<&ByteArray::ReadVector3>("ReadVector3");
    type.Method<&ByteArray::ReadVector4>("ReadVector4");
    type.Method<&ByteArray::ReadColor>("ReadColor");
    type.Method<&ByteArray::WriteBoolean>("WriteBoolean", {"boolean"});
    type.Method<&ByteArray::WriteByte>("WriteByte", {"byte"});
    type.Method<&ByteArray::WriteInt16>("WriteInt16", {"integer"});
    type.Method<&ByteArray::WriteInt32>("WriteInt32", {"integer"});
    type.Method<&ByteArray::WriteInt64>("WriteInt64", {"integer"});
    type.Method<&ByteArray::WriteSingle>("WriteSingle", {"single"});
    type.Method<&ByteArray::WriteDouble>("WriteDouble", {"double"});
    type.Method<&ByteArray::WriteBytes>("WriteBytes", {"array"});
    type.Method<&ByteArray::WriteString>("WriteString", {"text"});
    type.Method<&ByteArray::WriteVector2>("WriteVector2", {"vector"});
    type.Method<&ByteArray::WriteVector3>("WriteVector3", {"vector"});
    type.Method<&ByteArray::WriteVector4>("WriteVector4", {"vector"});
    type.Method<&ByteArray::WriteColor>("WriteColor", {"color"});
    type.Property<&ByteArray::GetReadLength>("ReadLength");
    type.Property<&ByteArray::GetReadPosition, &ByteArray::SetReadPosition>("ReadPosition");
    type.Property<&IsHostLittleEndian>("IsLittleEndian");
    type.Field<&ByteArray::useLittleEndian>("useLittleEndian");
}

ByteArray::ByteArray(Bytes readArray, Bytes writeArray)
    : readBytes(std::move(readArray)), readLength(std::ssize(readBytes)), writeBytes(std::move(writeArray)) {}

ByteArray::ByteArray(std::unique_ptr<std::istream> source, std::unique_ptr<std::ostream> destination)
    : readStream(std::move(source)), writeStream(std::move(destination)) {
    if (!readStream) return;
    readPosition = readStream->tellg();
    readLength = readStream->seekg(0, std::ios::end).tellg();
    if (!readStream->seekg(readPosition)) throw Error("the stream cannot be read");
}

void ByteArray::Dispose() {
    readBytes = writeBytes = Bytes();
    readStream = nullptr;
    readLength = readPosition = 0;
    const auto stream = std::move(writeStream);
    if (stream && !stream->flush()) throw Error("the stream cannot be written");
}

size_t ByteArray::Remaining() const {
    if (!readBytes && !readStream) throw Error("the buffer has nothing to read from");
    return readPosition < readLength ? static_cast<size_t>(readLength - readPosition) : 0;
}

void ByteArray::Take(void* destination, size_t count) {
    if (count > Remaining()) throw Error("unable to read beyond the end of the data");
    if (count == 0) return;
    if (readBytes) {
        std::copy_n(readBytes.data() + readPosition, count, static_cast<uint8_t*>(destination));
    } else if (!readStream->read(static_cast<char*>(destination), static_cast<std::streamsize>(count))) {
        throw Error("the stream cannot be read");
    }
    readPosition += static_cast<int64_t>(count);
}

void ByteArray::Put(const void* source, size_t count) {
    if (writeBytes) {
        if (count > writeBytes.size() - writePosition)
            throw Error("the value does not fit in the write array");
        // A script may pass a view of the write array itself.
        if (count > 0) std::memmove(writeBytes.data() + writePosition, source, count);
        writePosition += count;
    } else if (!writeStream) {
        throw Error("the buffer has nothing to write to");
    } else if (!writeStream->write(static_cast<const char*>(source), static_cast<std::streamsize>(count))) {
        throw Error("the stream cannot be written");
    }
}

template <class T>
T ByteArray::Ordered(T value) const {
    if constexpr (std::is_integral_v<T>) {
        auto bytes = std::bit_cast<std::array<uint8_t, sizeof(T)>>(value);
        if (!useLittleEndian) std::ranges::reverse(bytes);
        return std::bit_cast<T>(bytes);
    } else {
        return value;
    }
}

template <class T>
T ByteArray::Read() {
    T value{};
    Take(&value, sizeof value);
    return Ordered(value);
}

template <class T>
void ByteArray::Write(T value) {
    value = Ordered(value);
    Put(&value, sizeof value);
}

uint8_t ByteArray::ReadByte() { return Read<uint8_t>(); }
int16_t ByteArray::ReadInt16() { return Read<int16_t>(); }
int32_t ByteArray::ReadInt32() { return Read<int32_t>(); }
int64_t ByteArray::ReadInt64() { return Read<int64_t>(); }
float ByteArray::ReadSingle() { return Read<float>(); }
double ByteArray::ReadDouble() { return Read<double>(); }
Vector2 ByteArray::ReadVector2() { return Read<Vector2>(); }
Vector3 ByteArray::ReadVector3() { return Read<Vector3>(); }
Vector4 ByteArray::ReadVector4() { return Read<Vector4>(); }
Color ByteArray::ReadColor() { return Read<Color>(); }

Bytes ByteArray::ReadBytes(int32_t count) {
    if (count < 0) throw Error("the count must not be negative");
    const Bytes bytes(std::min(static_cast<size_t>(count), Remaining()));
    Take(bytes.data(), bytes.size());
    return bytes;
}

std::optional<std::string> ByteArray::ReadString() {
    const int16_t count = ReadInt16();
    if (count <= 0) return std::nullopt;
    return SanitizeUtf8(ReadBytes(count).View());
}

void ByteArray::SetReadPosition(int64_t position) {
    if (!readBytes && !readStream) return;
    if (position < 0) throw Error("the position must not be negative");
    if (readStream) readStream->seekg(std::min(position, readLength));
    readPosition = position;
}

void ByteArray::WriteByte(uint8_t value) { Write(value); }
void ByteArray::WriteInt16(int16_t value) { Write(value); }
void ByteArray::WriteInt32(int32_t value) { Write(value); }
void ByteArray::WriteInt64(int64_t value) { Write(value); }
void ByteArray::WriteSingle(float value) { Write(value); }
void ByteArray::WriteDouble(double value) { Write(value); }
void ByteArray::WriteVector2(Vector2 value) { Write(value); }
void ByteArray::WriteVector3(Vector3 value) { Write(value); }
void ByteArray::WriteVector4(Vector4 value) { Write(value); }
void ByteArray::WriteColor(Color value) { Write(value); }

void ByteArray::WriteBytes(const Bytes& bytes) {
    Required(bytes, "byte array");
    Put(bytes.data(), bytes.size());
}

void ByteArray::WriteString(const std::optional<std::string>& text) {
    const std::string_view bytes = text ? *text : std::string_view("");
    if (bytes.size() > std::numeric_limits<int16_t>::max())
        throw Error("the text is longer than 32767 bytes");
    WriteInt16(static_cast<int16_t>(bytes.size()));
    Put(bytes.data(), bytes.size());
}

Bytes ByteArray::GetWriteBytes() const {
    if (!writeBytes) throw Error("the buffer has no write array");
    return Bytes::Copy(writeBytes.View().substr(0, writePosition));
}

}  // namespace veltrane
