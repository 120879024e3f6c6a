#pragma once
// The main menu's play and exit buttons: play opens the demo compound, exit quits the game.

#include "engine/core/Component.h"

namespace Tarvolin {

class Menu final : public engine::Component {
    ENGINE_COMPONENT(Menu)
public:
    void describe(engine::Describer& v);

    static constexpr const char* kSceneName = "Menu";
    static constexpr const char* kDemoScene = "Demo_Scen";

private:
    void Play();
    void Exit();
};

}  // namespace Tarvolin
