// What the JACK tests share: the server's rate and period, waiting for what the server and the
// program do on their own schedule, the demo riff as the input, and the offline render to compare with.
#pragma once
#include <functional>
#include <vector>

inline constexpr int jack_rate = 48000, jack_period = 256;

// Polls until done answers true or ms have passed; answers done's last answer.
bool wait_until(const std::function<bool()>& done, int ms);

// The first two seconds of the demo riff at the server's rate, copies times in a row.
std::vector<float> demo_signal(int copies);

// The amplifier offline at the server's rate and period, after a lead-in of silence long enough
// that what follows does not depend on it (korvessa-live runs silent periods before the signal comes).
// The instance gets factory program program as the preset bar loads it, or (restored) a fresh one
// gets that program's 45 parameters in index order, as the settings file gives them back.
void render_offline(int program, bool restored, const std::vector<float>& signal, std::vector<float>& left,
                    std::vector<float>& right);
