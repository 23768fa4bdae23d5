/*
 * Plays each voice through one OpenAL source, in one of two ways. play() clears the voice with
 * detach(), then start_static() binds a buffer holding the whole sound, or start_streaming()
 * queues a few small buffers decoded from a cursor. update() has to run regularly: service()
 * refills those queues and retires finished voices, and collect_buffers() frees buffers whose
 * samples are gone. Between updates the device can finish a sound by itself, so state(),
 * position() and pause() ask over() instead of relying on the stored state alone. Methods that
 * work on voices first make this backend's context current.
 */
#include "engine/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr double MIN_PITCH = 0.01;
constexpr double MAX_PITCH = 16.0;

using VoiceState = AudioBackend::VoiceState;

ALenum format_of(int channels) {
    return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

// The frame a play starts at, or -1 when a one-shot sound is over before it starts.
int64_t start_frame(const AudioStream& stream, double offset, bool loop) {
    const int64_t frames = stream.frame_count();
    if (frames <= 0) {
        return -1;
    }
    double seconds = std::isfinite(offset) && offset > 0.0 ? offset : 0.0;
    if (loop) {
        // A 10 s loop asked to start at 25 s starts at 5 s.
        seconds = std::fmod(seconds, stream.length_seconds());
    } else if (seconds >= stream.length_seconds()) {
        return -1;
    }
    const auto frame = static_cast<int64_t>(std::floor(seconds * stream.sample_rate()));
    // Rounding in the multiplication can land exactly on the frame count although seconds is below
    // the length.
    if (frame >= frames) {
        return loop ? 0 : -1;
    }
    return frame;
}

// One source with what it is playing. While a sound is loaded, either pcm or cursor is set, and
// that tells the static and streamed paths apart. The device may already have finished while state
// still says PLAYING.
struct Voice {
    ALuint source = 0;
    std::shared_ptr<const AudioStream> stream;
    VoiceState state = VoiceState::STOPPED;
    bool loop = false;
    // Played from one buffer held in memory:
    std::shared_ptr<const PcmData> pcm;
    // Or decoded while playing:
    std::unique_ptr<PcmCursor> cursor;
    std::array<ALuint, OpenAlBackend::STREAM_BUFFERS> buffers{};
    bool has_buffers = false;
    std::deque<int64_t> queued_starts;  // the stream frame each queued buffer begins at
    int64_t next_frame = 0;             // the stream frame the cursor reads next
    bool exhausted = false;             // the cursor has nothing more to give
    std::vector<int16_t> scratch;
};

// Holds the samples weakly, so the cache does not keep a sound in memory; an expired pointer also
// shows that the address used as key may now belong to other samples.
struct CachedBuffer {
    std::weak_ptr<const PcmData> data;
    ALuint buffer = 0;
};

}  // namespace

struct OpenAlBackend::State {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::unordered_map<VoiceId, Voice> voices;
    std::unordered_map<const PcmData*, CachedBuffer> buffers;
    // Starts at 1 because create_voice() returns 0 for failure.
    VoiceId next_voice = 1;

    // Another backend (a test's) may have made its own context current.
    void use() const {
        if (alcGetCurrentContext() != context) {
            alcMakeContextCurrent(context);
        }
    }

    Voice* find(VoiceId id) {
        const auto it = voices.find(id);
        return (it == voices.end() || it->second.source == 0) ? nullptr : &it->second;
    }

    const Voice* find(VoiceId id) const {
        const auto it = voices.find(id);
        return (it == voices.end() || it->second.source == 0) ? nullptr : &it->second;
    }

    // Returns the buffer for these samples, uploading them on first use so that voices playing the
    // same sound share it; 0 means OpenAL refused.
    ALuint static_buffer(const std::shared_ptr<const PcmData>& pcm) {
        const auto it = buffers.find(pcm.get());
        if (it != buffers.end() && !it->second.data.expired()) {
            return it->second.buffer;
        }
        if (it != buffers.end()) {
            alDeleteBuffers(1, &it->second.buffer);
            buffers.erase(it);
        }
        // Clears any earlier error, so that the checks below see only these calls.
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR) {
            return 0;
        }
        alBufferData(buffer, format_of(pcm->channels), pcm->samples.data(),
                     static_cast<ALsizei>(pcm->samples.size() * sizeof(int16_t)), pcm->sample_rate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers[pcm.get()] = CachedBuffer{pcm, buffer};
        return buffer;
    }

