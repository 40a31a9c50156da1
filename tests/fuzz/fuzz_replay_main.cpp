// The main of a fuzz target outside the fuzz build: runs the target's
// LLVMFuzzerTestOneInput once over every file of the folders (and files) on
// the command line, so that seeds and past findings are replayed by every
// build's tests. A faulty input fails the way it would under the fuzzer: an
// abort, a crash, a sanitizer report or an exception that escapes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

// Hidden files (a folder's placeholder, an editor's leftovers) are no inputs.
bool IsInput(const fs::directory_entry& entry) {
    return entry.is_regular_file() && entry.path().filename().string().rfind('.', 0) != 0;
}

// The inputs named by one argument, in name order; false when it names nothing.
bool CollectInputs(const fs::path& argument, std::vector<fs::path>& inputs) {
    std::error_code error;
    if (fs::is_regular_file(argument, error)) {
        inputs.push_back(argument);
        return true;
    }
    if (!fs::is_directory(argument, error)) return false;
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(argument))
        if (IsInput(entry)) found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    inputs.insert(inputs.end(), found.begin(), found.end());
    return true;
}

bool ReadInput(const fs::path& path, std::vector<uint8_t>& data) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        if (!CollectInputs(argv[i], inputs)) {
            std::fprintf(stderr, "fuzz replay: %s is neither a file nor a folder\n", argv[i]);
            return 2;
        }
    }
    // A replay of nothing would pass whatever the target does.
    if (inputs.empty()) {
        std::fprintf(stderr, "fuzz replay: no inputs\n");
        return 2;
    }
    for (const auto& path : inputs) {
        std::printf("replaying %s\n", path.string().c_str());
        std::fflush(stdout);
        std::vector<uint8_t> data;
        if (!ReadInput(path, data)) {
            std::fprintf(stderr, "fuzz replay: cannot read %s\n", path.string().c_str());
            return 2;
        }
        LLVMFuzzerTestOneInput(data.data(), data.size());
    }
    std::printf("%zu inputs replayed\n", inputs.size());
    return 0;
}
