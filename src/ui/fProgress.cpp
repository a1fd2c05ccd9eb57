#include "ui/fProgress.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace tav {

Tf_Progress::Tf_Progress(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("f_Progress"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint);
    setModal(false);
    auto *layout = new QVBoxLayout(this);
    bar = new QProgressBar(this);
    bar->setTextVisible(false);
    label = new QLabel(this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(bar);
    layout->addWidget(label);
    setFixedWidth(360);
}

void Tf_Progress::start(const QString &caption, int of)
{
    setWindowTitle(caption);
    bar->setRange(0, of);
    bar->setValue(0);
    label->clear();
    m_sincePainted.invalidate();
    show();
}

void Tf_Progress::step(int row, int of)
{
    if (bar->maximum() != of)
        bar->setMaximum(of);
    bar->setValue(row);
    label->setText(QStringLiteral("Loading Record of %1 of %2").arg(row).arg(of));
    // Painted now, as the work runs on without returning to the event loop; a few times a second
    // is what an eye follows, and painting every row would cost more than the rows.
    if (m_sincePainted.isValid() && m_sincePainted.elapsed() < kPaintIntervalMs && row < of)
        return;
    bar->repaint();
    label->repaint();
    m_sincePainted.start();
}

}  // namespace tav
