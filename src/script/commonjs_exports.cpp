/*
 * Finds the names that a CommonJS file exports by scanning its text for the usual ways of setting
 * them. ExportScan walks the words of one text and, at a word that can begin an export, tries a
 * pattern from there, gathering names and the specifiers of re-exported files in a Scanned.
 * CommonJsExportNames scans the first file, resolves its specifiers through the loader and goes on
 * breadth first until no unread file is left. AssignsCommonJsExports makes a single scan and asks
 * whether it found anything.
 */
#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include <set>

#include "script/module_source.h"

namespace veltrane {
namespace {

// The casts keep std::isalnum within its defined range where char is signed. Bytes from 0x80 up
// count as letters, so a UTF-8 name stays in one piece.
bool IsNamePart(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// What one text tells of its exports.
struct Scanned {
    std::vector<std::string> names;
    std::vector<std::string> reExports;  // specifiers, as `require` is given them
    // Tells apart a text such as `module.exports = function () {}`, which yields neither a name
    // nor a specifier but does set its exports.
    bool setsModuleExports = false;
};

// Reads a CommonJS text as far as its exports go, never evaluating it.
class ExportScan {
public:
    // Keeps only a view, so the text must outlive the scan.
    explicit ExportScan(std::string_view text) : text(text) {}

    // Moves `found` out at the end, so an ExportScan is good for one run. Bindings are noted as
    // they are met: a `require` has to stand before the `Object.keys` that copies from it.
    Scanned Run() {
        // Only the last `module.exports = require(…)` is what the file exports.
        std::optional<std::string> whole;
        size_t at = 0;
        while (const std::optional<std::string_view> word = NextWord(at, text.size())) {
            const size_t start = at - word->size();
            const bool isMember = start > 0 && text[start - 1] == '.';
            // Patterns read ahead on this copy while `at` stays just after the word, so words
            // inside a matched statement get their own turn: `exports.a = exports.b = 1` gives
            // both names.
            size_t next = at;
            // TypeScript's helpers, its own or tslib's.
            if (word == "__exportStar" || word == "__export") {
                if (Punct(next, "("))
                    if (auto specifier = Require(next)) found.reExports.push_back(std::move(*specifier));
            }
            // The helpers above may be members, as in `tslib_1.__exportStar(…)`. For the rest a
            // dot in front means some other object's property, so `foo.exports.a = 1` adds
            // nothing. The `exports` of `module.exports` is skipped here too, having been read
            // from `module`.
            if (isMember) continue;
            if (word == "exports") {
                Member(next);
            } else if (word == "module" && Punct(next, ".") && Word(next) == "exports") {
                // Member gets a copy, as it may move the position and still fail, while Assigns
                // has to start right after `exports`.
                if (size_t member = next; !Member(member) && Assigns(next)) {
                    found.setsModuleExports = true;
                    // Assigns stops before the `=`, hence the step over it.
                    if (Punct(++next, "{")) {
                        ObjectLiteral(next);
                    } else if (auto specifier = Require(next)) {
                        // In `if (x) module.exports = require("./a"); else module.exports =
                        // require("./b");` the second replaces the first, so only "./b" is
                        // followed.
                        whole = std::move(specifier);
                    }
                }
            } else if (word == "Object" && Punct(next, ".")) {
                const std::string_view member = Word(next);
                if (member == "defineProperty" && Punct(next, "(") && ExportsObject(next) &&
                    Punct(next, ",")) {
                    if (const auto name = Quoted(next)) Add(*name);
                } else if (member == "keys") {
                    KeysCopied(next);
                }
            } else if (word == "var" || word == "let" || word == "const") {
                Binding(next);
            }
        }
        if (whole) found.reExports.push_back(std::move(*whole));
        return std::move(found);
    }

private:
    // Where a comment or a string that begins at `at` ends; `at` when none begins there.
    size_t PastCommentOrString(size_t at) const {
        // `at` must lie before the end of the text, since front() of an empty view is undefined;
        // the callers test for that first.
        const std::string_view rest = text.substr(at);
        // Without a newline find gives npos, which min turns into the end of the text.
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
                // A single or double quote also ends with its line, so a stray apostrophe hides no
                // more than the rest of that line. A backquoted text may span lines, and its
                // `${…}` parts are passed over with it.
                return place + 1;
            }
        }
        return text.size();
    }

