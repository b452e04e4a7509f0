/*
 * Writes local positions, so the obstacles follow the map root wherever it stands.
 */
#include "battle/MapEditor.h"

#include "battle/ObstacleInfo.h"
#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(MapEditor, FIELD(ObsRoot), FIELD(SetPos));

void MapEditor::Update() {
    engine::Object* root = SetPos ? ObsRoot.Get() : nullptr;
    if (!root) return;
    for (ObstacleInfo* o : root->GetComponentsInChildren<ObstacleInfo>(true)) {
        if (!o->InitPosFlag || o->gameObject() == root) continue;
        const int x = o->RootVector2[0];
        const int y = o->RootVector2[1];
        // Cells are two units wide: column 3, row 2 gives local x 2 and z 9.
        o->transform()->setLocalPosition({float(x * 2 - 4), 0.f, float(y * 2 + 5)});
    }
}
