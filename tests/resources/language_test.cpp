/*
 * Checks how game texts and pictures follow the chosen language, from loading a table to the
 * components that show it. The fixture publishes language documents as assets, installs a built-in
 * one for EN and starts I18NMgr on it. SetLang reports through a callback that fills outcomes,
 * where an empty outcome means success. Ask starts a change and leaves it running, so that calls
 * can overlap; Switch waits for the end of one.
 */
#include "base/md5.h"
#include "engine/canvas/text.h"
#include "engine/content/builtin_resources.h"
#include "engine/content/bundle_writer.h"
#include "engine/platform/preferences.h"
#include "resources/language/localizers.h"
#include "resources/language/translator.h"
#include "support/resources/published_game.h"

namespace veltrane::test {
namespace {

using namespace I18N;

std::string Document(const std::string& gold) {
    // Keys and translations alternate, and the last string has no partner. A key is the MD5 of the
    // source text with its line break written as a backslash and n, and a translation holds its
    // break in the same form. The doubled braces are fmt's way to write a single one.
    return fmt::format(R"({{"strings": ["{}", "{}", "{}", "x\\ny", "odd"]}})", Md5Hex("金币"), gold,
                       Md5Hex("a\\nb"));
}

class LanguagePack : public PublishedGame {
protected:
    LanguagePack() {
        Launch({{"i18n/EN.json", Document("gold")},
                {"i18n/DE.json", Document("Gold")},
                {"i18n/FR.json", Document("or")},
                {"i18n/XX.json", "<html>"}});
        BuiltinResources::Install(
            AssetBundle::OpenMemory(WriteBundle({{"nativeEN.json", Document("coins")}})));
        I18NMgr::Init();
    }

    void Ask(const std::string& language) {
        I18NMgr::SetLang(language, [this](Outcome error) { outcomes.push_back(error); });
    }
    Outcome Switch(const std::string& language) {
        outcomes.clear();
        Ask(language);
        EXPECT_TRUE(RunUntil([&] { return !outcomes.empty(); }));
        return outcomes.at(0);
    }

    std::vector<Outcome> outcomes;
};

TEST_F(LanguagePack, TranslatesSourceTextsEarlierTranslationsAndArguments) {
    EXPECT_EQ(I18NMgr::Translate("金币"), "coins");
    EXPECT_FALSE(Switch("DE"));
    EXPECT_EQ(Preferences::GetString("langset"), "DE");
    EXPECT_EQ(I18NMgr::Translate("coins"), "Gold");
    for (const char* text : {"a\r\nb", "a\rb", "a\nb", "a\\nb"}) EXPECT_EQ(I18NMgr::Translate(text), "x\ny");
    // {{ and }} give single braces, and {1,5} pads Gold to five characters. The ^ keeps its
    // argument untranslated and is dropped. The argument coins stays as it is, although Translate
    // alone would turn it into Gold.
    EXPECT_EQ(I18NMgr::TranslateFormat("{{{1,5}}} {0} {2}", {"^金币", "金币", "coins"}),
              "{ Gold} 金币 coins");
    for (const char* format : {"{1}", "{0", "}", "{x}"})
        EXPECT_THROW(I18NMgr::TranslateFormat(format, {"a"}), Error);

    // A language that the game does not have is no failure: EN takes its place.
    EXPECT_FALSE(Switch("unlisted"));
    EXPECT_EQ(I18NMgr::crtLang, "EN");
}

TEST_F(LanguagePack, AFailureKeepsTheTableAndCanBeRetried) {
    EXPECT_THAT(Switch("XX"), FailsWith("is not a language document"));
    server.Spoil("de.json", HttpFault::NotFound, 1);
    EXPECT_THAT(Switch("DE"), FailsWith("404"));
    TakeProblems();
    EXPECT_EQ(I18NMgr::Translate("金币"), "coins");
    EXPECT_FALSE(Switch("DE"));
    EXPECT_EQ(I18NMgr::Translate("金币"), "Gold");
}

TEST_F(LanguagePack, TheLastOfOverlappingCallsWinsEvenWhenItEndsFirst) {
    server.Spoil("de.json", HttpFault::Stall);
    Ask("DE");
    Ask("FR");
    ASSERT_TRUE(RunUntil([&] { return outcomes.size() == 1; }));
    // DE can finish only now, after FR. Its callback still runs, but its table must not replace
    // the newer one.
    server.Mend();
    ASSERT_TRUE(RunUntil([&] { return outcomes.size() == 2; }));
    EXPECT_EQ(I18NMgr::Translate("金币"), "or");
}

TEST_F(LanguagePack, ComponentsTranslateHiddenTextsAndFallBackToTheDefaultPicture) {
    GameObject& panel = GameObject::Create("panel");
    Text& label = GameObject::Create("label", &panel).AddComponent<Text>();
    label.SetText("金币");
    label.GetGameObject().SetActive(false);
    panel.AddComponent<Translator>();
    EXPECT_EQ(label.GetText(), "coins");

    RawImage& image = panel.AddComponent<RawImage>();
    auto& localizer = panel.AddComponent<RawImageLocalizer>();
    localizer.Assets = {{"EN", Make<Texture2D>(2, 2)}, {"DE", Make<Texture2D>(3, 3)}};
    for (const auto& [language, width] : {std::pair{"DE", 3}, {"FR", 2}}) {
        I18NMgr::crtLang = language;
        // The localizer picks its picture when it is enabled, so a new language shows after
        // switching it off and on. FR has no picture and gets that of EN, 2 wide.
        localizer.SetEnabled(false);
        localizer.SetEnabled(true);
        EXPECT_EQ(image.GetTexture()->GetWidth(), width);
    }
}

TEST_F(LanguagePack, IgnoresTheStoredLanguageWhenNotSwitchableAndLoadsNothingForTheSameOne) {
    Preferences::SetString("langset", "DE");
    I18NMgr::Switchable = false;
    I18NMgr::Init();
    // The setting is static and would otherwise carry over into later tests.
    I18NMgr::Switchable = true;
    EXPECT_EQ(I18NMgr::crtLang, "EN");

    Ask("EN");
    // The outcome is there without running a frame, because the language is already in use.
    EXPECT_EQ(outcomes, std::vector{Outcome()});
    EXPECT_THAT(server.Requests("i18n"), testing::IsEmpty());
}

TEST_F(LanguagePack, AScriptCanTakeOverThePictures) {
    std::vector<Image*> handed;
    ImageLocalizer::onCustomLocalize = [&](Image* image) { handed.push_back(image); };
    GameObject& icon = GameObject::Create("icon");
    Image& image = icon.AddComponent<Image>();
    auto& localizer = icon.AddComponent<ImageLocalizer>();
    // The function refers to a local vector, so it is removed before the test ends.
    ImageLocalizer::onCustomLocalize = nullptr;
    EXPECT_EQ(handed, std::vector{&image});
    EXPECT_FALSE(localizer.IsEnabled());
}

}  // namespace
}  // namespace veltrane::test
