/*
 * Writes a Markdown page on the components that layouts can add, drawn from the class descriptions
 * in the registry. Writer groups the component classes by namespace, then writes an index, a
 * section per class and the enumerations noted on the way. The free functions before it turn a
 * type into the form that a layout uses and a value into its text. Defaults are read from real
 * components, made outside the scene under several window sizes, so a run changes the Screen for a
 * while and then sets it back.
 */
#include "script/component_reference.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/screen.h"
#include "reflect/class.h"

namespace veltrane {
namespace {

// The anchor that a Markdown viewer gives a heading.
std::string Anchor(std::string_view heading) {
    // Letters go to lower case, spaces become hyphens and other punctuation is dropped:
    // "Game.UI.Button" gives "#gameuibutton". Callers must pass the very text of the heading, or
    // the link leads nowhere.
    std::string anchor;
    for (const unsigned char letter : heading) {
        if (std::isalnum(letter) || letter == '-' || letter == '_')
            anchor += static_cast<char>(std::tolower(letter));
        if (letter == ' ') anchor += '-';
    }
    return "#" + anchor;
}

// "Game.UI.Button" gives "Game.UI"; a name without a dot gives an empty text, which Write shows as
// "Without a namespace".
std::string NamespaceOf(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? "" : name.substr(0, dot);
}

// What a layout's "type" says: the short name, unless another class has it too.
std::string LayoutName(const ClassInfo& type) {
    const std::string shortName(type.ShortName());
    // The registry has to answer the short name with this very class. If it finds another one or
    // none, only the full name is sure to mean this class.
    return ClassRegistry::Find(shortName) == &type ? shortName : type.name;
}

// A layout says "type" for the class, so a field of that name goes by the class's name in front of it.
std::string KeyOf(const PropertyInfo& property, const ClassInfo& type) {
    if (property.name != "type") return property.name;
    // Climbs to the topmost class that has such a field, so that a derived class keeps the key of
    // its base: with `type` described in Light, both Light and a class derived from it say
    // "lightType".
    if (type.base && type.base->FindProperty("type", Authored)) return KeyOf(property, *type.base);
    std::string key(type.ShortName());
    key[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
    return key + "Type";
}

// Finds the class that describes the property by asking whose array its address lies in, so it
// needs the registered PropertyInfo itself, not a copy. The topmost base is the answer when no
// class below it holds the property.
const ClassInfo& OwnerOf(const PropertyInfo& property, const ClassInfo& type) {
    const ClassInfo* owner = &type;
    while (owner->base && (owner->properties.empty() || &property < owner->properties.data() ||
                           &property >= owner->properties.data() + owner->properties.size())) {
        owner = owner->base;
    }
    return *owner;
}

// A template's name without its arguments, which mean nothing to a layout: "NamedValue".
std::string_view ShownName(const ClassInfo& type) {
    // The arguments are cut off first, because they may hold dots of their own:
    // "Game.NamedValue<Game.Item>" becomes "Game.NamedValue" and then "NamedValue". Without a dot
    // rfind gives npos, and npos + 1 is 0, which keeps the whole name.
    const std::string_view name = std::string_view(type.name).substr(0, type.name.find('<'));
    return name.substr(name.rfind('.') + 1);
}

bool IsTemplate(const ClassInfo& type) { return type.name.find('<') != std::string::npos; }

// Compares identities, so a class derived from a colour does not count as one. ColourValue relies
// on this test before it casts.
bool IsColour(const ClassInfo& type) { return &type == &ClassOf<Color>() || &type == &ClassOf<Color32>(); }

// Markdown would take a bar for the end of a table cell.
std::string InCell(std::string text) {
    // The search goes on two characters later, past the backslash and the bar it now precedes;
    // from one later it would find the same bar again. "a|b" becomes "a\|b", and the next search
    // starts at the b.
    for (size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', bar + 2))
        text.replace(bar, 1, "\\|");
    return text;
}

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char letter : text) {
        if (letter == '"' || letter == '\\') {
            quoted += '\\';
            quoted += letter;
        } else if (letter == '\n') {
            quoted += "\\n";
        } else if (static_cast<unsigned char>(letter) < 0x20) {
            quoted += fmt::format("\\u{:04x}", letter);
        } else {
            quoted += letter;
        }
    }
    return quoted + "\"";
}

// A record of several fields is written as an array of them, and one of a single field as that field.
std::optional<std::string> ShapeOf(const TypeInfo& type) {
    // A list has a shape only if its elements have one: a list of records with x and y gives "[[x,
    // y], ...]", a list of numbers nothing.
    if (type.kind == Kind::List) {
        const auto element = ShapeOf(*type.element);
        return element ? std::optional("[" + *element + ", ...]") : std::nullopt;
    }
    if (type.kind != Kind::Record || IsColour(type.classInfo())) return std::nullopt;
    const ClassInfo& record = type.classInfo();
    const auto fields = record.AuthoredProperties();
    // A record of one field takes the shape of that field, which may be none. A record without
    // fields goes on and comes out as "[]".
    if (fields.size() == 1) return ShapeOf(*fields[0]->type);
    std::vector<std::string> names;
    // Goes through KeyOf, so that a field called `type` shows here under the key that a layout
    // uses.
    for (const PropertyInfo* field : fields) names.push_back(KeyOf(*field, record));
    return fmt::format("[{}]", fmt::join(names, ", "));
}

// How a layout writes a value of the type.
std::string WrittenAs(const TypeInfo& type) {
    switch (type.kind) {
        case Kind::Bool: return "boolean";
        case Kind::Integer:
            // `enumeration` is unset for a plain integer, so it has to be tested before it is
            // called.
            if (!type.enumeration) return "integer";
            // Links to the heading that WriteEnumerations gives the enumeration, which exists only
            // if WriteComponent has noted it as used.
            return fmt::format("[{}]({})", type.enumeration().name, Anchor(type.enumeration().name));
        case Kind::Float:
        case Kind::Double: return "number";
        case Kind::Text: return "text";
        case Kind::Object: {
            const ClassInfo& target = type.classInfo();
            // Tested before the others, since GameObject would otherwise fall through to "asset".
            if (&target == &ClassOf<GameObject>()) return "object reference";
            if (target.IsA(ClassOf<Component>())) return fmt::format("{} reference", ShownName(target));
            return fmt::format("{} asset", ShownName(target));
        }
        case Kind::Record: {
            const ClassInfo& record = type.classInfo();
            if (IsColour(record)) return "colour";
            const auto fields = record.AuthoredProperties();
            const auto shape = ShapeOf(type);
            // No shape here means exactly one field, whose own type has none, so fields[0] exists:
            // a record of a single float reads "Name: number".
            if (!shape) return fmt::format("{}: {}", ShownName(record), WrittenAs(*fields[0]->type));
            if (!IsTemplate(record)) return fmt::format("{} `{}`", ShownName(record), *shape);
            // What the arguments of the template were shows in the forms of the fields.
            std::vector<std::string> forms;
            // The forms follow the order of the keys in the shape, as in "NamedValue `[name,
            // value]` (text, number)".
            for (const PropertyInfo* field : fields) forms.push_back(WrittenAs(*field->type));
            return fmt::format("{} `{}` ({})", ShownName(record), *shape, fmt::join(forms, ", "));
        }
        case Kind::List: return fmt::format("list of {}", WrittenAs(*type.element));
        case Kind::Optional: return fmt::format("{} or `null`", WrittenAs(*type.element));
        default: return "not written in layouts";
    }
}

// The shortest text that reads back as the same number of its own width: 0.1f is "0.1".
template <class Number>
std::string NumberText(Number number) {
    // A template keeps the number at its own width: 0.1f widened to double would come out as
    // 0.10000000149011612.
    if (std::isinf(number)) return number > 0 ? "infinity" : "-infinity";
    return fmt::format("{}", number == 0 ? Number(0) : number);  // without the sign of a negative zero
}

// Full opacity is left out: 255, 0, 0, 255 gives "#ff0000", and an alpha of 128 gives "#ff000080".
// The quotes belong to the text, as in a layout.
std::string Hex(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return a == 0xFF ? fmt::format("\"#{:02x}{:02x}{:02x}\"", r, g, b)
                     : fmt::format("\"#{:02x}{:02x}{:02x}{:02x}\"", r, g, b, a);
}

std::string ShownValue(const TypeInfo& type, void* value);

std::string ColourValue(const ClassInfo& record, void* value) {
    // What is not a Color32 is read as a Color below, so callers must have asked IsColour first.
    if (&record == &ClassOf<Color32>()) {
        const auto& colour = *static_cast<const Color32*>(value);
        return Hex(colour.r, colour.g, colour.b, colour.a);
    }
    const auto& colour = *static_cast<const Color*>(value);
    const float channels[] = {colour.r, colour.g, colour.b, colour.a};
    uint8_t bytes[4];
    for (int index = 0; index < 4; ++index) {
        // Hex is used only if it loses nothing. 0.2 * 255 is 51, and 51 / 255 gives 0.2 back. 0.5
        // rounds to 128, and 128 / 255 is about 0.502, so the whole colour is written as an array
        // of its channels. The range is tested before the cast, which could not hold a channel
        // such as 1.5.
        const float scaled = std::round(channels[index] * 255);
        if (scaled < 0 || scaled > 255 || std::abs(scaled / 255 - channels[index]) > 1e-6f)
            return fmt::format("[{}]", fmt::join(std::begin(channels), std::end(channels), ", "));
        bytes[index] = static_cast<uint8_t>(scaled);
    }
    return Hex(bytes[0], bytes[1], bytes[2], bytes[3]);
}

// A field's value in a layout's own words.
std::string ShownValue(const TypeInfo& type, void* value) {
    // `value` has to point at storage of just this type, since the casts below check nothing.
    switch (type.kind) {
        case Kind::Bool: return *static_cast<bool*>(value) ? "true" : "false";
        case Kind::Integer: {
            const int64_t number = type.ReadInteger(value);
            if (!type.enumeration) return fmt::format("{}", number);
            const EnumInfo& enumeration = type.enumeration();
            // NameOf is asked only about a value that has an entry of its own. A combination of
            // flags without one is written as its number.
            const bool named = std::ranges::any_of(
                enumeration.entries, [&](const EnumInfo::Entry& entry) { return entry.value == number; });
            return named ? Quoted(enumeration.NameOf(number)) : fmt::format("{}", number);
        }
        case Kind::Float: return NumberText(*static_cast<float*>(value));
        case Kind::Double: return NumberText(*static_cast<double*>(value));
        case Kind::Text: return Quoted(*static_cast<std::string*>(value));
        case Kind::Object: {
            // DefaultCell handles an object that is itself the field's value, so on this page an
            // object that is not null gets here from inside a record, list or optional.
            const Object* object = type.getObject(value);
            if (!object) return "null";
            const auto* named = dynamic_cast<const EngineObject*>(object);
            return named ? Quoted(named->GetName()) : "a new " + std::string(type.classInfo().ShortName());
        }
        case Kind::Record: {
            const ClassInfo& record = type.classInfo();
            if (IsColour(record)) return ColourValue(record, value);
            std::vector<std::string> values;
            for (const PropertyInfo* field : record.AuthoredProperties()) {
                // A field is read into a fresh Value of its type, because the description offers a
                // getter that fills storage given to it.
                const Value part(*field->type);
                field->get(value, part.Get());
                values.push_back(ShownValue(*field->type, part.Get()));
            }
            // A single value stands without brackets, matching what ShapeOf says of a record of
            // one field.
            return values.size() == 1 ? values[0] : fmt::format("[{}]", fmt::join(values, ", "));
        }
        case Kind::List:
        case Kind::Optional: {
            const size_t count = type.count(value);
            if (type.kind == Kind::Optional)
                return count == 0 ? "null" : ShownValue(*type.element, type.at(value, 0));
            std::vector<std::string> values;
            for (size_t index = 0; index < count; ++index)
                values.push_back(ShownValue(*type.element, type.at(value, index)));
            return fmt::format("[{}]", fmt::join(values, ", "));
        }
        // An empty text tells DefaultCell to leave the cell blank instead of showing empty
        // backquotes.
        default: return "";
    }
}

// An asset that a component starts with is its own, such as the stock material, which has no content path.
std::string DefaultCell(const TypeInfo& type, void* value) {
    if (type.kind == Kind::Object && type.getObject(value)) {
        const auto* named = dynamic_cast<const EngineObject*>(type.getObject(value));
        // Stands without backquotes, unlike the values below, because it describes the asset and
        // is not something to copy into a layout. A null reference goes on and shows as `null`.
        return fmt::format("built in: {}", named ? named->GetName() : type.classInfo().ShortName());
    }
    const std::string shown = ShownValue(type, value);
    return shown.empty() ? "" : "`" + shown + "`";
}

class Writer {
public:
    // Classes without `create` are left out, since the page needs an instance to read defaults
    // from. Within a namespace the classes keep the registry's order.
    explicit Writer(const OfferedTypes& types) : types(types) {
        for (const ClassInfo* type : ClassRegistry::Classes()) {
            if (type->create && type->IsA(ClassOf<Component>()))
                components[NamespaceOf(type->name)].push_back(type);
        }
    }

