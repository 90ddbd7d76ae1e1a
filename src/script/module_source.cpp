#include "script/module_source.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "base/files.h"
#include "base/text.h"

namespace veltrane {

std::optional<std::string> ResolveModuleName(std::string_view specifier, std::string_view referrer) {
    const bool isRelative = specifier.starts_with("./") || specifier.starts_with("../");
    const auto folder = std::filesystem::path(isRelative ? referrer : "").parent_path();
    std::string name = (folder / specifier).lexically_normal().relative_path().string();
    if (name.empty() || !StaysInsideFolder(name)) return std::nullopt;
    return name;
}

std::optional<std::string> FindModuleName(ModuleLoader& loader, std::string_view specifier,
                                          std::string_view referrer) {
    std::optional<std::string> name = ResolveModuleName(specifier, referrer);
    if (!name || loader.FileExists(*name)) return name;
    std::string index = (std::filesystem::path(*name) / "index").string();
    if (loader.FileExists(index)) return index;
    return std::nullopt;
}

std::optional<ModuleSource> FindModule(ModuleLoader& loader, std::string_view specifier,
                                       std::string_view referrer) {
    const std::optional<std::string> name = FindModuleName(loader, specifier, referrer);
    if (!name) return std::nullopt;
    ModuleSource source{*name};
    const std::optional<std::string> text = loader.ReadFile(source.name, source.path);
    if (!text) return std::nullopt;
    source.text = WithoutByteOrderMark(*text);
    return source;
}

std::optional<std::string> FindEntryModule(ModuleLoader& loader, std::string_view rootScript) {
    return FindModuleName(loader, rootScript, "");
}

bool IsCommonJsImport(std::string_view name) { return name.ends_with(".cjs"); }

namespace {

bool IsNamePart(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// Reads a CommonJS text as far as its exports go, never evaluating it.
class ExportScan {
public:
    explicit ExportScan(std::string_view text) : text(text) {}

    std::vector<std::string> Run() {
        size_t at = 0;
        while (at < text.size()) {
            if (const size_t after = PastCommentOrString(at); after != at) {
                at = after;
                continue;
            }
            if (!IsNamePart(text[at])) {
                ++at;
                continue;
            }
            const bool isMember = at > 0 && text[at - 1] == '.';
            const std::string_view word = WordAt(at);
            at += word.size();
            if (isMember) continue;
            size_t next = at;
            if (word == "exports") {
                Member(next);
            } else if (word == "module" && Punct(next, ".") && Word(next) == "exports") {
                if (size_t member = next; !Member(member) && Assigns(next) && Punct(++next, "{"))
                    ObjectLiteral(next);
            } else if (word == "Object" && Punct(next, ".") && Word(next) == "defineProperty" &&
                       Punct(next, "(") && ExportsObject(next) && Punct(next, ",")) {
                if (const auto name = Quoted(next)) Add(*name);
            }
        }
        return std::move(names);
    }

private:
    // Where a comment or a string that begins at `at` ends; `at` when none begins there.
    size_t PastCommentOrString(size_t at) const {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("//")) return std::min(text.size(), text.find('\n', at));
        if (rest.starts_with("/*")) {
            const size_t end = text.find("*/", at + 2);
            return end == text.npos ? text.size() : end + 2;
        }
        const char quote = rest.front();
        if (quote != '\'' && quote != '"' && quote != '`') return at;
        for (size_t place = at + 1; place < text.size(); ++place) {
            if (text[place] == '\\') {
                ++place;
            } else if (text[place] == quote || (quote != '`' && text[place] == '\n')) {
                return place + 1;
            }
        }
        return text.size();
    }

    std::string_view WordAt(size_t at) const {
        size_t end = at;
        while (end < text.size() && IsNamePart(text[end])) ++end;
        return text.substr(at, end - at);
    }

    size_t Space(size_t at) const {
        while (at < text.size()) {
            if (std::isspace(static_cast<unsigned char>(text[at]))) {
                ++at;
            } else if (text[at] == '/' && PastCommentOrString(at) != at) {
                at = PastCommentOrString(at);
            } else {
                break;
            }
        }
        return at;
    }

    bool Punct(size_t& at, std::string_view mark) const {
        const size_t start = Space(at);
        if (!text.substr(start).starts_with(mark)) return false;
        at = start + mark.size();
        return true;
    }

    // A plain name, not a number.
    std::string_view Word(size_t& at) const {
        const size_t start = Space(at);
        if (start == text.size() || std::isdigit(static_cast<unsigned char>(text[start]))) return {};
        const std::string_view word = WordAt(start);
        at = start + word.size();
        return word;
    }

    // A name in quotes, without escapes.
    std::optional<std::string> Quoted(size_t& at) const {
        const size_t start = Space(at);
        if (start == text.size() || (text[start] != '\'' && text[start] != '"')) return std::nullopt;
        const size_t end = PastCommentOrString(start);
        const std::string_view inside = text.substr(start + 1, end - start - 2);
        if (end - start < 2 || text[end - 1] != text[start] || inside.find('\\') != inside.npos)
            return std::nullopt;
        at = end;
        return std::string(inside);
    }

    // A `=` that assigns, with `at` left before it.
    bool Assigns(size_t& at) const {
        at = Space(at);
        return text.substr(at).starts_with('=') && !text.substr(at).starts_with("==") &&
               !text.substr(at).starts_with("=>");
    }

    bool ExportsObject(size_t& at) const {
        const std::string_view word = Word(at);
        return word == "exports" || (word == "module" && Punct(at, ".") && Word(at) == "exports");
    }

    // `.NAME =` or `["NAME"] =`, after the exports object.
    bool Member(size_t& at) {
        std::optional<std::string> name;
        if (size_t dot = at; Punct(dot, ".")) {
            const std::string_view word = Word(dot);
            if (word.empty()) return false;
            name = std::string(word);
            at = dot;
        } else if (size_t bracket = at; Punct(bracket, "[")) {
            name = Quoted(bracket);
            if (!name || !Punct(bracket, "]")) return false;
            at = bracket;
        }
        if (!name || !Assigns(at)) return false;
        Add(*name);
        return true;
    }

    // The entries of `{ a, b: c, "d": e }` up to the first that is not so plain.
    void ObjectLiteral(size_t& at) {
        while (true) {
            std::optional<std::string> name = Quoted(at);
            if (!name) {
                const std::string_view word = Word(at);
                if (word.empty()) return;
                name = std::string(word);
            }
            if (Punct(at, ":") && Word(at).empty()) return;
            Add(*name);
            if (!Punct(at, ",")) return;
        }
    }

    void Add(std::string name) {
        if (name != "default" && std::ranges::find(names, name) == names.end())
            names.push_back(std::move(name));
    }

    std::string_view text;
    std::vector<std::string> names;
};

}  // namespace

std::vector<std::string> CommonJsExportNames(std::string_view text) { return ExportScan(text).Run(); }

std::string CommonJsFunctionText(const ModuleSource& source) {
    return "(function (exports, require, module) {" + source.text + "\n})\n//# sourceURL=" + source.path;
}

}  // namespace veltrane
