#include "ui/ErrorMsg.h"

#include "data/Global.h"

namespace {
std::vector<ErrorMsg::Shown>& ShownList() {
    static std::vector<ErrorMsg::Shown> shown;
    return shown;
}
}  // namespace

void ErrorMsg::Awake() {
    Active = this;
}

void ErrorMsg::OnDestroy() {
    if (Active == this) Active = nullptr;
}

void ErrorMsg::Show(int MsgID, const std::string& text, const std::string& sound) {
    if (text.empty()) return;  // a text id without words shows nothing at all
    ShownList().push_back({MsgID, text});
    if (!sound.empty()) Global::PlaySFX(sound, false, false, 1.0f);
}

void ErrorMsg::ShowErrorMsg(int MsgID) {
    Show(MsgID, Global::GetString(MsgID), "Error");
}

void ErrorMsg::ShowErrorMsg(const std::string& MsgString) {
    Show(0, MsgString, "Error");
}

void ErrorMsg::ShowNormalMsg(int MsgID, const std::string& SoundName) {
    Show(MsgID, Global::GetString(MsgID), SoundName);
}

void ErrorMsg::ShowNormalMsg(const std::string& MsgString) {
    Show(0, MsgString, "StudyCutTime");
}

const std::vector<ErrorMsg::Shown>& ErrorMsg::ShownForTests() {
    return ShownList();
}

std::vector<int> ErrorMsg::ShownIdsForTests() {
    std::vector<int> ids;
    for (const auto& s : ShownList()) ids.push_back(s.MsgID);
    return ids;
}

void ErrorMsg::ClearShownForTests() {
    ShownList().clear();
}
