// Component classes of this subsystem are added to the registry here.
namespace soldier {
void registerSoldierComponents() {}
}  // namespace soldier
