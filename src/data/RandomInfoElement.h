#pragma once

// One element of a random stage list: a nested list (Type 1) or a stage (script x 100 + stage).
struct RandomInfoElement {
    RandomInfoElement(int t, int id, int c) : Type(t), InfoID(id), Chance(c) {}

    int Type = 0;
    int InfoID = 0;
    int Chance = 0;
};
