#pragma once

class QDialog;

namespace tav {

// Makes Enter in a window of forms move on to the next field, as Tab does, so a value typed
// into a one-line box is written as leaving the box writes it; a memo keeps Enter as a new line,
// a check box is left as it is, and Enter on a focused push button presses it. No button of the
// window is its default one, so Enter never presses a button the user is not on. For the editor and its windows; small dialogs (the
// login, the questions) keep their default button.
void moveOnWithEnter(QDialog *window);

}  // namespace tav
