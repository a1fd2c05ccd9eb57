#include "app/workspace.h"

#include "app/build.h"
#include "app/daterange.h"
#include "data/dberror.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>

namespace tav {

Workspace::Workspace(std::unique_ptr<Dialogs> dialogs, QString workingFolder)
    : m_dialogs(std::move(dialogs)), m_workingFolder(workingFolder.isEmpty() ? QDir::currentPath() : std::move(workingFolder)),
      m_f_Main(std::make_unique<Tf_Main>())
{}

Workspace::~Workspace() = default;

bool Workspace::startUp(const QDateTime &now)
{
    try {
        m_settings = readConfigFile(m_workingFolder);
        if (!m_settings.readError.isEmpty()) {
            m_dialogs->error(QStringLiteral("Error"), m_settings.readError);
            return false;
        }
        if (m_settings.configFound) {
            m_dm_1.connect(m_settings);
            m_f_Report.connect(m_settings);
        } else {
            m_dialogs->warning(QStringLiteral("Warning"), QLatin1String(kConfigNotFoundWarning));
        }
        loadHospitalProfile();
    } catch (const DbError &error) {
        m_dialogs->error(QStringLiteral("Error"), error.serverText());
        return false;
    }

    Tf_Main &main = *m_f_Main;
    main.dateUpdated = kBuildDate;
    main.tmr_Update.start();
    main.setWindowTitle(mainCaption(m_hospitalName));
    const DateRange range = defaultDateRange(now);
    main.cxDateEdit1->setDate(range.start);
    main.cxDateEdit2->setDate(range.end);
    main.cxComboBox1->setCurrentIndex(0);
    main.cxRadioGroup1->button(0)->setChecked(true);
    return true;
}

void Workspace::loadHospitalProfile()
{
    Query &profile = m_dm_1.query(QStringLiteral("brw_CompanyInfo"));
    profile.openWhere(QStringLiteral("where ID = 1"));
    m_hospitalName = profile.isEmpty() ? QString() : profile.text(QStringLiteral("NAME"));
}

}  // namespace tav
