#pragma once

#include <QObject>
#include <QString>
#include <stdexcept>

namespace tav::test {

// The control of a window by the hospital system's control name (its object name), as a user
// finds it on the screen; a missing control fails the test that looks for it.
template <typename Control>
Control &control(const QObject &window, const char *name)
{
    Control *found = window.findChild<Control *>(QLatin1String(name));
    if (!found)
        throw std::runtime_error(QStringLiteral("%1 has no control %2").arg(window.objectName(), QLatin1String(name)).toStdString());
    return *found;
}

}  // namespace tav::test
