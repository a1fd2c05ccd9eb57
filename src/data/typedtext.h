#pragma once

#include <QString>

namespace tav {

// What the hospital database can hold of a typed text. Its text columns are stored in the
// workstations' ANSI code page (Windows-1252), one byte a character.

// The characters of the text the code page has no place for, each once, in order of appearance
// (a character outside the basic plane counts as one).
QString charactersOutsideCodePage(QStringView text);

// The text cut to at most `length` characters, never between the two halves of a character
// outside the basic plane nor between the "\r" and "\n" of a line break.
QString cutToLength(const QString &text, qsizetype length);

// The edited text made to fit `length` characters by dropping the characters just before
// `cursor`, the ones just typed or pasted, never half of a pair; `cursor` moves with them. What
// was there before stays whole.
QString fitInsertion(const QString &edited, qsizetype length, qsizetype *cursor);

// The message telling a user that typed characters cannot be stored (named unless the text is a
// password, which is never shown).
QString codePageRefusal(const QString &characters, bool hidden);
// The message telling a user that a text was longer than its column.
QString lengthRefusal(qsizetype length);

// The hospital's free-text fields refuse four characters as they are typed: the double-quote
// mark, the ampersand, the apostrophe and the less-than sign.
bool isRefusedSpecialCharacter(QChar key);
// The warning a refused special character shows.
inline const QString kSpecialCharactersWarning = QStringLiteral("System cannot allow these special characters! [&&,<,\",']");

// A number field (blood pressure, rates, temperature, height, weight) takes digits, backspace
// and one full stop after at least one digit; everything else is dropped without a word.
enum class NumericKey {
    Pass,
    Drop,
    ClearAndDrop,  // a full stop typed into a field holding only blanks: the blanks go too
};
NumericKey numericKeyDecision(const QString &text, QChar key);
// Whether an edit that turned `before` into `after` at once (a paste, a drop) puts into a number
// field only what its keys would take typed one by one at the same place. Removing passes.
bool numericEditPasses(const QString &before, const QString &after);
// The warning a refused paste into a number field shows.
inline const QString kNumbersOnlyWarning =
    QStringLiteral("Only digits and one full stop can be entered here; the pasted text was not taken.");

}  // namespace tav
