/*
 * Holds three text handles that Init fills by string ID and Close leaves filled when hiding.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

// The generic three-text description popup.
class UIDesc : public engine::Behaviour {
public:
    engine::Handle<engine::Text> Title, DescTitle, Desc;

    void Init(int TitleID, int DescTitleID, int DescID);
    void Close();
};
