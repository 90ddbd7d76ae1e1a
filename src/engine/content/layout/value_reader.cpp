/*
 * Turns JSON text into property values of objects and records, guided by the reflected
 * descriptions of their classes. ParseJson checks the text; ReadInto or Read then enters through
 * At, and ReadProperties, ReadProperty and ReadValue call one another down the JSON, branching
 * into records, lists and objects made in place. They share `place`, the path of the value being
 * read, which grows on the way in and is cut back on success, so that At can name the spot of a
 * fault. One reader therefore handles one read at a time.
 */
#include "engine/content/layout/value_reader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/text.h"
#include "engine/content/content_error.h"
#include "engine/content/layout/stock_assets.h"
#include "engine/scene/game_object.h"

namespace veltrane::inline Engine {
namespace {

// Deep enough for any tree that a person writes, and shallow enough for every walk to recurse.
constexpr int maxJsonDepth = 256;

// An array or object at depth 256 passes; one at 257 throws before its elements are visited, which
// also bounds this function's own recursion. Plain values do not count as a level.
void CheckDepth(const Json& json, int depth) {
    if (!json.is_structured()) return;
    if (depth > maxJsonDepth) throw Error("nested too deeply");
    for (const Json& element : json) CheckDepth(element, depth + 1);
}

void Expect(bool holds, std::string_view what, const Json& found) {
    if (!holds) throw Error(fmt::format("expected {}, found {}", what, found.type_name()));
}

const std::string& ReadText(const Json& json) {
    Expect(json.is_string(), "a text", json);
    return json.get_ref<const std::string&>();
}

// The range is checked as a double, before narrowing: 1e39 is above the greatest float, about
// 3.4e38, so it throws and is never cast.
template <class Number>
Number ReadNumber(const Json& json) {
    Expect(json.is_number(), "a number", json);
    const auto number = json.get<double>();
    if (std::abs(number) > std::numeric_limits<Number>::max()) throw Error("the number is out of range");
    return static_cast<Number>(number);
}

int64_t ReadEntry(const Json& json, const EnumInfo& enumeration) {
    if (const auto value = enumeration.Find(ReadText(json))) return *value;
    std::string names;
    for (const auto& entry : enumeration.entries) names += (names.empty() ? "" : ", ") + entry.name;
    throw Error(fmt::format("\"{}\" is not one of {}", ReadText(json), names));
}

void ReadInteger(const Json& json, const TypeInfo& type, void* value) {
    // An enumeration may be written as one name or as an array of names, whose values are joined
    // with OR; an empty array gives 0. A plain number goes on to the check below and is not
    // compared with the entries.
    if (type.enumeration && json.is_string())
        return type.WriteInteger(value, ReadEntry(json, type.enumeration()));
    if (type.enumeration && json.is_array()) {
        int64_t flags = 0;
        for (const Json& name : json) flags |= ReadEntry(name, type.enumeration());
        return type.WriteInteger(value, flags);
    }
    Expect(json.is_number_integer(), "a whole number", json);
    const auto number = json.get<int64_t>();
    type.WriteInteger(value, number);
    // Reading the value back finds lost bits: 300 in an unsigned byte comes back as 44. In 64 bits
    // the sign needs its own test, because an unsigned JSON number above the int64_t range turns
    // negative here. That is right for an unsigned target and wrong for a signed one, while a JSON
    // -1 is the reverse.
    const bool signFits = number >= 0 || type.isSigned != json.is_number_unsigned();
    if (!signFits || type.ReadInteger(value) != number) throw Error("the number is out of range");
}

// The key "type" is taken by an object's class, so Light's own property of that name is written "lightType".
std::string KeyOf(const PropertyInfo& property, const ClassInfo& type) {
    if (type.record || property.name != "type") return property.name;
    // When a base class already has an authored "type", the key is built from the name of the
    // class highest up that has it, so derived classes keep the same key.
    if (type.base && type.base->FindProperty("type", Authored)) return KeyOf(property, *type.base);
    const std::string_view name = type.ShortName();
    return fmt::format("{}{}Type", ToLower(name.substr(0, 1)), name.substr(1));
}

Color32 ParseColor(std::string_view text) {
    uint32_t bits = 0;
    const char* end = text.data() + text.size();
    // from_chars stops at the first character that is not a hex digit, so it must have reached the
    // end of the text.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#' ||
        std::from_chars(text.data() + 1, end, bits, 16).ptr != end) {
        throw Error(fmt::format("\"{}\" is not a colour like #rrggbb or #rrggbbaa", text));
    }
    // Without alpha the colour is opaque: "#ff8000" becomes 0xff8000ff, which splits into 255,
    // 128, 0 and 255.
    if (text.size() == 7) bits = bits << 8 | 0xFF;
    const auto channel = [bits](int shift) { return static_cast<uint8_t>(bits >> shift); };
    return {channel(24), channel(16), channel(8), channel(0)};
}

}  // namespace

