// Synthesises the game's sounds as 16-bit mono WAVE files into a folder:
//   skrivo_make_sounds OUTPUT_FOLDER
// tools/sounds/make_sounds.sh runs it and encodes the files as the Ogg Vorbis sounds under
// assets/sounds/. Every sound is levelled to the same loudness (RMS over its audible part),
// the music a little below the effects, and kept under a peak of -1 dBFS.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "platform/services/audio_clip.h"

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<double>;

double Midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

size_t At(double seconds) {
    return static_cast<size_t>(std::max(0.0, seconds) * kRate);
}

// Adds `voice(t)` for `length` seconds at `start`; with `wrap` the tail past the end of the
// buffer comes round to its beginning, so a loop has no seam.
void Add(Buffer& out, double start, double length, const std::function<double(double)>& voice,
         bool wrap = false) {
    const size_t first = At(start);
    const size_t count = At(length);
    for (size_t i = 0; i < count; ++i) {
        size_t index = first + i;
        if (index >= out.size()) {
            if (!wrap) break;
            index %= out.size();
        }
        out[index] += voice(static_cast<double>(i) / kRate);
    }
}

double Envelope(double t, double attack, double decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// A soft bell: a few inharmonic partials that die away at their own pace.
double Bell(double t, double frequency, double decay) {
    const double a = Envelope(t, 0.003, decay);
    return a * (std::sin(2 * kPi * frequency * t) +
                0.35 * std::sin(2 * kPi * frequency * 2.76 * t) * std::exp(-t / (decay * 0.35)) +
                0.2 * std::sin(2 * kPi * frequency * 5.4 * t) * std::exp(-t / (decay * 0.15)));
}

// A plucked string (Karplus-Strong), made once per note.
Buffer Pluck(double frequency, double seconds, double brightness, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    const size_t period = std::max<size_t>(2, static_cast<size_t>(kRate / frequency));
    Buffer ring(period);
    for (double& s : ring) s = noise(random);
    // A smoothed excitation plucks softly, without a click at the onset.
    for (int pass = 0; pass < 4; ++pass) {
        Buffer smooth(period);
        for (size_t k = 0; k < period; ++k)
            smooth[k] = 0.5 * ring[k] + 0.25 * (ring[(k + period - 1) % period] + ring[(k + 1) % period]);
        ring = smooth;
    }
    Buffer out(At(seconds));
    double last = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const size_t k = i % period;
        const double next = ring[(k + 1) % period];
        const double value = 0.996 * (brightness * ring[k] + (1.0 - brightness) * 0.5 * (ring[k] + next));
        out[i] = ring[k];
        ring[k] = 0.5 * (value + last);
        last = value;
    }
    return out;
}

void AddBuffer(Buffer& out, double start, const Buffer& part, double gain, bool wrap = false) {
    const size_t first = At(start);
    for (size_t i = 0; i < part.size(); ++i) {
        size_t index = first + i;
        if (index >= out.size()) {
            if (!wrap) break;
            index %= out.size();
        }
        out[index] += gain * part[i];
    }
}

// One-pole low-pass, in place.
void LowPass(Buffer& buffer, double cutoff) {
    const double a = 1.0 - std::exp(-2.0 * kPi * cutoff / kRate);
    double state = 0.0;
    for (double& s : buffer) {
        state += a * (s - state);
        s = state;
    }
}

void HighPass(Buffer& buffer, double cutoff) {
    Buffer low = buffer;
    LowPass(low, cutoff);
    for (size_t i = 0; i < buffer.size(); ++i) buffer[i] -= low[i];
}

Buffer Noise(double seconds, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    Buffer out(At(seconds));
    for (double& s : out) s = noise(random);
    return out;
}

// Levels the sound to `rmsDb` over the samples above -40 dB of its peak, then keeps the peak
// at or below -1 dBFS; a short fade at each end avoids clicks (not for loops).
void Level(Buffer& buffer, double rmsDb, bool fadeEnds) {
    double peak = 0.0;
    for (double s : buffer) peak = std::max(peak, std::abs(s));
    if (peak <= 0.0) return;
    const double floor = peak * 0.01;
    double sum = 0.0;
    size_t count = 0;
    for (double s : buffer) {
        if (std::abs(s) > floor) {
            sum += s * s;
            ++count;
        }
    }
    const double rms = std::sqrt(sum / static_cast<double>(std::max<size_t>(count, 1)));
    double gain = std::pow(10.0, rmsDb / 20.0) / rms;
    const double ceiling = std::pow(10.0, -1.0 / 20.0);
    if (peak * gain > ceiling) gain = ceiling / peak;
    for (double& s : buffer) s *= gain;
    if (fadeEnds) {
        const size_t fade = std::min(buffer.size() / 4, At(0.004));
        for (size_t i = 0; i < fade; ++i) {
            const double f = static_cast<double>(i) / static_cast<double>(fade);
            buffer[i] *= f;
            buffer[buffer.size() - 1 - i] *= f;
        }
    }
}