    std::string Write() {
        text =
            "# Components\n\n"
            "Written by `veltrane-tool reference`; change the class descriptions, not this page.\n\n"
            "Every component that a layout can add, by namespace, and the enumerations that their fields "
            "take. "
            "A layout names a component by its short name, or by its full name where two classes share the "
            "short one. Each field stands under the key that a layout gives it, with the form in which a "
            "layout "
            "writes it (see [content.md](content.md#layouts)) and the value that it has when the layout "
            "leaves it out. A record is "
            "written as an array of its fields, or as an object of them; a default that is \"built in\" is "
            "one of "
            "the engine's own assets, such as the stock ones that content.md names.\n\n"
            "Under each component a line tells whether scripts have its class below `Native`, or as which "
            "base "
            "they see it. The column \"scripts\" tells whether they can read the field, or read and write "
            "it, "
            "through that class, and under which name where a layout spells it otherwise. A default that "
            "follows the size of the window is given as a share of it.\n\n";
        // The order of the three parts matters at the end: WriteComponent fills usedEnumerations,
        // so the enumerations can only be written after the last component.
        WriteIndex();
        for (const auto& [space, members] : components) {
            text += fmt::format("## {}\n\n", space.empty() ? "Without a namespace" : space);
            for (const ClassInfo* type : members) WriteComponent(*type);
        }
        WriteEnumerations();
        // Gives the text away, so a Writer writes one page.
        return std::move(text);
    }

private:
    // How a script meets an instance, and whether it can name the class.
    std::string ScriptsLine(const ClassInfo& type) const {
        // Three cases: scripts can name the class itself, they see it as itself without a name for
        // it, or they see it as one of its bases, shown with `Native.` only if that base can be
        // named.
        if (types.NamedClasses().contains(type.name)) return fmt::format("Scripts: `Native.{}`.", type.name);
        const ClassInfo& seen = types.SeenAs(type);
        if (&seen == &type)
            return "Scripts meet it as the base of classes that they have, but cannot name it.";
        return fmt::format("Scripts do not have it: they see it as `{}`.",
                           types.NamedClasses().contains(seen.name) ? "Native." + seen.name : seen.name);
    }

