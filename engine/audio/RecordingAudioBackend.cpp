/*
 * Wraps the simulated voices so that each command is written to one shared log and then carried
 * out by the base class. Entries keep call order across all voices, and the query methods filter
 * that log by voice and kind. Commands to unknown voices are logged too, even though the base
 * ignores them. Reading state or position and calling update() leave no entry.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <utility>

void RecordingAudioBackend::_log(Call::Kind kind, VoiceId voice, double value, const AudioStream* stream) {
    _calls.push_back(Call{kind, voice, value, stream});
}

std::vector<RecordingAudioBackend::Call> RecordingAudioBackend::calls(VoiceId voice, Call::Kind kind) const {
    std::vector<Call> found;
    for (const Call& call : _calls) {
        if (call.voice == voice && call.kind == kind) {
            found.push_back(call);
        }
    }
    return found;
}

int RecordingAudioBackend::play_count(VoiceId voice) const {
    return static_cast<int>(calls(voice, Call::Kind::PLAY).size());
}

// Gives the offset as the caller passed it, not where the voice really began: play() with -1.0 is
// reported as -1.0, though the base starts it at 0.
std::optional<double> RecordingAudioBackend::last_play_offset(VoiceId voice) const {
    const std::vector<Call> plays = calls(voice, Call::Kind::PLAY);
    if (plays.empty()) {
        return std::nullopt;
    }
    return plays.back().value;
}

AudioBackend::VoiceId RecordingAudioBackend::create_voice() {
    // The base must run first here, since the id to log does not exist until it returns.
    const VoiceId voice = SimulatedAudioBackend::create_voice();
    _log(Call::Kind::CREATE, voice);
    return voice;
}

void RecordingAudioBackend::destroy_voice(VoiceId voice) {
    _log(Call::Kind::DESTROY, voice);
    SimulatedAudioBackend::destroy_voice(voice);
}

void RecordingAudioBackend::play(VoiceId voice, std::shared_ptr<const AudioStream> stream, double offset,
                                 bool loop) {
    // Log before the move below, which leaves `stream` null. The entry holds a bare address and
    // does not keep the stream alive.
    _log(Call::Kind::PLAY, voice, offset, stream.get());
    SimulatedAudioBackend::play(voice, std::move(stream), offset, loop);
}

void RecordingAudioBackend::stop(VoiceId voice) {
    _log(Call::Kind::STOP, voice);
    SimulatedAudioBackend::stop(voice);
}

void RecordingAudioBackend::pause(VoiceId voice) {
    _log(Call::Kind::PAUSE, voice);
    SimulatedAudioBackend::pause(voice);
}

void RecordingAudioBackend::resume(VoiceId voice) {
    _log(Call::Kind::RESUME, voice);
    SimulatedAudioBackend::resume(voice);
}

void RecordingAudioBackend::set_gain(VoiceId voice, double gain) {
    _log(Call::Kind::GAIN, voice, gain);
    SimulatedAudioBackend::set_gain(voice, gain);
}

void RecordingAudioBackend::set_pitch(VoiceId voice, double pitch) {
    _log(Call::Kind::PITCH, voice, pitch);
    SimulatedAudioBackend::set_pitch(voice, pitch);
}

void RecordingAudioBackend::set_loop(VoiceId voice, bool loop) {
    _log(Call::Kind::LOOP, voice, loop ? 1.0 : 0.0);
    SimulatedAudioBackend::set_loop(voice, loop);
}
