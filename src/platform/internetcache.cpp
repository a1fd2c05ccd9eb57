#include "platform/internetcache.h"

#ifdef Q_OS_WIN
#include <windows.h>
// windows.h first: the internet header needs its types.
#include <wininet.h>
#endif

namespace tav {

void removeFromInternetCache(const QList<QUrl> &addresses)
{
#ifdef Q_OS_WIN
    for (const QUrl &address : addresses) {
        // Not cached is the usual answer, and as good as removed.
        DeleteUrlCacheEntryW(reinterpret_cast<const wchar_t *>(address.toString().utf16()));
    }
#else
    Q_UNUSED(addresses)
#endif
}

}  // namespace tav
