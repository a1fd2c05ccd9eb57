#pragma once

// Google Benchmark's own flags, read before any fixture is built: `--help` prints at once, and the
// repetitions and the aggregates asked on the command line (or in BENCHMARK_REPETITIONS, ...) win
// over the benchmark's own defaults: its count of repetitions, and a console that shows only the
// aggregates while an output file still has every repetition.
#include <benchmark/benchmark.h>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace benchflags {

// Whether the flag `--name` was given on the command line or in its environment variable.
inline bool asked(int argc, char **argv, const std::string &name)
{
    const std::string flag = "--" + name;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], flag.c_str(), flag.size()) == 0)
            return true;
    }
    std::string variable = name;
    for (char &c : variable)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return std::getenv(variable.c_str()) != nullptr;
}

// Handles the benchmark flags of argv (taking them out of it, as benchmark::Initialize does) with
// `repetitions` as the count when none was asked; argc and argv are left with the other
// arguments, for Qt.
inline void initialize(int &argc, char **&argv, int repetitions)
{
    static std::vector<char *> arguments;
    static std::string defaultRepetitions;
    static std::string aggregatesOnly = "--benchmark_display_aggregates_only=true";
    arguments.assign(argv, argv + argc);
    if (!asked(argc, argv, "benchmark_repetitions")) {
        defaultRepetitions = "--benchmark_repetitions=" + std::to_string(repetitions);
        arguments.push_back(defaultRepetitions.data());
    }
    if (!asked(argc, argv, "benchmark_display_aggregates_only") && !asked(argc, argv, "benchmark_report_aggregates_only"))
        arguments.push_back(aggregatesOnly.data());
    arguments.push_back(nullptr);
    int count = int(arguments.size()) - 1;
    benchmark::Initialize(&count, arguments.data());
    argc = count;
    argv = arguments.data();
}

}  // namespace benchflags
