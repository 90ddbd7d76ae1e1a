/*
 * Checks the TypeScript declarations generated from the registered classes. The compiler proves
 * them valid against a piece of game code, the class descriptions are searched for missing or
 * malformed parameter names, and selected declarations and one note are compared as text.
 */
#include "script/typings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "base/files.h"
#include "shell/scripting/class_registers.h"
#include "support/temporary_folder.h"

namespace veltrane {
namespace {

TEST(Typings, AreValidAndCheckGameCode) {
    const test::TemporaryFolder folder;
    WriteFile(folder / "native.d.ts", WriteTypings(RegisteredTypes()));
    // Both the compiler and the game code are given by relative paths, so this works only from the
    // top folder of the repository.
    const std::string command =
        "sample/node_modules/.bin/tsc --strict --noEmit --target es2022 --lib es2022 "
        "tests/shell/scripting/typed_game.ts '" +
        (folder / "native.d.ts").string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

// The names reach scripts only through the typings, so a wrong one shows nowhere else.
void ExpectWellNamed(const ClassInfo& type, const MethodInfo& method) {
    const auto& parameters = method.signature->parameters;
    // A method without parameters has nothing to name, so its list of names is not looked at.
    if (parameters.empty()) return;
    // A failed ASSERT leaves just this function, so the caller still checks the remaining methods.
    // It also keeps the index below within the list of names.
    ASSERT_EQ(method.parameterNames.size(), parameters.size()) << type.name << "." << method.name;
    for (size_t index = 0; index < parameters.size(); ++index) {
        const std::string& given = method.parameterNames[index];
        const std::string where = type.name + "." + method.name + " " + given;
        // A name may be followed by the names of what a callback is handed, as in
        // "callback(request)". Without a bracket, find gives npos, which min turns into the
        // length, so the whole text is the name.
        const size_t open = std::min(given.find('('), given.size());
        EXPECT_TRUE(open > 0 && std::all_of(given.begin(), given.begin() + open,
                                            [](unsigned char c) { return std::isalnum(c) || c == '_'; }))
            << where;
        const TypeInfo* taken = parameters[index].type;
        // A callback that may be null is wrapped in an optional type, so the kind has to be read
        // from the element.
        if (taken->kind == Kind::Optional) taken = taken->element;
        if (open == given.size()) {
            // A plain name is enough for a value, or for a callback that is handed nothing.
            EXPECT_TRUE(taken->kind != Kind::Callback || taken->signature->parameters.empty())
                << where << ": a callback names what it is handed";
            continue;
        }
        ASSERT_EQ(taken->kind, Kind::Callback) << where << ": only a callback names its parameters";
        ASSERT_EQ(given.back(), ')') << where;
        // Counts the names by their commas: "f(a,b)" has one comma and gives 2. "f()" has no comma
        // either, but its bracket part is just 2 characters long, which tells it from a single
        // name.
        const size_t named = given.size() - open == 2 ? 0 : std::ranges::count(given, ',') + 1;
        EXPECT_EQ(named, taken->signature->parameters.size()) << where;
    }
}

// Some methods take a text of a form that their types cannot show.
TEST(Typings, SayWhatATextMustHold) {
    const std::string typings = WriteTypings(RegisteredTypes());
    const size_t show =
        typings.find("static Show(text: string, callback: ((confirmed: boolean) => void) | null)");
    ASSERT_NE(show, std::string::npos);
    // Searches backwards for the nearest note above the declaration.
    const size_t note = typings.rfind("/**", show);
    ASSERT_NE(note, std::string::npos);
    const std::string said = typings.substr(note, show - note);
    // The expected words hold one closing brace. A second one would mean that the note belongs to
    // an earlier member.
    EXPECT_EQ(said.find("}"), said.rfind("}")) << "a note only, and no member between: " << said;
    for (const char* words : {"{title, content, btnText, counter}", "\"Retry|Quit\"", "translate"})
        EXPECT_NE(said.find(words), std::string::npos) << words << " in " << said;
}

TEST(Typings, NameEachParameterAsTheClassDescriptionDoes) {
    const OfferedTypes types = RegisteredTypes();
    for (const ClassInfo* type : types.AllClasses()) {
        for (const MethodInfo& method : type->methods) {
            // Methods that scripts cannot call do not appear in the typings and may go without
            // names. Constructors have no such exception.
            if (method.access & Scripted) ExpectWellNamed(*type, method);
        }
        for (const MethodInfo& constructor : type->constructors) ExpectWellNamed(*type, constructor);
        for (const PropertyInfo& property : type->properties) {
            // These are the names a property's callback is handed, already split, so each must be
            // a plain identifier as a whole.
            for (const std::string& name : property.callbackNames) {
                EXPECT_TRUE(
                    !name.empty() &&
                    std::ranges::all_of(name, [](unsigned char c) { return std::isalnum(c) || c == '_'; }))
                    << type->name << "." << property.name << " " << name;
            }
        }
    }
    const std::string typings = WriteTypings(types);
    // Samples of the forms a declaration can take: enums, arrays, nullable results and callbacks,
    // out holders, event handlers, and static or instance setters.
    for (const char* declaration : {
             "static CreateDownloadRequest(priority: Native.AssetPriority, abList: ReadonlyArray<string>, "
             "containDownloaded: boolean): Native.DownloadRequest | null;",
             "static BeginDownloadRequest(request: Native.DownloadRequest, "
             "callback: ((request: Native.DownloadRequest) => void) | null): boolean;",
             "constructor(x: number, y: number, z: number);",
             "static GetGameObjectLocalPosition(object: Native.Engine.GameObject, "
             "localPosition: Native.Out<Native.Engine.Vector3>): void;",
             "static SetAnchoredPosition3D(rect: Native.Engine.RectTransform, "
             "x: number, y: number, z: number): void;",
             "add_onmessage(handler: ((count: number) => void) | null): void;",
             "static set onApplicationPause(value: ((paused: boolean) => void) | null);",
             "set onClick(value: ((hitObject: Native.Engine.GameObject | null, "
             "x: number, y: number, z: number) => void) | null);",
             "add_OnReceiveBytes(handler: ((bytes: Uint8Array | null) => void) | null): void;",
         }) {
        EXPECT_NE(typings.find(declaration), std::string::npos) << declaration;
    }
}

}  // namespace
}  // namespace veltrane