    // Returns the voice to silence, ready for another play. The source has to stop before its
    // buffers can be taken off; setting AL_BUFFER to 0 then releases the static buffer or the
    // whole queue, so the streaming buffers can be filled again. Those buffers stay with the voice
    // until destroy().
    void detach(Voice& voice) {
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);
        voice.queued_starts.clear();
        voice.cursor.reset();
        voice.pcm.reset();
        voice.stream.reset();
        voice.exhausted = false;
        voice.state = VoiceState::STOPPED;
    }

    bool start_static(Voice& voice, int64_t frame) {
        const ALuint buffer = static_buffer(voice.pcm);
        if (buffer == 0) {
            return false;
        }
        alGetError();
        alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(voice.source, AL_LOOPING, voice.loop ? AL_TRUE : AL_FALSE);
        alSourcei(voice.source, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
        alSourcePlay(voice.source);
        return alGetError() == AL_NO_ERROR;
    }

    // Decodes the next chunk into one buffer and queues it; false means nothing was queued. With
    // 300 frames left and a chunk of 1000, a loop reads 300, gets an empty read, seeks to 0 and
    // reads 700 more: the buffer is recorded as starting 300 before the end, and next_frame
    // becomes 700.
    bool fill(Voice& voice, ALuint buffer) {
        const int channels = voice.cursor->channels();
        const int rate = voice.cursor->sample_rate();
        const int64_t chunk = std::max<int64_t>(256, static_cast<int64_t>(rate * STREAM_BUFFER_SECONDS));
        voice.scratch.resize(static_cast<std::size_t>(chunk * channels));
        const int64_t start = voice.next_frame;
        int64_t filled = 0;
        bool just_wrapped = false;
        while (filled < chunk) {
            const int64_t got = voice.cursor->read(voice.scratch.data() + filled * channels, chunk - filled);
            if (got > 0) {
                filled += got;
                voice.next_frame += got;
                just_wrapped = false;
                continue;
            }
            // At the end a loop goes on from the first frame within the same
            // buffer, so there is no gap; a second empty read in a row means
            // the file gives nothing more at all.
            if (!voice.loop || just_wrapped || !voice.cursor->seek(0)) {
                voice.exhausted = true;
                break;
            }
            voice.next_frame = 0;
            just_wrapped = true;
        }
        if (filled == 0) {
            return false;
        }
        alGetError();
        alBufferData(buffer, format_of(channels), voice.scratch.data(),
                     static_cast<ALsizei>(filled * channels * static_cast<int64_t>(sizeof(int16_t))), rate);
        if (alGetError() != AL_NO_ERROR) {
            return false;
        }
        alSourceQueueBuffers(voice.source, 1, &buffer);
        voice.queued_starts.push_back(start);
        return true;
    }

    // Opens a fresh cursor and fills the queue before the source starts. A sound may need fewer
    // than STREAM_BUFFERS chunks; one queued buffer is enough to start.
    bool start_streaming(Voice& voice, int64_t frame) {
        voice.cursor = voice.stream->open_cursor();
        if (!voice.cursor) {
            return false;
        }
        // When the cursor cannot seek, the sound starts from the beginning rather than not at all,
        // and frame is changed so that next_frame agrees.
        if (frame > 0 && !voice.cursor->seek(frame)) {
            frame = 0;
            voice.cursor->seek(0);
        }
        voice.next_frame = frame;
        voice.exhausted = false;
        if (!voice.has_buffers) {
            alGetError();
            alGenBuffers(STREAM_BUFFERS, voice.buffers.data());
            if (alGetError() != AL_NO_ERROR) {
                return false;
            }
            voice.has_buffers = true;
        }
        // Looping is done in fill(); with AL_LOOPING on, OpenAL would repeat the queue and report
        // no buffer as processed, leaving service() nothing to refill.
        alSourcei(voice.source, AL_LOOPING, AL_FALSE);
        for (const ALuint buffer : voice.buffers) {
            if (voice.exhausted || !fill(voice, buffer)) {
                break;
            }
        }
        if (voice.queued_starts.empty()) {
            return false;
        }
        alGetError();
        alSourcePlay(voice.source);
        return alGetError() == AL_NO_ERROR;
    }

    // One frame's upkeep of a playing voice: refill the queue, restart after
    // an underrun, and retire the voice when its sound is over.
    void service(Voice& voice) {
        ALint al_state = AL_STOPPED;
        if (!voice.cursor) {
            alGetSourcei(voice.source, AL_SOURCE_STATE, &al_state);
            if (al_state == AL_STOPPED) {
                detach(voice);
            }
            return;
        }
        ALint processed = 0;
        alGetSourcei(voice.source, AL_BUFFERS_PROCESSED, &processed);
        // Buffers come off in the order they went on, so removing the front of queued_starts keeps
        // it matched to the queue, which position() depends on.
        for (; processed > 0; --processed) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(voice.source, 1, &buffer);
            if (!voice.queued_starts.empty()) {
                voice.queued_starts.pop_front();
            }
            if (!voice.exhausted) {
                fill(voice, buffer);
            }
        }
        alGetSourcei(voice.source, AL_SOURCE_STATE, &al_state);
        // Read after refilling: a stopped source with buffers queued ran dry, one without has
        // finished.
        if (al_state == AL_STOPPED) {
            if (voice.queued_starts.empty()) {
                detach(voice);
            } else {
                alSourcePlay(voice.source);  // fell behind (a long frame): go on
            }
        }
    }

    // Whether the voice has nothing more to sound: stopped, or played to the
    // end by the device. A streamed voice that only fell behind is not over;
    // update() starts it again.
    bool over(const Voice& voice) const {
        if (voice.state != VoiceState::PLAYING) {
            return voice.state == VoiceState::STOPPED;
        }
        // An exhausted stream can be judged by its source, since no more data is coming.
        if (voice.cursor && !voice.exhausted) {
            return false;
        }
        ALint al_state = AL_STOPPED;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &al_state);
        return al_state == AL_STOPPED;
    }

    // Playing and paused static voices hold their samples through pcm, so the buffer of an expired
    // entry is no longer on a source.
    void collect_buffers() {
        for (auto it = buffers.begin(); it != buffers.end();) {
            if (it->second.data.expired()) {
                alDeleteBuffers(1, &it->second.buffer);
                it = buffers.erase(it);
            } else {
                ++it;
            }
        }
    }

    // OpenAL does not delete a buffer that is still attached to a source, so the detach and the
    // source's deletion come first.
    void destroy(Voice& voice) {
        detach(voice);
        alDeleteSources(1, &voice.source);
        if (voice.has_buffers) {
            alDeleteBuffers(STREAM_BUFFERS, voice.buffers.data());
        }
    }
};

