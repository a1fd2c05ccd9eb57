#pragma once

#include "data/database.h"
#include "data/datasetregistry.h"
#include "printing/engine/layout.h"
#include "printing/engine/report.h"

namespace tav {

struct ConnectionSettings;
class Tdm_1;

// The report holder: its own connection db_1, opened from the same settings as the data
// module's, the three data sets the printed referral documents and the CF4 notice read, and the
// reports with the report data sets they are bound to.
class Tf_Report {
public:
    Tf_Report();

    Database &db_1() { return m_db; }
    void connect(const ConnectionSettings &settings) { m_db.open(settings); }

    // The stored referral letter as printed, the referral form's print row, the CF4's drugs notice.
    Query &brw_refLetter() const { return m_letter; }
    MemTable &tb_refForm() const { return m_form; }
    MemTable &tb_medicine() const { return m_notice; }
    const DatasetRegistry &datasets() const { return m_datasets; }

    const report::Report &frp_CF4() const { return m_cf4; }
    const report::Report &frp_DS() const { return m_ds; }
    const report::Report &frp_MedAbs() const { return m_medAbs; }
    const report::Report &frp_PCR() const { return m_pcr; }
    const report::Report &frp_OB() const { return m_ob; }
    const report::Report &frp_CF3() const { return m_cf3; }
    const report::Report &frp_RefForm() const { return m_refForm; }
    const report::Report &frp_RefLetter() const { return m_refLetter; }
    // The report data sets the reports name, bound to the data module's data sets and this
    // holder's own.
    report::ReportData reportData(const Tdm_1 &dm) const;

private:
    Database m_db;
    DatasetRegistry m_datasets;
    report::Report m_cf4;
    report::Report m_ds;
    report::Report m_medAbs;
    report::Report m_pcr;
    report::Report m_ob;
    report::Report m_cf3;
    report::Report m_refForm;
    report::Report m_refLetter;
    Query &m_letter;
    MemTable &m_form;
    MemTable &m_notice;
};

}  // namespace tav
