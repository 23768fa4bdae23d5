/*
 * Collapses the picture into unique colours with pixel counts, so that splitting and matching run
 * on colours instead of pixels. One box holding all of them is split again and again at its
 * weighted median until the palette is full or no box has two colours left. Each box then averages
 * into one palette entry, and the colours are matched afresh against the finished palette. The
 * slot remembered for each pixel finally turns those matches into indices.
 */
#include "PaletteQuantizer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace {
using Pixel = std::array<uint8_t, 4>;

// The two numbers describe the members as they were at the last measure(), so a box has to be
// measured again whenever its members change.
struct Box {
    std::vector<uint32_t> members;  // indices into the unique colours
    int widest = 0;
    int range = 0;
};

struct Unique {
    Pixel colour;
    uint32_t count;
};

// Finds the channel with the largest spread. Starting from -1 lets a single colour give range 0,
// while an empty box stays at -1; on a tie the lower channel wins.
void measure(Box& box, const std::vector<Unique>& colours) {
    int lo[4] = {255, 255, 255, 255}, hi[4] = {0, 0, 0, 0};
    for (const uint32_t m : box.members) {
        for (int ch = 0; ch < 4; ++ch) {
            lo[ch] = std::min<int>(lo[ch], colours[m].colour[ch]);
            hi[ch] = std::max<int>(hi[ch], colours[m].colour[ch]);
        }
    }
    box.range = -1;
    for (int ch = 0; ch < 4; ++ch) {
        if (hi[ch] - lo[ch] > box.range) {
            box.range = hi[ch] - lo[ch];
            box.widest = ch;
        }
    }
}

uint32_t key_of(const Pixel& p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}
}  // namespace

PaletteQuantizer::Result PaletteQuantizer::quantize(const std::vector<uint8_t>& rgba, int colours) {
    Result out;
    const size_t pixels = rgba.size() / 4;
    std::unordered_map<uint32_t, uint32_t> slot_of;
    std::vector<Unique> uniques;
    std::vector<uint32_t> pixel_slot(pixels);
    for (size_t i = 0; i < pixels; ++i) {
        Pixel p{rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3]};
        // Colour under zero alpha can't be seen, so such pixels share one key and take up at most
        // one unique colour.
        if (p[3] == 0) {
            p = {0, 0, 0, 0};
        }
        const uint32_t key = key_of(p);
        // The size before the push is the slot the new colour is about to get, so the push must
        // follow directly.
        auto [it, fresh] = slot_of.try_emplace(key, static_cast<uint32_t>(uniques.size()));
        if (fresh) {
            uniques.push_back({p, 0});
        }
        ++uniques[it->second].count;
        pixel_slot[i] = it->second;
    }
    std::vector<Box> boxes(1);
    for (uint32_t i = 0; i < uniques.size(); ++i) {
        boxes[0].members.push_back(i);
    }
    measure(boxes[0], uniques);
    // Entry numbers are stored in a byte, so 256 boxes is the upper limit.
    const size_t target = static_cast<size_t>(std::clamp(colours, 1, 256));
    while (boxes.size() < target) {
        // Split the box whose colours spread the most, weighted by how many pixels it covers.
        size_t pick = boxes.size();
        double best = 0.0;
        for (size_t b = 0; b < boxes.size(); ++b) {
            if (boxes[b].members.size() < 2 || boxes[b].range <= 0) {
                continue;
            }
            uint64_t weight = 0;
            for (const uint32_t m : boxes[b].members) {
                weight += uniques[m].count;
            }
            // The square root keeps large flat areas from taking every split: range 100 over 100
            // pixels scores 1000, range 20 over 10000 pixels scores 2000.
            const double score = static_cast<double>(boxes[b].range) * std::sqrt(static_cast<double>(weight));
            if (score > best) {
                best = score;
                pick = b;
            }
        }
        // Nothing can be split any more, so the palette ends up shorter than asked. An empty
        // picture leaves here too, with one box that averages to a single clear entry.
        if (pick == boxes.size()) {
            break;
        }
        Box& box = boxes[pick];
        const int ch = box.widest;
        // Ties fall back to the index, which makes the order, and so the palette, repeatable.
        std::sort(box.members.begin(), box.members.end(), [&](uint32_t a, uint32_t b) {
            return uniques[a].colour[ch] != uniques[b].colour[ch]
                       ? uniques[a].colour[ch] < uniques[b].colour[ch]
                       : a < b;
        });
        uint64_t total = 0;
        for (const uint32_t m : box.members) {
            total += uniques[m].count;
        }
        uint64_t running = 0;
        size_t cut = 1;
        for (; cut < box.members.size(); ++cut) {
            running += uniques[box.members[cut - 1]].count;
            if (running * 2 >= total) {
                break;
            }
        }
        // Both halves need a member. Counts 1, 1, 6 run the loop out at cut 3, and the clamp
        // brings it back to 2, leaving the heavy colour alone in the second box.
        cut = std::clamp<size_t>(cut, 1, box.members.size() - 1);
        Box second;
        second.members.assign(box.members.begin() + static_cast<long>(cut), box.members.end());
        box.members.resize(cut);
        // Must come before the push_back, which may move the boxes and leave this reference
        // dangling.
        measure(box, uniques);
        measure(second, uniques);
        boxes.push_back(std::move(second));
    }
    std::vector<uint8_t> unique_entry(uniques.size());
    for (size_t b = 0; b < boxes.size(); ++b) {
        double sum[4] = {0, 0, 0, 0};
        double weight = 0.0;
        for (const uint32_t m : boxes[b].members) {
            for (int ch = 0; ch < 4; ++ch) {
                sum[ch] += static_cast<double>(uniques[m].colour[ch]) * uniques[m].count;
            }
            weight += uniques[m].count;
            unique_entry[m] = static_cast<uint8_t>(b);
        }
        Pixel mean{};
        for (int ch = 0; ch < 4; ++ch) {
            mean[ch] = static_cast<uint8_t>(std::clamp(sum[ch] / std::max(1.0, weight) + 0.5, 0.0, 255.0));
        }
        out.palette.push_back(mean);
    }
    // Each colour goes to its nearest entry, which may be in a neighbouring box.
    std::vector<uint8_t> nearest(uniques.size());
    for (size_t u = 0; u < uniques.size(); ++u) {
        int best = std::numeric_limits<int>::max();
        uint8_t pick = unique_entry[u];
        for (size_t e = 0; e < out.palette.size(); ++e) {
            int d = 0;
            for (int ch = 0; ch < 4; ++ch) {
                const int diff = static_cast<int>(uniques[u].colour[ch]) - out.palette[e][ch];
                // Alpha differences count double. The largest sum, 5 * 255 * 255, fits easily in
                // an int.
                d += diff * diff * (ch == 3 ? 2 : 1);
            }
            if (d < best) {
                best = d;
                pick = static_cast<uint8_t>(e);
            }
        }
        nearest[u] = pick;
    }
    out.indices.resize(pixels);
    for (size_t i = 0; i < pixels; ++i) {
        out.indices[i] = nearest[pixel_slot[i]];
    }
    return out;
}
