/*
 * Drives a body's materials through three states with countdown timers. Parallel lists hold each
 * actor slot's renderer, index, base colour and a kept copy of its material; Init fills them and
 * the other methods walk them by index. ChangeMaterial builds new materials from the kept copies,
 * so whatever writes to a renderer's material must write the copy too, or the next swap brings the
 * old look back. Update ends ToonBorn by moving to ToonLitBase, and ends ToonLitAlpha by calling
 * the owner's FadeOutOver once.
 */
#include "enemies/EnemyMaterialManager.h"

#include <algorithm>

#include "battle/ChangeStageAnimation.h"
#include "data/SettingLog.h"
#include "enemies/EnemyController.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace {

constexpr const char* CarriedProperties[] = {"_ColorStrongth", "_RimStrongth", "_OutLineWidth"};
constexpr const char* CarriedColors[] = {"_Color", "_LightFixColor", "_RimColor", "_OutLineColor"};

// The properties the fades and the flash set every frame, resolved once.
const int kColor = engine::Material::PropertyToID("_Color");
const int kRimStrongth = engine::Material::PropertyToID("_RimStrongth");

// Sets a colour's alpha in place.
void SetAlphaOf(engine::Material& m, float alpha) {
    glm::vec4 c = m.GetColor(kColor);
    c.a = alpha;
    m.SetColor(kColor, c);
}

}  // namespace

// Leaves m_curState alone: a fresh manager is in ToonBorn, and the refilled BornTime is what
// starts its fade-in. With BornTime at 0, Update does nothing in that state.
void EnemyMaterialManager::Init(EnemyController* c) {
    enemyController = c;
    BornTime = BornTimeMax;
    fadeOutOverCalled = false;
    CreatMaterialList(c->gameObject());
}

// Brings the body back to the transparent look for another Init and keeps the lists. ShaderName is
// cleared after ChangeMaterial because the swap writes it. A body still in ToonBorn is not swapped
// again.
void EnemyMaterialManager::ClearManager() {
    if (m_curState != Material_State::ToonBorn) {
        m_curState = Material_State::ToonBorn;
        BornTime = BornTimeMax;
        ChangeMaterial(Material_State::ToonLitAlpha);
    }
    FadeOutTime = FadeOutTimeMax;
    ShaderName.clear();
    fadeOutOverCalled = false;
}

bool EnemyMaterialManager::IsActorMaterial(const engine::Material* M) {
    if (!M) {
        SettingLog::Log("Can Not find Material, name: ");
        return false;
    }
    // Materials with another shader stay out of the lists, so a state change never replaces them.
    return M->shader == OutLineShader || M->shader == AlphaShader;
}

void EnemyMaterialManager::CreatMaterialList(engine::Object* Obj) {
    MaterialList.clear();
    MaterialPosList.clear();
    RendererList.clear();
    BaseColorList.clear();
    if (!Obj) return;
    std::vector<int64_t> seen;
    for (engine::MeshRenderer* r : Obj->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const std::vector<engine::Material> mats = r->materials();
        std::vector<EmissionTex> emission;
        for (size_t j = 0; j < mats.size(); ++j) {
            if (!IsActorMaterial(&mats[j])) continue;
            // Keeps the index within the renderer, not within these lists. If slots 0 and 2 of
            // three are actor materials, the renderer gets two entries, with positions 0 and 2.
            MaterialPosList.push_back(int(j));
            RendererList.emplace_back(r);
            BaseColorList.push_back(mats[j].GetColor("_Color"));
            MaterialList.push_back(mats[j]);
            r->castShadows = true;
            emission.push_back({int(j), mats[j].GetTexture("_Emission")});
        }
        const int64_t key = r->gameObject()->GetInstanceID();
        seen.push_back(key);
        // The first record for an object stays. Later listings read materials that may have been
        // swapped since, so they do not overwrite it.
        if (!EmissionTexDictionary.contains(key)) EmissionTexDictionary[key] = std::move(emission);
    }
    // Drops the records of objects that no longer have a listed renderer. The iterator comes from
    // erase, as the erased one is no longer valid.
    for (auto it = EmissionTexDictionary.begin(); it != EmissionTexDictionary.end();) {
        bool listed = false;
        for (const auto& h : RendererList)
            if (h && h->gameObject()->GetInstanceID() == it->first) listed = true;
        if (!listed) {
            for (auto& e : it->second) e.Clear();
            it = EmissionTexDictionary.erase(it);
        } else {
            ++it;
        }
    }
}

void EnemyMaterialManager::RefreshMaterialManager() {
    for (size_t i = 0; i < RendererList.size(); ++i) {
        engine::MeshRenderer* r = RendererList[i].Get();
        if (!r) continue;
        std::vector<engine::Material> mats = r->materials();
        const size_t slot = size_t(MaterialPosList[i]);
        if (slot < mats.size()) {
            // Must come before the relisting below, which reads base colours from the renderers.
            // Called in mid-fade at alpha 0.4, it would otherwise store 0.4 as the base alpha.
            mats[slot].SetColor("_Color", BaseColorList[i]);
            r->setMaterials(mats);
            MaterialList[i] = mats[slot];
        }
    }
    if (enemyController) CreatMaterialList(enemyController->gameObject());
}

