/*
 * Plays a list of sprites on the object's image. Activation rewinds to the first sprite and shows
 * it; Update passes the frame time to Step, which advances Index and lets Show write the sprite.
 */
#include "ui/ImageSwitch.h"

#include "data/ObjectPool.h"
#include "data/SettingLog.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(ImageSwitch, FIELD(sprites), FIELD(SwitchTimeMax), FIELD(isLoop));

void ImageSwitch::OnEnable() {
    Index = 0;
    SwitchTime = 0;
    image = gameObject()->GetComponent<engine::Image>();
    // Show indexes the list without a check, so an empty one must stop here, as it does in Step.
    if (sprites.empty()) {
        if (!reported_) SettingLog::LogError("ImageSwitch on '" + gameObject()->name() + "' has no sprites");
        reported_ = true;
        return;
    }
    Show();
}

void ImageSwitch::ResetValue() {
    Index = 0;
    SwitchTime = 0;
}

void ImageSwitch::Update() {
    Step(engine::Time::deltaTime());
}

void ImageSwitch::Step(float dt) {
    if (sprites.empty()) return;
    SwitchTime += dt;
    if (SwitchTime < SwitchTimeMax) return;
    // Subtracting keeps the remainder, so the pace holds: at 0.1 s per sprite, 0.12 leaves 0.02
    // for the next. One call advances one sprite at most, however long dt is.
    SwitchTime -= SwitchTimeMax;
    ++Index;
    if (Index >= int(sprites.size())) {
        Index = 0;
        if (!isLoop) {
            SwitchTime = 0;
            ObjectPool::PutIntoPool(gameObject());
            return;
        }
    }
    Show();
}

void ImageSwitch::Show() {
    if (engine::Image* img = image.Get()) img->sprite = sprites[size_t(Index)];
}
