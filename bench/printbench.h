#pragma once

// What the benchmarks of the records section's batches share: a demo hospital in a folder of
// their own, the data module and the reports connected to it, and a main that runs them with the
// offscreen screen the print preparation's fonts need.
#include "app/config.h"
#include "benchflags.h"
#include "calculatedfields.h"
#include "data/dm1.h"
#include "printing/fReport.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace printbench {

inline QTemporaryDir *g_folder = nullptr;

inline tav::ConnectionSettings settings()
{
    tav::ConnectionSettings sqlite;
    sqlite.driver = QStringLiteral("sqlite");
    sqlite.db = g_folder->filePath(QStringLiteral("ward.db"));
    return sqlite;
}

struct Connected {
    Connected()
    {
        tav::installFeatures(dm);
        dm.connect(settings());
        reports.connect(settings());
    }
    tav::Tdm_1 dm;
    tav::Tf_Report reports;
};

// Makes the hospital with prepare() in a temporary folder, then runs the benchmarks.
inline int run(int argc, char **argv, void (*prepare)())
{
    benchflags::initialize(argc, argv, 3);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir folder;
    g_folder = &folder;
    prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace printbench
