#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/resource/Reflect.h"

// A button that opens a web address with the device's opener. Only "https://" and "http://"
// addresses leave the game; anything else (a file, a custom scheme) is refused and logged.
class ButtonOpenUrl : public engine::Behaviour {
    ENGINE_REFLECTABLE(ButtonOpenUrl);

public:
    std::string UrlText;

    static bool IsWebAddress(const std::string& url);
    // True when the address was handed to the opener.
    bool Click();
};
