#pragma once
// Applies a table of control texts to a form: the form's own name sets its caption; any other
// name sets the text of the child widget, menu or menu item of that name.
#include <span>

#include "window/texts.h"

class QWidget;

void ApplyControlTexts(QWidget* form, std::span<const TControlText> texts);
