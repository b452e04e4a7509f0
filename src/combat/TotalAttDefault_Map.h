#pragma once

// The hero team's totals that a preset deck imposes.
class TotalAttDefault_Map {
public:
    TotalAttDefault_Map() = default;
    TotalAttDefault_Map(double atk, double hp, double autoAtk) : Attack(atk), HP(hp), AutoAttack(autoAtk) {}
    double Attack = 0;
    double HP = 0;
    double AutoAttack = 0;
};
