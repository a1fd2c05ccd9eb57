#pragma once

#include <QString>

namespace tav {

// The workstation's IPv4 address as dotted text: the last IPv4 address the resolver lists for
// the host's name, or empty when the name cannot be resolved.
QString GetIPAddress();

}  // namespace tav