Json ParseJson(const std::string& file, std::string_view text) {
    return InFile(file, [&] {
        try {
            // The arguments after the text mean no callback, exceptions on and comments skipped.
            Json json = Json::parse(text, nullptr, true, true);
            CheckDepth(json, 1);
            return json;
        } catch (const Json::exception& fault) {
            // Without the library's error number, and without the text it quotes, which may hold a secret.
            std::string_view message = fault.what();
            message.remove_prefix(message.find("] ") + 2);
            // When the message quotes nothing, find gives npos and substr keeps it whole.
            throw Error(std::string(message.substr(0, message.find("; last read"))));
        }
    });
}

const ClassInfo& ReadClass(const Json& json, const ClassInfo& base) {
    Expect(json.is_object(), "an object", json);
    const auto name = json.find("type");
    const ClassInfo* type = name == json.end() ? &base : ClassRegistry::Find(ReadText(*name));
    if (!type) throw Error(fmt::format("unknown type \"{}\"", ReadText(*name)));
    // This covers a "type" that is left out as well as one that names the base itself, when the
    // base cannot be created.
    if (type == &base && !type->create) throw Error("\"type\" must name a kind of " + base.name);
    if (!type->IsA(base) || !type->create)
        throw Error(fmt::format("a {} cannot stand for a {} here", type->ShortName(), base.ShortName()));
    return *type;
}

void ValueReader::ReadInto(Object& object, const ClassInfo& type, const Json& json, std::string start) {
    At(std::move(start), [&] { ReadProperties(json, type, &object); });
}

// The inner readers do not restore `place` when they throw, so in the handler it still points at
// the value that failed.
void ValueReader::At(std::string start, const Action& read) {
    place = std::move(start);
    try {
        read();
    } catch (const std::exception& fault) {
        throw ContentError(place.empty() ? file : file + ": " + place, fault.what());
    }
}

void ValueReader::ReadProperties(const Json& json, const ClassInfo& type, void* self) {
    Expect(json.is_object(), "an object", json);
    const auto properties = type.AuthoredProperties();
    const auto keyOf = [&](const PropertyInfo* property) { return KeyOf(*property, type); };
    // All keys are checked before the first property is set, so an unknown key throws while this
    // object is still unchanged.
    for (auto member = json.begin(); member != json.end(); ++member) {
        const bool namesClass = !type.record && member.key() == "type";
        if (!namesClass && std::ranges::find(properties, member.key(), keyOf) == properties.end())
            throw Error(fmt::format("unknown field \"{}\"", member.key()));
    }
    // Setters run in the order of the class description, whatever the order in the JSON.
    for (const PropertyInfo* property : properties) {
        const auto member = json.find(keyOf(property));
        if (member != json.end()) ReadProperty(*member, *property, self);
    }
}

void ValueReader::ReadProperty(const Json& json, const PropertyInfo& property, void* self) {
    const size_t outer = place.size();
    place += (place.empty() ? "" : ".") + property.name;
    if (!property.set) throw Error("cannot be set");
    const Value value(*property.type);
    // A record starts from its current value, so members that the JSON leaves out survive when the
    // whole record is set again below.
    if (property.type->kind == Kind::Record) property.get(self, value.Get());
    ReadValue(json, *property.type, value.Get());
    // A required reference that resolves to null is one that cannot be given yet. The setter is
    // skipped, so the property keeps what it had.
    const bool isAwaited = property.required && json.is_string() && !property.type->getObject(value.Get());
    if (!isAwaited) property.set(self, value.Get());
    place.resize(outer);
}

