// A backend without sound that keeps each voice's place by a clock, so voices
// finish, loop, pause and report their position as they would on a device.
// Subclasses give the clock: the steady clock (SilentAudioBackend) or a clock
// that tests step by hand (RecordingAudioBackend).
#pragma once

#include <unordered_map>

#include "engine/audio/AudioBackend.h"

class SimulatedAudioBackend : public AudioBackend {
  public:
    bool audible() const override { return false; }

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

    // What the voice was last given (for tests and diagnostics).
    double gain(VoiceId voice) const;
    double pitch(VoiceId voice) const;
    bool loop(VoiceId voice) const;
    std::shared_ptr<const AudioStream> stream(VoiceId voice) const;
    bool has_voice(VoiceId voice) const { return _voices.count(voice) != 0; }
    std::size_t voice_count() const { return _voices.size(); }

  protected:
    // Seconds on the backend's clock; never goes back.
    virtual double _now() const = 0;

  private:
    struct Voice {
        std::shared_ptr<const AudioStream> stream;
        bool loop = false;
        bool playing = false;
        bool paused = false;
        double gain = 1.0;
        double pitch = 1.0;
        double anchor_position = 0.0;  // seconds into the stream at anchor_time
        double anchor_time = 0.0;
    };

    Voice* _find(VoiceId voice);
    const Voice* _find(VoiceId voice) const;
    // Seconds into the stream without wrapping or ending.
    double _raw_position(const Voice& voice) const;
    bool _finished(const Voice& voice) const;
    void _reanchor(Voice& voice);

    std::unordered_map<VoiceId, Voice> _voices;
    VoiceId _next_voice = 1;
};
