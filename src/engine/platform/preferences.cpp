/*
 * Keeps a game's preferences in a map in memory and writes them as JSON to the persistent data
 * folder. Reads and changes go through Open, which loads the file when the data folder is new to
 * it. OpenForChange also marks the values as changed and arranges one save at shutdown. Save
 * writes just when something changed and a folder exists, so a run that only reads leaves the file
 * alone.
 */
#include "engine/platform/preferences.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <filesystem>
#include <map>
#include <variant>

#include "base/confined_folder.h"
#include "base/never_destroyed.h"
#include "engine/scene/application.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/logger.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

using Json = nlohmann::json;
using Value = std::variant<int32_t, float, std::string>;
using Values = std::map<std::string, Value>;

constexpr const char* fileName = Preferences::fileName;
// Far more than a game keeps there. What is larger is not written, so that a larger file is none of ours.
constexpr ConfinedFolder::Size fileSize = ConfinedFolder::Size::AtMost(16 << 20);

struct PreferenceFile {
    std::string folder;  // empty while there is no data folder; values then stay in memory
    Values values;
    bool changed = false;
    bool savesAtShutdown = false;
};

// A float is stored as {"float": text}, because a JSON number cannot be infinite or NaN.
struct ToJson {
    // The text is the shortest that reads back as the same float: 0.1f becomes {"float": "0.1"},
    // and infinity becomes "inf", which from_chars accepts.
    Json operator()(float value) const { return Json::object({{"float", fmt::format("{}", value)}}); }
    Json operator()(const auto& value) const { return value; }
};

// The JSON type tells the kind, so 2 is an int and {"float": "2"} a float. Anything else, such as
// a bare 1.5 or true, makes at() throw, and ReadValues then ignores the whole file.
Value FromJson(const Json& json) {
    if (json.is_string()) return json.get<std::string>();
    if (json.is_number_integer()) return json.get<int32_t>();
    const auto text = json.at("float").get<std::string>();
    float value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc{}) {
        throw Error("\"" + text + "\" is not a number");
    }
    return value;
}

// A link planted in the data folder is not followed, and what is no file of ours, such as a FIFO, is taken
// away unread.
Values ReadValues(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / fileName;
    std::optional<std::string> text;
    try {
        std::error_code ignored;
        // symlink_status looks at a link itself, so a dangling one counts as present and goes on
        // to Read. A missing file is normal on a first run and gives no warning.
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, ignored))) return {};
        text = ConfinedFolder(folder).Read(fileName, fileSize);
    } catch (const Error& failure) {
        Logger::Warning(failure.what());
        return {};
    }
    if (!text) return {};
    try {
        const Json json = Json::parse(*text);
        Values values;
        // get_ref throws unless the root is an object. One bad entry discards the rest as well,
        // because the values are returned after all of them are read.
        for (const auto& [key, value] : json.get_ref<const Json::object_t&>()) values[key] = FromJson(value);
        return values;
    } catch (const std::exception& exception) {
        Logger::Warning(fmt::format("ignoring the damaged file {}: {}", path.string(), exception.what()));
        return {};
    }
}

PreferenceFile& Open() {
    auto& file = NeverDestroyed<PreferenceFile>();
    // A new data path replaces the values in memory, so changes meant for the old folder must be
    // saved before the path changes.
    if (file.folder != Application::persistentDataPath) {
        file.folder = Application::persistentDataPath;
        file.values = file.folder.empty() ? Values() : ReadValues(file.folder);
        file.changed = false;
    }
    return file;
}

Values& OpenForChange() {
    PreferenceFile& file = Open();
    file.changed = true;
    // exchange gives the old flag, so further changes add no second shutdown task. The captured
    // reference stays valid because the file is never destroyed.
    if (!std::exchange(file.savesAtShutdown, true)) {
        FrameLoop::Add(Stage::Shutdown, [&file] {
            file.savesAtShutdown = false;  // later shutdown work may change a value again
            Preferences::Save();
        });
    }
    return file.values;
}

template <class T>
T GetOr(const std::string& key, const T& fallback) {
    const Values& values = Open().values;
    const auto found = values.find(key);
    // get_if gives null for another kind: after SetInt("a", 3), GetFloat("a", 1) finds an int and
    // returns 1.
    const T* value = found == values.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

// A function pointer carries no default arguments, so the registered forms without a default value
// need functions of their own.
template <class T>
T GetOrEmpty(const std::string& key) {
    return GetOr(key, T());
}

}  // namespace

void Preferences::Describe(Class<Preferences>& type) {
    type.Method<&SetInt>("SetInt", {"key", "value"});
    type.Method<&GetInt>("GetInt", {"key", "defaultValue"});
    type.Method<&GetOrEmpty<int32_t>>("GetInt", {"key"});
    type.Method<&SetFloat>("SetFloat", {"key", "value"});
    type.Method<&GetFloat>("GetFloat", {"key", "defaultValue"});
    type.Method<&GetOrEmpty<float>>("GetFloat", {"key"});
    type.Method<&SetString>("SetString", {"key", "value"});
    type.Method<&GetString>("GetString", {"key", "defaultValue"});
    type.Method<&GetOrEmpty<std::string>>("GetString", {"key"});
    type.Method<&HasKey>("HasKey", {"key"});
    type.Method<&DeleteKey>("DeleteKey", {"key"});
    type.Method<&DeleteAll>("DeleteAll");
    type.Method<&Save>("Save");
}

void Preferences::SetInt(const std::string& key, int32_t value) { OpenForChange()[key] = value; }

int32_t Preferences::GetInt(const std::string& key, int32_t fallback) { return GetOr(key, fallback); }

void Preferences::SetFloat(const std::string& key, float value) { OpenForChange()[key] = value; }

float Preferences::GetFloat(const std::string& key, float fallback) { return GetOr(key, fallback); }

void Preferences::SetString(const std::string& key, const std::string& value) {
    OpenForChange()[key] = value;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
    return GetOr(key, fallback);
}

bool Preferences::HasKey(const std::string& key) { return Open().values.contains(key); }

// Marks the values as changed even if the key is absent, so the next Save writes the file again.
void Preferences::DeleteKey(const std::string& key) { OpenForChange().erase(key); }

void Preferences::DeleteAll() { OpenForChange().clear(); }

void Preferences::Save() {
    PreferenceFile& file = Open();
    if (!file.changed || file.folder.empty()) return;
    Json json = Json::object();
    for (const auto& [key, value] : file.values) json[key] = std::visit(ToJson{}, value);
    Guarded([&] {
        // Invalid UTF-8 in a string is replaced by U+FFFD; by default dump would throw, and one
        // bad value would stop the whole save.
        const std::string text = json.dump(2, ' ', false, Json::error_handler_t::replace);
        if (!fileSize.Fits(std::ssize(text))) {
            throw Error(
                fmt::format("the preferences are not saved: {} bytes are more than the {} they may take",
                            text.size(), fileSize.most));
        }
        const ConfinedFolder folder(file.folder, true);
        // A folder that someone left under the name, or under its temporary one, would refuse every save.
        folder.MakeRoomFor(fileName);
        folder.Write(fileName, text, Durability::SurvivesPowerLoss);
        // Cleared last, so a throw from any step above leaves the flag set for the next Save.
        file.changed = false;
    });
}

}  // namespace veltrane::inline Engine
