/*
 * Chooses the classes and enumerations that a script environment is given. The shell's classes
 * come from a fixed list of names, the engine's from a sweep of the registry for names under
 * "Engine." that have something to offer. JVM::Init runs the first registration while the
 * environment is constructed and the second, for the socket, soon after. RegisteredTypes makes the
 * same choice without an environment.
 */
#include "shell/scripting/class_registers.h"

#include <algorithm>
#include <string_view>

#include "engine/scene/component.h"
#include "net/tcp_web_socket.h"
#include "reflect/class.h"
#include "script/script_environment.h"

namespace veltrane {
namespace {

// A class of the shell that is not named here is out of the scripts' reach.
// clang-format off
constexpr std::string_view ownClasses[] = {
    "ActiveToggle", "ActiveToggleGroup", "PageScrollRect", "OrbScrollRect", "ActiveToggle.ToggleEvent",
    "OrbScrollRect.ScrollRectEvent", "JVM", "BugReport", "TranslateUtil", "UIText", "UITextUrl",
    "LumTweenBase", "LumTweenMaterialBase", "LumTweenAudioVolume", "LumTweenBezierPosition",
    "LumTweenMaterialColor", "LumTweenMaterialFloat", "LumTweenMaterialVector", "LumTweenMeshColor",
    "LumTweenGraphicColor", "LumTweenImageFillAmount", "LumTweenPosition", "LumTweenRotation",
    "LumTweenRotationRound", "LumTweenScale", "LumTweenLight", "LumTweenUIAlpha", "LumBillboard",
    "LumParticleCustomRelative", "LumAfterImageEffect", "LumCameraEffectRenderer",
    "LumCameraSingleEffectRenderer", "UIClickListener", "UIDragListener", "UITouchListener",
    "UIPointerDownListener", "UIPointerUpListener", "UIPointerExitListener", "UIEventListener",
    "VideoEventListener", "UIFixer", "UISafeAreaFixer", "MeshTextLink", "RectTransformDimensionsChange",
    "ByteArray", "ResLoader", "UrlAssetRequest", "UrlAsset", "Asset", "RequestBase", "AssetRequest",
    "DownloadRequest", "BetterWWW", "RangeLoader", "Game.Tools", "ElementsMapper", "Timer", "Game.Profiler",
    "Invoker", "UGUIAltas", "SystemSDK", "FixedMessageBox", "BuildDefines", "IosSdk", "AndroidSdk",
    "ItemAppearEffect", "CurveHolder", "TransformFollower", "InputListener", "JoystickListener",
    "MinimapFollower", "ClipRectToTarget", "DonotDestroyManager", "game.Config", "Log", "CustomBehaviour",
    "Game.UIFixedList", "Game.UIList", "Game.UIListItem", "Game.UIGroupList", "Game.UIGroupListItem",
    "Game.UIPolygon", "JavaCaller", "MemValueRegister", "PCStreamingSetting", "EffectBinder", "Barcode",
    "FPS", "NiceInvoker", "CameraScrollControl", "CameraRectControl", "RawImageCamera", "GyroscopeControl",
    "Brenvik.Tcp.TcpSocket", "I18N.I18NMgr", "I18N.ImageLocalizer", "WXInput", "WXMeshTextInput",
    "ParticleCollideListener",
};
// clang-format on

std::vector<const ClassInfo*> OwnClasses() {
    std::vector<const ClassInfo*> classes;
    for (const std::string_view name : ownClasses) {
        const ClassInfo* type = ClassRegistry::Find(name);
        // A class found under another name is refused like a missing one, so the list must spell
        // each name as the registry does. A slip in the list thus throws here instead of surfacing
        // later in a script.
        if (!type || type->name != name) throw Error("the class " + std::string(name) + " is not described");
        classes.push_back(type);
    }
    return classes;
}

// The dot is part of the test: "Engine.Light" passes, "EngineTools" does not.
bool IsOfEngine(const std::string& name) { return name.starts_with("Engine."); }

// Leaves out engine classes that have nothing for scripts. A component passes even without
// scripted members; another class needs a constructor or at least one property or method with the
// Scripted bit.
bool IsForScripts(const ClassInfo& type) {
    const auto isScripted = [](const auto& member) { return (member.access & Scripted) != 0; };
    return type.IsA(ClassOf<Component>()) || !type.constructors.empty() ||
           std::ranges::any_of(type.properties, isScripted) || std::ranges::any_of(type.methods, isScripted);
}

std::vector<const EnumInfo*> EngineEnumerations() {
    std::vector<const EnumInfo*> enumerations = ClassRegistry::Enumerations();
    // Works on a copy, so the registry keeps its other enumerations.
    std::erase_if(enumerations, [](const EnumInfo* type) { return !IsOfEngine(type->name); });
    return enumerations;
}

}  // namespace

std::vector<const ClassInfo*> AutoStaticCodeRegister::Classes() {
    std::vector<const ClassInfo*> classes = OwnClasses();
    classes.push_back(&ClassOf<ScriptEnvironment>());
    // No name in ownClasses begins with "Engine.", so this loop adds none of those a second time.
    // An engine class put into that list could be registered twice.
    for (const ClassInfo* type : ClassRegistry::Classes()) {
        if (IsOfEngine(type->name) && IsForScripts(*type)) classes.push_back(type);
    }
    return classes;
}

void AutoStaticCodeRegister::Register(ScriptEnvironment& environment) {
    // Classes() builds its whole list before the loop starts, so a missing shell class throws
    // before anything is registered.
    for (const ClassInfo* type : Classes()) environment.RegisterLazily(*type);
    for (const EnumInfo* type : EngineEnumerations()) environment.RegisterLazily(*type);
}

void CustomStaticCodeRegister::Register(ScriptEnvironment& environment) {
    environment.ChooseConstructorByCount(ClassOf<Net::TcpWebSocket>());
    environment.RegisterLazily(ClassOf<Net::TcpWebSocket>());
}

// Has to match what both Register functions do. A type added to CustomStaticCodeRegister must be
// added here by hand, while changes to Classes() and EngineEnumerations() arrive by themselves.
OfferedTypes RegisteredTypes() {
    OfferedTypes types;
    for (const ClassInfo* type : AutoStaticCodeRegister::Classes()) types.Offer(*type);
    for (const EnumInfo* type : EngineEnumerations()) types.Offer(*type);
    types.Offer(ClassOf<Net::TcpWebSocket>());
    return types;
}

}  // namespace veltrane
