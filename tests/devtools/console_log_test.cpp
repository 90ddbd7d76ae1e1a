#include "devtools/console/console_log.h"

#include <gmock/gmock.h>

#include <ctime>

#include "base/text.h"

namespace veltrane::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using Part = ConsoleLog::Part;

const std::string stamp = "<color=grey>[9:5:7.42]</color>";

struct Pieces : testing::Test {
    void Record(const LogLine& line) {
        std::tm local{.tm_sec = 7, .tm_min = 5, .tm_hour = 9, .tm_mday = 1, .tm_year = 124, .tm_isdst = -1};
        log.Record(line,
                   std::chrono::system_clock::from_time_t(mktime(&local)) + std::chrono::milliseconds(42));
    }
    // A line that takes exactly that many UTF-16 units, and more bytes.
    void RecordOfLength(size_t length) {
        const size_t frame = ("\n" + stamp + "<color=white></color>").size();
        Record({LogKind::Log, ToUtf8(std::u16string(length - frame, u'字'))});
    }
    std::vector<size_t> Lengths() {
        std::vector<size_t> lengths;
        const auto pieces = log.TakeChanged(Part::Lines);
        for (const std::string& piece : pieces.value()) lengths.push_back(Utf16Length(piece));
        return lengths;
    }

    ConsoleLog log;
};

TEST_F(Pieces, LinesAreStampedAndColouredByKind) {
    const std::pair<LogLine, const char*> cases[] = {
        {{LogKind::Log, "[12:03:04.567]a[1:2:3,4]b", "stack"}, "<color=white>ab</color>"},
        {{LogKind::Warning, "bad \xff byte", "stack"}, "<color=yellow>bad \uFFFD byte</color>"},
        {{LogKind::Error, "e", "stack"}, "<color=red>e\nstack</color>"},
        {{LogKind::Assert, "a"}, "<color=red>a\n</color>"},
        {{LogKind::Exception, "x", "stack"}, "<color=red>x\nstack</color>"},
    };
    std::string expected;
    for (const auto& [line, shown] : cases) {
        Record(line);
        expected += "\n" + stamp + shown;
    }
    EXPECT_EQ(log.GetText(), expected + "\n");
}

TEST_F(Pieces, StayBelow5000UnitsAndOnlyTheLastFourAreKept) {
    for (const size_t length : {4000, 999, 4000, 1000, 6000}) RecordOfLength(length);
    EXPECT_THAT(Lengths(), ElementsAre(4999, 4000, 1000, 6000));
    EXPECT_FALSE(log.TakeChanged(Part::Lines));
    RecordOfLength(100);
    EXPECT_THAT(Lengths(), ElementsAre(4000, 1000, 6000, 100));
    EXPECT_EQ(Utf16Length(log.GetText()), 11'104u);
}

TEST_F(Pieces, OnlyTheFirstThreeErrorsGoToTheErrorTab) {
    Record({LogKind::Warning, "w"});
    EXPECT_FALSE(log.HasErrors());
    for (const char* message : {"1", "2", "3", "4"}) Record({LogKind::Error, message});
    EXPECT_TRUE(log.HasErrors());
    EXPECT_THAT(*log.TakeChanged(Part::Errors),
                ElementsAre(fmt::format("{0}1{1}{0}2{1}{0}3{1}", stamp + "<color=red>", "\n</color>")));
    EXPECT_THAT(log.GetText(), HasSubstr("<color=red>4"));
}

TEST_F(Pieces, AHugeLineIsKeptWholeButShownInPart) {
    constexpr size_t size = 10 << 20;
    Record({LogKind::Log, std::string(size, 'x')});
    EXPECT_GT(log.GetText().size(), size);
    const std::string shown = log.TakeChanged(Part::Lines)->back();
    EXPECT_EQ(shown.size(), ConsoleLog::maxShownLength + 3);
    EXPECT_THAT(shown, EndsWith("x..."));
}

}  // namespace
}  // namespace veltrane::test
