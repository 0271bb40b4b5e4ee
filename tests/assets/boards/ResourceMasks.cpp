/*
 * Hands out cell masks by board size and view scale, decoding and scaling each on first request
 * and serving it from one shared cache afterwards.
 */
#include "ResourceMasks.h"

#include "AssetCatalogue.h"
#include "GemGeometry.h"
#include "PictureScale.h"

#include <map>
#include <mutex>
#include <utility>

namespace orvi::test {

namespace {

// Decoding and scaling a full-size mask takes a while; each one is made once per test run.
struct MaskCache {
    std::mutex lock;
    // Scales are compared exactly, so two that differ only by rounding get separate entries.
    std::map<std::pair<int, float>, QImage> masks;
};

MaskCache& Cache() {
    static MaskCache cache;
    return cache;
}

} // namespace

int ResourceMasks::PictureWidth(float viewScale) {
    return static_cast<int>(viewScale * kDesignWidth);
}

int ResourceMasks::PictureHeight(float viewScale) {
    return static_cast<int>(viewScale * kDesignHeight);
}

QImage ResourceMasks::At(int boardSize, float viewScale) {
    MaskCache& cache = Cache();
    // Held through decoding and scaling too, so two threads asking for the same mask cannot both
    // make it.
    const std::lock_guard<std::mutex> hold(cache.lock);
    const auto key = std::make_pair(boardSize, viewScale);
    const auto found = cache.masks.find(key);
    if (found != cache.masks.end()) {
        return found->second;
    }
    QImage mask(ResourceFile(assets::kGifType, assets::CellMask(boardSize)));
    if (!mask.isNull()) {
        mask = mask.convertToFormat(QImage::Format_RGB32);
        if (viewScale != 1.0f) {
            mask = AreaAverageScale(mask, PictureWidth(viewScale), PictureHeight(viewScale));
        }
    }
    // A failed load is stored as a null image, so later calls return null without trying the
    // resource again.
    cache.masks.emplace(key, mask);
    return mask;
}

} // namespace orvi::test
