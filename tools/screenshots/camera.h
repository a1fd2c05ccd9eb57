#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace tav::guide {

// Takes the user guide's pictures: a window as it draws itself (QWidget::grab, so no screen,
// desktop or window manager shows), under a plain caption bar with the window's title, written
// as FOLDER/NAME.png.
class Camera {
public:
    explicit Camera(QString folder);

    void shoot(QWidget &window, const QString &name);
    const QStringList &written() const { return m_written; }

private:
    QString m_folder;
    QStringList m_written;
};

// Makes the window the active one, as the user sees the window being worked in.
void activate(QWidget &window);
// Lets the event loop lay out and paint what the last step changed.
void settle();

}  // namespace tav::guide
