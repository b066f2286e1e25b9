/*
 * Mixes sound effects and one music stream into 32-bit float stereo that SDL pulls from a callback
 * on its audio thread. Sounds are decoded and resampled in full when loaded, so playing one only
 * adds samples from memory; music keeps its Ogg bytes and is decoded block by block as the
 * callback needs it. Both meet in State, which the public methods change under AudioLock while the
 * callback reads and advances it. Open must succeed before anything can be loaded, and Play finds
 * a slot only after SetChannels has made some.
 */
#include "platform/sdl/SdlMixer.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/services/Resources.h"

namespace Engine {
namespace {

constexpr int kOutputChannels = 2;
// Serves both as the buffer size asked of the device and as the most frames decoded in one step.
constexpr int kBlockFrames = 1024;

/// An Ogg Vorbis decoder over bytes in memory.
class OggDecoder {
public:
    // The decoder hands vorbisfile its own address as the data source, so it must stay where it
    // was built, which is why copying is deleted. The close callback is null because the bytes
    // belong to someone else. Rate and channel count stay 0 if opening fails.
    explicit OggDecoder(const std::string& bytes) : m_bytes(bytes) {
        const ov_callbacks callbacks{&Read, &Seek, nullptr, &Tell};
        m_open = ov_open_callbacks(this, &m_file, nullptr, 0, callbacks) == 0;
        if (!m_open) return;
        m_rate = int(ov_info(&m_file, -1)->rate);
        m_channels = ov_info(&m_file, -1)->channels;
    }
    ~OggDecoder() {
        if (m_open) ov_clear(&m_file);
    }
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    bool IsOpen() const { return m_open; }
    int Rate() const { return m_rate; }
    int ChannelCount() const { return m_channels; }
    /// Appends up to `frames` interleaved frames; 0 at the end, negative on damage.
    long Decode(std::vector<float>& out, int frames) {
        float** planes = nullptr;
        int section = 0;
        const long got = ov_read_float(&m_file, &planes, frames, &section);
        // Vorbis gives one plane per channel, while the mixer wants interleaved samples: planes L0
        // L1 and R0 R1 become L0 R0 L1 R1. A negative `got` skips the loop, so nothing is appended
        // on an error.
        for (long i = 0; i < got; ++i)
            for (int c = 0; c < m_channels; ++c) out.push_back(planes[c][i]);
        return got;
    }
    bool Rewind() { return ov_pcm_seek(&m_file, 0) == 0; }

private:
    // Follows fread: it copies no more than what is left and answers in whole items, so 0 tells
    // vorbisfile the data has ended. With 10 bytes left and 1 x 4096 asked for, it copies 10 and
    // returns 10 when `size` is 1.
    static std::size_t Read(void* into, std::size_t size, std::size_t count, void* self) {
        auto* decoder = static_cast<OggDecoder*>(self);
        const std::size_t bytes = std::min(size * count, decoder->m_bytes.size() - decoder->m_at);
        std::memcpy(into, decoder->m_bytes.data() + decoder->m_at, bytes);
        decoder->m_at += bytes;
        return size ? bytes / size : 0;
    }
    static int Seek(void* self, ogg_int64_t offset, int whence) {
        auto* decoder = static_cast<OggDecoder*>(self);
        const ogg_int64_t base = whence == SEEK_SET   ? 0
                                 : whence == SEEK_CUR ? ogg_int64_t(decoder->m_at)
                                                      : ogg_int64_t(decoder->m_bytes.size());
        // A position equal to the size is allowed: vorbisfile seeks to the end to learn the
        // length. For 100 bytes, offset 0 from SEEK_END lands on 100, while offset 1 is refused
        // and leaves the position alone.
        if (base + offset < 0 || base + offset > ogg_int64_t(decoder->m_bytes.size())) return -1;
        decoder->m_at = std::size_t(base + offset);
        return 0;
    }
    static long Tell(void* self) { return long(static_cast<OggDecoder*>(self)->m_at); }