    // The next name from `at` on, before `end`, past comments and strings, with `at` left after it.
    std::optional<std::string_view> NextWord(size_t& at, size_t end) const {
        while (at < end) {
            if (const size_t after = PastCommentOrString(at); after != at) {
                at = after;
            } else if (!IsNamePart(text[at])) {
                ++at;
            } else {
                // Never empty here, so the walk moves on. A number such as `0x1f` comes out as one
                // word too.
                const std::string_view word = WordAt(at);
                at += word.size();
                return word;
            }
        }
        return std::nullopt;
    }

    std::string_view WordAt(size_t at) const {
        size_t end = at;
        while (end < text.size() && IsNamePart(text[end])) ++end;
        return text.substr(at, end - at);
    }

    // Only a `/` is offered to PastCommentOrString, so this stops at a quote and leaves the string
    // for Quoted to read.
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

    // Moves `at` only on success, so a caller can try one mark after another from the same place.
    bool Punct(size_t& at, std::string_view mark) const {
        const size_t start = Space(at);
        if (!text.substr(start).starts_with(mark)) return false;
        at = start + mark.size();
        return true;
    }

    // A plain name, not a number.
    std::string_view Word(size_t& at) const {
        const size_t start = Space(at);
        // An empty word stands for "no name here": the end of the text, a digit or, from WordAt
        // below, punctuation.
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
        // For `"f"` at 10 the end is 13, so 13 - 10 - 2 = 1 character is taken from 11. A lone
        // quote at the end of the text makes the count wrap; substr then takes what is left, and
        // the test below turns it down, as it does a string that its line broke off.
        const std::string_view inside = text.substr(start + 1, end - start - 2);
        if (end - start < 2 || text[end - 1] != text[start] || inside.find('\\') != inside.npos)
            return std::nullopt;
        at = end;
        return std::string(inside);
    }

    // `require("…")`: the specifier.
    std::optional<std::string> Require(size_t& at) const {
        // Reads on a copy, so a failed match leaves `at` in place and ObjectLiteral can still read
        // the name in `...g`.
        size_t place = at;
        if (Word(place) != "require" || !Punct(place, "(")) return std::nullopt;
        std::optional<std::string> specifier = Quoted(place);
        if (!specifier || !Punct(place, ")")) return std::nullopt;
        at = place;
        return specifier;
    }

    // A `=` that assigns, with `at` left before it.
    bool Assigns(size_t& at) const {
        // Skips blanks even when the answer is no. The test for `==` covers `===` as well.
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
            // An unquoted key, as in `exports[key] = …`, gives no name here; KeysCopied deals with
            // that form.
            name = Quoted(bracket);
            if (!name || !Punct(bracket, "]")) return false;
            at = bracket;
        }
        if (!name || !Assigns(at)) return false;
        Add(*name);
        return true;
    }

    // The entries of `{ a, b: c, "d": e, ...require("f"), ...g }` up to the first that is not so plain.
    void ObjectLiteral(size_t& at) {
        while (true) {
            if (Punct(at, "...")) {
                if (auto specifier = Require(at)) {
                    found.reExports.push_back(std::move(*specifier));
                } else if (Word(at).empty()) {
                    return;
                }
            } else {
                std::optional<std::string> name = Quoted(at);
                if (!name) {
                    const std::string_view word = Word(at);
                    if (word.empty()) return;
                    name = std::string(word);
                }
                // The value has to begin with a name. `b: 1` ends the reading without adding b,
                // while `b: f(1)` adds b and then stops, because "(" is not the comma expected
                // next.
                if (Punct(at, ":") && Word(at).empty()) return;
                Add(*name);
            }
            if (!Punct(at, ",")) return;
        }
    }

    // `NAME = require("…")`, or Babel's `NAME = _interopRequireWildcard(require("…"))`, after `var`.
    void Binding(size_t& at) {
        const std::string_view name = Word(at);
        if (name.empty() || !Punct(at, "=")) return;
        size_t helper = at;
        // The prefix also matches `_interopRequireDefault`.
        const bool wrapped = Word(helper).starts_with("_interopRequire") && Punct(helper, "(");
        if (wrapped) at = helper;
        // Keyed by the bare name without regard to scope, so a later `require` under the same name
        // replaces the earlier one.
        if (auto specifier = Require(at)) required[std::string(name)] = std::move(*specifier);
    }

