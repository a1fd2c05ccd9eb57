/*
 * Takes pictures of windows for a guide, each with a drawn caption bar and a thin frame, and saves
 * them as PNG files in one folder. A shot first activates the window and lets pending events run,
 * then grabs it; failures are thrown as runtime errors.
 */
#include "camera.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <stdexcept>

namespace tav::guide {

namespace {

constexpr int kCaptionHeight = 26;
const QColor kCaptionColour(0xdb, 0xe3, 0xee);
const QColor kFrameColour(0x8a, 0x8a, 0x8a);
constexpr qint64 kActivationWaitMs = 5000;

}  // namespace

Camera::Camera(QString folder) : m_folder(std::move(folder))
{
    if (!QDir().mkpath(m_folder))
        throw std::runtime_error(QStringLiteral("Cannot create the folder %1.").arg(m_folder).toStdString());
}

void Camera::shoot(QWidget &window, const QString &name)
{
    activate(window);
    settle();
    const QPixmap body = window.grab();
    // A 400 by 300 body gives 402 by 327: the caption height already includes the top frame line,
    // and one pixel is added below.
    QImage picture(body.width() + 2, body.height() + kCaptionHeight + 1, QImage::Format_RGB32);
    // Whatever the caption and body leave uncovered remains as the frame.
    picture.fill(kFrameColour);
    QPainter painter(&picture);
    painter.fillRect(1, 1, body.width(), kCaptionHeight - 1, kCaptionColour);
    QFont captionFont = QApplication::font();
    captionFont.setBold(true);
    painter.setFont(captionFont);
    painter.setPen(Qt::black);
    painter.drawText(QRect(10, 1, body.width() - 20, kCaptionHeight - 1), Qt::AlignLeft | Qt::AlignVCenter, window.windowTitle());
    painter.drawPixmap(1, kCaptionHeight, body);
    painter.end();

    const QString file = QDir(m_folder).filePath(name + QStringLiteral(".png"));
    if (!picture.save(file, "PNG"))
        throw std::runtime_error(QStringLiteral("Cannot write %1.").arg(file).toStdString());
    // Reached only after a successful save.
    m_written << file;
}

void activate(QWidget &window)
{
    // The X server activates a window when it gets round to it; the focus frames and the
    // selection colours follow. The picture waits for it, so it is the same in every run.
    window.raise();
    window.activateWindow();
    QElapsedTimer waited;
    waited.start();
    // Events must be processed here, or the activation would never be noticed.
    while (!window.isActiveWindow() && waited.elapsed() < kActivationWaitMs)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!window.isActiveWindow())
        throw std::runtime_error(QStringLiteral("The window \"%1\" did not become active.").arg(window.windowTitle()).toStdString());
}

void settle()
{
    // Handling one event can post others, so one pass may not be enough.
    for (int round = 0; round < 3; ++round) {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

}  // namespace tav::guide
