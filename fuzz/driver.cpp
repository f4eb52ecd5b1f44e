// A small mutation driver for fuzz targets written against the libFuzzer entry point, so that the
// targets run under g++ and the sanitizers for a bounded time without any other tool.
//
//   target [--seconds N] [--runs N] [--seed N] [SEED_FILE_OR_DIR ...]
//
// The random seed is new on every run unless --seed gives it; it is printed first, so that a
// failure found once can be run again.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Each target supplies this function and is linked with this driver. The driver ignores the return
// value, so a target reports failure only by ending the process, by abort or through a sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Input = std::vector<uint8_t>;

// A file that can't be opened still adds one empty seed.
void AddSeedFile(const std::filesystem::path& path, std::vector<Input>& seeds) {
    std::ifstream in(path, std::ios::binary);
    seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Directories are walked recursively. An argument that is neither a directory nor a regular file
// adds nothing, without a message.
void AddSeeds(const std::string& arg, std::vector<Input>& seeds) {
    std::filesystem::path path(arg);
    if (std::filesystem::is_directory(path)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
            if (entry.is_regular_file()) AddSeedFile(entry.path(), seeds);
    } else if (std::filesystem::is_regular_file(path)) {
        AddSeedFile(path, seeds);
    }
}

// Applies one to eight edits to a copy, each working on the result of the one before. On an empty
// input only the insert case has an effect.
Input Mutate(const Input& base, std::mt19937& rng) {
    Input out = base;
    int edits = 1 + static_cast<int>(rng() % 8);
    for (int i = 0; i < edits; ++i) {
        switch (rng() % 6) {
            case 0:  // flip a bit
                if (!out.empty()) out[rng() % out.size()] ^= static_cast<uint8_t>(1u << (rng() % 8));
                break;
            case 1:  // random byte
                if (!out.empty()) out[rng() % out.size()] = static_cast<uint8_t>(rng());
                break;
            case 2:  // insert
                // The modulus is size + 1 so that a byte can also be appended at the end.
                out.insert(out.begin() + static_cast<long>(out.empty() ? 0 : rng() % (out.size() + 1)),
                           static_cast<uint8_t>(rng()));
                break;
            case 3:  // erase
                if (!out.empty()) out.erase(out.begin() + static_cast<long>(rng() % out.size()));
                break;
            case 4:  // truncate
                // The new length is below the old one and may be zero.
                if (!out.empty()) out.resize(rng() % out.size());
                break;
            default: {  // interesting value
                static const uint8_t values[] = {0x00, 0xFF, 0x7F, 0x80, '&', 'H', 'O', 'e', '.', '-'};
                if (!out.empty()) out[rng() % out.size()] = values[rng() % sizeof values];
                break;
            }
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 5;
    long runs = -1;
    uint32_t seed = std::random_device{}();
    std::vector<Input> seeds;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
            runs = std::atol(argv[++i]);
        } else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) {
            seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else {
            AddSeeds(argv[i], seeds);
        }
    }
    if (seeds.empty()) seeds.emplace_back();

    std::printf("fuzz: seed %u (--seed %u runs this again)\n", seed, seed);
    std::fflush(stdout);
    std::mt19937 rng(seed);
    for (const Input& seed : seeds) LLVMFuzzerTestOneInput(seed.data(), seed.size());

    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long done = 0;
    while ((runs < 0 || done < runs) && std::chrono::steady_clock::now() < deadline) {
        Input input = Mutate(seeds[rng() % seeds.size()], rng);
        LLVMFuzzerTestOneInput(input.data(), input.size());
        if (rng() % 16 == 0) seeds.push_back(std::move(input));
        if (seeds.size() > 4096) seeds.resize(1024);
        ++done;
    }
    std::printf("fuzz: %ld inputs, no failure\n", done);
    return 0;
}
