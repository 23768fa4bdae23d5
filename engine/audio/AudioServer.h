// The game's sound service: the buses (looked up, added and named by name;
// "Master" is always bus 0), each with a gain in dB and a mute, and the
// backend that the players' voices run on. A player's gain reaching the
// device is its own gain x its bus's x Master's, and 0 while either bus is
// muted. create() opens OpenAL and falls back to silence when no device opens.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

class AudioPlayer;

class AudioServer {
  public:
    static constexpr const char* MASTER_BUS = "Master";
    // +24 dB: the most any voice is given, whatever its gains add up to.
    static constexpr double MAX_GAIN = 16.0;
    static constexpr double MAX_DB = 24.0;

    explicit AudioServer(std::unique_ptr<AudioBackend> backend);
    // OpenAL on the default device, or SilentAudioBackend when none opens.
    static std::unique_ptr<AudioServer> create();
    // Players still alive afterwards go quiet and do nothing.
    ~AudioServer();
    AudioServer(const AudioServer&) = delete;
    AudioServer& operator=(const AudioServer&) = delete;

    AudioBackend& backend() const { return *_backend; }

    int bus_count() const { return static_cast<int>(_buses.size()); }
    std::optional<int> bus_index(std::string_view name) const;
    // Appends a bus with a fresh name ("Bus 1", ...) at 0 dB; returns its index.
    int add_bus();
    // Refused (false) for Master, an index out of range, an empty name or one
    // another bus has.
    bool set_bus_name(int index, std::string_view name);
    // Empty for an index out of range.
    std::string bus_name(int index) const;
    // NaN and indices out of range are refused; gains above MAX_DB are capped.
    bool set_bus_volume_db(int index, double db);
    double bus_volume_db(int index) const;
    bool set_bus_mute(int index, bool mute);
    bool is_bus_mute(int index) const;

    // The linear gain the buses give a player on `bus`: bus x Master, 0 when
    // either is muted. A name with no bus plays on Master alone.
    double bus_gain(std::string_view bus) const;

    // Once per frame: refills streamed music and retires finished voices.
    void update();

    static double db_to_linear(double db);
    // -inf for 0.
    static double linear_to_db(double linear);

  private:
    friend class AudioPlayer;
    struct Bus {
        std::string name;
        double volume_db = 0.0;
        bool mute = false;
    };

    bool _valid(int index) const { return index >= 0 && index < bus_count(); }
    void _attach(AudioPlayer* player);
    void _detach(AudioPlayer* player);
    void _refresh_players();

    std::unique_ptr<AudioBackend> _backend;
    std::vector<Bus> _buses;
    std::vector<AudioPlayer*> _players;
};
