// The embedded demo input: a synthesized guitar DI riff (plucked strings: power chords, open chords
// and single notes), about ten seconds, peaking at -6 dBFS. The same samples on every run.
#pragma once
#include <vector>

std::vector<float> zk_demo_riff(int sampleRate);
