/*
 * Holds the translations of the current language and replaces them as documents arrive. Init fills
 * the table from the install, while SetLang and LoadI18NFile request the server's document, which
 * OnDocumentLoaded puts in its place. A look-up takes two steps: `str2md5` leads from a text to
 * its key, and `book` from the key to the translation. All of this state sits in one Pack behind
 * State(), without a lock.
 */
#include "resources/language/i18n_mgr.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_map>

#include "base/md5.h"
#include "base/never_destroyed.h"
#include "base/text.h"
#include "engine/content/builtin_resources.h"
#include "engine/content/content_error.h"
#include "engine/content/text_asset.h"
#include "engine/platform/preferences.h"
#include "engine/scene/frame_loop.h"
#include "reflect/class.h"
#include "resources/language/composite_format.h"
#include "resources/language/lang_cfg.h"
#include "resources/res_loader.h"

namespace veltrane::I18N {
namespace {

constexpr char PrefID[] = "langset";

struct Pack {
    // Runs when State() is first called, so the clean-up is registered once.
    Pack() { FrameLoop::Add(Stage::Shutdown, &I18NMgr::ClearBooks); }

    std::string defaultLang = "EN";
    std::unordered_map<std::string, std::string> book;     // key to text
    std::unordered_map<std::string, std::string> str2md5;  // source text, or any translation, to key
    bool langFileLoaded = false;
    bool awaitsDocument = false;  // the last load is running, or has failed
    // Loads are numbered. Those up to `lastDropped` are not called back.
    uint64_t lastLoad = 0;
    uint64_t lastDropped = 0;
};

Pack& State() { return NeverDestroyed<Pack>(); }

// Follows `crtLang` at each call, so the path changes when LoadI18NFile falls back to the default
// language.
std::string DocumentPath() { return "i18n/" + I18NMgr::crtLang.value_or("") + ".json"; }

// Fills the table from this document alone, or gives an error and leaves it as it was.
std::optional<std::string> ReadDocument(const std::string& name, const TextAsset* document) {
    std::vector<std::string> strings;
    try {
        if (!document) throw Error("it is not a text");
        // Parsed into a local list first: bad JSON, or "strings" missing or of another type,
        // throws before the table is touched.
        nlohmann::json::parse(document->GetText()).at("strings").get_to(strings);
    } catch (const std::exception& failure) {
        return fmt::format("{} is not a language document: {}", name, failure.what());
    }

    // `str2md5` is kept on purpose of look-ups: a text shown in the previous language still leads
    // to its key, and so to the new translation.
    State().book.clear();
    // The list alternates key and text. A last key without a text is skipped, and `index + 1`
    // keeps an empty list from wrapping below zero.
    for (size_t index = 0; index + 1 < strings.size(); index += 2) {
        std::string text = ReplaceAll(strings[index + 1], "\\n", "\n");
        // Must precede the move below. emplace keeps an existing mapping, so when two keys share a
        // translation, that text leads to the first.
        State().str2md5.emplace(text, strings[index]);
        State().book[strings[index]] = std::move(text);
    }
    return std::nullopt;
}

// Sorts loads by number. With 4 and 5 running, 4 is called back without touching the table and 5
// fills it; had ClearBooks run meanwhile, both would end silently.
void OnDocumentLoaded(const AssetRequest& request, uint64_t load, const I18NMgr::Completion& callback) {
    if (load <= State().lastDropped) return;
    // `awaitsDocument` stays set after a failure, which lets SetLang try the same language again.
    if (request.GetError() || load != State().lastLoad) return callback(request.GetError());

    Logger::Info("load extra lang finished");
    const Asset& asset = *request.GetMainAsset();
    if (auto error = ReadDocument(asset.GetPath(), asset.GetSourceAs<TextAsset>())) return callback(error);
    State().langFileLoaded = true;
    State().awaitsDocument = false;
    // Table and flags are already up to date, so the callback, and the listeners after it, can
    // translate at once.
    callback(std::nullopt);
    I18NMgr::changedListeners();
}

// The stored choice comes before the system's language. The mapped result is not stored, so Init
// follows a changed system setting until SetLang has saved a language.
std::string ChooseLanguage(const LangCfg& config) {
    if (!I18NMgr::Switchable) return config.DefaultGameLang;
    std::string language = Preferences::GetString(PrefID);
    if (!language.empty()) return language;

    const SystemLanguage system = SystemInfo::GetLanguage();
    language = config.GetGameLang(system);
    Logger::Info(fmt::format("sysLang: {}, lang: {}", NameOf(system), language));
    return language;
}

bool HasChinese(std::string_view text) {
    // Looks at single UTF-16 units, so characters written as surrogate pairs do not count.
    return std::ranges::any_of(ToUtf16(text), [](char16_t unit) { return unit >= 0x4E00 && unit <= 0x9FA5; });
}

}  // namespace

void I18NMgr::Describe(Class<I18NMgr>& type) {
    type.Field<&I18NMgr::Switchable>("Switchable", Scripted | ReadOnly);
    type.Field<&I18NMgr::crtLang>("crtLang");
    type.Field<&I18NMgr::changedListeners>("changedListeners");
    type.Method<&I18NMgr::SetLang>("SetLang", {"language", "callback(error)"});
    type.Method<&I18NMgr::Translate>("Translate", {"source"});
    type.Method<&I18NMgr::TranslateHard>("TranslateHard", {"source"});
    // Registered under a name that differs from the C++ method's.
    type.Method<&I18NMgr::TranslateFormat>("TranslatePrintf", {"format", "args"});
}

void I18NMgr::Init() {
    Ref<LangCfg> config = GameObject::FindComponent<LangCfg>();
    // Without one in the scene, a fresh LangCfg serves, with "EN" as default and no pairs.
    if (!config) config = Make<LangCfg>();
    State().defaultLang = config->DefaultGameLang;
    const std::string language = ChooseLanguage(*config);
    ClearBooks();
    // A load that ClearBooks has dropped never resets this itself.
    State().awaitsDocument = false;
    crtLang = language;

    Logger::Info("load local lang：native" + language);
    const TextAsset* document = BuiltinResources::Load<TextAsset>("native" + language);
    if (!document) {
        Logger::Info("use default local lang");
        // Only the texts fall back; `crtLang` keeps the chosen language, and a later load still
        // asks for its document.
        document = BuiltinResources::Load<TextAsset>("native" + GetDefaultLang());
    }
    // The table is then empty, and Translate returns its source texts.
    if (!document) return;
    // A fault of the install's content: the file and the place in it say all, a stack of this code nothing.
    if (const auto error = ReadDocument(document->GetName(), document))
        Logger::Write({LogKind::Error, ContentError(BuiltinResources::GetFile(), *error).what()});
}

const std::string& I18NMgr::GetDefaultLang() { return State().defaultLang; }

void I18NMgr::LoadI18NFile(Completion callback) {
    if (!ResLoader::Exist(DocumentPath())) {
        Logger::Info(
            fmt::format("no lang res: {} use default lang: {}", crtLang.value_or(""), GetDefaultLang()));
        // The stored preference is left alone, so the next Init tries the chosen language again.
        crtLang = GetDefaultLang();
    }
    Logger::Info("load extra lang：" + DocumentPath());
    // Flag and number are set before the request begins, so its completion finds them in place.
    State().awaitsDocument = true;
    const uint64_t load = ++State().lastLoad;
    ResLoader::BeginAssetRequest(*ResLoader::CreateAssetRequest(AssetPriority::High1, DocumentPath()),
                                 [=](AssetRequest& request) { OnDocumentLoaded(request, load, callback); });
}

void I18NMgr::SetLang(const std::string& language, Completion callback) {
    // After Init this also holds for the language it chose: the built-in document stays, and
    // nothing is requested.
    if (language == crtLang && !State().awaitsDocument) return callback(std::nullopt);
    crtLang = language;
    // Saved before the load, so the choice outlasts a failed one.
    Preferences::SetString(PrefID, language);
    LoadI18NFile(std::move(callback));
}

// The built-in document does not count; only one that came through LoadI18NFile does.
bool I18NMgr::IsLangFileLoaded() { return State().langFileLoaded; }

void I18NMgr::ClearBooks() {
    changedListeners = nullptr;
    State().langFileLoaded = false;
    // Every load started so far is now at or below the mark, and OnDocumentLoaded ignores it.
    State().lastDropped = State().lastLoad;
    State().book.clear();
    State().str2md5.clear();
}

std::string I18NMgr::Translate(const std::string& text) { return GetLocal(text).value_or(text); }

std::string I18NMgr::TranslateFormat(const std::string& format, std::vector<std::string> arguments) {
    for (std::string& argument : arguments) {
        if (argument.starts_with('^')) {
            argument.erase(0, 1);
        } else if (HasChinese(argument)) {
            argument = Translate(argument);
        }
    }
    // The format is looked up with its placeholders still in it, so a translation may reorder
    // them. One that names an index without an argument throws.
    return CompositeFormat(Translate(format), arguments);
}

std::optional<std::string> I18NMgr::GetLocal(const std::string& text) {
    // Caches the key of each text, known or not, so the MD5 is computed only on first sight. A
    // translation that ReadDocument entered already has its source's key.
    const auto [known, isNew] = State().str2md5.try_emplace(text);
    if (isNew) known->second = GetStringMd5(text);
    const auto found = State().book.find(known->second);
    return found == State().book.end() ? std::nullopt : std::optional(found->second);
}

std::string I18NMgr::GetStringMd5(std::string_view text) {
    // "\r\n" must go first, or it would become two line ends. Each line end is then hashed as a
    // backslash and an "n".
    return Md5Hex(ReplaceAll(ReplaceAll(ReplaceAll(text, "\r\n", "\n"), "\r", "\n"), "\n", "\\n"));
}

}  // namespace veltrane::I18N