    // A reference, not a copy: the string must outlive the decoder and keep its contents
    // meanwhile.
    const std::string& m_bytes;
    std::size_t m_at = 0;
    OggVorbis_File m_file{};
    bool m_open = false;
    int m_rate = 0;
    int m_channels = 0;
};

/// Converts interleaved frames of any format, rate and channel count to the output's.
class Converter {
public:
    // SDL's stream changes sample format, channel layout and rate in one go. Creation can fail and
    // leave null, so IsOpen has to be checked before the other methods are used.
    Converter(SDL_AudioFormat format, int channels, int rate, int outputRate)
        : m_stream(SDL_NewAudioStream(format, Uint8(channels), rate, AUDIO_F32SYS, kOutputChannels, outputRate)) {}
    ~Converter() { SDL_FreeAudioStream(m_stream); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool IsOpen() const { return m_stream != nullptr; }
    void Put(const void* data, std::size_t bytes) {
        if (bytes > 0) SDL_AudioStreamPut(m_stream, data, int(bytes));
    }
    void Put(const std::vector<float>& samples) { Put(samples.data(), samples.size() * sizeof(float)); }
    // Releases the tail that the resampler holds back while it waits for more input; without it
    // the last moments of a sound would be missing.
    void Flush() { SDL_AudioStreamFlush(m_stream); }
    // A stereo float frame takes 8 bytes, so 8192 available bytes are 1024 frames.
    int AvailableFrames() const { return SDL_AudioStreamAvailable(m_stream) / int(sizeof(float) * kOutputChannels); }
    /// Takes up to `frames` frames into `out`; how many it gave.
    int Take(float* out, int frames) {
        // SDL answers in bytes, or -1 on an error, which the next line turns into 0 frames.
        const int bytes = SDL_AudioStreamGet(m_stream, out, frames * int(sizeof(float)) * kOutputChannels);
        return std::max(bytes, 0) / int(sizeof(float) * kOutputChannels);
    }

private:
    SDL_AudioStream* m_stream;
};

std::optional<std::string> ReadResource(const std::string& file, std::string& error) {
    auto bytes = Resources::ReadFile(file);
    if (!bytes) error = "no such file";
    return bytes;
}

// A string shorter than four bytes simply compares unequal, so empty files fall through to the WAV
// path and fail there.
bool IsOgg(const std::string& bytes) { return bytes.compare(0, 4, "OggS") == 0; }

// Returns an empty vector when SDL cannot build the converter.
std::vector<float> ConvertAll(const void* data, std::size_t bytes, SDL_AudioFormat format, int channels, int rate,
                              int outputRate) {
    Converter converter(format, channels, rate, outputRate);
    std::vector<float> out;
    if (!converter.IsOpen()) return out;
    converter.Put(data, bytes);
    converter.Flush();
    out.resize(std::size_t(converter.AvailableFrames()) * kOutputChannels);
    // Sized twice: first to make room for what the converter says it holds, then down to what it
    // really delivered.
    out.resize(std::size_t(converter.Take(out.data(), converter.AvailableFrames())) * kOutputChannels);
    return out;
}

std::vector<float> DecodeOgg(const std::string& bytes, int outputRate, std::string& error) {
    OggDecoder decoder(bytes);
    if (!decoder.IsOpen()) {
        error = "not an Ogg Vorbis file";
        return {};
    }
    std::vector<float> samples;
    // Reads until Decode gives 0. OV_HOLE is negative too but only marks a gap in the data, so
    // decoding goes on after it; other negative results discard the whole sound.
    for (long got; (got = decoder.Decode(samples, kBlockFrames)) != 0;)
        if (got < 0 && got != OV_HOLE) {
            error = "damaged Ogg Vorbis data";
            return {};
        }
    return ConvertAll(samples.data(), samples.size() * sizeof(float), AUDIO_F32SYS, decoder.ChannelCount(),
                      decoder.Rate(), outputRate);
}

std::vector<float> DecodeWav(const std::string& bytes, int outputRate, std::string& error) {
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the memory reader itself. The decoded buffer is SDL's own and must go
    // back through SDL_FreeWAV, after ConvertAll has copied out of it.
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, &wav, &data, &length)) {
        error = SDL_GetError();
        return {};
    }
    std::vector<float> samples = ConvertAll(data, length, wav.format, wav.channels, wav.freq, outputRate);
    SDL_FreeWAV(data);
    if (samples.empty()) error = "cannot convert the sound";
    return samples;
}

// A default-constructed channel is a free one, which is how Halt clears a slot. The order of the
// fields matters to the braced initialiser in Play.
struct Channel {
    const SdlMixer::Sound* sound = nullptr;  // null: free
    std::size_t at = 0;                      // next sample
    bool loop = false;
    bool paused = false;
    float volume = 1;
};

}  // namespace

