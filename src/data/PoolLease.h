#pragma once
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

// A taker's hold on one pooled object. It reads as none once the object has gone back to the pool,
// and stays none when someone else has taken it out again since, so an effect that returned itself
// on its own timer is never pulled back from its next user.
class PoolLease {
public:
    PoolLease() = default;
    PoolLease(engine::Object* obj);  // the object as it is held now

    engine::Object* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = PoolLease(); }

private:
    engine::Handle<engine::Object> object_;
    uint32_t turn_ = 0;
};