OpenAlBackend::OpenAlBackend(std::unique_ptr<State> state) : _state(std::move(state)) {}

std::unique_ptr<OpenAlBackend> OpenAlBackend::open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return nullptr;
    }
    // No 3D: every sound plays at the listener, at the gain it is given.
    alDistanceModel(AL_NONE);
    alListenerf(AL_GAIN, 1.0f);
    auto state = std::make_unique<State>();
    state->device = device;
    state->context = context;
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(state)));
}

OpenAlBackend::~OpenAlBackend() {
    _state->use();
    for (auto& [id, voice] : _state->voices) {
        if (voice.source != 0) {
            _state->destroy(voice);
        }
    }
    _state->voices.clear();
    for (auto& [key, cached] : _state->buffers) {
        alDeleteBuffers(1, &cached.buffer);
    }
    _state->buffers.clear();
    // A current context must not be destroyed; one belonging to another backend is left as it is.
    if (alcGetCurrentContext() == _state->context) {
        alcMakeContextCurrent(nullptr);
    }
    alcDestroyContext(_state->context);
    alcCloseDevice(_state->device);
}

std::string OpenAlBackend::device_name() const {
    const ALCchar* name = alcGetString(_state->device, ALC_DEVICE_SPECIFIER);
    return name ? std::string(name) : std::string();
}

AudioBackend::VoiceId OpenAlBackend::create_voice() {
    _state->use();
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    // Sources can run out. A caller given 0 can go on using it, because find() knows no such voice
    // and the other methods then do nothing.
    if (alGetError() != AL_NO_ERROR || source == 0) {
        return 0;
    }
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcef(source, AL_MIN_GAIN, 0.0f);
    // OpenAL's default ceiling is 1, which would cut gains above 0 dB.
    alSourcef(source, AL_MAX_GAIN, static_cast<ALfloat>(MAX_GAIN));
    const VoiceId id = _state->next_voice++;
    Voice voice;
    voice.source = source;
    _state->voices.emplace(id, std::move(voice));
    return id;
}

void OpenAlBackend::destroy_voice(VoiceId id) {
    _state->use();
    if (Voice* voice = _state->find(id)) {
        _state->destroy(*voice);
    }
    _state->voices.erase(id);
}

