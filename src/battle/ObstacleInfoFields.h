#pragma once
#include "engine/resource/TypeRegistry.h"

// Template fields the footprint kinds share in their registrations.
struct ObstacleInfoFields {
    // "RootVector2": a column and a row.
    static engine::FieldInfo RootCell();
};