// Already in the output's format, so MixChannels can add samples without converting.
struct SdlMixer::Sound {
    std::vector<float> samples;  // interleaved stereo at the output rate
};

// Held by unique_ptr in State, so the object keeps its address when the list grows; the playing
// decoder refers to `bytes` in place.
struct SdlMixer::Music {
    std::string bytes;  // the file as it is: decoded while it plays
    int rate = 0;
    int channels = 0;
};

/// What the audio thread reads; changed only with the device locked.
struct SdlMixer::State {
    SDL_AudioDeviceID device = 0;
    int rate = 0;
    std::vector<std::unique_ptr<Sound>> sounds;
    std::vector<std::unique_ptr<Music>> music;
    std::vector<Channel> channels;
    // Kept between callbacks so that its memory is reused instead of being allocated for each
    // block.
    std::vector<float> scratch;

    // A default-constructed value means no music: MixMusic looks at `music` first and touches the
    // decoder and converter only when it is set. PlayMusic fills the fields by position, so their
    // order matters.
    struct Playing {
        Music* music = nullptr;
        std::unique_ptr<OggDecoder> decoder;
        std::unique_ptr<Converter> converter;
        bool loop = false;
        bool paused = false;
        bool draining = false;  // the file has ended; what the converter holds still plays
    } stream;
    float musicVolume = 1;

    void MixChannels(float* out, int frames);
    void MixMusic(float* out, int frames);
    /// Feeds the converter until it holds `frames` or the music ends.
    void Refill(int frames);
    static void Callback(void* self, Uint8* bytes, int length);
};

// Adds each sounding channel onto `out`, which the callback has zeroed. `at` counts single
// samples, not frames. A sound of 3000 samples in blocks of 2048 gives 2048 in the first block and
// 952 in the second; there a looping one starts over at 0 within the same block, and another frees
// its channel.
void SdlMixer::State::MixChannels(float* out, int frames) {
    for (Channel& channel : channels) {
        if (!channel.sound || channel.paused) continue;
        const std::vector<float>& samples = channel.sound->samples;
        for (int i = 0; i < frames * kOutputChannels; ++i) {
            if (channel.at >= samples.size()) {
                // An empty sound is freed even when looping, since wrapping to 0 would still leave
                // nothing to read.
                if (!channel.loop || samples.empty()) {
                    channel.sound = nullptr;
                    break;
                }
                channel.at = 0;
            }
            out[i] += samples[channel.at++] * channel.volume;
        }
    }
}

// Works in source frames but waits for output frames, because resampling changes the count: music
// at half the output rate needs about half as many decoded frames as the block has. After a rewind
// the converter is not flushed, so the loop's end and start run together. A hole in the data
// matches no branch and the loop decodes on.
void SdlMixer::State::Refill(int frames) {
    std::vector<float> decoded;
    while (!stream.draining && stream.converter->AvailableFrames() < frames) {
        decoded.clear();
        const long got = stream.decoder->Decode(decoded, kBlockFrames);
        if (got > 0) {
            stream.converter->Put(decoded);
        } else if (got == 0 && stream.loop && stream.decoder->Rewind()) {
            continue;
        } else if (got != OV_HOLE) {  // the end, or damage: play out what is there
            stream.converter->Flush();
            stream.draining = true;
        }
    }
}

void SdlMixer::State::MixMusic(float* out, int frames) {
    if (!stream.music || stream.paused) return;
    Refill(frames);
    scratch.resize(std::size_t(frames) * kOutputChannels);
    const int got = stream.converter->Take(scratch.data(), frames);
    for (int i = 0; i < got * kOutputChannels; ++i) out[i] += scratch[std::size_t(i)] * musicVolume;
    // A short block alone does not end the music; the file must also have run out. Resetting the
    // stream is what makes MusicPlaying answer false.
    if (got < frames && stream.draining) stream = {};
}

