/*
 * Defines the rain drop clip and the per-symbol subclasses that the movie binds to it. Gota
 * registers a single frame script, which stops the clip on frame 40. Each subclass inherits Gota's
 * constructor unchanged, so every drop symbol behaves the same way and differs only in the name it
 * is registered under. The main timeline's rain interval calls gotoAndPlay(1) on a drop, which
 * plays it again until this script stops it.
 */
#pragma once

#include "player/movie_clip.h"

namespace pordalvenque_fla {

// A rain drop: a streak falls, splashes and leaves a ripple, then the clip waits on its last,
// empty frame until the rain restarts it.
class Gota : public player::MovieClip {
public:
    explicit Gota(const player::Creation& creation) : MovieClip(creation) {
        // Frame-script keys are zero-based frame indices, as S_22's {124, frame125} also shows, so
        // 39 here is frame 40. Stopping there keeps the clip from looping back to frame 1 on its
        // own.
        addFrameScript({{39, HANDLER(frame40)}});
    }
    void frame40() { stop(); }
};

// One class per drop symbol, as the movie binds them.
// clang-format off
class gota_29 : public Gota { public: using Gota::Gota; };
// Each subclass adds nothing. `using Gota::Gota` inherits the Creation constructor, so the
// registry's std::make_shared<T>(creation) compiles for it. The code does not depend on the
// numeric suffixes or their order, only on the names registered in registerClasses.
class gotacopia_31 : public Gota { public: using Gota::Gota; };
class gotacopia2_30 : public Gota { public: using Gota::Gota; };
class gotacopia3_32 : public Gota { public: using Gota::Gota; };
class gotacopia4_33 : public Gota { public: using Gota::Gota; };
class gotacopia5_34 : public Gota { public: using Gota::Gota; };
class gotacopia6_36 : public Gota { public: using Gota::Gota; };
class gotacopia7_35 : public Gota { public: using Gota::Gota; };
class gotacopia8_37 : public Gota { public: using Gota::Gota; };
class gotacopia9_38 : public Gota { public: using Gota::Gota; };
class gotacopia10_39 : public Gota { public: using Gota::Gota; };
class gotacopia11_41 : public Gota { public: using Gota::Gota; };
class gotacopia12_40 : public Gota { public: using Gota::Gota; };
class gotacopia13_42 : public Gota { public: using Gota::Gota; };
class gotacopia14_43 : public Gota { public: using Gota::Gota; };
class gotacopia15_44 : public Gota { public: using Gota::Gota; };
class gotacopia16_46 : public Gota { public: using Gota::Gota; };
class gotacopia17_45 : public Gota { public: using Gota::Gota; };
class gotacopia18_47 : public Gota { public: using Gota::Gota; };
class gotacopia19_48 : public Gota { public: using Gota::Gota; };
class gotacopia20_49 : public Gota { public: using Gota::Gota; };
class gotacopia21_51 : public Gota { public: using Gota::Gota; };
class gotacopia22_50 : public Gota { public: using Gota::Gota; };
class gotacopia23_52 : public Gota { public: using Gota::Gota; };
class gotacopia24_53 : public Gota { public: using Gota::Gota; };
class gotacopia25_54 : public Gota { public: using Gota::Gota; };
class gotacopia26_56 : public Gota { public: using Gota::Gota; };
class gotacopia27_55 : public Gota { public: using Gota::Gota; };
class gotacopia28_57 : public Gota { public: using Gota::Gota; };
class gotacopia29_58 : public Gota { public: using Gota::Gota; };
class gotacopia30_59 : public Gota { public: using Gota::Gota; };
class gotacopia31_61 : public Gota { public: using Gota::Gota; };
class gotacopia32_60 : public Gota { public: using Gota::Gota; };
class gotacopia33_62 : public Gota { public: using Gota::Gota; };
class gotacopia34_63 : public Gota { public: using Gota::Gota; };
class gotacopia35_64 : public Gota { public: using Gota::Gota; };
class gotacopia36_66 : public Gota { public: using Gota::Gota; };
class gotacopia37_65 : public Gota { public: using Gota::Gota; };
class gotacopia38_67 : public Gota { public: using Gota::Gota; };
class gotacopia39_68 : public Gota { public: using Gota::Gota; };
// clang-format on

}  // namespace pordalvenque_fla
