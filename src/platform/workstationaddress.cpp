/*
 * Resolves the workstation's own host name and picks one IPv4 address out of the answer, giving an
 * empty string when the lookup reports an error.
 */
#include "platform/workstationaddress.h"

#include <QHostInfo>

namespace tav {

QString GetIPAddress()
{
    const QHostInfo host = QHostInfo::fromName(QHostInfo::localHostName());
    return host.error() == QHostInfo::NoError ? lastIPv4Address(host.addresses()) : QString();
}

QString lastIPv4Address(const QList<QHostAddress> &addresses)
{
    QString last;
    // There is no early exit: a later IPv4 entry overwrites an earlier one.
    for (const QHostAddress &address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            last = address.toString();
    }
    return last;
}

}  // namespace tav
