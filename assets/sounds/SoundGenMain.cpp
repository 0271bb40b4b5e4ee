// Writes every sound of the game as "<number>.wav" into the folder given on the command line,
// and prints each sound's length, peak, RMS, loudest 400 ms and loudness over its length.

#include "LoudnessMeter.h"
#include "Sound.h"
#include "SoundCatalogue.h"
#include "WavWriter.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

// Renders, saves and reports one sound. Failures go to stderr and return false, leaving it to the
// caller whether to go on; the report line goes to stdout.
bool WriteSound(orvi::Sound sound, const std::string& folder) {
    using orvi::audio::LoudnessMeter;
    // The enumerator's value names the file, so renumbering the sounds renames the output: value 3
    // is written as "3.wav".
    const int number = static_cast<int>(sound);
    const auto start = std::chrono::steady_clock::now();
    const std::optional<orvi::audio::StereoBuffer> buffer =
        orvi::audio::SoundCatalogue::Render(sound);
    if (!buffer) {
        std::fprintf(stderr, "orvi_sound_gen: sound %d could not be made\n", number);
        return false;
    }
    const std::string path = folder + "/" + std::to_string(number) + ".wav";
    if (!orvi::audio::WavWriter::Save(path, *buffer)) {
        std::fprintf(stderr, "orvi_sound_gen: cannot write %s\n", path.c_str());
        return false;
    }
    // Taken before the meters run, so the time covers rendering and saving but not measuring.
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%6d  %6.2f s  peak %6.2f dBFS  rms %6.2f dBFS  loudness %6.2f LUFS"
                "  integrated %6.2f LUFS  (%.2f s)\n",
                number, buffer->Seconds(), LoudnessMeter::PeakDb(*buffer),
                LoudnessMeter::RmsDb(*buffer), LoudnessMeter::MaxShortTerm(*buffer),
                LoudnessMeter::Integrated(*buffer), took.count());
    return true;
}

} // namespace

// Exit codes: 0 when all sounds were written, 1 when at least one failed, 2 for a wrong command
// line.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvi_sound_gen <output folder>\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    bool ok = true;
    for (orvi::Sound sound : orvi::kAllSounds) {
        // WriteSound stands to the left of && so that it is still called after an earlier failure;
        // the other way round, the first failure would skip the remaining sounds.
        ok = WriteSound(sound, argv[1]) && ok;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("sounds made in %.2f s\n", took.count());
    return ok ? 0 : 1;
}
