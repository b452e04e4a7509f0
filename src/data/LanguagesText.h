#pragma once
#include <string>

#include "engine/core/Behaviour.h"

// Fills its label from the Languages table once the tables are read, then switches itself off.
class LanguagesText : public engine::Behaviour {
public:
    int TextID = 0;  // 0 or less keeps the label's own text
    bool InitFlag = false;
    // The label's text: what a text component on the same object would show.
    std::string labelText;

protected:
    void Awake() override { TryFill(); }
    void Update() override { TryFill(); }

private:
    void TryFill();
};
