/*
 * Takes a coin through scatter, wait and departure. Activation lists the coin and starts a
 * bouncing tween, whose end draws a random wait; Update counts that wait and starts a second
 * tween, whose end unlists and pools the coin. FlyDelay and FlyDelayMax hold the state between
 * them: while they are equal Update does nothing, and the Fly methods work by pushing FlyDelay
 * close to its maximum.
 */
#include "ui/LootCoinPop.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "data/ObjectPool.h"
#include "engine/anim/Tween.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(LootCoinPop, FIELD(CoinLootMaxTime), FIELD(FlyDelayRandomMin), FIELD(FlyDelayRandomMax),
                   FIELD(CoinFlyTime));

namespace {

// 0.8 to 3.4 either way; the minus side has 9 chances in 19.
float ScatterOffset() {
    float d = engine::Random::Range(8, 35) * 0.1f;
    if (engine::Random::Range(1, 20) > 10) d = -d;
    return d;
}

}  // namespace

void LootCoinPop::OnEnable() {
    LootAnimationStart();
}

void LootCoinPop::LootAnimationStart() {
    // A restart while the coin is still listed must not add it twice, or the loops over the list
    // would visit it twice.
    if (std::find(LootObjList.begin(), LootObjList.end(), this) == LootObjList.end())
        LootObjList.push_back(this);
    // Equal delays keep Update idle until LootAnimationEnd sets a new maximum.
    CoinLootTime = FlyDelay = FlyDelayMax = 0;
    toX = ScatterOffset();
    toZ = ScatterOffset();
    engine::Tween::Value(gameObject(), 0, 1, CoinLootMaxTime)
        .setEase(engine::Ease::OutBounce)
        .setLoops(1)
        .setOnUpdate([this](float v) { LootAnimationUpdata(v); })
        .setOnComplete([this] { LootAnimationEnd(); });
}

void LootCoinPop::LootAnimationUpdata(float v) {
    // x and z advance evenly on this clock, while the eased value v drives only the height, so the
    // bounce shows in y alone.
    CoinLootTime = std::min(CoinLootTime + engine::Time::deltaTime(), CoinLootMaxTime);
    const float k = CoinLootMaxTime > 0 ? CoinLootTime / CoinLootMaxTime : 1;
    glm::vec3 p = glm::mix(BasePoint, BasePoint + glm::vec3(toX, 0, toZ), k);
    // From a height of 3, v = 0 gives 3 and v = 1 gives 3 - 8 = -5.
    p.y = BasePoint.y - v * (BasePoint.y + 5);
    transform()->setPosition(p);
}

void LootCoinPop::LootAnimationEnd() {
    // Raising the maximum above FlyDelay is what starts the wait. The defaults give 3.5 to 3.9,
    // which at the fourfold pace in Update is just under one second.
    FlyDelayMax = engine::Random::Range(FlyDelayRandomMin, FlyDelayRandomMax) * 0.1f;
}

void LootCoinPop::Update() {
    if (FlyDelay >= FlyDelayMax) return;
    const float dt = engine::Time::deltaTime();
    FlyDelay += dt + 3 * dt;  // the wait runs four times as fast as the clock
    if (FlyDelay < FlyDelayMax) return;
    // Equal values make the first line return from now on, so the departure tween starts only
    // once.
    FlyDelay = FlyDelayMax;
    // From here on BasePoint holds the landing spot, no longer the point the coin dropped from.
    BasePoint = transform()->position();
    engine::Tween::Value(gameObject(), 0, 1, CoinFlyTime)
        .setEase(engine::Ease::InQuad)
        .setLoops(1)
        .setOnUpdate([this](float v) { FlyAnimationUpdata(v); })
        .setOnComplete([this] { FlyAnimationEnd(); });
}

// Empty here, so a plain coin rests in place for CoinFlyTime before it is pooled; a derived class
// can override it to move the coin.
void LootCoinPop::FlyAnimationUpdata(float) {}

void LootCoinPop::FlyAnimationEnd() {
    CoinLootTime = FlyDelay = FlyDelayMax = 0;
    Unlist();
    ObjectPool::PutIntoPool(gameObject());
}

void LootCoinPop::Fly() {
    // Leaves 0.01 of the wait, because Update starts the departure only in a frame that crosses
    // the maximum; setting the two equal would read as no wait at all.
    if (FlyDelay < FlyDelayMax) FlyDelay = FlyDelayMax - 0.01f;
}

void LootCoinPop::AllLootFly() {
    for (LootCoinPop* coin : LootObjList) coin->Fly();
}

// A coin already sent sits at exactly 0.01 below its maximum and fails the test, so repeated calls
// pick one coin after another. Coins still popping out have both delays at 0 and are passed over
// too.
void LootCoinPop::LootFly() {
    for (LootCoinPop* coin : LootObjList)
        if (coin->FlyDelay < coin->FlyDelayMax - 0.01f) {
            coin->FlyDelay = coin->FlyDelayMax - 0.01f;
            return;
        }
}

void LootCoinPop::OnDestroy() {
    Unlist();
}

void LootCoinPop::Unlist() {
    std::erase(LootObjList, this);
}
