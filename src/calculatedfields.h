#pragma once

namespace tav {

class Tdm_1;

// Gives the data module's data sets the calculated fields every subsystem defines: the patient
// list's, the printed forms', the medicine record's and the user list's. Whatever works on a data
// module (the program, the print command, the tests) installs them once, right after creating it.
void installFeatures(Tdm_1 &dm);

}  // namespace tav