    // Scripts reach a field through the class as which they see the component.
    std::string ScriptsCell(const PropertyInfo& property, const ClassInfo& owner,
                            const ClassInfo& type) const {
        // The class as which scripts see the component must be the field's owner or derive from
        // it. If scripts see a C as its base B, a field described in C gives an empty cell, while
        // one from B or above is reachable.
        if (!(property.access & Scripted) || !types.SeenAs(type).IsA(owner)) return "";
        return ScriptsMayWrite(property) ? "reads, writes" : "reads";
    }

    // A layout may spell a member otherwise than scripts do ("m_Content" for "content", "lightType" for
    // "type"); then the scripts reach it under the name that their description gives the same member, which
    // is the name that the typings declare.
    std::string ScriptsCell(const PropertyInfo& field, const ClassInfo& type, Object& instance) const {
        // Adds the script's name only where it differs from the layout's key, as in "reads as
        // `type`" beside the key "lightType". An empty cell stays empty, since there is nothing to
        // reach.
        const auto named = [&](std::string cell, const PropertyInfo& scripted) {
            if (cell.empty() || scripted.name == KeyOf(field, type)) return cell;
            return fmt::format("{} as `{}`", cell, scripted.name);
        };
        // A field that scripts have under its own description needs no search, and one without an
        // address cannot be matched by place.
        if (field.access & Scripted || !field.address)
            return named(ScriptsCell(field, OwnerOf(field, type), type), field);
        // Two descriptions mean the same member if they give the same address in one instance,
        // whatever their names are.
        void* const place = field.address(static_cast<void*>(&instance));
        for (const ClassInfo* owner = &type; owner; owner = owner->base) {
            for (const PropertyInfo& other : owner->properties) {
                // The type has to agree as well, because a record and its first field can share an
                // address.
                if (!(other.access & Scripted) || !other.address || other.type != field.type) continue;
                if (other.address(static_cast<void*>(&instance)) != place) continue;
                // The first match decides, going from the class itself up through its bases.
                return named(ScriptsCell(other, *owner, type), other);
            }
        }
        return "";
    }

