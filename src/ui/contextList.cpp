/*
 * Shows the candidate words as a QListWidget laid out in wrapping columns and implements the
 * ListBoxCandidates row operations over its items, with texts stored as Latin-1. A right-click on
 * an entry selects it and pops up the context menu; the chosen action's data is emitted as
 * commandChosen. A double-click emits entryDoubleClicked. SetColumnWidth and construction both
 * recompute the grid that sizes every entry.
 */
#include "ui/contextList.h"

#include <QContextMenuEvent>

#include "ui/ResourceIds.h"

namespace tresmic::ui {

contextList::contextList(QWidget* parent) : QListWidget(parent) {
    // Entries run down a column and on into the next one; the list scrolls sideways.
    setViewMode(QListView::ListMode);
    // Top-to-bottom flow with wrapping fills one column, then continues in the next, which gives
    // the sideways layout.
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    // Uniform sizes let the view size every entry from the grid without measuring each item.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setSortingEnabled(false);
    setTextElideMode(Qt::ElideRight);
    // The grid is set here so the default column width applies before any entry is shown.
    UpdateGrid();
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { emit entryDoubleClicked(); });
}

void contextList::SetColumnWidth(int width_px) {
    columnWidth_ = width_px;
    UpdateGrid();
}

void contextList::UpdateGrid() {
    // Each cell is one column wide and one text line plus a pixel high; a font height of 13 gives
    // 60 by 14 cells.
    setGridSize(QSize(columnWidth_, fontMetrics().height() + 1));
}

void contextList::RemoveAllRows() {
    clear();
}

int contextList::RowCount() const {
    return count();
}

std::string contextList::RowText(int row) const {
    // Characters not representable in Latin-1 come back as '?'; text added through InsertRow
    // round-trips exactly.
    return item(row)->text().toLatin1().toStdString();
}

void contextList::InsertRow(int row, std::string_view text) {
    insertItem(row, QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void contextList::RemoveRow(int row) {
    // takeItem only detaches the item, so it is deleted here.
    delete takeItem(row);
}

int contextList::SelectedRow() const {
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    // Single selection allows at most one selected index; -1 means none.
    return rows.isEmpty() ? -1 : rows.front().row();
}

void contextList::SelectRow(int row) {
    if (row == -1) {
        clearSelection();
    } else {
        // ClearAndSelect drops any earlier selection and makes the row current.
        setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    }
}

int contextList::EntryAt(const QPoint& viewport_point) const {
    const QModelIndex at = indexAt(viewport_point);
    return at.isValid() ? at.row() : -1;
}

QMenu* contextList::BuildContextMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QString::number(kCandidateMenuId));
    menu->addAction(QStringLiteral("Definition"))->setData(kDefinitionCommand);
    menu->addAction(QStringLiteral("Remove from dictionary"))
        ->setData(kRemoveFromDictionaryCommand);
    return menu;
}

void contextList::contextMenuEvent(QContextMenuEvent* event) {
    // Accepting stops the event from reaching the parent, even when no menu is shown.
    event->accept();
    // A request from the keyboard points at no entry.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        return;
    }
    // indexAt works in viewport coordinates, so the global position is mapped into the viewport
    // first.
    const int entry = EntryAt(viewport()->mapFromGlobal(event->globalPos()));
    if (entry < 0) {
        return;
    }
    // Selecting first lets the handler of commandChosen find the entry under the pointer through
    // the selection.
    SelectRow(entry);
    QMenu* menu = BuildContextMenu(window());
    // popup does not block, so the menu frees itself when it closes instead of being deleted here.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(menu, &QMenu::triggered, this,
            [this](QAction* action) { emit commandChosen(action->data().toInt()); });
    menu->popup(event->globalPos());
}

}  // namespace tresmic::ui
