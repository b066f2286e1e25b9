// The band: tuned plucks, bass and pad, and a synthesised drum kit. Each call renders one hit.
#pragma once

#include "Dsp.h"

namespace audiogen {

// Velocities run from 0 to 1.
Buffer Marimba(double frequency, double velocity);
Buffer Kalimba(double frequency, double velocity);
Buffer Bell(double frequency, double velocity);
Buffer Bass(double frequency, double seconds, double velocity);
Buffer Pad(double frequency, double seconds, double velocity);

Buffer Kick(double velocity, Random& random);
Buffer Conga(double frequency, double velocity, Random& random);
Buffer Snare(double velocity, Random& random);
Buffer Rim(double velocity, Random& random);
Buffer Clap(double velocity, Random& random);
Buffer Hat(double velocity, double decaySeconds, Random& random);
Buffer Shaker(double velocity, Random& random);
Buffer Clave(double velocity);

}  // namespace audiogen