    // The default cells of a new component, made while the window has the given size, and the values of
    // those that are numbers.
    static std::vector<std::string> DefaultCells(const ClassInfo& type, int width, int height,
                                                 std::vector<std::optional<double>>& numbers) {
        // Has to come before the component is made, as the constructor may take its defaults from
        // the window. The size is not set back here; Defaults does that after its last call.
        Screen::Resize(width, height);
        const Ref<GameObject> holder = GameObject::CreateOutsideScene("Reference");
        Object& instance = holder->AddComponent(type);
        std::vector<std::string> cells;
        for (const PropertyInfo* field : type.AuthoredProperties()) {
            const Value value(*field->type);
            field->get(static_cast<void*>(&instance), value.Get());
            cells.push_back(DefaultCell(*field->type, value.Get()));
            const Kind kind = field->type->kind;
            // Pushes an entry for each field, empty for what is not a number, so that `numbers`
            // runs parallel to the cells. It appends, so the caller passes an empty vector.
            numbers.push_back(kind == Kind::Float ? std::optional<double>(*static_cast<float*>(value.Get()))
                              : kind == Kind::Double ? std::optional(*static_cast<double*>(value.Get()))
                                                     : std::nullopt);
        }
        // The instance goes with its holder, and only the copied texts and numbers are kept.
        holder->DestroyNow();
        return cells;
    }

