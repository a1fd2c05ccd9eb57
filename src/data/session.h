#pragma once

#include <QString>

namespace tav {

// What the running copy knows about who is working and what the patient list shows. Set by each
// successful login and read by whichever window needs it.
struct Session {
    // The logged-in account.
    qint64 userid = 0;
    QString username;
    bool pharmacyLoc = false;  // pharmacy access: the editor offers only the medicine record
    bool postCF4 = false;      // may post, unpost and print a clinical summary
    bool administrator = false;
    // The manual-medicine window is open: the frequencies and routes added go to it.
    bool meds = false;
    // The patient list: its counters by CF4 state, and the admission it keeps selected.
    int posted = 0;
    int draft = 0;
    int empty = 0;
    qint64 hospid = 0;
};

}  // namespace tav
