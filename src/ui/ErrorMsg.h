#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

// The toast through which every refusal and notice reaches the player. A toast plays its sound
// and is recorded, so callers' tests can read which texts were shown; no widget draws it (an open
// seam, docs/ARCHITECTURE.md).
class ErrorMsg : public engine::Behaviour {
public:
    inline static ErrorMsg* Active = nullptr;

    static void ShowErrorMsg(int MsgID);
    static void ShowErrorMsg(const std::string& MsgString);
    static void ShowNormalMsg(int MsgID, const std::string& SoundName);
    static void ShowNormalMsg(const std::string& MsgString);

    struct Shown {
        int MsgID = 0;  // 0 for a toast of free text
        std::string text;
        bool operator==(const Shown&) const = default;
    };
    static const std::vector<Shown>& ShownForTests();
    static std::vector<int> ShownIdsForTests();
    static void ClearShownForTests();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void Show(int MsgID, const std::string& text, const std::string& sound);
};
