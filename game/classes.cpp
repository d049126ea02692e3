/*
 * Registers each class of the pordalvenque_fla package with the player's class registry, so that
 * the registry can build the matching subclass when the movie names one. The registry keeps one
 * factory per name, and a repeated name replaces the earlier factory.
 */
#include "game/classes.h"

#include "game/drops.h"
#include "game/main_timeline.h"
#include "game/s_22.h"
#include "game/s_72.h"
#include "game/s_74.h"
#include "game/s_89.h"

namespace game {

void registerClasses(player::ClassRegistry& registry) {
    using namespace pordalvenque_fla;
// BIND turns the class name into a string and adds the package prefix, so BIND(S_72) registers
// "pordalvenque_fla.S_72". The text must match the qualified name exactly.
#define BIND(name) registry.define<name>("pordalvenque_fla." #name)
    BIND(MainTimeline);
    BIND(S_72);
    BIND(S_74);
    BIND(S_89);
    BIND(S_22);
    BIND(gota_29);
    BIND(gotacopia_31);
    BIND(gotacopia2_30);
    BIND(gotacopia3_32);
    BIND(gotacopia4_33);
    BIND(gotacopia5_34);
    BIND(gotacopia6_36);
    BIND(gotacopia7_35);
    BIND(gotacopia8_37);
    BIND(gotacopia9_38);
    BIND(gotacopia10_39);
    BIND(gotacopia11_41);
    BIND(gotacopia12_40);
    BIND(gotacopia13_42);
    BIND(gotacopia14_43);
    BIND(gotacopia15_44);
    BIND(gotacopia16_46);
    BIND(gotacopia17_45);
    BIND(gotacopia18_47);
    BIND(gotacopia19_48);
    BIND(gotacopia20_49);
    BIND(gotacopia21_51);
    BIND(gotacopia22_50);
    BIND(gotacopia23_52);
    BIND(gotacopia24_53);
    BIND(gotacopia25_54);
    BIND(gotacopia26_56);
    BIND(gotacopia27_55);
    BIND(gotacopia28_57);
    BIND(gotacopia29_58);
    BIND(gotacopia30_59);
    BIND(gotacopia31_61);
    BIND(gotacopia32_60);
    BIND(gotacopia33_62);
    BIND(gotacopia34_63);
    BIND(gotacopia35_64);
    BIND(gotacopia36_66);
    BIND(gotacopia37_65);
    BIND(gotacopia38_67);
    BIND(gotacopia39_68);
#undef BIND
}

}  // namespace game
