// Component classes of this subsystem are added to the registry here.
namespace world {
void registerWorldComponents() {}
}  // namespace world
