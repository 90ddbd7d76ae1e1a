/*
 * Writes TypeScript declarations from the reflected types. Writer appends to one string: the
 * typings of the start-up modules, then the enumerations, then the classes sorted by name. For a
 * class, WriteClass adds the plain form of a record, the members that tell classes apart,
 * constructors, properties and methods. TypeOf and ParametersOf call each other to spell nested
 * types, and the Flow they pass says which way a value goes, since scripts may hand in looser
 * types than they get back.
 */
#include "script/typings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <span>
#include <vector>

#include "script/startup_modules.h"

namespace veltrane {
namespace {

// Native code takes more than it gives: a plain object for a record, a number for a big integer.
enum class Flow { FromScript, ToScript };

// The arguments of a callback travel against the callback itself, so its parameters need the other
// flow.
Flow Reversed(Flow flow) { return flow == Flow::FromScript ? Flow::ToScript : Flow::FromScript; }

// The names of templates have characters that TypeScript does not allow.
std::string Identifier(std::string name) {
    // Only the part from '<' on is changed, so the dots between namespaces stay: "Core.Pool<A.B>"
    // becomes "Core.Pool_A_B_".
    const size_t arguments = std::min(name.find('<'), name.size());
    std::replace_if(
        name.begin() + arguments, name.end(), [](unsigned char letter) { return !std::isalnum(letter); },
        '_');
    return name;
}

std::string OrNull(const std::string& type, bool required = false) {
    return required ? type : type + " | null";
}

std::string NameFor(const Parameter& parameter) {
    const TypeInfo& type = *parameter.type;
    if (parameter.out) return "result";
    if (type.kind == Kind::Class) return "type";
    if (type.kind == Kind::Callback) return "callback";
    if (type.kind == Kind::Text) return "text";
    if (type.kind == Kind::Bool) return "flag";
    if (!type.classInfo) return "value";
    std::string name = Identifier(type.classInfo().name);
    // Leaves the last step of the name, so "UI.Button" ends as "button". Without a dot rfind gives
    // npos, and npos + 1 is 0, so nothing is erased.
    name.erase(0, name.rfind('.') + 1);
    name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    return name;
}

// Such a field is an object pointer like any other, but it is there for as long as its widget.
bool IsWidgetEvent(const PropertyInfo& property) {
    return !property.set && property.type->kind == Kind::Object &&
           property.type->classInfo().FindMethod("AddListener", Scripted);
}

class Writer {
public:
    explicit Writer(const OfferedTypes& types) : types(types) {}

    std::string Write() {
        text = "// Written by `veltrane-tool typings`.\n\n" + std::string(StartupTypings());
        for (const auto& [name, enumeration] : types.Enumerations()) WriteEnumeration(*enumeration);
        std::vector classes(types.AllClasses().begin(), types.AllClasses().end());
        // Sorted so that the file does not change with the order in which AllClasses holds the
        // classes.
        std::ranges::sort(classes, {}, &ClassInfo::name);
        for (const ClassInfo* type : classes) WriteClass(*type);
        // `text` is a member, so a plain return would copy it. After the move the Writer is spent.
        return std::move(text);
    }

private:
    // A class that has no name below `Native` is declared where no script will look for its value.
    std::string NameOf(const ClassInfo& type) const {
        // SeenAs may answer with another class, and it is that one's name that is looked up and
        // written.
        const ClassInfo& seen = types.SeenAs(type);
        return (types.NamedClasses().contains(seen.name) ? "Native." : "NativeTypesOnly.") +
               Identifier(seen.name);
    }

