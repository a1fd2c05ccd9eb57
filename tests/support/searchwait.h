#pragma once

#include "app/fmain.h"

#include <QSignalSpy>

namespace tav::test {

// Spins the event loop until the main window's search on the list's own thread has filled the
// list (or failed); false when none ended within a few seconds. Returns at once when none runs.
inline bool waitForSearch(tav::Tf_Main &main)
{
    if (!main.isSearching())
        return true;
    QSignalSpy finished(&main, &tav::Tf_Main::searchFinished);
    return finished.wait(10000);
}

}  // namespace tav::test
