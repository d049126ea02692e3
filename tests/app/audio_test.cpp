/*
 * Checks, on a dummy audio device, that decoding the same named sound twice leaves SDL's count of
 * outstanding allocations unchanged.
 */
#include "app/audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>

#include "content/loader.h"

namespace app {
namespace {

TEST(Audio, ASoundDecodedTwiceIsKeptOnce) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");  // a device that plays nowhere
    std::ostringstream err;
    auto audio = Audio::open(err);
    ASSERT_TRUE(audio) << err.str();
    const char* kSound = "sounds/sound_a.ogg";
    auto bytes = content::embeddedFiles().at(kSound);

    audio->decode(kSound, bytes);
    // Counted after the first decode, so only what the second decode keeps shows up.
    int held = SDL_GetNumAllocations();
    audio->decode(kSound, bytes);
    EXPECT_EQ(SDL_GetNumAllocations(), held);
    EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace app
