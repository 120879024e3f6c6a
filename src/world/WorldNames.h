#pragma once
// The names every part of the game agrees on: tags, teams, named layers, the sound-circle radii
// and the drawing orders of a corpse. Names are compared exactly, case and spaces included.

#include <optional>
#include <string_view>

namespace Tarvolin {

namespace Tags {
constexpr const char* Untagged = "Untagged";
constexpr const char* Respawn = "Respawn";
constexpr const char* GameController = "GameController";
constexpr const char* MainCamera = "MainCamera";
constexpr const char* Player = "Player";
constexpr const char* BlueTeam = "Blue team";
constexpr const char* RedTeam = "Red team";
constexpr const char* Death = "Death";
constexpr const char* Bullet = "Bullet";
constexpr const char* Grenade = "Grenade";
constexpr const char* SoundWave = "Sound wave";
constexpr const char* Wall = "Wall";
constexpr const char* Door = "Door";
constexpr const char* Block = "Block";
constexpr const char* Table = "Table";
constexpr const char* WallPass = "WallPass";
constexpr const char* Floor = "Floor";
constexpr const char* Gravel = "Gravel";
constexpr const char* Grass = "Grass";
}  // namespace Tags

/// Child object names of a soldier.
namespace Parts {
constexpr const char* SoundWave = "Sound_wave";
constexpr const char* SpawnBlood = "Spawn_Blood";
constexpr const char* TorsoGroup = "Torso_Group";
constexpr const char* SoldierDefault = "Soldier_default";
constexpr const char* EnemyIcon = "Enemy_Icon";
constexpr const char* EnterPoint1 = "Enter_point1";
constexpr const char* EnterPoint2 = "Enter_point2";
}  // namespace Parts

namespace Layers {
constexpr const char* DeathName = "Death";
constexpr int ThrownGrenade = 17;   // a grenade in flight: it does not touch its thrower
constexpr int SettledGrenade = 13;  // after its first 15 fuse ticks
}  // namespace Layers

/// How far a noise carries: the radius of the sound circle it opens for 0.1 s.
namespace SoundRadius {
constexpr float MainWeapon = 60.0f;
constexpr float MainWeaponSilenced = 20.0f;
constexpr float SecondaryWeapon = 40.0f;
constexpr float SecondaryWeaponSilenced = 5.0f;
constexpr float EnemyDeath = 25.0f;
}  // namespace SoundRadius
constexpr float kSoundCircleSeconds = 0.1f;

/// The sorting order a corpse gives a sprite object of this name (src/world/CorpseOrders.inc),
/// or nothing to keep its own.
std::optional<int> corpseSortingOrder(std::string_view spriteName);

}  // namespace Tarvolin
