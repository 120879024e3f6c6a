#include "soldier/Change_Cursor.h"

#include "engine/Engine.h"
#include "engine/core/Reflection.h"

void Change_Cursor::describe(engine::Describer& v) {
    v.field("cursorTexture", cursorTexture);
    v.field("cursorMode", cursorMode, {"Auto", "ForceSoftware"});
    v.field("hotSpot", hotSpot);
}

void Change_Cursor::onFrameTick() {
    engine().cursor().set(cursorTexture, hotSpot, cursorMode);
}
