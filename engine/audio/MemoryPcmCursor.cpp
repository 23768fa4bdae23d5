/*
 * Copies frames out of shared samples and advances a position that seek() keeps within the data.
 */
#include "engine/audio/MemoryPcmCursor.h"

#include <algorithm>
#include <cstring>
#include <utility>

MemoryPcmCursor::MemoryPcmCursor(std::shared_ptr<const PcmData> data) : _data(std::move(data)) {
    // An empty PcmData takes the place of null, so the other methods can use _data unchecked.
    if (!_data) {
        _data = std::make_shared<PcmData>();
    }
}

int64_t MemoryPcmCursor::read(int16_t* out, int64_t frames) {
    // With 100 frames left, a request for 256 gives 100 and the next one gives 0.
    const int64_t count = std::clamp<int64_t>(_data->frames() - _frame, 0, std::max<int64_t>(frames, 0));
    if (count > 0) {
        const std::size_t first = static_cast<std::size_t>(_frame * _data->channels);
        std::memcpy(out, _data->samples.data() + first,
                    static_cast<std::size_t>(count * _data->channels) * sizeof(int16_t));
        _frame += count;
    }
    return count;
}

bool MemoryPcmCursor::seek(int64_t frame) {
    _frame = std::clamp<int64_t>(frame, 0, _data->frames());
    return true;
}
