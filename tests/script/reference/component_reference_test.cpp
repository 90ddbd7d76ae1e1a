/*
 * Tests the Markdown page that WriteComponentReference makes from the registered types, and the
 * committed copy of it. One test compares the two texts; the others generate the page anew and
 * examine that. ReadPage turns the page back into sections and rows, from which the tests build
 * layouts to load, compare chosen cells and follow each name that scripts use into the typings,
 * which ReadTypings takes apart in the same way. Both readers depend on the exact form of the
 * generated text, so a change of its format has to be made in them too.
 */
#include "script/component_reference.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/text.h"
#include "engine/content/layout.h"
#include "script/typings.h"
#include "shell/scripting/class_registers.h"

namespace veltrane {
namespace {

// Also used in the command that the failure message gives, so the file compared is the file that
// the command rewrites.
constexpr char committedPage[] = "docs/components.md";

// The four cells of a table line. `key` has lost its backticks, while the others keep theirs, as
// the tests use them to tell a plain value from one with words around it. `scripts` is empty for a
// field that scripts do not reach.
struct Row {
    std::string key, writtenAs, shown, scripts;
};

// `layoutType` stays empty for a heading without a type line, and tests that need a component skip
// such sections.
struct Section {
    std::string layoutType, scriptsLine;
    std::vector<Row> rows;
};

// The sections of the page by heading, with their tables taken apart.
std::map<std::string, Section> ReadPage(const std::string& page) {
    std::map<std::string, Section> sections;
    // Points into the map. That stays valid while more headings are added, because std::map does
    // not move its elements. It is null until the first heading, so lines before that are passed
    // over.
    Section* section = nullptr;
    // A copy, as the escaped bars are replaced in it below.
    for (std::string line : Split(page, '\n')) {
        if (line.starts_with("### ")) {
            section = &sections[line.substr(4)];
        } else if (section && line.starts_with("`{\"type\": \"")) {
            // The opening quote of the type is at 10, so the search from 9 skips the quotes around
            // "type" itself: `{"type": "Logo"} gives Logo.
            const size_t start = line.find('"', 9) + 1;
            section->layoutType = line.substr(start, line.find('"', start) - start);
            // The line must contain "Scripts"; without it find gives npos and substr throws.
            section->scriptsLine = line.substr(line.find("Scripts"));
        } else if (section && line.starts_with("| `")) {
            // An escaped bar belongs to its cell.
            for (size_t bar = line.find("\\|"); bar != std::string::npos; bar = line.find("\\|", bar))
                line.replace(bar, 2, "\x01");
            // The line begins with a bar, so cells[0] is the empty text before it and the four
            // columns are cells[1] to cells[4]. A row with fewer columns would be read out of
            // bounds.
            std::vector<std::string> cells = Split(line, '|');
            for (std::string& cell : cells) {
                // Bars that were escaped come back only now, after the split, and without their
                // backslash.
                std::ranges::replace(cell, '\x01', '|');
                cell = std::string(Trim(cell));
            }
            section->rows.push_back({cells[1].substr(1, cells[1].size() - 2), cells[2], cells[3], cells[4]});
        }
    }
    return sections;
}

TEST(ComponentReference, CommittedPageIsCurrent) {
    const std::string written = WriteComponentReference(RegisteredTypes());
    const std::string committed = ReadFile(committedPage);
    if (committed == written) return;
    const std::vector<std::string> old = Split(committed, '\n'), current = Split(written, '\n');
    // Finds the first line that differs. If one text is only the beginning of the other, this ends
    // at the length of the shorter one, and the message then says "(its end)" for it.
    size_t line = 0;
    while (line < old.size() && line < current.size() && old[line] == current[line]) ++line;
    ADD_FAILURE() << committedPage << " no longer matches the class descriptions, from line " << line + 1
                  << ":\n  committed: " << (line < old.size() ? old[line] : "(its end)")
                  << "\n  now:       " << (line < current.size() ? current[line] : "(its end)")
                  << "\nWrite it anew with `build/release/veltrane-tool reference " << committedPage
                  << "` and commit it.";
}

// The page is only of use if a layout can say what it shows: every type name and key, and every default
// in the layout's own words, must load.
TEST(ComponentReference, LayoutsTakeEachComponentAndDefaultAsShown) {
    const auto sections = ReadPage(WriteComponentReference(RegisteredTypes()));
    int components = 0;
    for (const auto& [heading, section] : sections) {
        // Sections that are not components, having no type to write in a layout.
        if (section.layoutType.empty()) continue;
        ++components;
        std::string fields;
        for (const Row& row : section.rows) {
            // A default that is not a value alone, such as a share of the window, is not written.
            if (row.shown.size() < 2 || !row.shown.starts_with('`') ||
                row.shown.find('`', 1) != row.shown.size() - 1)
                continue;
            // Only a cell that is one pair of backticks gets here: `0.1` for m_Elasticity adds ,
            // "m_Elasticity": 0.1, whereas `0.05` × the window's width was skipped. The leading
            // comma is right even for the first field, since the type comes before it.
            fields += ", \"" + row.key + "\": " + row.shown.substr(1, row.shown.size() - 2);
        }
        const std::string layout =
            R"({"components": [{"type": ")" + section.layoutType + "\"" + fields + "}]}";
        EXPECT_NO_THROW(BuildLayout(layout, heading)) << layout;
    }
    // Guards against a page that ReadPage no longer understands: with no sections found, the loop
    // would pass without testing anything.
    EXPECT_GT(components, 100);
}

TEST(ComponentReference, TellsWhatScriptsReach) {
    const auto sections = ReadPage(WriteComponentReference(RegisteredTypes()));
    const std::pair<const char*, const char*> lines[] = {
        {"Engine.Image", "Scripts: `Native.Engine.Image`."},
        {"I18N.Translator", "Scripts do not have it: they see it as `Native.Engine.Component`."},
        {"I18N.LangCfg", "Scripts do not have it: they see it as `Native.Engine.Component`."},
        {"Logo", "Scripts do not have it: they see it as `Native.Engine.Component`."},
        {"root", "Scripts do not have it: they see it as `Native.Engine.Component`."},
        {"LumActiver", "Scripts do not have it: they see it as `Native.LumTweenBase`."},
    };
    for (const auto& [heading, line] : lines) {
        // Needed before the `at` below, which throws for a heading that is not there.
        ASSERT_TRUE(sections.contains(heading)) << heading;
        EXPECT_EQ(sections.at(heading).scriptsLine, line) << heading;
    }

    // Through the base that scripts see, they reach its fields and none of the component's own.
    const std::map<std::string, std::string> activer = [&] {
        std::map<std::string, std::string> reach;
        for (const Row& row : sections.at("LumActiver").rows) reach[row.key] = row.scripts;
        return reach;
    }();
    EXPECT_EQ(activer.at("lifeTime"), "reads, writes");
    // An empty cell, not a missing row: `at` would throw if the page did not list the field.
    EXPECT_EQ(activer.at("opObjects"), "");
}

// The page reads as a layout is written: no C++ names, numbers as short as they read back, and the script
// name of a field that layouts spell otherwise.
TEST(ComponentReference, ReadsInALayoutsAndAScriptsOwnWords) {
    const auto sections = ReadPage(WriteComponentReference(RegisteredTypes()));
    // Gives an empty Row for an unknown key, so that the comparisons fail and show what was
    // expected. The heading has to exist, which the loop asserts first.
    const auto row = [&](const std::string& heading, const std::string& key) {
        const auto& rows = sections.at(heading).rows;
        const auto found = std::ranges::find(rows, key, &Row::key);
        return found == rows.end() ? Row{} : *found;
    };
    struct Case {
        const char *heading, *key, *writtenAs, *shown, *scripts;
    };
    const Case cases[] = {
        {"CustomBehaviour", "objs", "list of NamedValue `[Name, Value]` (text, object reference)", "`[]`",
         ""},
        {"CustomBehaviour", "vector2s", "list of NamedValue `[Name, Value]` (text, Vector2 `[x, y]`)", "`[]`",
         ""},
        {"CustomBehaviour", "strings", "list of NamedValue `[Name, Value]` (text, text)", "`[]`", ""},
        {"Game.UIList", "quaternions", "list of NamedValue `[Name, Value]` (text, Quaternion `[x, y, z, w]`)",
         "`[]`", ""},
        {"OrbScrollRect", "m_Content", "RectTransform reference", "`null`", "reads, writes as `content`"},
        {"OrbScrollRect", "m_Horizontal", "boolean", "`true`", "reads, writes as `horizontal`"},
        {"OrbScrollRect", "m_Elasticity", "number", "`0.1`", "reads, writes as `elasticity`"},
        {"OrbScrollRect", "m_MovementType", "[OrbScrollRect.MovementType](#orbscrollrectmovementtype)",
         "`\"Elastic\"`", "reads, writes as `movementType`"},
        {"Engine.ScrollRect", "content", "RectTransform reference", "`null`", "reads, writes"},
        {"InputListener", "fingerActionSensitivity", "number", "`0.05` × the window's width",
         "reads, writes"},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(std::string(expected.heading) + " " + expected.key);
        ASSERT_TRUE(sections.contains(expected.heading));
        const Row found = row(expected.heading, expected.key);
        EXPECT_EQ(found.writtenAs, expected.writtenAs);
        EXPECT_EQ(found.shown, expected.shown);
        EXPECT_EQ(found.scripts, expected.scripts);
    }
    for (const auto& [heading, section] : sections) {
        for (const Row& cells : section.rows) {
            // Angle brackets would be a sign of a C++ template type in the text.
            EXPECT_THAT(cells.writtenAs, testing::Not(testing::ContainsRegex("[<>]"))) << heading;
            // Catches a float that was written with the digits of a double: 0.1f would read
            // 0.10000000149, with far more than eight digits after the point, where the page
            // should say 0.1.
            EXPECT_THAT(cells.shown, testing::Not(testing::ContainsRegex("[0-9]\\.[0-9]{8}"))) << heading;
        }
    }
}

// The members of each class of the typings, by the class's name there, and the class that it extends.
struct TypedClass {
    // Has to be the full name with its namespace, such as Native.LumTweenBase, because it is
    // looked up among the keys of the same map. Empty for a class that extends nothing.
    std::string base;
    std::set<std::string> members;
};

std::map<std::string, TypedClass> ReadTypings(const std::string& typings) {
    std::map<std::string, TypedClass> classes;
    std::string space;
    TypedClass* current = nullptr;
    // Lines are told apart by their exact indentation: four spaces for a class and its closing
    // brace, eight for a member. The numbers 18, 10, 9 and 12 below are the lengths of the
    // prefixes that are cut off.
    for (const std::string& line : Split(typings, '\n')) {
        if (line.starts_with("declare namespace ")) {
            space = line.substr(18, line.find(' ', 18) - 18);
        } else if (line.starts_with("    class ")) {
            const std::string declared = line.substr(10, line.find_first_of(" {", 10) - 10);
            current = &classes[space + "." + declared];
            if (const size_t extends = line.find(" extends "); extends != line.npos)
                current->base = line.substr(extends + 9, line.find(' ', extends + 9) - extends - 9);
        } else if (line == "    }") {
            current = nullptr;
        } else if (current && line.starts_with("        get ")) {
            // Only getters are collected, by the name up to the parenthesis; other members of a
            // class are ignored.
            current->members.insert(line.substr(12, line.find('(') - 12));
        }
    }
    return classes;
}

// Each field that scripts reach is listed under the name that they reach it by, which the typings hold for
// the class as which they see the component.
TEST(ComponentReference, EveryNameThatScriptsReachIsInTheTypings) {
    const auto sections = ReadPage(WriteComponentReference(RegisteredTypes()));
    const auto typed = ReadTypings(WriteTypings(RegisteredTypes()));
    int checked = 0;
    for (const auto& [heading, section] : sections) {
        const std::string& line = section.scriptsLine;
        const size_t quote = line.find('`');
        // The class as which scripts see the component is the text between the first two
        // backticks, such as Native.Engine.Image. A line without any means a class that the
        // typings keep under NativeTypesOnly.
        const std::string seen = quote == line.npos
                                     ? "NativeTypesOnly." + heading
                                     : line.substr(quote + 1, line.find('`', quote + 1) - quote - 1);
        for (const Row& row : section.rows) {
            if (row.scripts.empty()) continue;
            const size_t as = row.scripts.find(" as `");
            // "reads, writes as `content`" gives content: " as `" is five characters long, and the
            // sixth one taken off is the closing backtick. Without that part, scripts use the
            // layout's key.
            const std::string name =
                as == row.scripts.npos ? row.key : row.scripts.substr(as + 5, row.scripts.size() - as - 6);
            bool found = false;
            // Climbs from the class to its bases until one has the name. It ends at a class
            // without a base, as every key contains a dot and the empty name is thus never found.
            for (auto type = typed.find(seen); !found && type != typed.end();
                 type = typed.find(type->second.base))
                found = type->second.members.contains(name);
            EXPECT_TRUE(found) << heading << ": " << row.key << " reads as " << name << " in " << seen;
            ++checked;
        }
    }
    // As above, a lower bound shows that the loops had something to check.
    EXPECT_GT(checked, 500);
}

// Every link on the page leads to one of its headings, as a Markdown viewer makes their anchors.
TEST(ComponentReference, LinksLeadToHeadings) {
    const std::string page = WriteComponentReference(RegisteredTypes());
    std::set<std::string> anchors;
    for (const std::string& line : Split(page, '\n')) {
        if (!line.starts_with("#")) continue;
        std::string anchor = "#";
        // Letters are lowered, spaces become hyphens and other punctuation is dropped, so
        // "OrbScrollRect.MovementType" gives #orbscrollrectmovementtype.
        for (const char letter : line.substr(line.find(' ') + 1)) {
            // The cast matters for bytes of UTF-8 text, which may be negative as char, and isalnum
            // is undefined for those.
            if (std::isalnum(static_cast<unsigned char>(letter)) || letter == '_' || letter == '-')
                anchor += ToLower(std::string(1, letter));
            if (letter == ' ') anchor += '-';
        }
        anchors.insert(anchor);
    }
    int links = 0;
    for (size_t link = page.find("](#"); link != std::string::npos;
         link = page.find("](#", link + 1), ++links) {
        // Takes the text from the # up to the closing parenthesis, so that it compares directly
        // with the anchors, which begin with # too.
        const std::string target = page.substr(link + 2, page.find(')', link) - link - 2);
        EXPECT_TRUE(anchors.contains(target)) << target;
    }
    EXPECT_GT(links, 100);
}

}  // namespace
}  // namespace veltrane
