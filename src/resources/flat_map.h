#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace veltrane {

// A hash map in one block of memory, probed linearly. The loader looks up every entry of a request several
// times while it builds it, and over a whole catalogue the nodes of a std::unordered_map cost a cache miss
// or two on each look-up. Keys must be cheap to copy; the address of a value lasts until the next change.
template <class Key, class Value, class Hash = std::hash<Key>>
class FlatMap {
public:
    size_t Size() const { return count; }

    void Clear() {
        slots.clear();
        count = 0;
    }
    // Makes room for `wanted` keys in all.
    void Reserve(size_t wanted) {
        if (wanted * 2 > slots.size()) Rehash(std::bit_ceil(std::max<size_t>(wanted * 2, 16)));
    }

    Value* Find(const Key& key) {
        if (count == 0) return nullptr;
        Slot& slot = slots[Probe(key, HashOf(key))];
        return slot.hash ? &slot.value : nullptr;
    }
    const Value* Find(const Key& key) const { return const_cast<FlatMap*>(this)->Find(key); }
    bool Contains(const Key& key) const { return Find(key); }

    // Starts bringing the key's slot into the cache, for a look-up a little later.
    void Prefetch(const Key& key) const {
        if (!slots.empty()) __builtin_prefetch(&slots[Home(HashOf(key))]);
    }

    // The value under the key, and whether it was put there now.
    std::pair<Value*, bool> Emplace(const Key& key, Value value) {
        Reserve(count + 1);
        const size_t hash = HashOf(key);
        Slot& slot = slots[Probe(key, hash)];
        if (slot.hash) return {&slot.value, false};
        slot = {key, std::move(value), hash};
        ++count;
        return {&slot.value, true};
    }

    void Erase(const Key& key) {
        if (count == 0) return;
        size_t hole = Probe(key, HashOf(key));
        if (!slots[hole].hash) return;
        // Later keys of the same run move up, so that no probe stops short of them.
        const size_t mask = slots.size() - 1;
        for (size_t next = (hole + 1) & mask; slots[next].hash; next = (next + 1) & mask) {
            const size_t home = Home(slots[next].hash);
            if (((next - home) & mask) >= ((next - hole) & mask)) {
                slots[hole] = std::move(slots[next]);
                hole = next;
            }
        }
        slots[hole] = Slot{};
        --count;
    }

private:
    struct Slot {
        Key key{};
        Value value{};
        size_t hash = 0;  // 0 in a free slot
    };

    static size_t HashOf(const Key& key) {
        const size_t hash = Hash{}(key);
        return hash + (hash == 0);
    }

    // The high bits of a product, which every bit of the hash has stirred: hashes of pointers are the
    // addresses themselves.
    size_t Home(size_t hash) const { return (uint64_t{hash} * 0x9E3779B97F4A7C15) >> shift; }

    // The key's slot, or the free one where it would go.
    size_t Probe(const Key& key, size_t hash) const {
        const size_t mask = slots.size() - 1;
        size_t index = Home(hash);
        while (slots[index].hash && (slots[index].hash != hash || !(slots[index].key == key)))
            index = (index + 1) & mask;
        return index;
    }

    void Rehash(size_t size) {
        std::vector<Slot> old = std::exchange(slots, std::vector<Slot>(size));
        shift = 64 - std::countr_zero(size);
        for (Slot& slot : old) {
            if (slot.hash) slots[Probe(slot.key, slot.hash)] = std::move(slot);
        }
    }

    std::vector<Slot> slots;  // a power of two of them, at most half used
    size_t count = 0;
    int shift = 64;
};

}  // namespace veltrane
