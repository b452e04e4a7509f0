/*
 * Fills the popup's three texts from string IDs, skipping an unset one, and closes it by switching
 * its object off with a sound.
 */
#include "ui/UIDesc.h"

#include "data/Global.h"
#include "engine/core/Object.h"

void UIDesc::Init(int TitleID, int DescTitleID, int DescID) {
    if (Title) Title->text = Global::GetString(TitleID);
    if (DescTitle) DescTitle->text = Global::GetString(DescTitleID);
    if (Desc) Desc->text = Global::GetString(DescID);
}

void UIDesc::Close() {
    gameObject()->SetActive(false);
    Global::PlaySFX("UIClose", false, false, 1);
}
