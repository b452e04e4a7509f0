#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

// One air-strike pass: the helicopter under the pooled carrier. The carrier's animation flies it
// towards larger z over the lane and calls Hide at the end; passing DropBombZ it drops the one
// bomb of the pass. A stage change ends the pass at once.
class BlackHawk : public engine::Behaviour {
public:
    static constexpr const char* CarrierPath = "MapPrefab/Other/BlackHawk";
    static constexpr const char* BombPath = "MapPrefab/Other/Bomb";

    float DropBombZ = 1000;
    bool DropFlag = false;
    int BombIndex = 0;
    int ChangeStageTimes = 0;

    // Starts the pass over the target point Pos for strike number _BombIndex.
    void Init(const glm::vec3& Pos, int _BombIndex);
    // The end of the pass: the carrier goes back to the pool.
    void Hide();

protected:
    void Update() override;

private:
    void DropBomb();
    void NoBomb();
};