    // `objectType` replaces the class of an object, also of one in a list.
    // `callbackNames` names the parameters of a callback, as a description gives them.
    std::string TypeOf(const Parameter& parameter, Flow flow, const std::string& objectType = "",
                       std::span<const std::string> callbackNames = {}) const {
        if (!parameter.type) return "void";
        // What comes back through an out parameter is read by the script, so it is typed as
        // flowing to it.
        if (parameter.out) return fmt::format("Native.Out<{}>", TypeOf({parameter.type}, Flow::ToScript));
        const TypeInfo& type = *parameter.type;
        const bool taken = flow == Flow::FromScript;
        switch (type.kind) {
            case Kind::Bool: return "boolean";
            case Kind::Integer:
                // Asked before the size, so an enumeration keeps its name even when its integer is
                // a big one.
                if (type.enumeration) return "Native." + type.enumeration().name;
                return !IsBigInteger(type) ? "number" : taken ? "bigint | number" : "bigint";
            case Kind::Float:
            case Kind::Double: return "number";
            case Kind::Text: return "string";
            case Kind::Bytes: return OrNull("Uint8Array", parameter.required);
            case Kind::ArrayBuffer:
                return OrNull(taken ? "ArrayBufferLike" : "ArrayBuffer", parameter.required);
            case Kind::Any: return "unknown";
            case Kind::Class:
                return OrNull(fmt::format("Native.Class<{}>", objectType.empty() ? "unknown" : objectType),
                              parameter.required);
            case Kind::Object:
                return OrNull(objectType.empty() ? NameOf(type.classInfo()) : objectType, parameter.required);
            case Kind::Record:
                // WriteClass writes the "Like" interface under the same HasPlainForm test, so the
                // two must stay in step or this names a type that is not declared.
                return NameOf(type.classInfo()) + (taken && HasPlainForm(type.classInfo()) ? "Like" : "");
            case Kind::List:
                // Elements given to a script count as required, and taken ones may be null: a list
                // of Native.Item is Array<Native.Item> on the way out and
                // ReadonlyArray<Native.Item | null> on the way in.
                return fmt::format("{}Array<{}>", taken ? "Readonly" : "",
                                   TypeOf({type.element, !taken}, flow, objectType));
            // The element is marked required, so that an object inside does not add a second "|
            // null".
            case Kind::Optional: return OrNull(TypeOf({type.element, true}, flow, "", callbackNames));
            case Kind::Callback:
                // For a callback that a script hands over, a big integer parameter is "bigint" and
                // a big integer result is "bigint | number".
                return fmt::format("(({}) => {}) | null",
                                   ParametersOf(*type.signature, Reversed(flow), "", callbackNames),
                                   TypeOf(type.signature->result, flow));
        }
        return "unknown";
    }

    // A description names a method's parameters, and a callback's as "onDone(error, request)". What it
    // leaves unnamed is called after its type.
    std::string ParametersOf(const Signature& signature, Flow flow, const std::string& classType = "",
                             std::span<const std::string> given = {}) const {
        // `names` holds the fallback name of each parameter in advance, so the first of several
        // equal ones gets a number too: two texts become text1 and text2. Parameters with a given
        // name are counted as well, so when only the first of two texts is named, the second is
        // text1.
        std::multiset<std::string> names, used;
        for (const Parameter& parameter : signature.parameters) names.insert(NameFor(parameter));
        std::vector<std::string> declarations;
        for (size_t index = 0; index < signature.parameters.size(); ++index) {
            const Parameter& parameter = signature.parameters[index];
            std::string name;
            std::vector<std::string> callbackNames;
            if (index < given.size()) {
                name = given[index];
                // In "onDone(error, request)" the bracket is at 6 and the size is 22, so the 14
                // characters from 7 on are "error, request". The cut to "onDone" must come after
                // SplitNames, which reads from the same string.
                if (const size_t open = name.find('('); open != std::string::npos) {
                    callbackNames =
                        SplitNames(std::string_view(name).substr(open + 1, name.size() - open - 2));
                    name.resize(open);
                }
            } else {
                name = *used.insert(NameFor(parameter));
                if (names.count(name) > 1) name += std::to_string(used.count(name));
            }
            declarations.push_back(
                fmt::format("{}: {}", name,
                            TypeOf(parameter, flow, parameter.type->kind == Kind::Class ? classType : "",
                                   callbackNames)));
        }
        return fmt::format("{}", fmt::join(declarations, ", "));
    }

    static std::vector<std::string> SplitNames(std::string_view list) {
        std::vector<std::string> names;
        while (!list.empty()) {
            const size_t comma = std::min(list.find(','), list.size());
            std::string_view name = list.substr(0, comma);
            while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
            names.emplace_back(name);
            list.remove_prefix(std::min(comma + 1, list.size()));
        }
        return names;
    }

    // A method that takes a class and gives objects, such as GetComponent, gives objects of that class.
    std::string Declaration(const MethodInfo& method) const {
        const Signature& signature = *method.signature;
        const TypeInfo* given = signature.result.type;
        if (given && given->kind == Kind::List) given = given->element;
        // A GetComponent that takes a class and gives a Component becomes GetComponent<T extends
        // Native.Component>(type: Native.Class<T>): T | null. The bound comes from the result,
        // where a list counts by its element.
        const bool generic = given && given->kind == Kind::Object &&
                             std::ranges::any_of(signature.parameters, [](const Parameter& parameter) {
                                 return parameter.type->kind == Kind::Class;
                             });
        const std::string variable = generic ? "T" : "";
        return fmt::format("{}{}{}({}): {};", method.isStatic ? "static " : "", method.name,
                           generic ? fmt::format("<T extends {}>", NameOf(given->classInfo())) : "",
                           ParametersOf(signature, Flow::FromScript, variable, method.parameterNames),
                           TypeOf(signature.result, Flow::ToScript, variable));
    }

    static bool HasPlainForm(const ClassInfo& type) { return type.record && !ValueFields(type).empty(); }

