#pragma once

#include <QIcon>

namespace tav {

// The small state pictures of the grids, drawn rather than shipped: a green check mark for what
// is done (posted, validated) and a red cross for what is not.
QIcon doneIcon();
QIcon notDoneIcon();

// The small picture buttons that add a line to a list and delete one: a green plus, a red minus.
QIcon addIcon();
QIcon deleteIcon();

// The magnifier of the search boxes.
QIcon searchIcon();

// An eye: the button that shows a masked password in plain letters, and masks it again.
QIcon showPasswordIcon();

}  // namespace tav
