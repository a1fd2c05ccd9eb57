#pragma once

#include <QByteArray>

namespace tav {

// The public half of the key that signs the program's releases, as PEM; built into the updater
// (empty in a build made without one, whose updater then installs nothing).
QByteArray releasePublicKey();

}  // namespace tav
