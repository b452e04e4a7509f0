/*
 * Activates the anti-addiction and error-log objects 0.1 seconds after the panel is enabled or
 * accepted, while the panel's group is hidden at once; declining quits the game.
 */
#include "screens/FirstInfo.h"

#include "data/Global.h"
#include "engine/resource/Prefs.h"

void FirstInfo::OnEnable() {
    StartCoroutine(DelayShowAntiAddictionObj());
    if (GroupObj) GroupObj->SetActive(false);
}

void FirstInfo::ClickOK() {
    engine::Prefs::SetInt("AgreeInfo", 1);
    StartCoroutine(DelayShowAntiAddictionObj());
    if (GroupObj) GroupObj->SetActive(false);
}

void FirstInfo::ClickNo() {
    Global::QuitGame();
}

engine::Routine FirstInfo::DelayShowAntiAddictionObj() {
    co_await engine::WaitForSeconds{0.1f};
    if (PavAntiAddictionManagerObj) PavAntiAddictionManagerObj->SetActive(true);
    if (ErrorLogCollectObj) ErrorLogCollectObj->SetActive(true);
}
