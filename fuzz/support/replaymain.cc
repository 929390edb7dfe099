// The main of a fuzz harness in the ordinary build: feeds it every file named on the command
// line, and every file below each folder named (in name order), once each. ctest runs it over
// the harness's seeds and reproducers; a file that makes the reader fault or stops the engine
// fails the run, and the last "replaying" line names it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// a harness's optional set-up, as libFuzzer calls it
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    if (LLVMFuzzerInitialize)
    {
        LLVMFuzzerInitialize(&argc, &argv);
    }
    std::vector<fs::path> files;
    for (int i = 1; i < argc; i++)
    {
        const fs::path arg(argv[i]);
        std::error_code error;
        if (fs::is_directory(arg, error))
        {
            for (const fs::directory_entry& entry : fs::recursive_directory_iterator(arg))
            {
                if (entry.is_regular_file())
                {
                    files.push_back(entry.path());
                }
            }
        }
        else if (fs::is_regular_file(arg, error))
        {
            files.push_back(arg);
        }
        else
        {
            fprintf(stderr, "replay: '%s' is neither a file nor a folder\n", argv[i]);
            return 2;
        }
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files)
    {
        fprintf(stderr, "replaying %s\n", path.c_str());
        // read whole at once: a byte at a time took longer than many a harness's work on it
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        std::vector<uint8_t> bytes(in ? static_cast<size_t>(in.tellg()) : 0);
        in.seekg(0);
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(in ? bytes.size() : static_cast<size_t>(in.gcount()));
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    printf("%zu inputs replayed\n", files.size());
    if (files.empty())
    {
        fprintf(stderr, "replay: no input to replay\n");
        return 1;
    }
    return 0;
}
