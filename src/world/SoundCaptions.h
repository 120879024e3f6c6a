#pragma once
// The captions of the sounds a player must hear to play, as the cues name them: keys of the
// language tables (assets/lang/*.json). The components that play those sounds raise the cues;
// the HUD's captions show them.

namespace Tarvolin::Captions {

inline constexpr const char* Gunfire = "caption.gunfire";
inline constexpr const char* SilencedShot = "caption.silenced_shot";
inline constexpr const char* EnemyAlerted = "caption.enemy_alerted";
inline constexpr const char* EnemySpottedYou = "caption.enemy_spotted_you";
inline constexpr const char* Alarm = "caption.alarm";
inline constexpr const char* Reinforcements = "caption.reinforcements";
inline constexpr const char* GrenadeThrown = "caption.grenade_thrown";
inline constexpr const char* GrenadeFuse = "caption.grenade_fuse";
inline constexpr const char* Explosion = "caption.explosion";
inline constexpr const char* Footsteps = "caption.footsteps";

}  // namespace Tarvolin::Captions
