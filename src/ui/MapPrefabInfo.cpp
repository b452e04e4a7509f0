/*
 * Passes the map's lighting fields to the shared map light on every activation.
 */
#include "ui/MapPrefabInfo.h"

#include "engine/resource/TypeRegistry.h"
#include "ui/MapLight.h"

REGISTER_COMPONENT(MapPrefabInfo, FIELD(MainLightColor), FIELD(MainLightIntensity),
                   FIELD(MainLightShadowIntensity), FIELD(GlobalLightIntensity), FIELD(ProfileIndex));

void MapPrefabInfo::OnEnable() {
    // The ambient intensity goes before the main light's, unlike the field order.
    MapLight::SetLightColor(MainLightColor, GlobalLightIntensity, MainLightIntensity,
                            MainLightShadowIntensity, ProfileIndex);
}
