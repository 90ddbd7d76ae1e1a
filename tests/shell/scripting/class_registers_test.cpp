/*
 * Guards the set of class names that scripts see below Native. One list holds the offered names in
 * their order, the other the names that must stay out of reach. The tests compare the registers
 * with the first list, then look for hidden classes among the bound names, among the types that
 * members lead to, and behind live instances.
 */
#include "shell/scripting/class_registers.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>
#include <sstream>

#include "engine/scene/game_object.h"
#include "fx/effects/lum_auto_deactiver.h"
#include "fx/tweens/material_tweens.h"
#include "reflect/class.h"
#include "support/script/script_fixture.h"

namespace veltrane {
namespace {

// Games are written against these names, so a change here is a change of the contract.
constexpr char offeredNames[] = R"(
    ActiveToggle ActiveToggleGroup PageScrollRect OrbScrollRect ActiveToggle.ToggleEvent
    OrbScrollRect.ScrollRectEvent JVM BugReport TranslateUtil UIText UITextUrl LumTweenBase
    LumTweenMaterialBase LumTweenAudioVolume LumTweenBezierPosition LumTweenMaterialColor
    LumTweenMaterialFloat LumTweenMaterialVector LumTweenMeshColor LumTweenGraphicColor
    LumTweenImageFillAmount LumTweenPosition LumTweenRotation LumTweenRotationRound LumTweenScale
    LumTweenLight LumTweenUIAlpha LumBillboard LumParticleCustomRelative LumAfterImageEffect
    LumCameraEffectRenderer LumCameraSingleEffectRenderer UIClickListener UIDragListener UITouchListener
    UIPointerDownListener UIPointerUpListener UIPointerExitListener UIEventListener VideoEventListener
    UIFixer UISafeAreaFixer MeshTextLink RectTransformDimensionsChange ByteArray ResLoader UrlAssetRequest
    UrlAsset Asset RequestBase AssetRequest DownloadRequest BetterWWW RangeLoader Game.Tools ElementsMapper
    Timer Game.Profiler Invoker UGUIAltas SystemSDK FixedMessageBox BuildDefines IosSdk AndroidSdk
    ItemAppearEffect CurveHolder TransformFollower InputListener JoystickListener MinimapFollower
    ClipRectToTarget DonotDestroyManager game.Config Log CustomBehaviour Game.UIFixedList Game.UIList
    Game.UIListItem Game.UIGroupList Game.UIGroupListItem Game.UIPolygon JavaCaller MemValueRegister
    PCStreamingSetting EffectBinder Barcode FPS NiceInvoker CameraScrollControl CameraRectControl
    RawImageCamera GyroscopeControl Brenvik.Tcp.TcpSocket I18N.I18NMgr I18N.ImageLocalizer WXInput
    WXMeshTextInput ParticleCollideListener)";

// Classes that scripts must not get by name. The entries are matched as endings of a full path, so
// a namespace may be left out here.
constexpr char hiddenNames[] = R"(
    root root_webgl Logo CommandQuery Buildin Env SdkMsgType JSLoader PrefsStore CheckFrame
    TextLocalization UiTemplSrc TimerContainer IntervalChecker Singleton AssetCaching AssetWriter
    AssetWriterThread WWWCaching BuildinAssetManager ExeDwonloader ApkDownloader AndroidAssetLoader
    VersionComparer UrlUtil Translator LangCfg GenericLocalizer RawImageLocalizer TcpWebSocketMgr
    Net.TcpSocket Net.WebSocket RingBuffer SocketManager Brenvik.Tcp.Aes UIScaleButton UIEventPass
    UIRaycaster UIPointerEnterListener UIAutoRatioSize UIBlack UITextAtlas UITextSprite CharacterSpacing
    Gradient LagPosition GameObjectLinkLoader LimitPhoneEmoij HideLoadingPage LumActiver LumAutoDeactiver
    LumCustomRenderer LumSpriteAnimation LumSpriteMaterial LumTrailRenderer LumTurbulence
    LumUIMaterialPropertyBlock LumUIRectAnimation LumTweenCanvasGroup LumTweenMaterialAlpha
    LumTweenSpriteColor LumUVAnimation LumUVScroll ConstantRotator ItemScale CollapseHelper TileMapHelper
    OrbCrashAgent OutPutPanel OneOutputPanel InputPassword ClickPassword TouchPassword ProfilerNode
    PanelTsFactory DebugUILine DrivenPropertyManagerBridge)";

