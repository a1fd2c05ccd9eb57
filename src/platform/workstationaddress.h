#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>

namespace tav {

// The workstation's IPv4 address as dotted text: the last IPv4 address the resolver lists for
// the host's name, or empty when the name cannot be resolved.
QString GetIPAddress();

// The last IPv4 address of a resolver's list, as dotted text; empty when there is none.
QString lastIPv4Address(const QList<QHostAddress> &addresses);

}  // namespace tav
