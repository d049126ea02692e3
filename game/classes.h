#pragma once

#include "player/class_registry.h"

namespace game {

// Binds every class of the package pordalvenque_fla to its qualified name.
void registerClasses(player::ClassRegistry& registry);

}  // namespace game