// Runs on SDL's audio thread, which holds the device lock during the call, so it takes no
// AudioLock itself.
void SdlMixer::State::Callback(void* self, Uint8* bytes, int length) {
    auto* state = static_cast<State*>(self);
    auto* out = reinterpret_cast<float*>(bytes);
    const int frames = length / int(sizeof(float) * kOutputChannels);
    std::fill(out, out + frames * kOutputChannels, 0.0f);
    state->MixChannels(out, frames);
    state->MixMusic(out, frames);
    // Clamped only after everything is summed: two sources at 0.8 and 0.7 add up to 1.5 and go out
    // as 1.0.
    for (int i = 0; i < frames * kOutputChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

/// Holds the audio thread off for as long as it lives.
class AudioLock {
public:
    explicit AudioLock(SDL_AudioDeviceID device) : m_device(device) { SDL_LockAudioDevice(device); }
    ~AudioLock() { SDL_UnlockAudioDevice(m_device); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

private:
    SDL_AudioDeviceID m_device;
};

// State lives on the heap because its address is given to SDL as `userdata`; moving the unique_ptr
// into the mixer leaves that address unchanged. The device opens paused and starts only once the
// state is filled in. Returns null when no device can be opened.
std::unique_ptr<SdlMixer> SdlMixer::Open(int rate) {
    auto state = std::make_unique<State>();
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = kOutputChannels;
    want.samples = kBlockFrames;
    want.callback = &State::Callback;
    want.userdata = state.get();
    SDL_AudioSpec have{};
    // SDL converts to whatever the device takes, so the callback always sees `want`.
    state->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (state->device == 0) return nullptr;
    state->rate = rate;
    SDL_PauseAudioDevice(state->device, 0);
    return std::unique_ptr<SdlMixer>(new SdlMixer(std::move(state)));
}

SdlMixer::SdlMixer(std::unique_ptr<State> state) : m_state(std::move(state)) {}

// Closing the device stops the callback before `m_state` is destroyed, so the audio thread cannot
// read freed state.
SdlMixer::~SdlMixer() { SDL_CloseAudioDevice(m_state->device); }

// `error` must be empty on entry, as its content decides whether loading failed. Decoding happens
// before the lock, which covers just adding to the list. The mixer owns the returned sound.
SdlMixer::Sound* SdlMixer::LoadSound(const std::string& file, std::string& error) {
    const std::optional<std::string> bytes = ReadResource(file, error);
    if (!bytes) return nullptr;
    auto sound = std::make_unique<Sound>();
    sound->samples = IsOgg(*bytes) ? DecodeOgg(*bytes, m_state->rate, error) : DecodeWav(*bytes, m_state->rate, error);
    if (!error.empty()) return nullptr;
    AudioLock lock(m_state->device);
    return m_state->sounds.emplace_back(std::move(sound)).get();
}

SdlMixer::Music* SdlMixer::LoadMusic(const std::string& file, std::string& error) {
    std::optional<std::string> bytes = ReadResource(file, error);
    if (!bytes) return nullptr;
    auto music = std::make_unique<Music>();
    music->bytes = std::move(*bytes);
    // Opened only to check the file and learn its rate and channel count; PlayMusic makes a fresh
    // decoder for each start.
    const OggDecoder probe(music->bytes);
    if (!probe.IsOpen()) {
        error = "not an Ogg Vorbis file";
        return nullptr;
    }
    music->rate = probe.Rate();
    music->channels = probe.ChannelCount();
    AudioLock lock(m_state->device);
    return m_state->music.emplace_back(std::move(music)).get();
}

// Shrinking cuts off whatever plays on the channels removed, growing adds free ones, and a
// negative count is taken as 0.
void SdlMixer::SetChannels(int count) {
    AudioLock lock(m_state->device);
    m_state->channels.resize(std::size_t(std::max(count, 0)));
}

int SdlMixer::Channels() const { return int(m_state->channels.size()); }

// Takes the lowest free channel and returns its index, or -1 when all are busy; a paused channel
// counts as busy. The slot is overwritten whole, so an earlier volume or pause does not carry
// over. Only a pointer to the sound is kept.
int SdlMixer::Play(const Sound& sound, bool loop) {
    AudioLock lock(m_state->device);
    auto& channels = m_state->channels;
    const auto free = std::find_if(channels.begin(), channels.end(), [](const Channel& c) { return !c.sound; });
    if (free == channels.end()) return -1;
    *free = Channel{&sound, 0, loop, false, 1};
    return int(free - channels.begin());
}

// A negative channel halts them all; an index past the end matches none.
void SdlMixer::Halt(int channel) {
    AudioLock lock(m_state->device);
    for (std::size_t i = 0; i < m_state->channels.size(); ++i)
        if (channel < 0 || int(i) == channel) m_state->channels[i] = Channel{};
}

void SdlMixer::Pause(int channel) {
    AudioLock lock(m_state->device);
    if (channel >= 0 && channel < Channels()) m_state->channels[std::size_t(channel)].paused = true;
}

void SdlMixer::Resume(int channel) {
    AudioLock lock(m_state->device);
    if (channel >= 0 && channel < Channels()) m_state->channels[std::size_t(channel)].paused = false;
}

// A paused channel still counts as playing, because it keeps its sound.
bool SdlMixer::Playing(int channel) const {
    AudioLock lock(m_state->device);
    return channel >= 0 && channel < Channels() && m_state->channels[std::size_t(channel)].sound;
}

void SdlMixer::SetVolume(int channel, float volume) {
    AudioLock lock(m_state->device);
    if (channel >= 0 && channel < Channels()) m_state->channels[std::size_t(channel)].volume = Clamp01(volume);
}

int SdlMixer::PausedChannels() const {
    AudioLock lock(m_state->device);
    return int(std::count_if(m_state->channels.begin(), m_state->channels.end(),
                             [](const Channel& c) { return c.sound && c.paused; }));
}

int SdlMixer::PlayingChannels() const {
    AudioLock lock(m_state->device);
    return int(std::count_if(m_state->channels.begin(), m_state->channels.end(),
                             [](const Channel& c) { return c.sound != nullptr; }));
}

// Replaces the current music at once and starts unpaused from the beginning. If the decoder or
// converter cannot be made, it returns false and the current music plays on.
bool SdlMixer::PlayMusic(Music& music, bool loop) {
    // Decoders are made outside the lock: the audio thread must not wait for them.
    auto decoder = std::make_unique<OggDecoder>(music.bytes);
    auto converter = std::make_unique<Converter>(AUDIO_F32SYS, music.channels, music.rate, m_state->rate);
    if (!decoder->IsOpen() || !converter->IsOpen()) return false;
    State::Playing next{&music, std::move(decoder), std::move(converter), loop, false, false};
    AudioLock lock(m_state->device);
    std::swap(m_state->stream, next);  // the old decoder goes when `next` does, after the lock
    return true;
}

void SdlMixer::HaltMusic() {
    // Declared before the lock so that it is destroyed after the unlock: the old decoder is then
    // freed without holding up the audio thread.
    State::Playing old;
    AudioLock lock(m_state->device);
    std::swap(m_state->stream, old);
}

void SdlMixer::PauseMusic() {
    AudioLock lock(m_state->device);
    // With no music the flag stays false, so a pause is not remembered for later.
    m_state->stream.paused = m_state->stream.music != nullptr;
}

void SdlMixer::ResumeMusic() {
    AudioLock lock(m_state->device);
    m_state->stream.paused = false;
}

bool SdlMixer::MusicPlaying() const {
    AudioLock lock(m_state->device);
    return m_state->stream.music != nullptr;
}

bool SdlMixer::MusicPaused() const {
    AudioLock lock(m_state->device);
    return m_state->stream.music && m_state->stream.paused;
}

void SdlMixer::SetMusicVolume(float volume) {
    AudioLock lock(m_state->device);
    m_state->musicVolume = Clamp01(volume);
}

}  // namespace Engine
