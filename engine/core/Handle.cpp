/*
 * Hands out numbered slots for tracked objects and reuses released ones, last released first. Each
 * slot's generation tells its present owner from earlier ones.
 */
#include "engine/core/Handle.h"

#include <vector>

namespace engine {
namespace {

using Slot = SlotTable::Slot;

struct Table {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeList;
    size_t live = 0;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

SlotId SlotTable::Acquire(Tracked* owner) {
    Table& t = table();
    uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = uint32_t(t.slots.size());
        t.slots.push_back({});
        // push_back may move the array, so the shared pointer and count are refreshed whenever it
        // grows.
        slots_ = t.slots.data();
        slotCount_ = t.slots.size();
    }
    t.slots[index].owner = owner;
    ++t.live;
    return {index, t.slots[index].generation};
}

void SlotTable::Release(SlotId id) {
    Table& t = table();
    ENGINE_ASSERT(!id.valid() || id.index < t.slots.size(),
                  "a handle slot released past the end of the table");
    if (!id.valid() || id.index >= t.slots.size()) return;
    Slot& s = t.slots[id.index];
    // A stale id, such as one released twice, must not free the slot's new owner.
    if (s.generation != id.generation) return;
    s.owner = nullptr;
    // Ids given out before stop matching; on wrap-around 0 is skipped.
    if (++s.generation == 0) s.generation = 1;
    t.freeList.push_back(id.index);
    --t.live;
}

size_t SlotTable::LiveCount() {
    return table().live;
}

}  // namespace engine
