/*
 * Plays voices on paper: a voice stores an anchor, a place in the stream and the clock time it
 * held, and its present place is worked out from _now() when asked. Nothing advances between
 * calls. Changes of speed, looping or pausing therefore first move the anchor to the present, so
 * the time already played keeps its old terms. Commands to an unknown voice do nothing.
 */
#include "engine/audio/SimulatedAudioBackend.h"

#include <cmath>
#include <utility>

SimulatedAudioBackend::Voice* SimulatedAudioBackend::_find(VoiceId voice) {
    const auto it = _voices.find(voice);
    return it == _voices.end() ? nullptr : &it->second;
}

const SimulatedAudioBackend::Voice* SimulatedAudioBackend::_find(VoiceId voice) const {
    const auto it = _voices.find(voice);
    return it == _voices.end() ? nullptr : &it->second;
}

AudioBackend::VoiceId SimulatedAudioBackend::create_voice() {
    // Ids count up from 1 and are not reused after destroy_voice(), so a stale id does not reach a
    // newer voice.
    const VoiceId id = _next_voice++;
    _voices.emplace(id, Voice{});
    return id;
}

void SimulatedAudioBackend::destroy_voice(VoiceId voice) {
    _voices.erase(voice);
}

double SimulatedAudioBackend::_raw_position(const Voice& voice) const {
    if (!voice.playing) {
        return 0.0;
    }
    if (voice.paused) {
        return voice.anchor_position;
    }
    // With an anchor of 2 s set at time 10 and pitch 1.5, the place at time 12 is 2 + 2 * 1.5 = 5
    // s.
    return voice.anchor_position + (_now() - voice.anchor_time) * voice.pitch;
}

bool SimulatedAudioBackend::_finished(const Voice& voice) const {
    if (!voice.playing || !voice.stream) {
        return true;
    }
    const double length = voice.stream->length_seconds();
    // A stream without a positive length counts as over at once, even when looping. This also
    // keeps zero out of the fmod in position().
    if (length <= 0.0) {
        return true;
    }
    return !voice.loop && _raw_position(voice) >= length;
}

// Folds a looping voice into one pass: 7 s into a 3 s loop becomes 1 s. It reads the voice's
// current loop, pitch and paused values, so callers must change those afterwards.
void SimulatedAudioBackend::_reanchor(Voice& voice) {
    double position = _raw_position(voice);
    if (voice.loop && voice.stream && voice.stream->length_seconds() > 0.0) {
        position = std::fmod(position, voice.stream->length_seconds());
    }
    voice.anchor_position = position;
    voice.anchor_time = _now();
}

void SimulatedAudioBackend::play(VoiceId voice, std::shared_ptr<const AudioStream> stream, double offset,
                                 bool loop) {
    Voice* found = _find(voice);
    if (!found) {
        return;
    }
    found->stream = std::move(stream);
    found->loop = loop;
    found->playing = found->stream != nullptr;
    found->paused = false;
    // Negative, infinite and NaN offsets start from the beginning.
    found->anchor_position = std::isfinite(offset) && offset > 0.0 ? offset : 0.0;
    found->anchor_time = _now();
    if (found->playing && loop && found->stream->length_seconds() > 0.0) {
        found->anchor_position = std::fmod(found->anchor_position, found->stream->length_seconds());
    }
    // A null stream, or an offset at or past the end without looping, leaves the voice stopped
    // straight away.
    if (_finished(*found)) {
        found->playing = false;
    }
}

void SimulatedAudioBackend::stop(VoiceId voice) {
    if (Voice* found = _find(voice)) {
        found->playing = false;
        found->paused = false;
        found->anchor_position = 0.0;
    }
}

void SimulatedAudioBackend::pause(VoiceId voice) {
    Voice* found = _find(voice);
    if (found && found->playing && !found->paused && !_finished(*found)) {
        // Must come before `paused` is set, because a paused voice reports its old anchor and the
        // time since then would be lost.
        _reanchor(*found);
        found->paused = true;
    }
}

void SimulatedAudioBackend::resume(VoiceId voice) {
    Voice* found = _find(voice);
    if (found && found->playing && found->paused) {
        found->paused = false;
        // Restarts the clock from now, so the time spent paused is not counted as played.
        found->anchor_time = _now();
    }
}

void SimulatedAudioBackend::set_gain(VoiceId voice, double gain) {
    if (Voice* found = _find(voice)) {
        found->gain = gain;
    }
}

void SimulatedAudioBackend::set_pitch(VoiceId voice, double pitch) {
    Voice* found = _find(voice);
    // Written as !(pitch > 0.0) so that NaN is refused along with zero and negatives; the old
    // pitch then stays.
    if (!found || !(pitch > 0.0) || !std::isfinite(pitch)) {
        return;
    }
    // The place so far was reached at the old speed.
    if (found->playing && !found->paused) {
        _reanchor(*found);
    }
    found->pitch = pitch;
}

void SimulatedAudioBackend::set_loop(VoiceId voice, bool loop) {
    Voice* found = _find(voice);
    if (!found || found->loop == loop) {
        return;
    }
    if (found->playing && _finished(*found)) {
        // Already over: looping now must not bring it back.
        found->playing = false;
        found->paused = false;
    } else if (found->playing) {
        // Runs while the old loop flag still holds. A 3 s loop at raw 7 s is folded to 1 s, so
        // switching looping off lets the last 2 s play instead of ending at once.
        _reanchor(*found);
    }
    found->loop = loop;
}

AudioBackend::VoiceState SimulatedAudioBackend::state(VoiceId voice) const {
    const Voice* found = _find(voice);
    // The end is read from the clock, so a voice shows as stopped even before update() has cleared
    // its flags.
    if (!found || _finished(*found)) {
        return VoiceState::STOPPED;
    }
    return found->paused ? VoiceState::PAUSED : VoiceState::PLAYING;
}

double SimulatedAudioBackend::position(VoiceId voice) const {
    const Voice* found = _find(voice);
    if (!found || _finished(*found)) {
        return 0.0;
    }
    const double raw = _raw_position(*found);
    // An unfinished voice has a stream of positive length, so neither the pointer nor the fmod
    // needs another check.
    const double length = found->stream->length_seconds();
    return found->loop ? std::fmod(raw, length) : raw;
}

void SimulatedAudioBackend::update() {
    for (auto& [id, voice] : _voices) {
        if (voice.playing && _finished(voice)) {
            voice.playing = false;
            voice.paused = false;
            voice.anchor_position = 0.0;
        }
    }
}

double SimulatedAudioBackend::gain(VoiceId voice) const {
    const Voice* found = _find(voice);
    return found ? found->gain : 0.0;
}

double SimulatedAudioBackend::pitch(VoiceId voice) const {
    const Voice* found = _find(voice);
    return found ? found->pitch : 1.0;
}

bool SimulatedAudioBackend::loop(VoiceId voice) const {
    const Voice* found = _find(voice);
    return found && found->loop;
}

std::shared_ptr<const AudioStream> SimulatedAudioBackend::stream(VoiceId voice) const {
    const Voice* found = _find(voice);
    return found ? found->stream : nullptr;
}
