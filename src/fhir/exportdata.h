#pragma once

namespace tav {

class MemTable;
class Query;
class Tdm_1;
class Tf_Report;

namespace fhir {

// The data sets the electronic CF4 reads, resolved once from the data module and the report
// holder: the rows the printed CF4 prints, as its preparation leaves them.
struct ExportData {
    ExportData(Tdm_1 &dm, Tf_Report &reports);

    Query &brw_HCI;          // the hospital's profile
    Query &brw_Patient;      // the admission as the form prints it
    Query &brw_IpdList;      // the patient list's row
    Query &qry_RFA;          // the CF4 row
    Query &qry_icdrecord;    // the admission's ICD diagnoses
    MemTable &tb_RFA;        // the CF4's marks
    MemTable &tb_DocOrders;  // the doctor's orders as printed
    MemTable &tb_Meds;       // the medicine lines as printed
    MemTable &tb_Drugs;      // the medicine record
    MemTable &tb_medicine;   // the report holder's notice on the medicines
};

}  // namespace fhir
}  // namespace tav
