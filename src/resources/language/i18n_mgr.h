#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"
#include "reflect/object.h"

namespace veltrane::I18N {

// The language pack: the current language's texts, keyed by the MD5 of the source text. A document built
// into the install serves until the one from the server replaces it. Main thread only.
class I18NMgr {
public:
    // Gets the error, or none after a success.
    using Completion = Callback<void(std::optional<std::string> error)>;

    static void Describe(Class<I18NMgr>& type);

    // False makes Init ignore the stored and the system's language.
    static inline bool Switchable = true;
    // A short code such as "EN"; none before Init.
    static inline std::optional<std::string> crtLang;
    // Called after each document is read.
    static inline Action changedListeners;

    // Chooses the language with the scene's LangCfg, and reads its built-in document.
    static void Init();
    static const std::string& GetDefaultLang();
    // Loads the server's document for the current language; a failure leaves the table as it was. When
    // loads overlap, each is called back and the last one fills the table.
    static void LoadI18NFile(Completion callback);
    static void SetLang(const std::string& language, Completion callback);
    static bool IsLangFileLoaded();
    // Also drops the listeners, and the callbacks of running loads.
    static void ClearBooks();

    // The source text itself when there is no translation. A text that is already a translation works too.
    static std::string Translate(const std::string& text);
    static std::string TranslateHard(const std::string& text) { return Translate(text); }
    // Puts the arguments in for "{0}", "{1}" and so on. Those with Chinese characters are translated too,
    // unless they start with "^", which is dropped.
    static std::string TranslateFormat(const std::string& format, std::vector<std::string> arguments);
    static std::optional<std::string> GetLocal(const std::string& text);
    // The same for every way of writing a line end.
    static std::string GetStringMd5(std::string_view text);
};

}  // namespace veltrane::I18N
