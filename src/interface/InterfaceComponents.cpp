// Component classes of this subsystem are added to the registry here.
namespace interface {
void registerInterfaceComponents() {}
}  // namespace interface
