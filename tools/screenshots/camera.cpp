#include "camera.h"

#include <QApplication>
#include <QDir>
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

}  // namespace

Camera::Camera(QString folder) : m_folder(std::move(folder))
{
    if (!QDir().mkpath(m_folder))
        throw std::runtime_error(QStringLiteral("Cannot create the folder %1.").arg(m_folder).toStdString());
}

void Camera::shoot(QWidget &window, const QString &name)
{
    settle();
    const QPixmap body = window.grab();
    QImage picture(body.width() + 2, body.height() + kCaptionHeight + 1, QImage::Format_RGB32);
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
    m_written << file;
}

void settle()
{
    for (int round = 0; round < 3; ++round) {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

}  // namespace tav::guide
