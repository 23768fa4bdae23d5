// Plays one stream at a time on a bus: music (looping) or an effect. Gain is in
// dB and may be above 0; pitch scales speed and pitch together; play() can
// start at an offset; pausing keeps the place and resuming goes on from it.
// A player without a stream, or whose server is gone, does nothing.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioStream.h"

class AudioServer;

class AudioPlayer {
  public:
    static constexpr double MIN_PITCH = 0.01;
    static constexpr double MAX_PITCH = 16.0;

    explicit AudioPlayer(AudioServer& server);
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // A different stream stops what is playing; the same stream changes nothing.
    void set_stream(std::shared_ptr<const AudioStream> stream);
    const std::shared_ptr<const AudioStream>& stream() const { return _stream; }

    // By name; until a bus of that name exists the player plays on Master.
    void set_bus(std::string_view bus);
    const std::string& bus() const { return _bus; }

    // NaN is ignored.
    void set_volume_db(double db);
    double volume_db() const { return _volume_db; }
    // Values that are not above 0 (or not finite) are ignored; the rest are
    // kept within MIN_PITCH..MAX_PITCH.
    void set_pitch_scale(double pitch);
    double pitch_scale() const { return _pitch; }
    void set_loop(bool loop);
    bool loop() const { return _loop; }

    // Starts the stream `from_seconds` in (from the start when negative), also
    // when it was paused or already playing.
    void play(double from_seconds = 0.0);
    void stop();
    // Only a playing player pauses; only a paused one resumes.
    void set_stream_paused(bool paused);
    bool is_stream_paused() const;
    // Sounding now: false while paused, stopped or finished.
    bool is_playing() const;
    // Started and not over: playing or paused.
    bool is_active() const;
    // Seconds into the stream (wrapped when looping); 0 when not active.
    double playback_position() const;
    // The linear gain the device gets: own gain x bus x Master (capped).
    double effective_gain() const;

  private:
    friend class AudioServer;
    AudioBackend* _backend() const;
    void _apply_gain();
    void _server_gone();

    AudioServer* _server;
    AudioBackend::VoiceId _voice = 0;
    std::shared_ptr<const AudioStream> _stream;
    std::string _bus;
    double _volume_db = 0.0;
    double _pitch = 1.0;
    bool _loop = false;
};
