/*
 * Tests how PNG pictures are drawn: scaled up without smoothing, turned, stretched to their
 * rectangle, left undecoded, made enormous, or given bytes that fail to decode. The Pictures
 * fixture loads the gear asset into a 64 by 64 scene and adds a picture symbol spanning -32 to 32
 * on both axes, so placing it at (32,32) fills the stage at scale 1.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "scene.h"

namespace render::test {
namespace {

// Compares colour only and ignores alpha.
bool samePixel(const Pixel& a, const Pixel& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

class Pictures : public ::testing::Test {
protected:
    Pictures() : scene(64, 64) {
        scene.addGear();
        gear = scene.add(player::PictureDef{kGear, player::Rect::of(-32, -32, 32, 32)});
    }
    Scene scene;
    int gear = 0;
};

// At scale 3 each picture element covers a 3 by 3 device block. The block's top-left pixel stands
// for it, and a block counts once if any of its nine pixels differs from that one.
TEST_F(Pictures, ScaledUpWithoutSmoothingEachPictureElementIsAUniformBlock) {
    scene.place(gear, 1, 32, 32);
    Image image = scene.draw(3);
    int inked = 0, blocksWithEdges = 0;
    for (int by = 0; by < 64; ++by) {
        for (int bx = 0; bx < 64; ++bx) {
            Pixel corner = image.at(bx * 3, by * 3);
            // Red below 255 marks gear ink against the white background.
            if (corner.r != 255) ++inked;
            for (int i = 0; i < 9; ++i) {
                if (!samePixel(image.at(bx * 3 + i % 3, by * 3 + i / 3), corner)) {
                    ++blocksWithEdges;
                    break;
                }
            }
        }
    }
    EXPECT_GT(inked, 500);  // the gear is there
    EXPECT_EQ(blocksWithEdges, 0);
}

TEST_F(Pictures, TurnedPictureShowsTheSamePixelsTurned) {
    scene.place(gear, 1, 32, 32);
    Image upright = scene.draw();
    Scene turnedScene(64, 64);
    turnedScene.addGear();
    int turnedGear = turnedScene.add(player::PictureDef{kGear, player::Rect::of(-32, -32, 32, 32)});
    turnedScene.place(turnedGear, 1, 32, 32).transform.rotation = 180;
    Image turned = turnedScene.draw();
    int differing = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // A half turn about the centre sends pixel (x,y) to (63 - x, 63 - y).
            if (!samePixel(upright.at(x, y), turned.at(63 - x, 63 - y))) ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(Pictures, PictureIsStretchedToItsRectangle) {
    // The gear squeezed into the left half: the right half of the stage stays empty.
    scene.place(scene.add(player::PictureDef{kGear, player::Rect::of(0, 0, 32, 64)}), 1);
    Image image = scene.draw();
    Image full = [] {
        Scene s(64, 64);
        s.addGear();
        s.place(s.add(player::PictureDef{kGear, player::Rect::of(0, 0, 64, 64)}), 1);
        return s.draw();
    }();
    for (int y = 0; y < 64; ++y) {
        EXPECT_TRUE(samePixel(image.at(40, y), Pixel{255, 255, 255, 255}));
        // Squeezed to half its width, the gear's stage column 10 matches column 20 of the
        // full-width gear, and column 40 stays white.
        EXPECT_TRUE(samePixel(image.at(10, y), full.at(20, y))) << y;
    }
}

TEST_F(Pictures, UndecodedPictureDrawsNothing) {
    scene.place(gear, 1, 32, 32);
    scene.play();
    // A fresh renderer replaces the one that play() filled, so the gear asset stays undecoded
    // while the player still holds the placement.
    scene.renderer = std::make_unique<Renderer>(scene.movie);  // nothing decoded
    EXPECT_FALSE(scene.renderer->isDecoded(kGear));
    Image image = scene.draw();
    int drawn = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) drawn += samePixel(image.at(x, y), Pixel{255, 255, 255, 255}) ? 0 : 1;
    }
    EXPECT_EQ(drawn, 0);
}

// So large that its size in device pixels squared overflows 64 bits: the stage still shows the
// picture's middle, as it does of one merely large.
TEST_F(Pictures, APictureFarLargerThanTheStageShowsItsMiddle) {
    auto middle = [](double half) {
        Scene s(64, 64);
        s.addGear();
        s.place(s.add(player::PictureDef{kGear, player::Rect::of(-half, -half, half, half)}), 1, 32, 32);
        return s.draw(2);
    };
    // At scale 2 the half-width 1e10 gives a picture about 4e10 device pixels a side, whose square
    // of about 1.6e21 is past 64-bit range. The 128 by 128 image is sampled every 9 pixels against
    // the merely large case.
    Image large = middle(1e5), huge = middle(1e10);
    for (int y = 0; y < 128; y += 9) {
        for (int x = 0; x < 128; x += 9)
            EXPECT_TRUE(samePixel(huge.at(x, y), large.at(x, y))) << x << ", " << y;
    }
}

TEST_F(Pictures, DecodingBytesThatAreNotAPngThrows) {
    static const uint8_t broken[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H'};
    scene.movie.assets["art/broken.png"] = std::span<const uint8_t>(broken);
    Renderer renderer(scene.movie);
    // A failed decode throws and leaves that path undecoded, yet the same renderer still decodes
    // another asset afterwards.
    EXPECT_THROW(renderer.decode("art/broken.png"), std::runtime_error);
    EXPECT_FALSE(renderer.isDecoded("art/broken.png"));
    renderer.decode(kGear);
    EXPECT_TRUE(renderer.isDecoded(kGear));
}

}  // namespace
}  // namespace render::test
