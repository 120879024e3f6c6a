/*
 * Polls one enemy's HP every frame and switches two outcomes on once it is no longer above 0.
 */
#include "world/Death_Test.h"

#include "enemy/Enemy_Control.h"
#include "engine/core/Reflection.h"

namespace Tarvolin {

void Death_Test::describe(engine::Describer& v) {
    v.field("MS", MS);
    v.field("EnemyC", EnemyC);
    v.field("Kac", Kac);
}

void Death_Test::checkFields(std::vector<engine::FieldProblem>& problems) const {
    if (!MS) problems.push_back({"MS", "needs the success zone (Mission_Succes) to mark"});
    if (!EnemyC) problems.push_back({"EnemyC", "needs the watched enemy's Enemy_Control"});
    if (!Kac) problems.push_back({"Kac", "needs the object revealed when the enemy dies"});
}

void Death_Test::onFrameTick() {
    // No latch remembers the death: both writes below repeat on each tick while HP stays at 0 or
    // less.
    if (!EnemyC || EnemyC->HP > 0) return;
    if (Kac) Kac->setActive(true);
    if (MS) MS->Basarili = true;
}

}  // namespace Tarvolin
