#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

class EnemyController;

// The look of a damageable object's body: a fade-in when it appears, a rim flash on every hit
// while lit, and the fade-out after death that ends with the object's removal. A state change
// swaps every actor material for one of the other toon shader, carrying the look over.
class EnemyMaterialManager : public engine::Behaviour {
public:
    enum class Material_State { ToonBorn = 0, ToonLitBase = 1, ToonLitAlpha = 2 };

    static constexpr const char* OutLineShader = "Own/ToonLitBaseOutLine";
    static constexpr const char* AlphaShader = "Own/ToonLitAlpha";

    struct EmissionTex {
        int MaterialIndex = -1;
        std::string EmissionTexture;  // empty: none
        void Clear() {
            MaterialIndex = -1;
            EmissionTexture.clear();
        }
    };

    engine::Handle<EnemyController> enemyController;
    // Parallel lists: entry i of each describes one actor material slot.
    std::vector<engine::Material> MaterialList;
    std::vector<int> MaterialPosList;
    std::vector<engine::Handle<engine::MeshRenderer>> RendererList;
    std::vector<glm::vec4> BaseColorList;
    std::map<int64_t, std::vector<EmissionTex>> EmissionTexDictionary;  // by rendered object
    Material_State m_curState = Material_State::ToonBorn;
    float FadeOutTime = 0;
    float FadeOutTimeMax = 2;
    float FadeOutDelay = 1;
    float BornTime = 0;
    float BornTimeMax = 0.5f;
    std::string ShaderName;
    float BeAttackTime = 0;
    float BeAttackTimeMax = 0.15f;
    float FadeOutSpeed = 1;

    void Init(EnemyController* c);
    void ClearManager();
    void RefreshMaterialManager();
    void CreatMaterialList(engine::Object* Obj);
    static bool IsActorMaterial(const engine::Material* M);
    void ChangeState(Material_State state);
    void ChangeMaterial(Material_State state);
    engine::Material SetNewMaterial(const engine::Material& material, Material_State state);
    static void SetMaterialRimStrongth(engine::Material& material, float k);
    static void SetMaterialMainColor(engine::Material& material, const glm::vec4& color);
    void ChangeEnemyTexture(const std::string& texture);
    void BeAttack();
    void GetInPortal();
    void DieFadeOut(float t, float speed);
    std::vector<engine::Object*> GetALLRenderObj() const;

protected:
    void Update() override;

private:
    void SetAlpha(float alpha, bool skipOutLine);
    bool fadeOutOverCalled = false;
    std::vector<engine::MeshRenderer*> alphaDone_;  // SetAlpha's renderers seen, kept for its room
};
