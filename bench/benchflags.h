#pragma once

// Google Benchmark's own flags, read before any fixture is built: `--help` prints at once, and the
// repetitions asked on the command line (or in BENCHMARK_REPETITIONS) win over the benchmark's
// own count, which is only the default.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace benchflags {

inline bool repetitionsAsked(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--benchmark_repetitions", std::strlen("--benchmark_repetitions")) == 0)
            return true;
    }
    return std::getenv("BENCHMARK_REPETITIONS") != nullptr;
}

// Handles the benchmark flags of argv (taking them out of it, as benchmark::Initialize does) with
// `repetitions` as the count when none was asked; argc and argv are left with the other
// arguments, for Qt.
inline void initialize(int &argc, char **&argv, int repetitions)
{
    static std::vector<char *> arguments;
    static std::string defaultRepetitions;
    arguments.assign(argv, argv + argc);
    if (!repetitionsAsked(argc, argv)) {
        defaultRepetitions = "--benchmark_repetitions=" + std::to_string(repetitions);
        arguments.push_back(defaultRepetitions.data());
    }
    arguments.push_back(nullptr);
    int count = int(arguments.size()) - 1;
    benchmark::Initialize(&count, arguments.data());
    argc = count;
    argv = arguments.data();
}

}  // namespace benchflags
