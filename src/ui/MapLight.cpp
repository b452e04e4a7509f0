#include "ui/MapLight.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/resource/TypeRegistry.h"
#include "profile/PlayerDataSave.h"

// The light object's own animation dims the map through the two factors and the switch; the
// profiles are the ones a map can choose by index.
REGISTER_COMPONENT(MapLight, FIELD(GlobalLightFix), FIELD(LightFix), FIELD(ChangeFlag), FIELD(profiles));

// Registered from its activation, so that a map made in the same frame already finds it; the
// first frame then takes the bases from the scene, which such a map has just set.
void MapLight::Awake() {
    Active = this;
}

void MapLight::Start() {
    GlobalLightBase = engine::RenderSettings::ambientIntensity();
    if (engine::Light* light = DirLight.Get()) DirLightIntensityBase = light->intensity;
    Active = this;
    flagWas_ = ChangeFlag;
    const auto* animator = gameObject()->GetComponent<engine::Animator>();
    if (!animator || !animator->HasParameter("Dark") || !animator->HasParameter("Change"))
        engine::Log::Warning("MapLight on '" + gameObject()->name() +
                             "' has no animator with \"Dark\" and \"Change\": the map does not dim");
}

void MapLight::OnDestroy() {
    if (Active == this) Active = nullptr;
}

void MapLight::Update() {
    // The animation runs after this step, so the frame that switches the factors off may not have
    // applied their last values: the bases come back as the switch drops, never a dimmed remnant.
    const bool dropped = flagWas_ && !ChangeFlag;
    flagWas_ = ChangeFlag;
    if (!ChangeFlag && !dropped) return;
    const float ambient = ChangeFlag ? GlobalLightFix : 1.f;
    const float direct = ChangeFlag ? LightFix : 1.f;
    engine::RenderSettings::setAmbientIntensity(GlobalLightBase * ambient);
    if (engine::Light* light = DirLight.Get()) light->intensity = direct * DirLightIntensityBase;
}

void MapLight::SetLightColor(const glm::vec4& C, float GI, float LI, float LS, int PorfileIndex) {
    MapLight* self = Active;
    if (!self) return;  // the light object registers on the first frame, before any map
    engine::Light* light = self->DirLight.Get();
    if (light) light->color = C;
    self->GlobalLightBase = GI;
    self->DirLightIntensityBase = LI;
    engine::RenderSettings::setAmbientIntensity(GI);
    if (light) {
        light->intensity = LI;
        light->shadowStrength = LS;
    }
    engine::PostProcessing* post = self->postProcessingBehaviour.Get();
    if (!post || PorfileIndex < 0 || PorfileIndex >= int(self->profiles.size())) return;
    post->profile = self->profiles[size_t(PorfileIndex)];
    SetAntialiasing();
    // Off and on again, so that the new profile takes effect.
    post->setEnabled(false);
    post->setEnabled(true);
}

void MapLight::SetAntialiasing() {
    if (!Active || !PlayerDataSave::Save) return;
    engine::PostProcessing* post = Active->postProcessingBehaviour.Get();
    if (!post || !post->profile) return;
    post->profile->antialiasing = !PlayerDataSave::Save->EnableLowMode;
}
