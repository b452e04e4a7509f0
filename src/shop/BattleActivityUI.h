#pragma once

// The battle-activity list's unlock pass, which the main menu's red points run too. The list
// screen itself is not built.
class BattleActivityUI {
public:
    // Creates the saved record of every listed activity with a row, no record yet and an unlock
    // level below the idle map id; saves when one was made.
    static void CheckBattleActivity();
};
