#include "battle/BombAreaLimit.h"

#include <algorithm>

#include "engine/resource/TypeRegistry.h"

// A template's "type" key names the component, so the box's own type is written "Type" there.
REGISTER_COMPONENT(BombAreaLimit, FIELD(XLimit), FIELD(YLimit),
                   ::engine::MakeField("Type", &BombAreaLimit::type), FIELD(SetValue));

glm::vec2 BombAreaLimit::GetPos(glm::vec2 TapPos) {
    // Each box tests the point as the boxes before it left it.
    for (const BombAreaLimit* box : bombArea1Limits) {
        if (TapPos.x < box->XLimit.x || TapPos.x > box->XLimit.y || TapPos.y < box->YLimit.x ||
            TapPos.y > box->YLimit.y)
            continue;
        if (box->type == Type::SetX)
            TapPos.x = box->SetValue;
        else
            TapPos.y = box->SetValue;
    }
    return TapPos;
}

void BombAreaLimit::OnEnable() {
    bombArea1Limits.push_back(this);
}

// A destroyed box must not stay behind in the list even before the next ClearInfo.
void BombAreaLimit::OnDestroy() {
    bombArea1Limits.erase(std::remove(bombArea1Limits.begin(), bombArea1Limits.end(), this),
                          bombArea1Limits.end());
}
