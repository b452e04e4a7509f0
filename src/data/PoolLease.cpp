/*
 * Pairs a handle with the pool's turn number, so a reused object reads as none.
 */
#include "data/PoolLease.h"

#include "data/ObjectPool.h"

PoolLease::PoolLease(engine::Object* obj) : object_(obj), turn_(obj ? ObjectPool::Turn(obj) : 0) {}

engine::Object* PoolLease::Get() const {
    engine::Object* obj = object_.Get();
    return obj && ObjectPool::Turn(obj) == turn_ ? obj : nullptr;
}
