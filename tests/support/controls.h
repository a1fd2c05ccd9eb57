#pragma once

#include <QWidget>
#include <stdexcept>

namespace tav::test {

// The control a window names `objectName` (the system's control name), as a test reaches it.
template <class Control>
Control &control(const QObject &window, const char *objectName)
{
    auto *found = window.findChild<Control *>(QString::fromLatin1(objectName));
    if (!found)
        throw std::logic_error(std::string("no control ") + objectName);
    return *found;
}

}  // namespace tav::test
