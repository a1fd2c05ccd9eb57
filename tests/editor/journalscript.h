#pragma once

// What the typing program types into an admission before it is killed, and what the test then
// looks for: three CF4 pages and the order window.
namespace tav::test::journalscript {

inline constexpr qint64 kAdmission = 7102;
inline constexpr auto kLogin = "NURSE";
inline constexpr auto kPassword = "nurse";

struct Typed {
    int tab;             // the editor's tab the box is on
    const char *box;     // its object name, the column it is bound to
    const char *text;
};
inline constexpr Typed kTyped[] = {
    {0, "HISTORYOFPRESENTILLNESS", "THREE DAYS OF FEVER AND COUGH, WORSE AT NIGHT"},
    {1, "PERTINENT_OTHERS_STATE", "PAIN ON SWALLOWING"},
    {2, "VITALTEMP", "38.5"},
};
// Ticked on the signs and symptoms page, so that its text box takes the typing.
inline constexpr auto kTicked = "PERTINENT_OTHERS";
inline constexpr auto kOrder = "CBC, CHEST X-RAY PA VIEW";

// The typing program prints this once everything is typed.
inline constexpr auto kTypedLine = "typed";

}  // namespace tav::test::journalscript
