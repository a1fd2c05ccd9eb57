#include "platform/workstationaddress.h"

#include <QHostAddress>
#include <QHostInfo>

namespace tav {

QString GetIPAddress()
{
    const QHostInfo host = QHostInfo::fromName(QHostInfo::localHostName());
    if (host.error() != QHostInfo::NoError)
        return {};
    QString last;
    for (const QHostAddress &address : host.addresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            last = address.toString();
    }
    return last;
}

}  // namespace tav
