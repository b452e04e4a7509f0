#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcessing.h"

// The battle map's lighting: each map sets the light, the ambient light, the shadow strength and
// the camera's post-processing profile through it. Anti-aliasing stays off in low-performance
// mode. An animation of the light object dims the map (ChangeFlag with the two factors).
class MapLight : public engine::Behaviour {
public:
    inline static MapLight* Active = nullptr;  // from its activation
    static void ResetStatics() { Active = nullptr; }

    float GlobalLightBase = 0;
    engine::Handle<engine::Light> DirLight;
    float DirLightIntensityBase = 1.11f;
    float GlobalLightFix = 1;
    float LightFix = 1;
    bool ChangeFlag = false;
    engine::Handle<engine::PostProcessing> postProcessingBehaviour;
    std::vector<std::shared_ptr<engine::PostProcessingProfile>> profiles;

    // One map's lighting; a profile index outside the list keeps the profile.
    static void SetLightColor(const glm::vec4& C, float GI, float LI, float LS, int PorfileIndex);
    // The current profile's anti-aliasing on exactly when low-performance mode is off; nothing
    // without a map light, a profile or a loaded player profile.
    static void SetAntialiasing();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool flagWas_ = false;  // ChangeFlag on the previous frame
};