void OpenAlBackend::play(VoiceId id, std::shared_ptr<const AudioStream> stream, double offset, bool loop) {
    _state->use();
    Voice* voice = _state->find(id);
    if (!voice) {
        return;
    }
    // Clears the voice even when the new play is refused below, so a null stream or a start past
    // the end stops what was sounding.
    _state->detach(*voice);
    if (!stream) {
        return;
    }
    const int64_t frame = start_frame(*stream, offset, loop);
    if (frame < 0) {
        return;  // a one-shot asked to start past its end is simply over
    }
    voice->stream = std::move(stream);
    voice->loop = loop;
    voice->pcm = voice->stream->pcm();
    const bool started =
        voice->pcm ? _state->start_static(*voice, frame) : _state->start_streaming(*voice, frame);
    if (started) {
        voice->state = VoiceState::PLAYING;
    } else {
        // A failed start may have left a cursor and queued buffers behind.
        _state->detach(*voice);
    }
}

void OpenAlBackend::stop(VoiceId id) {
    _state->use();
    if (Voice* voice = _state->find(id)) {
        _state->detach(*voice);
    }
}

void OpenAlBackend::pause(VoiceId id) {
    _state->use();
    Voice* voice = _state->find(id);
    if (!voice || voice->state != VoiceState::PLAYING) {
        return;
    }
    // The device can reach the end before update() notices; pausing then would leave a finished
    // voice marked PAUSED, which over() does not count as finished.
    if (_state->over(*voice)) {
        _state->detach(*voice);
        return;
    }
    alSourcePause(voice->source);
    voice->state = VoiceState::PAUSED;
}

void OpenAlBackend::resume(VoiceId id) {
    _state->use();
    Voice* voice = _state->find(id);
    if (voice && voice->state == VoiceState::PAUSED) {
        alSourcePlay(voice->source);
        voice->state = VoiceState::PLAYING;
    }
}

void OpenAlBackend::set_gain(VoiceId id, double gain) {
    _state->use();
    if (Voice* voice = _state->find(id)) {
        const double safe = std::isfinite(gain) ? std::clamp(gain, 0.0, MAX_GAIN) : 0.0;
        alSourcef(voice->source, AL_GAIN, static_cast<ALfloat>(safe));
    }
}

void OpenAlBackend::set_pitch(VoiceId id, double pitch) {
    _state->use();
    Voice* voice = _state->find(id);
    if (voice && std::isfinite(pitch) && pitch > 0.0) {
        alSourcef(voice->source, AL_PITCH, static_cast<ALfloat>(std::clamp(pitch, MIN_PITCH, MAX_PITCH)));
    }
}

void OpenAlBackend::set_loop(VoiceId id, bool loop) {
    _state->use();
    Voice* voice = _state->find(id);
    if (!voice || voice->loop == loop) {
        return;
    }
    voice->loop = loop;
    if (voice->pcm) {
        alSourcei(voice->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    } else if (loop && voice->state != VoiceState::STOPPED) {
        voice->exhausted = false;  // the next refill wraps to the start
    }
}

AudioBackend::VoiceState OpenAlBackend::state(VoiceId id) const {
    _state->use();
    const Voice* voice = _state->find(id);
    if (!voice || _state->over(*voice)) {
        return VoiceState::STOPPED;
    }
    return voice->state;
}

double OpenAlBackend::position(VoiceId id) const {
    _state->use();
    const Voice* voice = _state->find(id);
    if (!voice || !voice->stream || _state->over(*voice)) {
        return 0.0;
    }
    ALint offset = 0;
    alGetSourcei(voice->source, AL_SAMPLE_OFFSET, &offset);
    const int64_t frames = voice->stream->frame_count();
    int64_t frame = offset;
    // For a queue the offset counts from its first buffer, so that buffer's start is added. With
    // the front at 88200 and an offset of 3000 that is 91200, which in a loop of 90000 frames is
    // frame 1200.
    if (!voice->pcm) {
        frame += voice->queued_starts.empty() ? 0 : voice->queued_starts.front();
    }
    frame = frames > 0 ? (voice->loop ? frame % frames : std::min(frame, frames)) : 0;
    return static_cast<double>(frame) / voice->stream->sample_rate();
}

void OpenAlBackend::update() {
    _state->use();
    for (auto& [id, voice] : _state->voices) {
        // Paused voices are left alone: their queue does not move while they wait.
        if (voice.source != 0 && voice.state == VoiceState::PLAYING) {
            _state->service(voice);
        }
    }
    // Comes after the loop, so that samples released by voices retired just now have their buffers
    // freed in the same update.
    _state->collect_buffers();
}
