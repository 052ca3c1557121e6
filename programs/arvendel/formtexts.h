#pragma once
// Applies a table of control texts to a form: the form's own name sets its caption; any other
// name sets the text of the child widget, menu or menu item of that name.
#include <span>

#include "programs/arvendel/texts.h"

class QWidget;

void ApplyControlTexts(QWidget* form, std::span<const TControlText> texts);

class QLabel;
// Makes label as wide as width and, if its text is still wider, its font (the one it had at
// the first call) smaller until the text fits.
void FitLabel(QLabel* label, int width);
