#pragma once
// Lookups, attribute access and removal over an entity table. The callers pass
// the view's table; the carried texture a lookup loads is always the view's.
#include "control/scene/EntityRecord.h"

#include <cstdint>

// The first record with the identifier: its object (and type or index), and the
// view's carried texture flag (and, when set, file) from the record. Nothing
// changes when no record has it.
bool FindEntity(int32_t id, const CEntityArray& table, Handle(AIS_Shape) & object);
bool FindEntityWithType(int32_t id, const CEntityArray& table, Handle(AIS_Shape) & object, int& type);
int FindEntityIndex(int32_t id, const CEntityArray& table, Handle(AIS_Shape) & object);
bool FindEntityWithIndex(int32_t id, const CEntityArray& table, Handle(AIS_Shape) & object, int& index);

bool GetEntityAttributesById(
    int32_t id, const CEntityArray& table, int& color, int& lineType, double& width, double& transparency);
// Write one field of the first record with the identifier; the presentation is the caller's.
bool SetEntityTransparencyById(int32_t id, CEntityArray& table, double transparency);
bool SetEntityLineTypeById(int32_t id, CEntityArray& table, int lineType);
bool SetEntityLineWidthById(int32_t id, CEntityArray& table, double width);

// The first record with the identifier, or holding the object: its object is
// removed from the view's context (viewer updated) and the record destroyed.
bool RemoveEntityById(int32_t id, CEntityArray& table);
bool RemoveEntityByObject(const Handle(AIS_InteractiveObject) & object, CEntityArray& table);
bool HasEntityObject(const Handle(AIS_InteractiveObject) & object, const CEntityArray& table);
