#include "interface/sil.h"

#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"

void sil::describe(engine::Describer& v) {
    v.operation("Sill", &sil::Sill);
}

void sil::onFrameTick() {
    // Every frame asks again; the first call to fall due removes the object and the rest with it.
    invokeLater("Sill", kLifetimeSeconds);
}

void sil::Sill() {
    scene().destroy(&object());
}
