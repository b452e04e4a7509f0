#pragma once

// The hero team's summed attributes before the bonus block and presets apply.
class BaseAtt {
public:
    double Hp = 0;
    double Attack = 0;
    double AutoAttack = 0;
    double OfflineGold = 0;
    double DropGoldAdd = 0;  // sum over the heroes of (gold item factor - 1)

    void ClearAtt() { *this = BaseAtt(); }
};
