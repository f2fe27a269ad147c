#pragma once
// List box 1013: the candidate words in several 60-pixel columns with horizontal scrolling, at
// most one selected, with the context menu "Definition" / "Remove from dictionary" over an entry.
#include <QListWidget>
#include <QMenu>
#include <functional>

#include "engine/CandidateList.h"

namespace tresmic::ui {

constexpr int kCandidateColumnWidthPx = 60;

class contextList : public QListWidget, public ListBoxCandidates {
    Q_OBJECT
  public:
    explicit contextList(QWidget* parent);

    // The width of each column of entries.
    void SetColumnWidth(int width_px);
    // The index of the entry at a point of the list's viewport, −1 outside every entry.
    int EntryAt(const QPoint& viewport_point) const;
    // The menu of resource 172, each action carrying its command id as data.
    static QMenu* BuildContextMenu(QWidget* parent);

  signals:
    // A command of the context menu, for the main window.
    void commandChosen(int command_id);
    // The user double-clicked an entry.
    void entryDoubleClicked();

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

    int RowCount() const override;
    std::string RowText(int row) const override;
    void InsertRow(int row, std::string_view text) override;
    void RemoveRow(int row) override;
    void RemoveAllRows() override;
    int SelectedRow() const override;
    void SelectRow(int row) override;

  private:
    void UpdateGrid();

    int columnWidth_ = kCandidateColumnWidthPx;
};

}  // namespace tresmic::ui
