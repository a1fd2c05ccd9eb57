#pragma once

#include <QList>
#include <QUrl>

namespace tav {

// Removes the addresses from the workstation's internet cache, so that the next download of them
// gets the server's current files. Windows keeps such a cache for its internet functions; where
// the system has none, there is nothing to remove.
void removeFromInternetCache(const QList<QUrl> &addresses);

}  // namespace tav
