/*
 * Packs and unpacks raw LZMA1 streams in memory, with the properties kept apart from the data.
 * Neither part holds the unpacked length, so the caller has to keep it for DecompressLzma. Both
 * directions fit the dictionary to that length; when packing, this comes before the properties are
 * encoded, because they record the dictionary size.
 */
#include "base/lzma.h"

#include <fmt/format.h>
#include <lzma.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "base/error.h"

namespace veltrane {
namespace {

// liblzma takes no filter count and reads a list up to this entry.
constexpr lzma_filter endOfFilters{LZMA_VLI_UNKNOWN, nullptr};

const uint8_t* Input(std::string_view bytes) { return reinterpret_cast<const uint8_t*>(bytes.data()); }
uint8_t* Output(std::string& bytes) { return reinterpret_cast<uint8_t*>(bytes.data()); }

// No match reaches back further than the content is long, so a larger dictionary would stay unused.
void FitDictionary(lzma_options_lzma& options, size_t length) {
    options.dict_size = std::max<size_t>(std::min<size_t>(options.dict_size, length), LZMA_DICT_SIZE_MIN);
}

}  // namespace

LzmaStream CompressLzma(std::string_view content) {
    lzma_options_lzma options;
    lzma_lzma_preset(&options, LZMA_PRESET_DEFAULT);
    FitDictionary(options, content.size());
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1, &options}, endOfFilters};

    // Room for content that does not shrink: 300 bytes get 300 + 100 + 128 = 528. The encoder
    // fails rather than write past the end.
    const size_t worstCase = content.size() + content.size() / 3 + 128;
    LzmaStream stream{std::string(lzmaPropertiesSize, '\0'), std::string(worstCase, '\0')};
    size_t written = 0;
    if (lzma_properties_encode(filters, Output(stream.properties)) != LZMA_OK ||
        lzma_raw_buffer_encode(filters, nullptr, Input(content), content.size(), Output(stream.data),
                               &written, stream.data.size()) != LZMA_OK)
        throw Error("LZMA compression failed");
    stream.data.resize(written);
    return stream;
}

std::string DecompressLzma(std::string_view properties, std::string_view data, size_t length) {
    lzma_filter filters[] = {{LZMA_FILTER_LZMA1, nullptr}, endOfFilters};
    if (lzma_properties_decode(filters, nullptr, Input(properties), properties.size()) != LZMA_OK)
        throw Error("the LZMA properties are not valid");
    // Decoding the properties allocated these options with malloc, as no allocator was given, so
    // they are released with free, also when a check below throws.
    const std::unique_ptr<lzma_options_lzma, decltype(&std::free)> options(
        static_cast<lzma_options_lzma*>(filters[0].options), &std::free);
    if (length > maxLzmaLength || options->dict_size > maxLzmaLength)
        throw Error(fmt::format("the LZMA stream is too large: {} bytes with a dictionary of {}", length,
                                options->dict_size));
    FitDictionary(*options, length);

    std::string content(length, '\0');
    lzma_stream stream = LZMA_STREAM_INIT;
    lzma_ret status = lzma_raw_decoder(&stream, filters);
    stream.next_in = Input(data);
    stream.avail_in = data.size();
    stream.next_out = Output(content);
    stream.avail_out = length;
    while (status == LZMA_OK && stream.avail_out > 0) status = lzma_code(&stream, LZMA_FINISH);
    // A full output buffer is the test of success, not the status: without an end marker the
    // status stays LZMA_OK, and input beyond the wanted length is ignored.
    const bool complete = stream.avail_out == 0;
    lzma_end(&stream);
    if (!complete) throw Error("the LZMA stream is damaged or cut short");
    return content;
}

}  // namespace veltrane
