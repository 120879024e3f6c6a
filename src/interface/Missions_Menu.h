#pragma once
// The main menu's missions screen: one Mission_Row per shipped level, opened from the menu and
// closed with its back button (Escape, the pad's B).

#include "engine/core/Component.h"

namespace Tarvolin {

class Missions_Menu final : public engine::Component {
    ENGINE_COMPONENT(Missions_Menu)
public:
    void describe(engine::Describer& v);

    void Open();
    void Close();
};

}  // namespace Tarvolin