void EnemyMaterialManager::ChangeState(Material_State state) {
    // Asking for the current state again does not restart its timer.
    if (m_curState == state) return;
    m_curState = state;
    switch (state) {
        case Material_State::ToonLitAlpha:
            FadeOutTime = FadeOutTimeMax;
            ChangeMaterial(Material_State::ToonLitAlpha);
            break;
        case Material_State::ToonLitBase:
            ChangeMaterial(Material_State::ToonLitBase);
            break;
        case Material_State::ToonBorn:
            BornTime = BornTimeMax;
            // The fade-in needs the transparent shader as well, because its SetAlpha call skips
            // outline materials.
            ChangeMaterial(Material_State::ToonLitAlpha);
            break;
    }
}

engine::Material EnemyMaterialManager::SetNewMaterial(const engine::Material& material,
                                                      Material_State state) {
    std::string shader;
    if (state == Material_State::ToonLitBase) {
        shader = ShaderName = OutLineShader;
    } else if (state == Material_State::ToonLitAlpha) {
        shader = ShaderName = AlphaShader;
    } else {
        shader = ShaderName;
    }
    // A new material starts from the shader alone, so a property missing from the lists above is
    // lost in the swap. The emission texture is not among them; ChangeMaterial puts it back from
    // its own record.
    engine::Material made(shader);
    for (const char* name : CarriedColors)
        if (material.HasProperty(name)) made.SetColor(name, material.GetColor(name));
    for (const char* name : CarriedProperties)
        if (material.HasProperty(name)) made.SetFloat(name, material.GetFloat(name));
    if (material.HasProperty("_MainTex")) made.SetTexture("_MainTex", material.GetTexture("_MainTex"));
    return made;
}

void EnemyMaterialManager::ChangeMaterial(Material_State state) {
    for (size_t i = 0; i < RendererList.size() && i < MaterialList.size(); ++i) {
        engine::MeshRenderer* r = RendererList[i].Get();
        if (!r) continue;
        engine::Material made = SetNewMaterial(MaterialList[i], state);
        const int slot = MaterialPosList[i];
        auto found = EmissionTexDictionary.find(r->gameObject()->GetInstanceID());
        if (found != EmissionTexDictionary.end())
            for (const auto& e : found->second)
                if (e.MaterialIndex == slot && !e.EmissionTexture.empty())
                    made.SetTexture("_Emission", e.EmissionTexture);
        std::vector<engine::Material> mats = r->materials();
        if (size_t(slot) >= mats.size()) continue;
        if (state == Material_State::ToonLitBase && made.shader == OutLineShader) {
            glm::vec4 c = made.GetColor("_Color");
            // The colour is carried over with its alpha, so a body that becomes lit in mid-fade
            // would stay at, say, 0.5 without this.
            c.a = 1;
            made.SetColor("_Color", c);
        }
        mats[size_t(slot)] = made;
        r->setMaterials(mats);
        // Read back from the renderer, so the copy matches what the renderer now holds.
        MaterialList[i] = r->materials()[size_t(slot)];
    }
    // Transparent bodies cast no shadow; lit ones do again.
    if (state == Material_State::ToonLitBase || state == Material_State::ToonLitAlpha)
        for (auto& h : RendererList)
            if (h) h->castShadows = state == Material_State::ToonLitBase;
}

void EnemyMaterialManager::SetMaterialRimStrongth(engine::Material& material, float k) {
    // A negative strength leaves the rim as it is.
    if (k >= 0) material.SetFloat(kRimStrongth, k);
}

void EnemyMaterialManager::SetMaterialMainColor(engine::Material& material, const glm::vec4& color) {
    material.SetColor(kColor, color);
}

void EnemyMaterialManager::ChangeEnemyTexture(const std::string& texture) {
    for (size_t i = 0; i < RendererList.size(); ++i) {
        engine::MeshRenderer* r = RendererList[i].Get();
        if (!r) continue;
        std::vector<engine::Material> mats = r->materials();
        const size_t slot = size_t(MaterialPosList[i]);
        if (slot >= mats.size()) continue;
        mats[slot].SetTexture("_MainTex", texture);
        r->setMaterials(mats);
        // Without this the next state change would bring the old texture back.
        MaterialList[i] = mats[slot];
    }
}

void EnemyMaterialManager::BeAttack() {
    // A hit during a flash starts it again from full strength. Bodies fading in or out do not
    // flash.
    if (m_curState == Material_State::ToonLitBase) BeAttackTime = BeAttackTimeMax;
}

void EnemyMaterialManager::GetInPortal() {
    if (m_curState == Material_State::ToonBorn) return;
    m_curState = Material_State::ToonBorn;
    BornTime = BornTimeMax;
    ChangeMaterial(Material_State::ToonLitAlpha);
}

