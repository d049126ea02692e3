// The movie packed into the executable loads and holds together.

#include <gtest/gtest.h>

#include "content/loader.h"

namespace content {
namespace {

TEST(EmbeddedMovie, LoadsAndHoldsTogether) {
    player::Movie movie = loadMovie(embeddedFiles());  // a broken movie fails here, with its message
    EXPECT_EQ(movie.width, 320);
    EXPECT_EQ(movie.height, 480);
    EXPECT_EQ(movie.frameRate, 24);
    EXPECT_GE(movie.mainTimeline().frameCount(), 1);
    EXPECT_EQ(movie.classes.at(0), "pordalvenque_fla.MainTimeline");
    for (const auto& font : movie.fonts) EXPECT_TRUE(movie.assets.count(font.asset)) << font.asset;
}

TEST(EmbeddedMovie, PacksTheDataFilesOnly) {
    const FileMap& files = embeddedFiles();
    for (const auto& [path, bytes] : files) {
        EXPECT_FALSE(path.ends_with(".md") || path.ends_with(".svg") || path.ends_with(".py") ||
                     path.ends_with(".cpp") || path.ends_with(".h"))
            << path;
        EXPECT_FALSE(path.starts_with("/")) << path;
    }
    ASSERT_TRUE(files.count("art/gear.png"));
    // PNG signature: the bytes arrive unchanged.
    const auto& gear = files.at("art/gear.png");
    ASSERT_GE(gear.size(), 8u);
    EXPECT_EQ(gear[0], 0x89);
    EXPECT_EQ(gear[1], 'P');
    EXPECT_EQ(gear[7], 0x0a);
}

}  // namespace
}  // namespace content
