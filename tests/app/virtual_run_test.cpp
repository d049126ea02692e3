/*
 * Checks that each VirtualRun tick advances now() by one frame period of the stage rate, editing
 * the embedded movie.json in memory so the rate read is 12 rather than 24.
 */
#include "app/virtual_run.h"

#include <gtest/gtest.h>

#include <string>

namespace app {
namespace {

TEST(VirtualRun, TicksComeAtTheMoviesFrameRate) {
    // The real movie, its stage slowed to 12 frames a second.
    content::FileMap files = content::embeddedFiles();
    const auto& entry = files.at("movie.json");
    std::string movieJson(entry.begin(), entry.end());
    auto rate = movieJson.find("\"frameRate\": 24");
    ASSERT_NE(rate, std::string::npos);
    movieJson.replace(rate, 15, "\"frameRate\": 12");
    files["movie.json"] = std::span(reinterpret_cast<const uint8_t*>(movieJson.data()), movieJson.size());

    VirtualRun run(1, files);
    for (int k = 1; k <= 3; ++k) {
        run.tick();
        // Tick k reads (k - 1) * 1000 / 12, so the first tick is at 0, then about 83.33 and
        // 166.67.
        EXPECT_DOUBLE_EQ(run.now(), (k - 1) * 1000.0 / 12) << "tick " << k;
    }
}

}  // namespace
}  // namespace app
