#pragma once

namespace tav {

class Dialogs;
class DrugsPage;
class MedicineWindows;
struct Session;

// Gives the medicine page its windows (frequency, route, manual medicine, charges), children of
// the page, and connects what the page asks for to them and what they add back to the page.
MedicineWindows &connectMedicineWindows(DrugsPage &page, Session &session, Dialogs &dialogs);

}  // namespace tav
