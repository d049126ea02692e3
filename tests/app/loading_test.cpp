/*
 * Tests the order in which a movie's asset files are loaded and the stepwise decoding that follows
 * that order. loadingOrder puts first the pictures that frame 1 can draw, reached through nested
 * clips and button states. Fonts come next, then every other file by path. Loading counts the
 * description's bytes as loaded before its first step. Each step then decodes whole assets until
 * at least a byte budget has passed. descriptionBytes sizes the description from the .json files
 * alone.
 */
#include "app/loading.h"

#include <gtest/gtest.h>

#include <vector>

namespace app {
namespace {

player::Placement place(int depth, int symbol) {
    player::Placement p;
    p.depth = depth;
    p.symbol = symbol;
    // Each depth here holds one placement, so the depth also serves as a distinct id.
    p.id = static_cast<uint32_t>(depth);
    return p;
}

player::Symbol clip(int id, std::vector<std::vector<player::Placement>> frames) {
    player::ClipDef def;
    // Each inner vector becomes one frame; the frame's other two members are left empty.
    for (auto& objects : frames) def.timeline.frames.push_back({std::move(objects), {}, ""});
    return {id, def, std::nullopt};
}

player::Symbol picture(int id, std::string asset) {
    return {id, player::PictureDef{std::move(asset), {}}, std::nullopt};
}

// Bytes for the assets; only their sizes matter here.
const std::vector<uint8_t> kBlob(200 * 1024);
// Returns the first kib KiB of the shared blob, so kib may be at most 200.
std::span<const uint8_t> bytes(size_t kib) { return std::span<const uint8_t>(kBlob).first(kib * 1024); }

// Frame 1 shows a clip whose second frame draws the gear, and a button whose down state draws
// the bar; the title picture appears only on frame 2; a font, a sound and a stray file round it off.
player::Movie tinyMovie() {
    player::Movie movie;
    // Frame 1 places clip 10 and button 12; the title picture is placed only on frame 2, so it is
    // not among the first pictures.
    movie.symbols[0] = clip(0, {{place(1, 10), place(2, 12)}, {place(1, 11)}});
    // The gear sits on the clip's second frame, so the search has to walk every frame of a clip
    // shown on frame 1, not just its first.
    movie.symbols[10] = clip(10, {{}, {place(1, 13)}});
    movie.symbols[11] = picture(11, "art/title.png");
    player::ButtonDef button;
    // Only the Down state holds the bar, so button states other than the first are searched too.
    button.states[player::ButtonDef::Down] = {place(1, 14)};
    movie.symbols[12] = {12, button, std::nullopt};
    movie.symbols[13] = picture(13, "art/gear.png");
    movie.symbols[14] = picture(14, "art/bar.png");
    movie.symbols[15] = {15, player::SoundDef{"sounds/a.ogg"}, std::nullopt};
    movie.fonts = {{"Arial", true, "fonts/arial.ttf"}};
    // No symbol refers to the stray file, yet it is still loaded, sorting among the rest by path
    // ahead of art/title.png.
    movie.assets = {{"art/title.png", bytes(100)}, {"art/gear.png", bytes(40)},
                    {"art/bar.png", bytes(4)},     {"fonts/arial.ttf", bytes(30)},
                    {"sounds/a.ogg", bytes(10)},   {"art/0_stray.bin", bytes(1)}};
    return movie;
}

TEST(LoadingOrder, FirstFramePicturesThenFontsThenTheRestByPath) {
    auto order = loadingOrder(tinyMovie());
    std::vector<std::string> paths;
    for (const auto& asset : order) paths.push_back(asset.path);
    // Gear comes before bar though bar sorts first by path: first-frame pictures keep the order in
    // which they were found, and only the rest are sorted.
    EXPECT_EQ(paths, (std::vector<std::string>{"art/gear.png", "art/bar.png", "fonts/arial.ttf",
                                               "art/0_stray.bin", "art/title.png", "sounds/a.ogg"}));
    EXPECT_EQ(order[0].kind, Asset::Kind::Picture);
    EXPECT_EQ(order[2].kind, Asset::Kind::Font);
    EXPECT_EQ(order[3].kind, Asset::Kind::Other);
    EXPECT_EQ(order[5].kind, Asset::Kind::Sound);
    // Index 4 is the title picture, whose bytes were given as 100 KiB.
    EXPECT_EQ(order[4].data.size(), 100u * 1024);
}

TEST(Loading, DecodesAtLeastTheByteBudgetPerStepAndCountsEveryByte) {
    player::Movie movie = tinyMovie();
    player::LoaderInfo info;
    std::vector<std::string> decoded;
    Loading loading(movie, 5000, info, [&](const Asset& asset) { decoded.push_back(asset.path); });

    // 5000 + 185 KiB = 5000 + 189440 = 194440 bytes.
    const uint64_t total = 5000 + (100 + 40 + 4 + 30 + 10 + 1) * 1024;
    EXPECT_EQ(info.bytesLoaded, 5000u);  // the description, parsed before the first tick
    EXPECT_EQ(info.bytesTotal, total);
    EXPECT_TRUE(decoded.empty());

    struct Step {
        size_t decodedSoFar;
        uint64_t loaded;
    };
    // 40 + 4 + 30 KiB reach the 64 KiB budget; then 1 + 100; then the last 10.
    std::vector<Step> steps = {{3, 5000 + 74 * 1024}, {5, 5000 + 175 * 1024}, {6, total}, {6, total}};
    // The fourth step comes after everything is decoded and must change nothing.
    for (size_t i = 0; i < steps.size(); ++i) {
        loading.step();
        EXPECT_EQ(decoded.size(), steps[i].decodedSoFar) << "step " << i;
        EXPECT_EQ(info.bytesLoaded, steps[i].loaded) << "step " << i;
    }
    EXPECT_TRUE(loading.done());
    EXPECT_EQ(decoded, (std::vector<std::string>{"art/gear.png", "art/bar.png", "fonts/arial.ttf",
                                                 "art/0_stray.bin", "art/title.png", "sounds/a.ogg"}));
}

TEST(Loading, AMovieWithoutAssetsIsLoadedFromTheStart) {
    player::Movie movie;
    movie.symbols[0] = clip(0, {{}});
    player::LoaderInfo info;
    // The callback fails the test if anything is ever decoded.
    Loading loading(movie, 123, info, [](const Asset&) { ADD_FAILURE() << "nothing to decode"; });
    // With no assets the loading is done at construction, and the description bytes make up the
    // whole total.
    EXPECT_TRUE(loading.done());
    EXPECT_EQ(info.bytesLoaded, 123u);
    EXPECT_EQ(info.bytesTotal, 123u);
}

TEST(DescriptionBytes, CountsTheJsonFilesOnly) {
    const std::vector<uint8_t> blob(100);
    std::span<const uint8_t> all(blob);
    content::FileMap files = {{"movie.json", all.first(10)},
                              {"symbols/game.json", all.first(25)},
                              {"art/gear.png", all.first(60)},
                              {"README.md", all.first(7)}};
    // 10 + 25 from the two .json files; the .png and .md files are not counted.
    EXPECT_EQ(descriptionBytes(files), 35u);
}

}  // namespace
}  // namespace app