    // Babel's re-export, after `Object.keys`: `(NAME).forEach(function (key) { … })` whose body sets
    // `exports[key]`, by assignment or by Object.defineProperty, where NAME is a `require` of the file.
    void KeysCopied(size_t& at) {
        if (!Punct(at, "(")) return;
        const auto source = required.find(std::string(Word(at)));
        if (source == required.end() || !Punct(at, ")") || !Punct(at, ".") || Word(at) != "forEach" ||
            !Punct(at, "(") || Word(at) != "function" || !Punct(at, "("))
            return;
        const std::string_view key = Word(at);
        // An empty key must not get past here: Word answers empty for whatever is not a name, and
        // that would then equal the key below.
        if (key.empty() || !Punct(at, ")") || !Punct(at, "{")) return;
        const size_t end = BlockEnd(at);
        for (size_t place = at; const std::optional<std::string_view> word = NextWord(place, end);) {
            size_t next = place;
            // A guard such as `if (exports[key] === _a[key]) return;` does not count, since
            // Assigns refuses `===`; the `exports[key] = _a[key]` after it does.
            const bool assigns = word == "exports" && Punct(next, "[") && Word(next) == key &&
                                 Punct(next, "]") && Assigns(next);
            const bool defines = word == "defineProperty" && Punct(next, "(") && ExportsObject(next) &&
                                 Punct(next, ",") && Word(next) == key;
            if (assigns || defines) {
                // One match is enough, and returning keeps the file from being listed again by a
                // second one in the same body.
                found.reExports.push_back(source->second);
                return;
            }
        }
    }

    // The end of the block whose `{` is just before `at`.
    size_t BlockEnd(size_t at) const {
        // Braces in strings and comments are jumped over, so they do not upset the depth. A block
        // that is never closed ends with the text.
        for (int depth = 1; at < text.size();) {
            if (const size_t after = PastCommentOrString(at); after != at) {
                at = after;
                continue;
            }
            if (text[at] == '{') ++depth;
            if (text[at] == '}' && --depth == 0) return at;
            ++at;
        }
        return at;
    }

    // Leaves out `default`, and keeps a name that is set twice, as by `exports.a = void 0;
    // exports.a = f;`, once at its first place.
    void Add(std::string name) {
        if (name != "default" && std::ranges::find(found.names, name) == found.names.end())
            found.names.push_back(std::move(name));
    }

    std::string_view text;
    Scanned found;
    std::map<std::string, std::string> required;  // what each `var` holds that is a `require` of a file
};

}  // namespace

// The file's own names come first, then those of the files it re-exports, in the order in which
// they are reached.
std::vector<std::string> CommonJsExportNames(ModuleLoader& loader, const ModuleSource& source) {
    std::vector<std::string> names;
    // The starting file counts as read, so files that re-export each other do not go round for
    // ever.
    std::set<std::string> read{source.path};
    std::deque<ModuleSource> waiting{source};
    for (; !waiting.empty(); waiting.pop_front()) {
        // This reference is still used after files are appended below. That holds for a deque,
        // whose push_back leaves references to its elements valid, but would not for a vector. The
        // entry is popped only after the body is done.
        const ModuleSource& file = waiting.front();
        Scanned scanned = ExportScan(file.text).Run();
        for (std::string& name : scanned.names) {
            if (std::ranges::find(names, name) == names.end()) names.push_back(std::move(name));
        }
        for (const std::string& specifier : scanned.reExports) {
            std::optional<ModuleSource> other = FindModule(loader, specifier, file.name);
            // The insert stands last, so a path is marked only when its file is queued. Marking it
            // then, rather than when it is read, keeps two files that name the same one from
            // queueing it twice.
            if (!other || other->path.ends_with(".json") || other->name.ends_with(".mjs") ||
                !read.insert(other->path).second)
                continue;
            waiting.push_back(std::move(*other));
        }
    }
    return names;
}

bool AssignsCommonJsExports(std::string_view text) {
    const Scanned scanned = ExportScan(text).Run();
    return scanned.setsModuleExports || !scanned.names.empty() || !scanned.reExports.empty();
}

}  // namespace veltrane
