#pragma once

// Stage points that lie on the buttons of the real movie, for the tests and benchmarks that press
// them.

#include "player/geometry.h"

namespace stage_points {

inline constexpr player::Point kJugar{267, 381};  // the title screen's "JUGAR"
// The pad of the game screen.
inline constexpr player::Point kRight{271.9, 131.1};
inline constexpr player::Point kLeft{222.85, 131.1};
inline constexpr player::Point kUp{247.4, 104.55};
inline constexpr player::Point kDown{247.35, 157.65};
inline constexpr player::Point kSoltar{246.95, 211};
inline constexpr player::Point kReiniciar{160, 50.95};  // on the end panel

}  // namespace stage_points
