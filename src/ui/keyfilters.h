#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace tav {

class Dialogs;

// Filters on what a user types into a text box. Each one lives as long as its box.

// A text box or memo refuses the hospital's four special characters: the key is dropped and the
// user warned, once a key.
void refuseSpecialCharacters(QWidget *editor, Dialogs &dialogs);
// A number box takes digits and one full stop after a digit; other characters are dropped
// without a word. Keys that type nothing (arrows, Tab, Delete, shortcuts) work as ever. A box
// that also refuses special characters still warns about them. A paste (or a drop) is taken only
// when its keys would all be, typed one by one; otherwise the box keeps what it showed and the
// user is told.
void acceptNumbersOnly(QLineEdit *box, Dialogs &dialogs);
// Upper case, letter by letter, where the upper-case letter is one the database can store
// (the micro sign's is Greek).
QString upperCase(const QString &text);
// Letters typed or pasted into the box appear in upper case.
void typeUpperCase(QLineEdit *box);

}  // namespace tav