    // Gives the last step of the name.
    std::string OpenNamespaceOf(const std::string& name) {
        // A dot is sure to be there, since the callers pass names that begin with "Native." or
        // "NativeTypesOnly.". For Native.UI.Button this opens Native.UI and gives Button. The
        // caller writes the closing brace.
        const size_t dot = name.rfind('.');
        text += fmt::format("\ndeclare namespace {} {{\n", name.substr(0, dot));
        return name.substr(dot + 1);
    }

    void Line(std::string_view line) { text += fmt::format("        {}\n", line); }

    void WriteEnumeration(const EnumInfo& enumeration) {
        const std::string name = OpenNamespaceOf("Native." + enumeration.name);
        text += fmt::format("    enum {} {{\n", name);
        for (const auto& entry : enumeration.entries)
            Line(fmt::format("\"{}\" = {},", entry.name, entry.value));
        text += "    }\n}\n";
    }

    // The members that begin with "__" do not exist. They keep TypeScript from taking one class for another
    // of the same shape.
    void WriteClass(const ClassInfo& type) {
        const std::string name = OpenNamespaceOf(NameOf(type));
        if (HasPlainForm(type)) {
            text += fmt::format("    interface {}Like {{\n", name);
            // Optional here and required in the class, so a plain object without it passes as the
            // record, while an instance of another record, whose mark has a different text, does
            // not.
            if (!type.base) Line(fmt::format("readonly __record?: \"{}\";", type.name));
            for (const PropertyInfo* field : ValueFields(type)) {
                Line(fmt::format("{}: {};", field->name,
                                 TypeOf({field->type, field->required}, Flow::FromScript)));
            }
            text += "    }\n";
        }
        text += fmt::format("    class {}{} {{\n", name, type.base ? " extends " + NameOf(*type.base) : "");
        Line(type.record && !type.base ? fmt::format("readonly __record: \"{}\";", type.name)
                                       : fmt::format("private \"__{}\";", type.name));
        // Without a declared constructor TypeScript would let scripts write `new` for the class,
        // and the protected one forbids it.
        if (type.constructors.empty()) Line("protected constructor();");
        for (const MethodInfo& constructor : type.constructors) {
            Line(fmt::format("constructor({});", ParametersOf(*constructor.signature, Flow::FromScript, "",
                                                              constructor.parameterNames)));
        }
        for (const PropertyInfo& property : type.properties) {
            if (property.access & Scripted) WriteProperty(property);
        }
        WriteMethods(type);
        text += "    }\n}\n";
    }

    void WriteProperty(const PropertyInfo& property) {
        const char* prefix = property.isStatic ? "static " : "";
        const Parameter value{property.type, property.required || IsWidgetEvent(property)};
        const auto& names = property.callbackNames;
        // The getter and the setter are typed apart, so a big integer reads as bigint and accepts
        // bigint | number.
        Line(fmt::format("{}get {}(): {};", prefix, property.name, TypeOf(value, Flow::ToScript, "", names)));
        if (!ScriptsMayWrite(property)) return;
        Line(fmt::format("{}set {}(value: {});", prefix, property.name,
                         TypeOf(value, Flow::FromScript, "", names)));
    }

    void WriteNote(std::string_view note) {
        if (note.empty()) return;
        Line("/**");
        for (size_t start = 0; start < note.size();) {
            const size_t end = std::min(note.find('\n', start), note.size());
            Line(fmt::format(" * {}", note.substr(start, end - start)));
            // Steps over the line break. A note that ends in one gets no empty last line, because
            // start then equals the size.
            start = end + 1;
        }
        Line(" */");
    }

    void WriteMethods(const ClassInfo& type) {
        std::set<std::pair<std::string, bool>> names;
        std::set<std::string> written;
        // The walk starts at the class itself, so `names` is complete before a base is looked at.
        // A base method is repeated only when this class has one of the same name that is also
        // static or also not. The others are simply inherited.
        for (const ClassInfo* owner = &type; owner; owner = owner->base) {
            for (const MethodInfo& method : owner->methods) {
                if (!(method.access & Scripted)) continue;
                if (owner == &type) names.emplace(method.name, method.isStatic);
                if (!names.contains({method.name, method.isStatic})) continue;
                const std::string declaration = Declaration(method);
                // Equal text means the same overload, so an override is written once, from the
                // most derived class.
                if (!written.insert(declaration).second) continue;
                // TypeScript insists that a derived class keeps the overloads of its base.
                if (owner != &type) Line("/** @deprecated Hidden by this class. */");
                WriteNote(method.note);
                Line(declaration);
            }
        }
    }

    const OfferedTypes& types;
    std::string text;
};

}  // namespace

std::string WriteTypings(const OfferedTypes& types) { return Writer(types).Write(); }

}  // namespace veltrane
