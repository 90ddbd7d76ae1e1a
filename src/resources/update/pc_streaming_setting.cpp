/*
 * Reads the install's channel file on the first request and keeps the answer for the life of the
 * process, so a later change to the file goes unnoticed.
 */
#include "resources/update/pc_streaming_setting.h"

#include <filesystem>

#include "base/files.h"
#include "base/text.h"
#include "base/text_file.h"
#include "reflect/class.h"
#include "resources/catalogue/asset_caching.h"
#include "resources/catalogue/catalogue_file.h"

namespace veltrane {
namespace {

// A failed read is logged and gives "0", like a missing file. A file that is there but blank gives
// an empty string.
std::string ReadChannel() {
    try {
        const std::string path = AssetCaching::GetBuildinPath(channelFileName);
        if (std::filesystem::exists(path)) return std::string(Trim(DecodeTextFile(ReadFile(path))));
    } catch (const std::exception& failure) {
        Logger::Warning(failure.what());
    }
    return "0";
}

}  // namespace

void PCStreamingSetting::Describe(Class<PCStreamingSetting>& type) {
    type.Property<&PCStreamingSetting::GetChannelID>("channelID");
}

const std::string& PCStreamingSetting::GetChannelID() {
    static const std::string channelID = ReadChannel();
    return channelID;
}

}  // namespace veltrane
