// Component classes of this subsystem are added to the registry here.
namespace environment {
void registerEnvironmentComponents() {}
}  // namespace environment