bool Write(const std::filesystem::path& path, const Buffer& buffer) {
    std::vector<int16_t> samples(buffer.size());
    for (size_t i = 0; i < buffer.size(); ++i) {
        samples[i] = static_cast<int16_t>(std::lround(std::clamp(buffer[i], -1.0, 1.0) * 32767.0));
    }
    const std::vector<uint8_t> bytes = platform::EncodeWav(kRate, 1, samples);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

// ---- the sounds ----

// Eight bars at 100 beats a minute over C - G - Am - F, twice: a soft pad, a round bass, a
// plucked arpeggio and a light brush on the off-beats. Loops without a seam.
Buffer Music() {
    constexpr double beat = 0.6;
    constexpr int bars = 8;
    Buffer out(At(bars * 4 * beat));
    const int roots[4] = {48, 43, 45, 41};  // C3 G2 A2 F2
    const int chords[4][3] = {{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65}};
    const int melody[8][8] = {{72, 76, 79, 76, 72, 76, 79, 84}, {71, 74, 79, 74, 71, 74, 79, 83},
                              {72, 76, 81, 76, 72, 76, 81, 84}, {72, 77, 81, 77, 72, 77, 81, 84},
                              {79, 76, 72, 76, 79, 84, 79, 76}, {79, 74, 71, 74, 79, 83, 79, 74},
                              {81, 76, 72, 76, 81, 84, 81, 76}, {81, 77, 72, 77, 79, 77, 76, 74}};
    for (int bar = 0; bar < bars; ++bar) {
        const double barStart = bar * 4 * beat;
        const int chord = bar % 4;
        for (int note : chords[chord]) {
            const double f = Midi(note);
            Add(
                out, barStart, 4 * beat + 0.8,
                [f](double t) {
                    const double a = std::min(1.0, t / 0.35) * std::exp(-std::max(0.0, t - 2.0) / 0.5);
                    return 0.05 * a * (std::sin(2 * kPi * f * t) + 0.3 * std::sin(2 * kPi * 2 * f * t + 0.7));
                },
                true);
        }
        for (int b = 0; b < 4; ++b) {
            const double f = Midi(roots[chord]);
            Add(
                out, barStart + b * beat, beat * 0.9,
                [f](double t) {
                    const double a = Envelope(t, 0.01, 0.25);
                    return 0.22 * a * (std::sin(2 * kPi * f * t) + 0.25 * std::sin(2 * kPi * 2 * f * t));
                },
                true);
        }
        for (int step = 0; step < 8; ++step) {
            const Buffer pluck = Pluck(Midi(melody[bar][step]), 1.2, 0.55, uint32_t(bar * 8 + step + 1));
            AddBuffer(out, barStart + step * beat / 2, pluck, step % 2 == 0 ? 0.16 : 0.11, true);
        }
        for (int b = 0; b < 4; ++b) {
            Buffer brush = Noise(0.08, uint32_t(1000 + bar * 4 + b));
            HighPass(brush, 6000.0);
            for (size_t i = 0; i < brush.size(); ++i)
                brush[i] *= std::exp(-static_cast<double>(i) / At(0.02));
            AddBuffer(out, barStart + b * beat + beat / 2, brush, 0.12, true);
        }
    }
    LowPass(out, 7000.0);
    LowPass(out, 7000.0);
    return out;
}

// A pencil box opening: a quick rising arpeggio of bells over a soft wooden knock.
Buffer PencilBox() {
    Buffer out(At(0.9));
    const int notes[4] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        const double f = Midi(notes[i]);
        Add(out, 0.05 + i * 0.07, 0.8, [f](double t) { return 0.4 * Bell(t, f, 0.25); });
    }
    Add(out, 0.0, 0.12, [](double t) { return 0.6 * std::sin(2 * kPi * 180.0 * t) * std::exp(-t / 0.025); });
    return out;
}

// A coin: two bright bell strikes a fourth apart.
Buffer HitCoin() {
    Buffer out(At(0.45));
    Add(out, 0.0, 0.4, [](double t) { return 0.5 * Bell(t, Midi(83), 0.12); });
    Add(out, 0.07, 0.38, [](double t) { return 0.6 * Bell(t, Midi(88), 0.15); });
    return out;
}

