#pragma once

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;

namespace tav {

// The small window that shows how far a long piece of work has come: a bar and a line under it.
// It shows itself at the start and hides at the end, without holding up the windows behind it.
class Tf_Progress : public QDialog {
    Q_OBJECT

public:
    explicit Tf_Progress(QWidget *parent = nullptr);

    QProgressBar *bar = nullptr;
    QLabel *label = nullptr;

    // Shows the window with its caption and a bar from 0 to `of`.
    void start(const QString &caption, int of);
    // Row `row` of `of` is done: "Loading Record of 3 of 12".
    void step(int row, int of);
    void finish() { hide(); }

private:
    static constexpr int kPaintIntervalMs = 100;
    QElapsedTimer m_sincePainted;
};

}  // namespace tav
