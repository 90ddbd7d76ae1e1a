#include "support/temporary_folder.h"

#include <cstdlib>

#include "base/error.h"

namespace veltrane::test {

TemporaryFolder::TemporaryFolder() {
    std::string name = std::filesystem::temp_directory_path() / "veltrane-XXXXXX";
    if (!mkdtemp(name.data())) throw Error("cannot make " + name);
    path = name;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    remove_all(path, ignored);
}

}  // namespace veltrane::test
