#pragma once
// Shows the game's own mouse cursor picture, with its tip at `hotSpot`, in every frame. In touch
// play there is no mouse to point with: the picture is not shown.

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/draw/Cursor.h"

class Change_Cursor final : public engine::Component {
    ENGINE_COMPONENT(Change_Cursor)
public:
    void describe(engine::Describer& v);

    void onStart() override;
    void onFrameTick() override;

    engine::Texture cursorTexture;
    engine::CursorMode cursorMode = engine::CursorMode::Auto;
    engine::Vec2 hotSpot;

private:
    bool mobileControl = false;  // touch play, taken at the first frame
};
