/*
 * Passes one empty catalogue through the add function of the engine and then of each part of the
 * game, and returns it by value, so each call builds a catalogue of its own.
 */
#include "app/GameCatalogue.h"

#include "enemy/EnemyCatalogue.h"
#include "engine/EngineCatalogue.h"
#include "environment/EnvironmentCatalogue.h"
#include "interface/InterfaceCatalogue.h"
#include "soldier/SoldierCatalogue.h"
#include "world/WorldCatalogue.h"
#include "world/soldiers/SoldiersCatalogue.h"

namespace app {

engine::Catalogue gameCatalogue() {
    engine::Catalogue catalogue;
    engine::addEngineClasses(catalogue);
    Tarvolin::addWorldClasses(catalogue);
    Tarvolin::addSharedSoldierClasses(catalogue);
    Tarvolin::addEnvironmentClasses(catalogue);
    Tarvolin::addSoldierClasses(catalogue);
    Tarvolin::addEnemyClasses(catalogue);
    Tarvolin::addInterfaceClasses(catalogue);
    return catalogue;
}

}  // namespace app