// Splits at any white space, line breaks included, so the lists above can be wrapped freely. The
// empty braces stand for the end-of-stream iterator.
std::vector<std::string> Words(const char* text) {
    std::istringstream stream(text);
    return {std::istream_iterator<std::string>(stream), {}};
}

// In whichever namespace.
bool IsHidden(const std::string& path) {
    // The added dots make the match begin at a whole name: "Gradient" hides "Fx.Gradient" but not
    // "ColorGradient". An entry with a namespace is stricter, so "Net.TcpSocket" leaves the
    // offered "Brenvik.Tcp.TcpSocket" alone.
    return std::ranges::any_of(Words(hiddenNames),
                               [&](const std::string& name) { return ("." + path).ends_with("." + name); });
}

// Both registers are needed for the full set of names, as the tests expect names that the first
// one does not list.
void RegisterAll(ScriptEnvironment& environment) {
    AutoStaticCodeRegister::Register(environment);
    CustomStaticCodeRegister::Register(environment);
}

TEST(ClassRegisters, OfferTheShellsClassesInOrderAndEachUnderItsName) {
    std::vector<std::string> names;
    for (const ClassInfo* type : AutoStaticCodeRegister::Classes()) {
        // Engine classes are not part of this contract, and the environment's own class is told
        // apart by its address rather than by its name.
        if (!type->name.starts_with("Engine.") && type != &ClassOf<ScriptEnvironment>())
            names.push_back(type->name);
    }
    // Compares order as well as content, so a new class has to be added to the list at the same
    // place as in the register.
    EXPECT_THAT(names, testing::ElementsAreArray(Words(offeredNames)));

    test::ScriptFixture scripts(&RegisterAll);
    // Absent from the list compared above, yet scripts must find it once both registers have run.
    names.push_back("Net.TcpWebSocket");
    for (const std::string& name : names)
        EXPECT_EQ(scripts.Evaluate("typeof Native." + name), "function") << name;
}

TEST(ClassRegisters, GiveNoNameToAHiddenClass) {
    test::ScriptFixture scripts(&RegisterAll);
    // Walks the objects below Native and joins the paths with spaces for Words to split. Classes
    // are functions, so the walk lists them but does not enter them.
    scripts.Run(R"(
        const pathsBelow = (space, path) => Object.keys(space).flatMap((key) =>
            [path + key, ...(typeof space[key] === "object" ? pathsBelow(space[key], `${path}${key}.`) : [])]);
        globalThis.paths = pathsBelow(Native, "").join(" ");)");
    const std::vector<std::string> paths = Words(scripts.Evaluate("paths").c_str());
    // Shows that the walk reaches names three levels deep; with an empty result the loop below
    // would pass without checking anything.
    EXPECT_THAT(paths, testing::Contains("Brenvik.Tcp.TcpSocket"));
    for (const std::string& path : paths) EXPECT_FALSE(IsHidden(path)) << path;
}

// A class can also leak as the type of a parameter, result or base, so this goes through all types
// the offered ones lead to, not just the registered names.
TEST(ClassRegisters, LeadToNoHiddenClassThroughAMemberOrAnInstance) {
    std::vector<std::string> met;
    const OfferedTypes types = RegisteredTypes();
    for (const ClassInfo* type : types.AllClasses()) {
        if (IsHidden(type->name)) met.push_back(type->name);
    }
    // The base of an offered class, which brings no member.
    EXPECT_THAT(met, testing::ElementsAre("LumCustomRenderer"));

    // A hidden component can still reach a script as an object. It then has to appear as its
    // nearest offered base and show none of its own members.
    GameObject& object = GameObject::Create("effect");
    test::ScriptFixture scripts(&RegisterAll);
    scripts.SetGlobal("timeout", &object.AddComponent<LumAutoDeactiver>());
    scripts.SetGlobal("fade", &object.AddComponent<LumTweenMaterialAlpha>());
    // The "in" operator searches the whole prototype chain, so this also rules out a member that
    // was put on a shared prototype.
    EXPECT_EQ(scripts.Evaluate("timeout.constructor === Native.Engine.Component && !('lifeTime' in timeout)"),
              "true");
    // Here the nearest offered base is one of the shell's own classes rather than the engine's
    // Component.
    EXPECT_EQ(scripts.Evaluate("fade.constructor === Native.LumTweenMaterialBase && !('from' in fade)"),
              "true");
}

}  // namespace
}  // namespace veltrane