void EnemyMaterialManager::DieFadeOut(float t, float speed) {
    FadeOutSpeed = speed;
    // t is the part of the fade already spent: 0.5 leaves 1.5 of 2. This holds only when the body
    // is already in ToonLitAlpha; a body that still has to be swapped gets the full time below.
    FadeOutTime = FadeOutTimeMax - t;
    if (m_curState != Material_State::ToonLitAlpha) {
        m_curState = Material_State::ToonLitAlpha;
        FadeOutTime = FadeOutTimeMax;
        ChangeMaterial(Material_State::ToonLitAlpha);
    }
}

std::vector<engine::Object*> EnemyMaterialManager::GetALLRenderObj() const {
    std::vector<engine::Object*> out;
    for (const auto& h : RendererList) {
        if (!h) continue;
        engine::Object* o = h->gameObject();
        // A renderer with several actor slots is listed several times, but its object goes out
        // once.
        if (std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
    }
    return out;
}

void EnemyMaterialManager::SetAlpha(float alpha, bool skipOutLine) {
    // In place, on each renderer once, every material of it (not only the actor ones).
    std::vector<engine::MeshRenderer*>& done = alphaDone_;  // kept: the fades run every frame
    done.clear();
    for (auto& h : RendererList) {
        engine::MeshRenderer* r = h.Get();
        if (!r || std::find(done.begin(), done.end(), r) != done.end()) continue;
        done.push_back(r);
        for (size_t slot = 0; slot < r->materialCount(); ++slot) {
            engine::Material& m = *r->materialAt(slot);
            if (skipOutLine && m.shader == OutLineShader) continue;
            SetAlphaOf(m, alpha);
        }
    }
    // The kept copies follow their renderers' materials.
    for (size_t i = 0; i < RendererList.size(); ++i) {
        engine::MeshRenderer* r = RendererList[i].Get();
        if (!r || size_t(MaterialPosList[i]) >= r->materialCount()) continue;
        engine::Material& kept = MaterialList[i];
        // The same test as for the renderers above, so that copy and material stay equal.
        if (skipOutLine && kept.shader == OutLineShader) continue;
        SetAlphaOf(kept, alpha);
    }
}

void EnemyMaterialManager::Update() {
    const float dt = engine::Time::deltaTime();
    if (BeAttackTime >= 0.001f) {
        BeAttackTime = std::max(0.0f, BeAttackTime - dt);
        // Falls in a straight line from 1 to 0.001. With 0.05 of 0.15 s left, two thirds have
        // passed and the rim is 1 - 0.999 * 0.667, about 0.33.
        const float rim = 1 + (0.001f - 1) * (BeAttackTimeMax - BeAttackTime) / BeAttackTimeMax;
        for (size_t i = 0; i < RendererList.size(); ++i) {
            engine::MeshRenderer* r = RendererList[i].Get();
            engine::Material* m = r ? r->materialAt(size_t(MaterialPosList[i])) : nullptr;
            if (!m) continue;
            SetMaterialRimStrongth(*m, rim);
            SetMaterialRimStrongth(MaterialList[i], rim);  // the kept copy of the same slot
        }
    }
    if (m_curState == Material_State::ToonLitAlpha) {
        if (FadeOutTime > 0) {
            // While the map switches, a fade of 2 at speed 1 is over in 0.02 s.
            const float speed = ChangeStageAnimation::MapSwitchFlag ? FadeOutSpeed * 100 : FadeOutSpeed;
            FadeOutTime = std::max(0.0f, FadeOutTime - dt * speed);
            // The first FadeOutDelay of the countdown leaves the body opaque. With 2 and 1 the
            // alpha starts to fall at FadeOutTime 1, is 0.505 at 0.5 and ends at 0.01.
            const float visible = FadeOutTimeMax - FadeOutDelay;
            if (FadeOutTime <= visible && visible > 0)
                SetAlpha(1 + (0.01f - 1) * (visible - FadeOutTime) / visible, false);
            if (FadeOutTime <= 0 && !fadeOutOverCalled) {
                // Set before the call and cleared only by Init and ClearManager, so a refilled
                // FadeOutTime cannot report the end twice. The owner may destroy this object in
                // the call, so nothing after it touches a member.
                fadeOutOverCalled = true;
                if (EnemyController* owner = enemyController.Get()) owner->FadeOutOver();
            }
        }
    } else if (m_curState == Material_State::ToonBorn) {
        if (BornTime > 0) {
            BornTime = std::max(0.0f, BornTime - dt);
            // Rises from 0.01 to 1: with 0.25 of 0.5 s left it is 0.505. The last step writes 1
            // before the swap to the lit shader below.
            SetAlpha(0.01f + (1 - 0.01f) * (BornTimeMax - BornTime) / BornTimeMax, true);
            if (BornTime <= 0) {
                m_curState = Material_State::ToonLitBase;
                ChangeMaterial(Material_State::ToonLitBase);
            }
        }
    }
}
