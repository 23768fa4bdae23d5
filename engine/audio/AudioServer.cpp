/*
 * Keeps the bus list and turns bus settings into the linear gain that players send to their
 * voices. Changes to the buses end in _refresh_players(), which has the attached players recompute
 * their gain through bus_gain() and pass it to the backend. Players are held as plain pointers
 * that they add and remove themselves, so the server does not own them. Bus 0 is made in the
 * constructor and stays first, which bus_gain() relies on.
 */
#include "engine/audio/AudioServer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/audio/SilentAudioBackend.h"

AudioServer::AudioServer(std::unique_ptr<AudioBackend> backend) : _backend(std::move(backend)) {
    if (!_backend) {
        _backend = std::make_unique<SilentAudioBackend>();
    }
    _buses.push_back(Bus{MASTER_BUS, 0.0, false});
}

std::unique_ptr<AudioServer> AudioServer::create() {
    std::unique_ptr<AudioBackend> backend = OpenAlBackend::open();
    return std::make_unique<AudioServer>(std::move(backend));
}

AudioServer::~AudioServer() {
    // The backend is a member and is destroyed after this body, so the players only need to forget
    // the server and their voices.
    for (AudioPlayer* player : _players) {
        player->_server_gone();
    }
    _players.clear();
}

std::optional<int> AudioServer::bus_index(std::string_view name) const {
    for (int i = 0; i < bus_count(); ++i) {
        if (_buses[static_cast<std::size_t>(i)].name == name) {
            return i;
        }
    }
    return std::nullopt;
}

int AudioServer::add_bus() {
    std::string name;
    // Numbering starts at the current count and skips names in use: with Master and one bus
    // renamed "Bus 2", that name is taken and the new bus becomes "Bus 3".
    for (int n = bus_count();; ++n) {
        name = "Bus " + std::to_string(n);
        if (!bus_index(name)) {
            break;
        }
    }
    _buses.push_back(Bus{std::move(name), 0.0, false});
    _refresh_players();
    return bus_count() - 1;
}

bool AudioServer::set_bus_name(int index, std::string_view name) {
    if (!_valid(index) || index == 0 || name.empty()) {
        return false;
    }
    const std::optional<int> holder = bus_index(name);
    // A bus may be given the name it already has; only another holder blocks it, which keeps names
    // unique for bus_index().
    if (holder && *holder != index) {
        return false;
    }
    _buses[static_cast<std::size_t>(index)].name = std::string(name);
    // Players may have been waiting for a bus of this name.
    _refresh_players();
    return true;
}

std::string AudioServer::bus_name(int index) const {
    return _valid(index) ? _buses[static_cast<std::size_t>(index)].name : std::string();
}

bool AudioServer::set_bus_volume_db(int index, double db) {
    if (!_valid(index) || std::isnan(db)) {
        return false;
    }
    _buses[static_cast<std::size_t>(index)].volume_db = std::min(db, MAX_DB);
    _refresh_players();
    return true;
}

double AudioServer::bus_volume_db(int index) const {
    return _valid(index) ? _buses[static_cast<std::size_t>(index)].volume_db : 0.0;
}

bool AudioServer::set_bus_mute(int index, bool mute) {
    if (!_valid(index)) {
        return false;
    }
    _buses[static_cast<std::size_t>(index)].mute = mute;
    _refresh_players();
    return true;
}

bool AudioServer::is_bus_mute(int index) const {
    return _valid(index) && _buses[static_cast<std::size_t>(index)].mute;
}

double AudioServer::bus_gain(std::string_view bus) const {
    const Bus& master = _buses.front();
    if (master.mute) {
        return 0.0;
    }
    double gain = db_to_linear(master.volume_db);
    const std::optional<int> index = bus_index(bus);
    // Master's gain is already in, so a player on Master must not have it applied twice. With
    // Master and another bus both at -6 dB, the result is about 0.501 x 0.501 = 0.251.
    if (index && *index != 0) {
        const Bus& own = _buses[static_cast<std::size_t>(*index)];
        gain = own.mute ? 0.0 : gain * db_to_linear(own.volume_db);
    }
    return gain;
}

void AudioServer::update() {
    _backend->update();
}

double AudioServer::db_to_linear(double db) {
    if (std::isnan(db)) {
        return 1.0;
    }
    return std::pow(10.0, std::min(db, MAX_DB) / 20.0);
}

double AudioServer::linear_to_db(double linear) {
    // Written so that NaN lands here too, along with 0 and negatives.
    if (!(linear > 0.0)) {
        return -INFINITY;
    }
    return 20.0 * std::log10(linear);
}

void AudioServer::_attach(AudioPlayer* player) {
    _players.push_back(player);
}

void AudioServer::_detach(AudioPlayer* player) {
    _players.erase(std::remove(_players.begin(), _players.end(), player), _players.end());
}

void AudioServer::_refresh_players() {
    for (AudioPlayer* player : _players) {
        player->_apply_gain();
    }
}
