// Sound through OpenAL (OpenAL Soft on Linux). Sounds kept in memory play from
// one shared OpenAL buffer each, looping in the device, so a loop has no seam;
// long files are decoded while they play into a short queue of buffers that
// update() refills every frame, wrapping to the start for a seamless loop.
// Gains above 1 are allowed up to MAX_GAIN.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

class OpenAlBackend : public AudioBackend {
  public:
    // +24 dB: what OpenAL Soft's mixer accepts at most.
    static constexpr double MAX_GAIN = 16.0;
    static constexpr int STREAM_BUFFERS = 4;
    static constexpr double STREAM_BUFFER_SECONDS = 0.25;

    // Null when no device or context can be had; callers fall back to silence.
    static std::unique_ptr<OpenAlBackend> open();
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    const char* name() const override { return "openal"; }
    bool audible() const override { return true; }
    std::string device_name() const;

    VoiceId create_voice() override;
    void destroy_voice(VoiceId voice) override;
    void play(VoiceId voice, std::shared_ptr<const AudioStream> stream, double offset, bool loop) override;
    void stop(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void set_gain(VoiceId voice, double gain) override;
    void set_pitch(VoiceId voice, double pitch) override;
    void set_loop(VoiceId voice, bool loop) override;
    VoiceState state(VoiceId voice) const override;
    double position(VoiceId voice) const override;
    void update() override;

  private:
    struct State;
    explicit OpenAlBackend(std::unique_ptr<State> state);

    std::unique_ptr<State> _state;
};
