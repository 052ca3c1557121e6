/*
 * Builds the small fixed-size dialog that asks for a name. OK copies the edit text into Name and
 * sets Chosen, Cancel clears Chosen and leaves Name alone; both only hide the window, so the
 * members stay readable afterwards.
 */
#include "programs/arvendel/names.h"

#include <QLineEdit>
#include <QPushButton>

TNameDialog::TNameDialog(QWidget* parent) : QDialog(parent, Qt::Dialog) {
  setObjectName("NameDialog");
  setWindowTitle("Arvendel");
  setFixedSize(266, 110);
  move(423, 107);
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  Edit1->setGeometry(16, 16, 234, 26);
  OKButton = new QPushButton("OK", this);
  OKButton->setGeometry(56, 64, 75, 28);
  OKButton->setDefault(true);
  CancelButton = new QPushButton("Cancel", this);
  CancelButton->setGeometry(143, 64, 75, 28);
  connect(OKButton, &QPushButton::clicked, this, [this] {
    Name = Edit1->text();
    Chosen = true;
    hide();
  });
  connect(CancelButton, &QPushButton::clicked, this, [this] {
    Chosen = false;
    hide();
  });
}
