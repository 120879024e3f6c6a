// Component classes of this subsystem are added to the registry here.
namespace enemy {
void registerEnemyComponents() {}
}  // namespace enemy
