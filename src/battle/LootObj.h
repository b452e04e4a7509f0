#pragma once
#include <array>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {
class BoxCollider;
class Rigidbody;
}  // namespace engine

// A pickup dropped on the battlefield: it pops out, lands, rests a moment, flies to the hero's
// chest point and grants its reward there, then goes back to the object pool.
class LootObj : public engine::Behaviour {
public:
    enum class LootType {
        Gold = 1,
        Diamond = 2,
        DiamondRed = 3,
        Bullet = 4,
        Book1 = 11,
        Book2 = 12,
        Book3 = 13,
        TurretGear = 45,
        AttPlus = 80,
        LifePlus = 81,
        Chest = 99,
    };

    LootType Type = LootType::Gold;
    double LootValue = 0;
    engine::Handle<engine::Object> MeshObj;
    glm::vec3 BaseScale{1.0f};
    engine::Handle<engine::Rigidbody> body;
    engine::Handle<engine::BoxCollider> LootCollider;
    engine::Handle<engine::Object> ParticleObj;
    float ShowTime = 0;
    float ShowTime_Step1 = 0.15f;
    float ShowTime_Step2 = 0.4f;
    float FlyDelay = 0;
    float FlyDelayBase = 1.5f;
    float FlyDelayAdd = 0.15f;
    float FlyTime = 0;
    std::array<float, 12> Xset{-0.6f, 0.6f, -0.4f, 0.4f, -0.7f, 0.7f, -0.2f, 0.2f, -0.5f, 0.5f, -0.1f, 0.1f};
    int GoldNeedSave = 100;
    inline static int GoldCount = 0;
    static void ResetStatics() { GoldCount = 0; }

    void Init(int index, int TotalNum, LootType LType, double InitValue1, double InitValue2);
    void SetLootValue(LootType LType, double InitValue1, double InitValue2);
    void GetLoot();

    // Pickups rolled by the loot service are made here while a battle driver exists.
    static void InstallSpawner();
    static void RemoveSpawner();

protected:
    void Update() override;

private:
    bool foundParts = false;
    bool popDone = false;
};
