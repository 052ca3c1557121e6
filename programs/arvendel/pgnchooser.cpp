/*
 * Shows the games of a file in a read-only table and lets the user pick one. Row numbers equal
 * indexes into the games vector, and that is what Chosen hands back to the loader. The cells hold
 * copies of the tag texts, so the vector is read only during construction. OK and a double click
 * both accept and Cancel rejects, while Chosen reports the selected row however the dialog ended.
 */
#include "programs/arvendel/pgnchooser.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "programs/arvendel/texts.h"

namespace {

// The tags the chooser shows, in its column order.
const char* const ShownTags[] = {"White", "Black", "Event", "Date", "Result"};
constexpr int ChooserWidth = 640;
constexpr int ChooserHeight = 360;

}  // namespace

TPgnChooser::TPgnChooser(QWidget* parent, const std::vector<TPgnGame>& games,
                         const TPgnTexts& texts)
    : QDialog(parent, Qt::Dialog) {
  setObjectName("PgnChooser");
  setWindowTitle(QString::fromUtf8(texts.ChooserTitle));
  resize(ChooserWidth, ChooserHeight);
  GameTable = new QTableWidget(int(games.size()), std::size(ShownTags), this);
  GameTable->setObjectName("GameTable");
  QStringList headers;
  for (const char* h : texts.ChooserColumns) headers << QString::fromUtf8(h);
  GameTable->setHorizontalHeaderLabels(headers);
  GameTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  GameTable->setSelectionMode(QAbstractItemView::SingleSelection);
  GameTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GameTable->horizontalHeader()->setStretchLastSection(true);
  for (int row = 0; row < int(games.size()); ++row) {
    for (int column = 0; column < int(std::size(ShownTags)); ++column) {
      // A refused game keeps its row, with the result column saying why.
      std::string text = games[row].Tag(ShownTags[column]);
      // Column 4 is "Result", the last entry of ShownTags, so a change to that array's order must
      // be carried over to this index.
      if (column == 4 && !games[row].Error.empty()) text = games[row].Error;
      GameTable->setItem(row, column, new QTableWidgetItem(QString::fromStdString(text)));
    }
  }
  // Measures the cell texts, so it has to follow the loop that fills them.
  GameTable->resizeColumnsToContents();
  auto* buttons = new QDialogButtonBox(this);
  OKButton = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
  CancelButton = buttons->addButton(QString::fromUtf8(texts.Cancel), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(GameTable, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GameTable);
  layout->addWidget(buttons);
  Select(0);
}

// Rows are selected whole and one at a time, so all selected items share a row and the first one
// is enough: with row 2 selected, its five cells come back and the result is 2.
int TPgnChooser::Chosen() const {
  const QList<QTableWidgetItem*> items = GameTable->selectedItems();
  return items.isEmpty() ? -1 : items.front()->row();
}

void TPgnChooser::Select(int game) {
  GameTable->selectRow(game);
}
