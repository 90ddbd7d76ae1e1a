#include "shell/sdk/mem_value_register.h"

#include <unordered_map>
#include <variant>

#include "base/never_destroyed.h"
#include "base/required.h"
#include "reflect/class.h"

namespace veltrane {
namespace {

struct Register {
    std::unordered_map<std::string, std::variant<std::string, int32_t, bool>> regs;
};

auto& Regs() { return NeverDestroyed<Register>().regs; }

template <class T>
T Get(const MemValueRegister::Key& key) {
    const auto entry = Regs().find(*Required(key, "key"));
    if (entry == Regs().end()) return T();
    if (const T* value = std::get_if<T>(&entry->second)) return *value;
    throw Error("the value registered as " + *key + " is of another type");
}

}  // namespace

void MemValueRegister::Describe(Class<MemValueRegister>& type) {
    type.Method<&GetString>("GetString", {"key"});
    type.Method<&RegString>("RegString", {"key", "val"});
    type.Method<&GetInt>("GetInt", {"key"});
    type.Method<&RegInt>("RegInt", {"key", "val"});
    type.Method<&GetBool>("GetBool", {"key"});
    type.Method<&RegBool>("RegBool", {"key", "val"});
}

std::string MemValueRegister::GetString(const Key& key) { return Get<std::string>(key); }
void MemValueRegister::RegString(const Key& key, std::string val) {
    Regs()[*Required(key, "key")] = std::move(val);
}
int32_t MemValueRegister::GetInt(const Key& key) { return Get<int32_t>(key); }
void MemValueRegister::RegInt(const Key& key, int32_t val) { Regs()[*Required(key, "key")] = val; }
bool MemValueRegister::GetBool(const Key& key) { return Get<bool>(key); }
void MemValueRegister::RegBool(const Key& key, bool val) { Regs()[*Required(key, "key")] = val; }

}  // namespace veltrane
