// A PcmCursor over decoded samples in memory.
#pragma once

#include <memory>

#include "engine/audio/PcmCursor.h"
#include "engine/audio/PcmData.h"

class MemoryPcmCursor : public PcmCursor {
  public:
    explicit MemoryPcmCursor(std::shared_ptr<const PcmData> data);

    int channels() const override { return _data->channels; }
    int sample_rate() const override { return _data->sample_rate; }
    int64_t read(int16_t* out, int64_t frames) override;
    bool seek(int64_t frame) override;

  private:
    // Shared ownership keeps the samples alive while the cursor exists; not null after
    // construction.
    std::shared_ptr<const PcmData> _data;
    // The next frame to read, counted in frames, not samples; stays between 0 and the frame count.
    int64_t _frame = 0;
};