    // A default that follows the window, such as a drag threshold, is written as the share of the side that
    // it takes. The page is the same whatever window the tool runs in.
    static std::vector<std::string> Defaults(const ClassInfo& type) {
        // Taken before the first DefaultCells, which replaces the size of the window.
        const Rect safe = Screen::GetSafeArea();
        const int width = Screen::GetWidth(), height = Screen::GetHeight();
        constexpr int side = 1000;
        std::vector<std::optional<double>> base, wider, taller;
        // Against the first window the second doubles only the width and the third only the
        // height, so a change in a cell can be laid to one side.
        std::vector<std::string> cells = DefaultCells(type, side, 2 * side, base);
        const std::vector<std::string> widerCells = DefaultCells(type, 2 * side, 2 * side, wider);
        const std::vector<std::string> tallerCells = DefaultCells(type, side, 4 * side, taller);
        // Puts the window back, with the margins worked out from the safe area: in a height of
        // 2400 with y 60 and a safe height of 2240, the far margin is 2400 - 60 - 2240 = 100 and
        // the near one 60.
        Screen::Resize(width, height,
                       {static_cast<int32_t>(std::lround(safe.x)),
                        static_cast<int32_t>(std::lround(width - safe.x - safe.width)),
                        static_cast<int32_t>(std::lround(height - safe.y - safe.height)),
                        static_cast<int32_t>(std::lround(safe.y))});
        for (size_t index = 0; index < cells.size(); ++index) {
            // Compares the written cells, so fields of other kinds than numbers are covered too. A
            // default that is the same in the three windows stays as it is.
            if (cells[index] == widerCells[index] && cells[index] == tallerCells[index]) continue;
            const auto number = base[index];
            const auto share = [&](const char* length) {
                return fmt::format("`{}` × the window's {}", NumberText(static_cast<float>(*number / side)),
                                   length);
            };
            // A threshold of 20 at a width of 1000 that becomes 40 at 2000 and stays 20 in the
            // taller window is written as `0.02` × the window's width. Exact comparison works
            // because doubling a binary floating-point factor doubles the product without new
            // rounding.
            if (number && *wider[index] == 2 * *number && *taller[index] == *number) {
                cells[index] = share("width");
            } else if (number && *taller[index] == 2 * *number && *wider[index] == *number) {
                cells[index] = share("height");
            } else {
                // Reached by a number that follows neither pattern, and by whatever is not a
                // number itself, such as a record that holds one.
                cells[index] = "depends on the window's size";
            }
        }
        return cells;
    }

    void WriteIndex() {
        std::vector<const ClassInfo*> all;
        for (const auto& [space, members] : components) all.insert(all.end(), members.begin(), members.end());
        // Sorts across namespaces by short name; the full name settles ties, so the order does not
        // hang on the registry.
        std::ranges::sort(all, [](const ClassInfo* a, const ClassInfo* b) {
            return std::pair(a->ShortName(), a->name) < std::pair(b->ShortName(), b->name);
        });
        text += "| component | namespace | scripts |\n|---|---|---|\n";
        for (const ClassInfo* type : all) {
            const bool named = types.NamedClasses().contains(type->name);
            // Shows the short name but links by the full one, which is the heading that
            // WriteComponent writes.
            text += fmt::format("| [{}]({}) | {} | {} |\n", type->ShortName(), Anchor(type->name),
                                NamespaceOf(type->name), named ? "yes" : "");
        }
        text += "\n";
    }