void ValueReader::ReadValue(const Json& json, const TypeInfo& type, void* value) {
    switch (type.kind) {
        case Kind::Bool:
            Expect(json.is_boolean(), "true or false", json);
            *static_cast<bool*>(value) = json.get<bool>();
            return;
        case Kind::Integer: return ReadInteger(json, type, value);
        case Kind::Float: *static_cast<float*>(value) = ReadNumber<float>(json); return;
        case Kind::Double: *static_cast<double*>(value) = ReadNumber<double>(json); return;
        case Kind::Text: *static_cast<std::string*>(value) = ReadText(json); return;
        case Kind::Object: return type.setObject(value, ReadObject(json, type.classInfo()));
        case Kind::Record: return ReadRecord(json, type.classInfo(), value);
        case Kind::List: return ReadList(json, type, value);
        // JSON null empties the optional; anything else makes room for one element and is read
        // into it.
        case Kind::Optional:
            type.resize(value, json.is_null() ? 0 : 1);
            if (!json.is_null()) ReadValue(json, *type.element, type.at(value, 0));
            return;
        default: throw Error("cannot be written in a file");
    }
}

// A record has several spellings: an object with named members, a text for the two colour classes,
// a bare value when there is just one property, or an array in the order of the properties.
void ValueReader::ReadRecord(const Json& json, const ClassInfo& type, void* record) {
    if (json.is_object()) return ReadProperties(json, type, record);
    if (json.is_string() && &type == &ClassOf<Color>()) {
        *static_cast<Color*>(record) = ParseColor(ReadText(json)).ToColor();
        return;
    }
    if (json.is_string() && &type == &ClassOf<Color32>()) {
        *static_cast<Color32*>(record) = ParseColor(ReadText(json));
        return;
    }

    const auto properties = type.AuthoredProperties();
    if (properties.size() == 1) return ReadProperty(json, *properties[0], record);
    Expect(json.is_array(), "an array or an object", json);
    // Three numbers for a rotation were surely meant as angles.
    const bool isCutRotation = &type == &ClassOf<Quaternion>() && json.size() < properties.size();
    if (json.size() > properties.size() || isCutRotation)
        throw Error(
            fmt::format("a {} has {} values, not {}", type.ShortName(), properties.size(), json.size()));
    // A shorter array sets only the leading properties: [1, 2] for a record of three leaves the
    // third as it was.
    for (size_t index = 0; index < json.size(); ++index)
        ReadProperty(json[index], *properties[index], record);
}

void ValueReader::ReadList(const Json& json, const TypeInfo& type, void* list) {
    Expect(json.is_array(), "an array", json);
    // The list takes the length of the JSON array before reading, so there is an element to read
    // into at each index.
    type.resize(list, json.size());
    const size_t outer = place.size();
    for (size_t index = 0; index < json.size(); ++index) {
        place += fmt::format("[{}]", index);
        ReadValue(json[index], *type.element, type.at(list, index));
        place.resize(outer);
    }
}

// A text is looked up among the stock assets first, so a stock name wins over the same name known
// to the resolver. A JSON object creates a new object of the class it names.
Object* ValueReader::ReadObject(const Json& json, const ClassInfo& type) {
    if (json.is_null()) return nullptr;
    if (!json.is_object()) {
        Object* stock = FindStockAsset(ReadText(json), type);
        return stock ? stock : resolve(ReadText(json), type);
    }

    const ClassInfo& made = ReadClass(json, type);
    // The reader holds a reference to the object for the rest of its own life. This keeps it alive
    // while its properties are read and until a setter has received it.
    Object* object = madeInPlace.emplace_back(made.create()).Get();
    if (object->IsOwnedByScene()) throw Error("a component is referred to by the name of its object");
    ReadProperties(json, made, object);
    return object;
}

}  // namespace veltrane::inline Engine
