#pragma once

#include <QMap>
#include <QString>
#include <QVariant>
#include <optional>

namespace tav {

// What a rule decides for one field of a row: whether its control takes input, whether it is
// drawn as a required field still empty ("marked"), and a value the rule puts into the row (a
// null value empties it). Whatever is left unset stays as it is.
struct FieldState {
    std::optional<bool> enabled;
    std::optional<bool> marked;
    std::optional<QVariant> assign;

    // Takes every decision `later` makes over this one's.
    void mergeFrom(const FieldState &later)
    {
        if (later.enabled)
            enabled = later.enabled;
        if (later.marked)
            marked = later.marked;
        if (later.assign)
            assign = later.assign;
    }
};

// The decisions of a rule by column name (upper case, as the tables name them).
using FieldStates = QMap<QString, FieldState>;

inline void mergeStates(FieldStates &into, const FieldStates &later)
{
    for (auto it = later.begin(); it != later.end(); ++it)
        into[it.key()].mergeFrom(it.value());
}

}  // namespace tav
