#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/bundle/asset_draft.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {

using Json = nlohmann::json;

// Comments and a byte-order mark are allowed. Throws a ContentError with the line and column.
Json ParseJson(const std::string& file, std::string_view text);

// Sets authored properties from JSON, going by their descriptions alone.
class ValueReader {
public:
    // Gives the object that a reference names. Throws when there is none; null means "not yet".
    using Resolver = Callback<Object*(const std::string& reference, const ClassInfo& type)>;

    explicit ValueReader(std::string file, Resolver resolve = nullptr)
        : file(std::move(file)), resolve(std::move(resolve)) {}

    // Properties that the JSON leaves out keep their values. A fault throws a ContentError whose place begins
    // with `start`.
    void ReadInto(Object& object, const ClassInfo& type, const Json& json, std::string start = {});
    // The same for a record, a list or a single value.
    template <class T>
    void Read(const Json& json, T& value, std::string start = {}) {
        At(std::move(start), [&] { ReadValue(json, typeOf<T>, &value); });
    }

private:
    void At(std::string start, const Action& read);
    void ReadProperties(const Json& json, const ClassInfo& type, void* self);
    void ReadProperty(const Json& json, const PropertyInfo& property, void* self);
    void ReadValue(const Json& json, const TypeInfo& type, void* value);
    void ReadRecord(const Json& json, const ClassInfo& type, void* record);
    void ReadList(const Json& json, const TypeInfo& type, void* list);
    Object* ReadObject(const Json& json, const ClassInfo& type);

    std::string file;
    Resolver resolve;
    std::string place;  // left as it stands when something throws
    std::vector<Ref<Object>> madeInPlace;
};

// The class that the "type" of a JSON object names. Throws unless that is a `base` and can be made.
const ClassInfo& ReadClass(const Json& json, const ClassInfo& base);

}  // namespace veltrane::inline Engine
