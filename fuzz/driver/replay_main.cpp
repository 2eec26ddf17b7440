// Runs a fuzz target without libFuzzer: on the files named on the command line
// (a folder stands for every file in it: a seed corpus), or on a number of
// generated inputs (--generated N), so that the target is exercised by every
// test run, whatever the compiler.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"

namespace {

// Inputs biased towards what terminals send: escape sequences, digits,
// separators and high bytes, so that the generated inputs reach deep states.
std::vector<uint8_t> generated_input(std::mt19937& rng) {
    static const char alphabet[] = "\x1b[O;~0123456789ABCDFHPQRSZ$^@<Mmu\x7f\x08\r\n\t";
    std::uniform_int_distribution<int> length(0, 64), pick(0, 3), any(0, 255),
        from_alphabet(0, sizeof alphabet - 2);
    std::vector<uint8_t> input(static_cast<size_t>(length(rng)));
    for (auto& byte : input)
        byte = static_cast<uint8_t>(pick(rng) == 0 ? any(rng) : alphabet[from_alphabet(rng)]);
    return input;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--generated") == 0) {
        const long count = std::strtol(argv[2], nullptr, 10);
        std::mt19937 rng(12345);
        for (long i = 0; i < count; ++i) {
            const auto input = generated_input(rng);
            LLVMFuzzerTestOneInput(input.data(), input.size());
        }
        std::printf("%ld generated inputs run\n", count);
        return 0;
    }
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path named = argv[i];
        if (std::filesystem::is_directory(named)) {
            for (const auto& entry : std::filesystem::directory_iterator(named))
                if (entry.is_regular_file()) files.push_back(entry.path());
        } else {
            files.push_back(named);
        }
    }
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& path : files) {
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            return 1;
        }
        const std::vector<uint8_t> input((std::istreambuf_iterator<char>(file)),
                                         std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("%zu inputs replayed\n", files.size());
    return 0;
}
