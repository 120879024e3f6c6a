#pragma once
// Shows the game's own mouse cursor picture, with its tip at `hotSpot`, in every frame.

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/draw/Cursor.h"

class Change_Cursor final : public engine::Component {
    ENGINE_COMPONENT(Change_Cursor)
public:
    void describe(engine::Describer& v);

    void onFrameTick() override;

    engine::Texture cursorTexture;
    engine::CursorMode cursorMode = engine::CursorMode::Auto;
    engine::Vec2 hotSpot;
};
