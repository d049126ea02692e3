#include "game/classes.h"

namespace game {

void registerClasses(player::ClassRegistry&) {}

}  // namespace game
