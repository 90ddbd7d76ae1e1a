/*
 * Writes a small player.json into a temporary folder and reads it back, to pin down which settings
 * are accepted, how a console code is checked and what an error may say. The fixture supplies two
 * fixed fields and each test adds the rest.
 */
#include "engine/content/player_settings.h"

#include <gmock/gmock.h>

#include "base/error.h"
#include "base/files.h"
#include "support/temporary_folder.h"

namespace veltrane {
namespace {

class PlayerSettingsTest : public testing::Test {
protected:
    // The fixed part ends in a comma, so the text passed in must hold at least one field and no
    // trailing comma.
    PlayerSettings Read(const std::string& fields) {
        WriteFile(folder / "player.json",
                  R"({"applicationId": "a.b", "applicationVersion": "1.0", )" + fields + "}");
        return PlayerSettings::Read(folder / "player.json");
    }

    const test::TemporaryFolder folder;
};

TEST_F(PlayerSettingsTest, KnowsTheAccessCodeByItsDigestAlone) {
    const PlayerSettings settings = Read(R"("scriptKey": "abcDEF123", "java": {"classPath": ["java"]},
        "console": {"codeDigest": "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"})");
    EXPECT_TRUE(settings.console.AcceptsCode("abc"));
    EXPECT_FALSE(settings.console.AcceptsCode("ABC"));
    EXPECT_FALSE(ConsoleGateSettings().AcceptsCode(""));
    EXPECT_EQ(settings.java.classPath.at(0), folder / "java");
}

TEST_F(PlayerSettingsTest, SaysWhatIsUnusableWithoutRepeatingASecret) {
    // From the second case on the key has nine characters, so the failure comes from what follows
    // and not from the short key of the first. The unclosed string makes the parser stop right at
    // the secret, where quoting the input would reveal it.
    const std::pair<std::string, std::string> cases[] = {
        {R"("scriptKey": "secret")", "scriptKey"},
        {R"("scriptKey": "secret123)", "parse error"},
        {R"("scriptKey": "secret123", "console": {"codeDigest": "secret"})", "codeDigest"},
        {R"("scriptKey": "secret123", "console": {"code": "secret"})", R"(unknown field "code")"},
        {R"("scriptKey": "secret123", "console": {"touchSequence": [1, 0, 2]})", "touchSequence"},
        {R"("scriptKey": "secret123", "console": {"cornerOrder": [0, 1, 2, 2]})", "cornerOrder"},
    };
    using namespace testing;
    for (const auto& entry : cases) {
        EXPECT_THAT([&] { Read(entry.first); },
                    ThrowsMessage<Error>(AllOf(HasSubstr("player.json: "), HasSubstr(entry.second),
                                               Not(HasSubstr("secret")))));
    }
}

}  // namespace
}  // namespace veltrane