// A special skin: a shimmering sweep up into a major chord.
Buffer EpicSkin() {
    Buffer out(At(1.2));
    Add(out, 0.0, 0.45, [](double t) {
        // The phase of a tone that rises from 400 Hz by two octaves over the sweep.
        const double phase = 2 * kPi * 400.0 * 0.45 / std::log(4.0) * (std::pow(4.0, t / 0.45) - 1.0);
        return 0.25 * std::sin(phase) * std::min(1.0, t / 0.05) * (1.0 - t / 0.45 * 0.5);
    });
    for (int note : {72, 76, 79, 84, 88}) {
        const double f = Midi(note);
        Add(out, 0.4, 0.8, [f](double t) { return 0.22 * Bell(t, f, 0.35); });
    }
    for (int i = 0; i < 6; ++i) {
        const double f = Midi(96 + (i * 5) % 12);
        Add(out, 0.45 + i * 0.08, 0.3, [f](double t) { return 0.08 * Bell(t, f, 0.06); });
    }
    return out;
}

// A pencil caught: a short, round pop that rises.
Buffer CatchUpPencil() {
    Buffer out(At(0.18));
    Add(out, 0.0, 0.18, [](double t) {
        const double phase = 2 * kPi * (500.0 * t + 0.5 * 2200.0 * t * t);
        return 0.7 * std::sin(phase) * Envelope(t, 0.004, 0.05);
    });
    return out;
}

// A pencil snapping: a dry crack of filtered noise with a woody body.
Buffer BrokenPencil() {
    Buffer out(At(0.3));
    Buffer crack = Noise(0.25, 7);
    HighPass(crack, 1500.0);
    LowPass(crack, 7000.0);
    for (size_t i = 0; i < crack.size(); ++i) crack[i] *= std::exp(-static_cast<double>(i) / At(0.018));
    AddBuffer(out, 0.0, crack, 0.9);
    Buffer second = Noise(0.2, 8);
    HighPass(second, 2500.0);
    for (size_t i = 0; i < second.size(); ++i) second[i] *= std::exp(-static_cast<double>(i) / At(0.012));
    AddBuffer(out, 0.035, second, 0.5);
    Add(out, 0.0, 0.12, [](double t) { return 0.45 * std::sin(2 * kPi * 320.0 * t) * std::exp(-t / 0.03); });
    return out;
}

// Glass breaking: a bright hit, ringing high partials and scattered tinkles of shards.
Buffer Glass() {
    Buffer out(At(0.9));
    Buffer hit = Noise(0.3, 11);
    HighPass(hit, 3000.0);
    for (size_t i = 0; i < hit.size(); ++i) hit[i] *= std::exp(-static_cast<double>(i) / At(0.04));
    AddBuffer(out, 0.0, hit, 0.7);
    for (double f : {3150.0, 4420.0, 5870.0}) {
        Add(out, 0.0, 0.7, [f](double t) { return 0.12 * std::sin(2 * kPi * f * t) * std::exp(-t / 0.18); });
    }
    std::mt19937 random(12);
    std::uniform_real_distribution<double> when(0.04, 0.6);
    std::uniform_real_distribution<double> pitch(2500.0, 7000.0);
    for (int i = 0; i < 14; ++i) {
        const double f = pitch(random);
        const double start = when(random);
        Add(out, start, 0.12, [f, start](double t) {
            return 0.18 * (1.0 - start) * std::sin(2 * kPi * f * t) * std::exp(-t / 0.025);
        });
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: skrivo_make_sounds OUTPUT_FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::cerr << "skrivo_make_sounds: cannot create " << folder.string() << ": " << error.message()
                  << "\n";
        return 1;
    }
    struct Sound {
        const char* name;
        Buffer (*make)();
        double rmsDb;
        bool loop;
    };
    const Sound sounds[] = {
        {"music", &Music, -20.0, true},
        {"pencil_box", &PencilBox, -16.0, false},
        {"hit_coin", &HitCoin, -16.0, false},
        {"epic_skin", &EpicSkin, -16.0, false},
        {"catch_up_pencil", &CatchUpPencil, -16.0, false},
        {"broken_pencil", &BrokenPencil, -16.0, false},
        {"glass", &Glass, -16.0, false},
    };
    for (const Sound& sound : sounds) {
        Buffer buffer = sound.make();
        Level(buffer, sound.rmsDb, !sound.loop);
        const auto path = folder / (std::string(sound.name) + ".wav");
        if (!Write(path, buffer)) {
            std::cerr << "skrivo_make_sounds: cannot write " << path.string() << "\n";
            return 1;
        }
        std::cout << path.string() << " (" << static_cast<double>(buffer.size()) / kRate << " s)\n";
    }
    return 0;
}
