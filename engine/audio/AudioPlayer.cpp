/*
 * Forwards playback requests to one backend voice, which is created with the player and destroyed
 * with it unless the server goes first. Stream, bus name, volume, pitch and loop flag are kept
 * here and outlast single plays, while whether a sound is playing is asked of the backend. Volume
 * and bus changes meet in _apply_gain(), which AudioServer also calls when its buses change. After
 * construction, backend calls are made only while the server still exists.
 */
#include "engine/audio/AudioPlayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioServer.h"

AudioPlayer::AudioPlayer(AudioServer& server) : _server(&server), _bus(AudioServer::MASTER_BUS) {
    // _apply_gain() has to come after create_voice(), because the gain is set on _voice.
    _server->_attach(this);
    _voice = _server->backend().create_voice();
    _apply_gain();
}

AudioPlayer::~AudioPlayer() {
    if (_server) {
        _server->backend().destroy_voice(_voice);
        _server->_detach(this);
    }
}

AudioBackend* AudioPlayer::_backend() const {
    return _server ? &_server->backend() : nullptr;
}

// Called from ~AudioServer; with the pointer null, ~AudioPlayer skips destroy_voice() and
// _detach().
void AudioPlayer::_server_gone() {
    _server = nullptr;
    _voice = 0;
}

void AudioPlayer::set_stream(std::shared_ptr<const AudioStream> stream) {
    if (stream == _stream) {
        return;
    }
    // The voice may still sound the old stream, so it is stopped before the pointer changes; the
    // new one waits for play().
    stop();
    _stream = std::move(stream);
}

void AudioPlayer::set_bus(std::string_view bus) {
    _bus = std::string(bus);
    _apply_gain();
}

void AudioPlayer::set_volume_db(double db) {
    if (std::isnan(db)) {
        return;
    }
    // Infinities pass: minus infinity becomes a gain of 0, and plus infinity is capped in
    // db_to_linear().
    _volume_db = db;
    _apply_gain();
}

void AudioPlayer::set_pitch_scale(double pitch) {
    if (!std::isfinite(pitch) || !(pitch > 0.0)) {
        return;
    }
    _pitch = std::clamp(pitch, MIN_PITCH, MAX_PITCH);
    if (AudioBackend* backend = _backend()) {
        backend->set_pitch(_voice, _pitch);
    }
}

void AudioPlayer::set_loop(bool loop) {
    _loop = loop;
    if (AudioBackend* backend = _backend()) {
        backend->set_loop(_voice, loop);
    }
}

void AudioPlayer::play(double from_seconds) {
    AudioBackend* backend = _backend();
    if (!backend || !_stream) {
        return;
    }
    const double offset = std::isfinite(from_seconds) ? std::max(from_seconds, 0.0) : 0.0;
    _apply_gain();
    backend->set_pitch(_voice, _pitch);
    backend->play(_voice, _stream, offset, _loop);
}

void AudioPlayer::stop() {
    if (AudioBackend* backend = _backend()) {
        backend->stop(_voice);
    }
}

void AudioPlayer::set_stream_paused(bool paused) {
    AudioBackend* backend = _backend();
    if (!backend) {
        return;
    }
    if (paused) {
        backend->pause(_voice);
    } else {
        backend->resume(_voice);
    }
}

bool AudioPlayer::is_stream_paused() const {
    const AudioBackend* backend = _backend();
    return backend && backend->state(_voice) == AudioBackend::VoiceState::PAUSED;
}

bool AudioPlayer::is_playing() const {
    const AudioBackend* backend = _backend();
    return backend && backend->state(_voice) == AudioBackend::VoiceState::PLAYING;
}

bool AudioPlayer::is_active() const {
    const AudioBackend* backend = _backend();
    return backend && backend->state(_voice) != AudioBackend::VoiceState::STOPPED;
}

double AudioPlayer::playback_position() const {
    const AudioBackend* backend = _backend();
    return backend ? backend->position(_voice) : 0.0;
}

double AudioPlayer::effective_gain() const {
    if (!_server) {
        return 0.0;
    }
    // A volume of +24 dB gives about 15.85; on a bus also at +24 dB the product is about 251,
    // which the clamp brings down to 16.
    const double gain = AudioServer::db_to_linear(_volume_db) * _server->bus_gain(_bus);
    return std::clamp(gain, 0.0, AudioServer::MAX_GAIN);
}

void AudioPlayer::_apply_gain() {
    if (AudioBackend* backend = _backend()) {
        backend->set_gain(_voice, effective_gain());
    }
}
