#pragma once

// A floating number's styles; the pooled text widget itself comes with the screens.
class DamageText {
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
};
