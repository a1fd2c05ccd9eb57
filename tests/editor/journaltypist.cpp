// A ward user's session that ends in a power cut: it opens an admission, writes an order and
// types into three pages of the CF4, saves none of it, says so on its output and waits to be
// killed. Arguments: the working folder (with config.txt) and the journal folder.
#include "editor/fDoctorOrder.h"
#include "editor/fRFA.h"
#include "editor/journalscript.h"
#include "editor/pages/doctororderspage.h"
#include "support/controls.h"
#include "support/ward.h"
#include "ui/uppercasememo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <cstdio>
#include <ctime>

namespace script = tav::test::journalscript;
using tav::test::control;

namespace {

void typeInto(QWidget &box, const char *text)
{
    box.setFocus();
    QTest::keyClicks(&box, QLatin1String(text));
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "Asia/Manila");
    tzset();
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: journal_typist WORKING-FOLDER JOURNAL-FOLDER\n");
        return 2;
    }
    tav::test::Workstation ward(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    if (ward.startUp(QLatin1String(script::kLogin), QLatin1String(script::kPassword)) != tav::Workspace::StartUp::Ready ||
        !ward.openInEditor(script::kAdmission)) {
        std::fprintf(stderr, "journal_typist: the admission did not open\n");
        return 1;
    }
    tav::Tf_RFA &editor = ward.workspace->f_RFA();
    // The order window stays open over the editor while the pages are typed into; nothing is saved.
    ward.dialogs->modalHandler = [&editor](QDialog &dialog) {
        auto &window = dynamic_cast<tav::Tf_DoctorOrder &>(dialog);
        typeInto(*window.orderMemo, script::kOrder);
        // The attending physician requested it.
        window.requestedByLookup->setCurrentIndex(0);
        emit window.requestedByLookup->activated(0);
        for (const script::Typed &typed : script::kTyped) {
            QWidget &page = *editor.pages->widget(typed.tab);
            if (typed.tab == 1)
                control<QCheckBox>(page, script::kTicked).click();
            typeInto(control<QWidget>(page, typed.box), typed.text);
        }
        std::printf("%s\n", script::kTypedLine);
        std::fflush(stdout);
        for (;;)
            QTest::qWait(100);
        return 0;
    };
    editor.pages->setCurrentIndex(tav::Tf_RFA::kOrdersTab);
    control<QPushButton>(*editor.pages->widget(tav::Tf_RFA::kOrdersTab), "AddOrder").click();
    return 1;
}
