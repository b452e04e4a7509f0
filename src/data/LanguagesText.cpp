#include "data/LanguagesText.h"

#include "data/DataTables.h"
#include "data/Global.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(LanguagesText, FIELD(TextID));

void LanguagesText::TryFill() {
    // A label made before the tables are read tries again every frame.
    if (InitFlag || !DataTables::TablesReadFinish) return;
    if (TextID > 0) labelText = Global::GetString(TextID);
    InitFlag = true;
    setEnabled(false);
}
