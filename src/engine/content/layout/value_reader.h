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

    // `self` is an Object* or a record. Properties that the JSON leaves out keep their values. A fault
    // throws a ContentError whose place begins with `start`.
    void Read(const Json& json, const ClassInfo& type, void* self, std::string start = {});

    template <class Record>
    void Read(const Json& json, Record& record, std::string start = {}) {
        Read(json, ClassOf<Record>(), &record, std::move(start));
    }

private:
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
