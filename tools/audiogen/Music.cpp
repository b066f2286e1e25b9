#include "Music.h"

namespace audiogen {

namespace {
constexpr double MUSIC_PEAK_DB = -6.0;
constexpr double MIX_DRIVE = 1.5;
constexpr double BACKING_LEVEL = 0.45;
}  // namespace

Buffer MarimbaVoice(double frequency, double /*seconds*/, double velocity)
{
    return Marimba(frequency, velocity);
}

Buffer BackingKalimbaVoice(double frequency, double /*seconds*/, double velocity)
{
    return Kalimba(frequency, BACKING_LEVEL * velocity);
}

Buffer MasterMusic(LoopBuffer mix)
{
    Buffer samples = std::move(mix.Samples());
    NormalizePeak(samples, 0.0);
    SoftClip(samples, MIX_DRIVE);
    NormalizePeak(samples, MUSIC_PEAK_DB);
    return samples;
}

}  // namespace audiogen
