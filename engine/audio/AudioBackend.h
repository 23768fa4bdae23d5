// What the players need from a sound device: voices that play a stream from
// an offset, loop or not, at a gain and pitch, pause and resume in place, and
// say whether they play and where they are. OpenAlBackend drives a real
// device; SilentAudioBackend keeps time without one; RecordingAudioBackend is
// for tests. All calls come from the main thread; update() once per frame.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioStream.h"

class AudioBackend {
  public:
    using VoiceId = uint32_t;  // 0 is never a voice
    enum class VoiceState { STOPPED, PLAYING, PAUSED };

    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;
    // False when nothing reaches a speaker (no device, or a test double).
    virtual bool audible() const = 0;

    // 0 when no voice can be made; every call on voice 0 does nothing.
    virtual VoiceId create_voice() = 0;
    virtual void destroy_voice(VoiceId voice) = 0;

    // Starts `stream` `offset` seconds in (wrapped when looping; past the end
    // of a one-shot sound it is over at once). A null stream stops the voice.
    virtual void play(VoiceId voice, std::shared_ptr<const AudioStream> stream, double offset, bool loop) = 0;
    virtual void stop(VoiceId voice) = 0;
    // Pausing keeps the place; resuming goes on from it. Both only act on a
    // voice in the other state.
    virtual void pause(VoiceId voice) = 0;
    virtual void resume(VoiceId voice) = 0;

    // Linear gain, 0 and up (above 1 is louder than the file).
    virtual void set_gain(VoiceId voice, double gain) = 0;
    // Speed and pitch together; 1 is as recorded.
    virtual void set_pitch(VoiceId voice, double pitch) = 0;
    virtual void set_loop(VoiceId voice, bool loop) = 0;

    virtual VoiceState state(VoiceId voice) const = 0;
    // Seconds into the stream; 0 when stopped.
    virtual double position(VoiceId voice) const = 0;

    // Refills streamed sound and retires voices that have finished.
    virtual void update() = 0;
};
