#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

// A dropped coin: bounces out from BasePoint to a random spot at height -5, waits a moment and
// then leaves for the pool. Coins still waiting can be sent off early.
class LootCoinPop : public engine::Behaviour {
public:
    float toX = 0, toZ = 0;  // scatter offset
    float CoinLootTime = 0;  // pop-out seconds done
    float CoinLootMaxTime = 0.5f;
    float FlyDelay = 0;  // wait done
    float FlyDelayMax = 0;
    int FlyDelayRandomMin = 35, FlyDelayRandomMax = 40;
    float CoinFlyTime = 0.4f;
    glm::vec3 BasePoint{0};
    double LootNum = 0;

    // Coins on the field, in the order they appeared; each leaves the list in its own teardown.
    inline static std::vector<LootCoinPop*> LootObjList;
    static void ResetStatics() { LootObjList.clear(); }

    virtual void LootAnimationStart();
    virtual void LootAnimationUpdata(float v);
    virtual void LootAnimationEnd();
    virtual void FlyAnimationUpdata(float v);
    virtual void FlyAnimationEnd();
    // Leave on the next frame, if still waiting.
    virtual void Fly();

    static void AllLootFly();
    // Sends the first coin whose wait is not nearly over.
    static void LootFly();

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Unlist();
};
