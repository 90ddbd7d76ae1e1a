#include "base/error.h"
#include "fuzz_target.h"
#include "resources/catalogue/catalogue_file.h"

namespace veltrane::fuzz {

void SetUp() {}

// The catalogue comes packed from the server, the shipped list from the install.
void Run(std::string_view bytes) {
    try {
        BundleCatalog::Read(bytes);
    } catch (const Error&) {
    }
    try {
        BundleCatalog::Read(LzmaPack::Unpack(bytes));
    } catch (const Error&) {
    }
    try {
        ShippedList::Read(bytes);
    } catch (const Error&) {
    }
}

}  // namespace veltrane::fuzz
