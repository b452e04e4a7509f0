/*
 * Turns JSON recipes into 16-bit samples by arithmetic alone. Parse checks a recipe and fills in
 * its voices; Render sizes a buffer of doubles by the longest layer, lets Mix add each layer into
 * it, and clamps and rounds the sum once at the end. Within Mix a sample passes from waveform
 * through low-pass and tremolo to the envelope. Calls share no changing state, so a result depends
 * on the arguments alone.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

using Voice = SoundSynth::Voice;

// A note list overrides `length`: a delay of 0.5 and four notes of 0.25 give 1.5 seconds.
double VoiceLength(const Voice& v) {
    return v.delay + (v.notes.empty() ? v.length : v.noteLength * double(v.notes.size()));
}

// Envelope level at time t into a note of length `length`.
double Envelope(const Voice& v, double t, double length) {
    if (t < 0 || t >= length) return 0;
    double level = v.sustain;
    // Attack climbs from 0 to 1, decay falls from 1 to sustain. With attack 0.1, decay 0.1 and
    // sustain 0.6, t = 0.15 gives 1 - 0.4 * 0.5 = 0.8. A zero attack or decay never enters its
    // branch, so nothing divides by zero.
    if (t < v.attack) {
        level = t / v.attack;
    } else if (t < v.attack + v.decay) {
        level = 1 + (v.sustain - 1) * (t - v.attack) / v.decay;
    }
    // Release counts back from the note's end and scales whatever level is reached, so a note too
    // short for its attack and decay still fades out.
    const double untilEnd = length - t;
    if (v.release > 0 && untilEnd < v.release) level *= untilEnd / v.release;
    return level;
}

// A fixed hash of the sample index: noise that is the same on every run and does not touch the
// game's random source.
double Noise(uint64_t seed, uint64_t i) {
    // Unsigned arithmetic wraps by definition, so the overflow here gives the same bits on every
    // platform.
    uint64_t z = seed + i * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits fit a double exactly; divided by 2^52 they span [0, 2) before the shift
    // down.
    return double(z >> 11) / double(1ull << 52) - 1.0;  // [-1, 1)
}

double Wave(Voice::Wave wave, double phase) {  // phase in cycles
    // Only the fraction counts, so callers may let the phase grow without wrapping it.
    const double f = phase - std::floor(phase);
    switch (wave) {
        case Voice::Wave::Sine:
            return std::sin(glm::two_pi<double>() * f);
        case Voice::Wave::Square:
            return f < 0.5 ? 1.0 : -1.0;
        case Voice::Wave::Saw:
            return 2.0 * f - 1.0;
        case Voice::Wave::Triangle:
            // Runs from -1 at f = 0 up to 1 at 0.5 and back; f = 0.25 and f = 0.75 both give 0.
            return f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f;
        // Mix takes noise from Noise by sample index and does not come here for it.
        case Voice::Wave::Noise:
            break;
    }
    return 0;
}

// The nearest frequency that fits whole cycles into the time, at least one: 440.3 Hz over 0.25 s
// is 110.075 cycles, so 110, which is 440 Hz. Zero stays zero, which keeps an unused tremolo off.
double WholeCycles(double hz, double seconds) {
    if (hz <= 0 || seconds <= 0) return hz;
    return std::max(1.0, std::round(hz * seconds)) / seconds;
}

// Adds one voice to what `out` already holds. The voice is copied because looping changes its
// frequencies.
void Mix(const Voice& voiceIn, uint64_t seed, int rate, double gain, std::vector<double>& out) {
    Voice v = voiceIn;
    const double noteLength = v.notes.empty() ? v.length : v.noteLength;
    if (v.loop) {
        v.freq = WholeCycles(v.freq, noteLength);
        v.freqEnd = WholeCycles(v.freqEnd, noteLength);
        // Tremolo runs on across the notes, so it is fitted to the whole voice without its delay,
        // not to one note.
        v.tremolo = WholeCycles(v.tremolo, VoiceLength(v) - v.delay);
    }
    // -1 stands for "no note list": neither a rest nor a pitch, so the voice plays once with its
    // own freq sweep.
    const std::vector<int> notes = v.notes.empty() ? std::vector<int>{-1} : v.notes;
    const auto start = size_t(std::llround(v.delay * rate));
    const auto perNote = size_t(std::llround(noteLength * rate));
    // Kept outside the note loop, so the filter carries over from one note to the next.
    double smoothed = 0;
    for (size_t n = 0; n < notes.size(); ++n) {
        if (notes[n] == 0) continue;  // a rest
        double from = v.freq, to = v.freqEnd;
        if (notes[n] > 0) from = to = SoundSynth::MidiToHz(notes[n]);
        double phase = 0;
        for (size_t i = 0; i < perNote; ++i) {
            const size_t at = start + n * perNote + i;
            // Note lengths are rounded one by one, the buffer only once. Three notes of 0.25 s at
            // 22050 Hz take 3 * 5513 = 16539 samples, while FrameCount gives 16538; the surplus is
            // dropped here.
            if (at >= out.size()) break;
            const double t = double(i) / rate;
            // An even sweep in pitch; a held pitch skips the power, which would give 1 exactly.
            const double hz = to == from ? from : from * std::pow(to / from, t / noteLength);
            // Summing the steps keeps the wave continuous while a sweep changes hz.
            phase += hz / rate;
            // Noise is indexed by the place in the clip, not in the note, so successive notes do
            // not repeat the same stretch.
            double s = v.wave == Voice::Wave::Noise ? Noise(seed, at) : Wave(v.wave, phase);
            // Moves a `lowpass` share of the way to the new sample: 1 lands on it, 0.1 trails
            // behind and dulls the sound.
            smoothed += v.lowpass * (s - smoothed);
            s = smoothed;
            // The factor starts at 1 and dips to 1 - tremoloDepth half a cycle later.
            if (v.tremolo > 0)
                s *= 1 - v.tremoloDepth * 0.5 *
                             (1 - std::cos(glm::two_pi<double>() * v.tremolo * double(at - start) / rate));
            out[at] += s * Envelope(v, t, noteLength) * v.volume * gain;
        }
    }
}

// A missing key succeeds and leaves `out` at its default; both bounds are allowed values.
bool ReadNumber(const nlohmann::json& j, const char* key, double& out, double lo, double hi,
                std::string& error) {
    if (!j.contains(key)) return true;
    const auto& value = j[key];
    if (!value.is_number() || value.get<double>() < lo || value.get<double>() > hi) {
        error = std::string("\"") + key + "\" must be a number from " + std::to_string(lo) + " to " +
                std::to_string(hi);
        return false;
    }
    out = value.get<double>();
    return true;
}

bool ParseVoice(const nlohmann::json& j, Voice& v, std::string& error) {
    static const char* const kKeys[] = {
        "wave",    "freq",    "freqEnd", "length", "notes",   "noteLength",   "attack",  "decay",
        "sustain", "release", "volume",  "delay",  "tremolo", "tremoloDepth", "lowpass", "loop"};
    // Refusing unknown keys reports a misspelt one, which would otherwise quietly leave a default
    // in force.
    for (const auto& item : j.items()) {
        const std::string& key = item.key();  // a named reference: lambdas may capture it
        if (std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return key == k; }) ==
            std::end(kKeys)) {
            error = "unknown key \"" + key + "\"";
            return false;
        }
    }
    if (j.contains("wave")) {
        static const std::pair<const char*, Voice::Wave> kWaves[] = {{"sine", Voice::Wave::Sine},
                                                                     {"square", Voice::Wave::Square},
                                                                     {"saw", Voice::Wave::Saw},
                                                                     {"triangle", Voice::Wave::Triangle},
                                                                     {"noise", Voice::Wave::Noise}};
        const auto it = std::find_if(std::begin(kWaves), std::end(kWaves), [&](const auto& w) {
            return j["wave"].is_string() && j["wave"].get<std::string>() == w.first;
        });
        if (it == std::end(kWaves)) {
            error = "\"wave\" must be sine, square, saw, triangle or noise";
            return false;
        }
        v.wave = it->second;
    }
    if (!ReadNumber(j, "freq", v.freq, 1, 20000, error)) return false;
    // Must stand between the two reads: a recipe with only "freq": 880 then holds 880 instead of
    // sweeping to the default 440.
    v.freqEnd = v.freq;
    if (!ReadNumber(j, "freqEnd", v.freqEnd, 1, 20000, error) ||
        !ReadNumber(j, "length", v.length, 0.001, 60, error) ||
        !ReadNumber(j, "noteLength", v.noteLength, 0.01, 10, error) ||
        !ReadNumber(j, "attack", v.attack, 0, 10, error) || !ReadNumber(j, "decay", v.decay, 0, 10, error) ||
        !ReadNumber(j, "sustain", v.sustain, 0, 1, error) ||
        !ReadNumber(j, "release", v.release, 0, 10, error) ||
        !ReadNumber(j, "volume", v.volume, 0, 1, error) || !ReadNumber(j, "delay", v.delay, 0, 60, error) ||
        !ReadNumber(j, "tremolo", v.tremolo, 0, 100, error) ||
        !ReadNumber(j, "tremoloDepth", v.tremoloDepth, 0, 1, error) ||
        !ReadNumber(j, "lowpass", v.lowpass, 0.001, 1, error))
        return false;
    if (j.contains("notes")) {
        if (!j["notes"].is_array() || j["notes"].empty()) {
            error = "\"notes\" must be a list of MIDI numbers";
            return false;
        }
        for (const auto& n : j["notes"]) {
            if (!n.is_number_integer() || n.get<int>() < 0 || n.get<int>() > 127) {
                error = "\"notes\" must be MIDI numbers from 0 (a rest) to 127";
                return false;
            }
            v.notes.push_back(n.get<int>());
        }
    }
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) {
            error = "\"loop\" must be true or false";
            return false;
        }
        v.loop = j["loop"].get<bool>();
    }
    return true;
}

}  // namespace

// Twelve notes double the frequency: 69 gives 440 Hz, 81 gives 880.
double SoundSynth::MidiToHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// `out` is reset first and may be partly filled on failure; on success it has at least one layer.
bool SoundSynth::Parse(const nlohmann::json& j, Recipe& out, std::string& error) {
    out = {};
    if (!j.is_object()) {
        error = "a sound must be an object";
        return false;
    }
    // Without "layers" the object is itself the single voice; its "volume" goes to that voice and
    // the recipe's stays 1.
    if (!j.contains("layers")) {
        out.layers.emplace_back();
        return ParseVoice(j, out.layers.back(), error);
    }
    for (const auto& [key, value] : j.items())
        if (key != "layers" && key != "volume") {
            error = "a sound with layers takes only \"layers\" and \"volume\", not \"" + key + "\"";
            return false;
        }
    if (!ReadNumber(j, "volume", out.volume, 0, 1, error)) return false;
    if (!j["layers"].is_array() || j["layers"].empty()) {
        error = "\"layers\" must be a list of voices";
        return false;
    }
    for (const auto& layer : j["layers"]) {
        out.layers.emplace_back();
        if (!layer.is_object() || !ParseVoice(layer, out.layers.back(), error)) {
            // ParseVoice gives its own reason, so an empty error means the layer was no object.
            // This relies on `error` coming in empty.
            if (error.empty()) error = "a layer must be an object";
            return false;
        }
    }
    return true;
}

// Layers sound together, each after its own delay, so the longest one decides.
double SoundSynth::Length(const Recipe& recipe) {
    double length = 0;
    for (const Voice& v : recipe.layers) length = std::max(length, VoiceLength(v));
    return length;
}

size_t SoundSynth::FrameCount(const Recipe& recipe, int sampleRate) {
    return size_t(std::llround(Length(recipe) * sampleRate));
}

std::shared_ptr<const AudioClip> SoundSynth::Render(const std::string& name, const Recipe& recipe,
                                                    int sampleRate) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = sampleRate;
    std::vector<double> mix(FrameCount(recipe, sampleRate), 0.0);
    uint64_t seed = 14695981039346656037ull;  // FNV-1a of the name: the same noise on every platform
    for (unsigned char c : name) seed = (seed ^ c) * 1099511628211ull;
    // Each layer gets its own seed, so two noise layers differ.
    for (size_t i = 0; i < recipe.layers.size(); ++i)
        Mix(recipe.layers[i], seed + i, sampleRate, recipe.volume, mix);
    clip->samples.reserve(mix.size());
    // Layers may add up past full scale. Clamping comes before the narrowing cast, so a sum of 1.5
    // becomes 32767 instead of wrapping round.
    for (double s : mix) clip->samples.push_back(int16_t(std::lround(std::clamp(s, -1.0, 1.0) * 32767.0)));
    return clip;
}

}  // namespace engine
