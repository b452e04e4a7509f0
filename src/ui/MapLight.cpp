#include "ui/MapLight.h"

#include "engine/resource/TypeRegistry.h"
#include "profile/PlayerDataSave.h"

// The light object's own animation dims the map through the two factors.
REGISTER_COMPONENT(MapLight, FIELD(GlobalLightFix), FIELD(LightFix), FIELD(ChangeFlag));

void MapLight::Start() {
    GlobalLightBase = engine::RenderSettings::ambientIntensity();
    if (engine::Light* light = DirLight.Get()) DirLightIntensityBase = light->intensity;
    Active = this;
}

void MapLight::OnDestroy() {
    if (Active == this) Active = nullptr;
}

void MapLight::Update() {
    if (!ChangeFlag) return;
    engine::RenderSettings::setAmbientIntensity(GlobalLightBase * GlobalLightFix);
    if (engine::Light* light = DirLight.Get()) light->intensity = LightFix * DirLightIntensityBase;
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
