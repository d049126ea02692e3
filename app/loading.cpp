/*
 * Plans and runs the decoding of the movie's assets. kindsOfAssets labels each asset path by the
 * definitions that name it, PictureCollector walks the symbols reachable from the first frame, and
 * loadingOrder combines the two into a queue without repeats. Loading then feeds that queue to a
 * decoder one byte budget at a time, raising the shared LoaderInfo byte counts as it goes.
 */
#include "app/loading.h"

#include <map>
#include <set>
#include <string_view>

namespace app {

namespace {

// Collects the pictures drawn by a symbol and everything it places, once each.
class PictureCollector {
public:
    explicit PictureCollector(const player::Movie& movie) : movie_(movie) {}

    void visit(const std::vector<player::Placement>& placements) {
        for (const auto& p : placements) visit(p.symbol);
    }
    void visit(int id) {
        // Marking the id before recursing keeps clips or buttons that place each other from
        // looping forever, and skips symbols already walked.
        if (!seen_.insert(id).second) return;
        auto found = movie_.symbols.find(id);
        // An id with no symbol is skipped silently.
        if (found == movie_.symbols.end()) return;
        const player::Symbol& symbol = found->second;
        if (auto* picture = symbol.as<player::PictureDef>()) {
            pictures_.push_back(picture->asset);
        } else if (auto* clip = symbol.as<player::ClipDef>()) {
            for (const auto& frame : clip->timeline.frames) visit(frame.objects);
        } else if (auto* button = symbol.as<player::ButtonDef>()) {
            for (const auto& state : button->states) visit(state);
        }
    }
    const std::vector<std::string>& pictures() const { return pictures_; }

private:
    const player::Movie& movie_;
    std::set<int> seen_;
    std::vector<std::string> pictures_;
};

std::map<std::string, Asset::Kind> kindsOfAssets(const player::Movie& movie) {
    std::map<std::string, Asset::Kind> kinds;
    for (const auto& [id, symbol] : movie.symbols) {
        // When several definitions name one path, the last assignment wins: symbols in id order,
        // then fonts, which override both.
        if (auto* picture = symbol.as<player::PictureDef>()) kinds[picture->asset] = Asset::Kind::Picture;
        if (auto* sound = symbol.as<player::SoundDef>()) kinds[sound->asset] = Asset::Kind::Sound;
    }
    for (const auto& font : movie.fonts) kinds[font.asset] = Asset::Kind::Font;
    return kinds;
}

}  // namespace

std::vector<Asset> loadingOrder(const player::Movie& movie) {
    auto kinds = kindsOfAssets(movie);
    std::vector<Asset> order;
    std::set<std::string> queued;
    auto enqueue = [&](const std::string& path) {
        auto data = movie.assets.find(path);
        // Paths with no bytes in movie.assets are dropped, and the queued set keeps a path at its
        // first position; for example, a frame-1 picture met again in the final sweep keeps its
        // early place.
        if (data == movie.assets.end() || !queued.insert(path).second) return;
        auto kind = kinds.find(path);
        order.push_back({path, kind != kinds.end() ? kind->second : Asset::Kind::Other, data->second});
    };

    // A movie with an empty main timeline starts straight with the fonts.
    if (!movie.mainTimeline().frames.empty()) {
        PictureCollector firstFrame(movie);
        firstFrame.visit(movie.mainTimeline().frames.front().objects);
        for (const auto& path : firstFrame.pictures()) enqueue(path);
    }
    for (const auto& font : movie.fonts) enqueue(font.asset);
    // The final sweep picks up every remaining asset, including ones that no definition names,
    // which get Kind::Other.
    for (const auto& [path, bytes] : movie.assets) enqueue(path);
    return order;
}

uint64_t descriptionBytes(const content::FileMap& files) {
    uint64_t total = 0;
    for (const auto& [path, bytes] : files) {
        // Only files ending in .json count; for example, a 3000-byte movie.json and a PNG give
        // 3000.
        if (std::string_view(path).ends_with(".json")) total += bytes.size();
    }
    return total;
}

Loading::Loading(const player::Movie& movie, uint64_t descriptionBytes, player::LoaderInfo& info,
                 Decoder decode)
    : queue_(loadingOrder(movie)), info_(info), decode_(std::move(decode)) {
    // Starting at the description size means progress never reads zero; for example, 3000
    // description bytes and 200000 asset bytes give 3000 of 203000.
    info_.bytesLoaded = descriptionBytes;
    info_.bytesTotal = descriptionBytes;
    for (const auto& asset : queue_) info_.bytesTotal += asset.data.size();
}

void Loading::step() {
    uint64_t decoded = 0;
    // The budget is checked before each asset, so an asset is always decoded whole and one step
    // can run well past kBytesPerTick; for example, assets of 60 KiB and 100 KiB both go in one
    // step, since 60 KiB is still under 64 KiB.
    while (!done() && decoded < kBytesPerTick) {
        const Asset& asset = queue_[next_++];
        decode_(asset);
        decoded += asset.data.size();
        info_.bytesLoaded += asset.data.size();
    }
}

}  // namespace app
