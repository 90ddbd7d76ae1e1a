#include "script/typings.h"

#include <gtest/gtest.h>

#include "base/files.h"
#include "shell/scripting/class_registers.h"
#include "support/temporary_folder.h"

namespace veltrane {
namespace {

TEST(Typings, AreValidAndCheckGameCode) {
    const test::TemporaryFolder folder;
    WriteFile(folder / "native.d.ts", WriteTypings(RegisteredTypes()));
    const std::string command =
        "sample/node_modules/.bin/tsc --strict --noEmit --target es2022 --lib es2022 "
        "tests/shell/scripting/typed_game.ts '" +
        (folder / "native.d.ts").string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
}  // namespace veltrane