    void WriteComponent(const ClassInfo& type) {
        // Doubled braces are fmt's way to print single ones, so the line shows `{"type":
        // "Button"}`.
        text += fmt::format("### {}\n\n`{{\"type\": \"{}\"}}`", type.name, LayoutName(type));
        std::vector<std::string> bases;
        // Goes from the nearest base upwards and stops before Component, which the listed classes
        // have in common.
        for (const ClassInfo* base = type.base; base && base != &ClassOf<Component>(); base = base->base)
            bases.emplace_back(base->ShortName());
        if (!bases.empty()) text += fmt::format(", a kind of {}", fmt::join(bases, ", "));
        text += fmt::format(". {}\n\n", ScriptsLine(type));

        const auto fields = type.AuthoredProperties();
        if (fields.empty()) {
            text += "No fields.\n\n";
            return;
        }
        // The defaults are what a layout starts from: a new component on an object outside the scene.
        const std::vector<std::string> defaults = Defaults(type);
        // Made after Defaults has put the window back. This instance serves ScriptsCell, which
        // compares the addresses of its members; the default values come from the ones made
        // before.
        const Ref<GameObject> holder = GameObject::CreateOutsideScene("Reference");
        Object& instance = holder->AddComponent(type);
        text += "| field | written as | default | scripts |\n|---|---|---|---|\n";
        // One index serves fields and defaults, as both come from the AuthoredProperties of the
        // same class in the same order.
        for (size_t index = 0; index < fields.size(); ++index) {
            const PropertyInfo* field = fields[index];
            text +=
                fmt::format("| `{}` | {} | {} | {} |\n", KeyOf(*field, type), InCell(WrittenAs(*field->type)),
                            InCell(defaults[index]), ScriptsCell(*field, type, instance));
            // Follows lists and optionals down to what they hold, so the enumeration in a list of
            // optional values is found too.
            for (const TypeInfo* inner = field->type; inner; inner = inner->element) {
                if (inner->enumeration) usedEnumerations.insert(&inner->enumeration());
                if (inner->kind == Kind::Record) NoteEnumerations(inner->classInfo());
            }
        }
        text += "\n";
        holder->DestroyNow();
    }

    // Does for the fields of a record what WriteComponent does for its own, going into the records
    // inside it, so that links in the forms of template fields find their heading.
    void NoteEnumerations(const ClassInfo& record) {
        for (const PropertyInfo* field : record.AuthoredProperties()) {
            for (const TypeInfo* inner = field->type; inner; inner = inner->element) {
                if (inner->enumeration) usedEnumerations.insert(&inner->enumeration());
                // A record can hold a list of itself; without this test such a one would recurse
                // without end.
                if (inner->kind == Kind::Record && &inner->classInfo() != &record)
                    NoteEnumerations(inner->classInfo());
            }
        }
    }

    void WriteEnumerations() {
        // Without a used enumeration the page gets no empty heading.
        if (usedEnumerations.empty()) return;
        text +=
            "## Enumerations\n\nA field takes a name or a number, or a list of names whose values it "
            "combines.\n\n";
        for (const EnumInfo* enumeration : usedEnumerations) {
            std::vector<std::string> entries;
            for (const auto& entry : enumeration->entries)
                entries.push_back(fmt::format("`{}` {}", entry.name, entry.value));
            text += fmt::format("### {}\n\n{}\n\n", enumeration->name, fmt::join(entries, ", "));
        }
    }

    // Orders by name, as the default order of pointers could change the page from run to run. Two
    // enumerations of the same name would count as one.
    struct ByName {
        bool operator()(const EnumInfo* a, const EnumInfo* b) const { return a->name < b->name; }
    };

    // Only a reference, so the OfferedTypes must outlive the Writer.
    const OfferedTypes& types;
    // Keyed by namespace; the map's order is the order of the sections, with the empty namespace
    // first.
    std::map<std::string, std::vector<const ClassInfo*>> components;
    std::set<const EnumInfo*, ByName> usedEnumerations;
    std::string text;
};

}  // namespace

// The Writer lives for this one call. Components are really constructed and the Screen is resized
// meanwhile, so nothing else should depend on the window's size until it returns.
std::string WriteComponentReference(const OfferedTypes& types) { return Writer(types).Write(); }

}  // namespace veltrane
