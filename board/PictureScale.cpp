#include "PictureScale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace orvi {

namespace {

// Filter weights are fixed point with this many fraction bits; those of one target pixel sum to
// exactly 1 so that a flat area stays flat to the last bit.
constexpr int kWeightBits = 14;
constexpr uint32_t kWeightOne = 1u << kWeightBits;
// The vertical pass keeps 8 fraction bits per channel for the horizontal one.
constexpr int kCarryBits = 8;
constexpr int kFirstPassShift = kWeightBits - kCarryBits;
constexpr int kSecondPassShift = kWeightBits + kCarryBits;
constexpr int kChannels = 4;

// Which source pixels one target pixel covers along one axis, and by how much.
struct Footprint {
    int first = 0;
    int count = 0;
    int weightIndex = 0;
};

struct AxisFilter {
    std::vector<Footprint> spans;
    std::vector<uint32_t> weights;
};

// The share of each source pixel in target pixel i, rescaled so the shares sum to kWeightOne.
void AddFootprint(AxisFilter& filter, int i, double ratio, int sourceSize) {
    const double begin = i * ratio;
    const double end = (i + 1) * ratio;
    const int first = std::clamp(static_cast<int>(std::floor(begin)), 0, sourceSize - 1);
    const int last = std::clamp(static_cast<int>(std::ceil(end)) - 1, first, sourceSize - 1);
    Footprint span{first, last - first + 1, static_cast<int>(filter.weights.size())};
    uint32_t sum = 0;
    int largest = span.weightIndex;
    for (int j = first; j <= last; ++j) {
        const double cover = std::min(end, j + 1.0) - std::max(begin, static_cast<double>(j));
        const auto w =
            static_cast<uint32_t>(std::lround(std::max(cover, 0.0) / ratio * kWeightOne));
        filter.weights.push_back(w);
        sum += w;
        if (w > filter.weights[largest]) {
            largest = static_cast<int>(filter.weights.size()) - 1;
        }
    }
    filter.weights[largest] += kWeightOne - sum; // rounding left-overs go to the largest share
    filter.spans.push_back(span);
}

AxisFilter MakeFilter(int sourceSize, int targetSize) {
    AxisFilter filter;
    filter.spans.reserve(targetSize);
    const double ratio = static_cast<double>(sourceSize) / targetSize;
    for (int i = 0; i < targetSize; ++i) {
        AddFootprint(filter, i, ratio, sourceSize);
    }
    return filter;
}

// The source rows of one target row's footprint, weighted, with kCarryBits of fraction per
// channel: a plain multiply-add over whole rows that the compiler vectorises.
void BlendRows(const QImage& source, const Footprint& span, const uint32_t* weights,
               std::vector<uint32_t>& acc, std::vector<uint16_t>& out) {
    std::fill(acc.begin(), acc.end(), 0u);
    const size_t values = acc.size();
    for (int j = 0; j < span.count; ++j) {
        const uint8_t* row = source.constScanLine(span.first + j);
        const uint32_t w = weights[j];
        for (size_t v = 0; v < values; ++v) {
            acc[v] += w * row[v];
        }
    }
    for (size_t v = 0; v < values; ++v) {
        out[v] = static_cast<uint16_t>((acc[v] + (1u << (kFirstPassShift - 1))) >> kFirstPassShift);
    }
}

// One blended row into target width, back to 8 bits per channel.
void FilterRow(const std::vector<uint16_t>& row, const AxisFilter& filter, uint8_t* out) {
    for (const Footprint& span : filter.spans) {
        uint32_t acc[kChannels] = {0, 0, 0, 0};
        const uint32_t* w = &filter.weights[span.weightIndex];
        const uint16_t* p = row.data() + static_cast<ptrdiff_t>(span.first) * kChannels;
        for (int j = 0; j < span.count; ++j, p += kChannels) {
            for (int c = 0; c < kChannels; ++c) {
                acc[c] += w[j] * p[c];
            }
        }
        for (int c = 0; c < kChannels; ++c) {
            *out++ =
                static_cast<uint8_t>((acc[c] + (1u << (kSecondPassShift - 1))) >> kSecondPassShift);
        }
    }
}

bool IsWord32(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

QImage As32Bit(const QImage& src, QImage::Format fallback) {
    return IsWord32(src.format()) ? src : src.convertToFormat(fallback);
}

} // namespace

QImage AreaAverageScale(const QImage& src, int width, int height) {
    if (width < 1 || height < 1 || src.isNull()) {
        return {};
    }
    const QImage source = As32Bit(src, QImage::Format_RGB32);
    if (source.width() == width && source.height() == height) {
        return source; // every target pixel covers exactly its own source pixel
    }
    const AxisFilter across = MakeFilter(source.width(), width);
    const AxisFilter down = MakeFilter(source.height(), height);

    QImage target(width, height, source.format());
    const size_t rowValues = static_cast<size_t>(source.width()) * kChannels;
    std::vector<uint32_t> acc(rowValues);
    std::vector<uint16_t> blended(rowValues);
    for (int y = 0; y < height; ++y) {
        const Footprint& span = down.spans[y];
        BlendRows(source, span, &down.weights[span.weightIndex], acc, blended);
        FilterRow(blended, across, target.scanLine(y));
    }
    return target;
}

QImage NearestScale(const QImage& src, int width, int height) {
    if (width < 1 || height < 1 || src.isNull()) {
        return {};
    }
    const QImage source = As32Bit(src, QImage::Format_ARGB32_Premultiplied);
    const int64_t sw = source.width();
    const int64_t sh = source.height();
    std::vector<int> columns(width);
    for (int x = 0; x < width; ++x) {
        columns[x] = static_cast<int>((2 * x + 1) * sw / (2 * width));
    }
    QImage target(width, height, source.format());
    for (int y = 0; y < height; ++y) {
        const auto sy = static_cast<int>((2 * y + 1) * sh / (2 * height));
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < width; ++x) {
            out[x] = in[columns[x]];
        }
    }
    return target;
}

} // namespace orvi
