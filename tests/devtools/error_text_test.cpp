#include "devtools/crash/error_text.h"

#include <gmock/gmock.h>

#include "base/text.h"
#include "support/frames.h"
#include "support/log_watch.h"
#include "support/script/script_fixture.h"

namespace veltrane::test {
namespace {

using namespace testing;
using enum LogKind;

TEST(ErrorText, NamesTheErrorAndTidiesItsReasonAndStack) {
    const std::pair<LogLine, const char*> cases[] = {
        {{Exception, "IOException:  disk\r\nfull ", "f"}, "IOException disk\nfull\n-----\nf\n"},
        {{Exception, "TypeError: x is null", "f"}, "EngineException TypeError: x is null\n-----\nf\n"},
        {{Exception, "Exception:", "f"}, "Exception Exception:\n-----\nf\n"},
        {{Error, "IOException: [1:02:03.456]#7 \xff", "f"}, "EngineError IOException: >7 \uFFFD\n-----\nf\n"},
        {{Error, "Unhandled Exception: A.B.Oops: why at g [0x00000] in <filename unknown>:0 at h", "f"},
         "Oops why\n-----\nf\ng\nh\n"},
        {{Error, "Unhandled Exception: Oops: why  at g", "f"}, "Oops why \n-----\nf\ng\n"},
        {{Error, "m", "  at f (root.js:3:5)\n \nstd::vector<int>::at()\nn::T::T(int)\nn::T::Run()\n"},
         "EngineError m\n-----\nat f (root.js.3.5)\nn.T.Run()\n"},
        {{Error, "m", "T:Run() (At C:/game/Assets/a.js:4)"},
         "EngineError m\n-----\nT.Run() (at /Assets/a.js:4)\n"},
    };
    for (const auto& [line, text] : cases) {
        const ErrorText error = ErrorText::Of(line).value();
        EXPECT_EQ(error.GetText(), text);
        EXPECT_EQ(error.GetHashedPart(), text);
    }
    for (const LogKind kind : {Log, Warning, Assert}) EXPECT_FALSE(ErrorText::Of(LogLine{kind, "m", "f"}));
    EXPECT_THAT(ErrorText::Of(LogLine{Error, "no stack"})->GetText(), HasSubstr("testing.Test.Run()"));
}

TEST(ErrorText, IsCutTo1024UnitsEvenInsideASurrogatePair) {
    const std::string start(1020 - std::string("EngineError ").size(), 'x');
    const std::string text =
        ErrorText::Of(LogLine{Error, start + "😀" + std::string(10 << 20, 'y')})->GetText();
    EXPECT_EQ(Utf16Length(text), 1024u);
    EXPECT_THAT(text, EndsWith("x\uFFFD..."));
}

TEST(ErrorText, FramesFromTheBridgeOnDoNotTellErrorsApart) {
    for (const std::string frame : {"veltrane::ScriptEnvironment::ExecuteModule(std::string const&)",
                                    "veltrane::detail::Binding<veltrane::Log, &logError, false>::Call()"}) {
        const ErrorText error = ErrorText::Of(LogLine{Error, "m", "f\n" + frame + "\ncaller"}).value();
        EXPECT_EQ(error.GetHashedPart(), "EngineError m\n-----\nf\n");
        EXPECT_THAT(error.GetText(), EndsWith("caller\n"));
    }
}

TEST(ErrorText, AScriptsErrorLineIsTheSameErrorWhetherAModuleOrATimerLogsIt) {
    const auto errors = std::make_shared<std::vector<ErrorText>>();
    const Logger::Listener listener = [errors](const LogLine& line) {
        errors->push_back(ErrorText::Of(line).value());
    };
    Logger::AddMainThreadListener(listener);
    ScriptFixture scripts;
    scripts.Run("const fail = () => Native.Log.logError('m'); fail(); setTimeout(fail);");
    AdvanceClock(1);
    scripts.Tick();
    ASSERT_THAT(TakeProblems(), SizeIs(2));
    EXPECT_EQ(errors->at(0).GetHashedPart(), errors->at(1).GetHashedPart());
    EXPECT_THAT(std::string(errors->at(0).GetHashedPart()), Not(HasSubstr("veltrane.script.")));
    Logger::RemoveListener(listener);
}

}  // namespace
}  // namespace veltrane::test
