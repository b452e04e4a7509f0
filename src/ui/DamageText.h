#pragma once
#include <array>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

// A floating number over a battle object that was hit, healed or missed. It sits on the child of
// a pooled container: the container is placed over the target once, the child drifts inside it.
class DamageText : public engine::Behaviour {
public:
    enum class Type {
        Normal = 0,
        Crit = 1,
        EnegyNormal = 2,
        ExplosiveNormal = 3,
        PoisonNormal = 4,
        Enemy = 5,
        Heal = 6
    };

    static constexpr std::array<float, 14> RandXArray = {50,  40, 30, 20, -50, -40, -30,
                                                         -20, 45, 35, 25, -45, -35, -25};
    inline static std::vector<float> RandXList;
    static void ResetStatics() { RandXList.clear(); }

    float RandY_Max = 50;
    float RandY_Min = 20;
    float RandX = 0;
    float RandY = 0;
    float AnimationFix_X = 0;  // drift factors; the animation (or the built-in ease) drives them
    float AnimationFix_Y = 0;
    Type type = Type::Normal;
    glm::vec4 NormalColor{1, 1, 1, 1};
    glm::vec4 CritColor{1, 0.9216f, 0.0157f, 1};
    glm::vec4 EnegyNormalColor{1, 1, 1, 1};
    glm::vec4 ExplosiveNormalColor{1, 0.9216f, 0.0157f, 1};
    glm::vec4 PoisonNormalColor{1, 0.9216f, 0.0157f, 1};
    glm::vec4 EnemyColor{1, 0, 0, 1};
    glm::vec4 HealColor{0, 1, 0, 1};
    engine::Handle<engine::Object> TargetGameObject;
    // Seconds over which the built-in ease takes both factors from 0 to 1 (without an animation).
    float DriftTime = 0.4f;

    void Init(double Damage, engine::Object* Obj, Type _type, int Flag);
    void Init_Miss(engine::Object* Obj);
    static float GetRandX();
    void InitPos();
    void SetPos();

    // What it shows now.
    const std::string& shownText() const;
    glm::vec4 shownColor() const;
    bool critFlag() const;

protected:
    void Update() override;

private:
    glm::vec4 ColorOf(Type t) const;
    void Show(const std::string& text, glm::vec4 color, bool crit);
    float age_ = 0;
};
