// Replays a fuzz target's corpus without libFuzzer: every file named on the
// command line, or every file in a folder named there, goes through the target
// once. A crash, a sanitizer report or a hang fails the CTest test that runs it.
#include "FuzzMiljo.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace
{

int Spela(const std::filesystem::path& fil)
{
    std::ifstream in(fil, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", fil.c_str());
        return 1;
    }
    const std::vector<char> bytes { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    int fel = 0;
    int antal = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path sokvag(argv[i]);
        if (std::filesystem::is_directory(sokvag)) {
            for (const auto& post : std::filesystem::recursive_directory_iterator(sokvag)) {
                if (post.is_regular_file()) {
                    fel += Spela(post.path());
                    ++antal;
                }
            }
        } else {
            fel += Spela(sokvag);
            ++antal;
        }
    }
    std::printf("%d inputs replayed\n", antal);
    return fel == 0 && antal > 0 ? 0 : 1;
}
