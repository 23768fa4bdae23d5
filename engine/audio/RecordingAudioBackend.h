// A backend for tests: time moves only when the test calls advance(), and
// every call is logged, so a test can check what a voice was told to do.
#pragma once

#include <optional>
#include <vector>

#include "engine/audio/SimulatedAudioBackend.h"

class RecordingAudioBackend : public SimulatedAudioBackend {
  public:
    struct Call {
        enum class Kind { CREATE, DESTROY, PLAY, STOP, PAUSE, RESUME, GAIN, PITCH, LOOP };
        Kind kind;
        VoiceId voice;
        double value = 0.0;                   // gain, pitch, play offset, loop as 0/1
        const AudioStream* stream = nullptr;  // PLAY only
    };

    const char* name() const override { return "recording"; }

    void advance(double seconds) { _time += seconds > 0.0 ? seconds : 0.0; }
    double time() const { return _time; }

    const std::vector<Call>& calls() const { return _calls; }
    void clear_calls() { _calls.clear(); }
    // The calls of one kind to one voice, in order.
    std::vector<Call> calls(VoiceId voice, Call::Kind kind) const;
    int play_count(VoiceId voice) const;
    std::optional<double> last_play_offset(VoiceId voice) const;

    VoiceId create_voice() override;
    void destroy_voice(VoiceId voice) override;
    void play(VoiceId voice, std::shared_ptr<const AudioStream> stream, double offset, bool loop) override;
    void stop(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void set_gain(VoiceId voice, double gain) override;
    void set_pitch(VoiceId voice, double pitch) override;
    void set_loop(VoiceId voice, bool loop) override;

  protected:
    double _now() const override { return _time; }

  private:
    void _log(Call::Kind kind, VoiceId voice, double value = 0.0, const AudioStream* stream = nullptr);

    double _time = 0.0;
    std::vector<Call> _calls;
};
