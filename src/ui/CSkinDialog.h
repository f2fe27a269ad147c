#pragma once
// The painted dialog frame of the main window: one skin bitmap under the whole client area, the
// four command buttons as bitmap buttons, and five status panes drawn straight onto the skin.
#include <QDialog>
#include <QFont>
#include <QImage>
#include <QRect>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "app/ButtonStates.h"
#include "app/MainLayout.h"
#include "app/StatusPanes.h"
#include "ui/CBitmapBtn.h"

class QMenuBar;

namespace tresmic::ui {


// A control's place as Qt's rectangle.
QRect BoxRect(const ControlBox& box);
// Status pane 0 ... 4 in a client area of width x height.
QRect PaneRect(int pane, int width, int height);

// The pixel height of a font of the given points at 96 dots per inch, rounded.
int StatusFontPixels(int points);

class CSkinDialog : public QDialog, public StatusPanes, public ButtonStates {
    Q_OBJECT
  public:
    // Loads the skin bitmap and makes the four command buttons of the dialog template.
    CSkinDialog(int template_id, int skin_bitmap_id, QWidget* parent);
    ~CSkinDialog() override;

    // Runs the dialog initialisation once (later calls do nothing); true.
    bool InitDialog();
    // Initialises the dialog, shows it and runs until it is done (closed, Esc, Exit), also while
    // it is hidden to the tray or re-created for a new window flag; the dialog's result.
    int DoModal();

    // Stores the text of pane 0 ... 4 (null: empty) and repaints that pane on request; false,
    // changing nothing, for a pane above 4.
    bool SetStatusText(unsigned pane, const char* text, Redraw redraw);
    bool SetStatusText(int pane, const char* text, Redraw redraw) {
        return pane >= 0 && SetStatusText(static_cast<unsigned>(pane), text, redraw);
    }
    void SetStatusText(int pane, const std::string& text, Redraw redraw) override;
    // Running: the AutoPlay button's Stop faces and both hint buttons disabled. Stopped: the
    // Autoplay faces, Play Hint enabled, Show Hint enabled only while expanded.
    void ShowAutoPlayState(bool running) override;
    // The Collapse button's Collapse or Expand faces.
    virtual void ShowCollapseState(bool expanded);
    // Makes the status font: the face, points at 96 dots per inch, weight and slant.
    void CreateStatusFont(const QString& face, int points, bool bold, bool italic);

    // The control with dialog id id, or null.
    QWidget* GetDlgItem(int id) const;
    // The area below the menu bar where the skin and every control lie.
    QWidget* client() const { return client_; }
    QMenuBar* menuBar() const { return menuBar_; }
    CBitmapBtn* autoPlayButton() const { return autoPlay_; }
    CBitmapBtn* playHintButton() const { return playHint_; }
    CBitmapBtn* showHintButton() const { return showHint_; }
    CBitmapBtn* collapseButton() const { return collapse_; }

    const std::string& statusText(int pane) const { return statusText_[static_cast<size_t>(pane)]; }
    QRect statusRect(int pane) const { return statusRect_[static_cast<size_t>(pane)]; }
    const QFont* statusFont() const { return statusFont_.get(); }
    bool expanded() const { return expanded_; }
    void setExpanded(bool expanded) { expanded_ = expanded; }
    int collapseDelta() const { return collapseDelta_; }
    void setCollapseDelta(int rows) { collapseDelta_ = rows; }
    // Called after every change of a pane's text, with all five texts.
    void SetPaneObserver(std::function<void(const PaneTexts&)> observer);

  protected:
    // The dialog initialisation; derived windows run this first.
    virtual bool OnInitDialog();
    // Paints the skin and the panes onto the client area.
    virtual void PaintClient(QPainter& painter);
    // The client area changed size; recomputes the pane rectangles when its height is above 0.
    virtual void OnClientSize(int width, int height);
    void closeEvent(QCloseEvent* event) override;

  private:
    class ClientArea;

    QWidget* MakeButton(int id, const char* caption, DefaultButton is_default);

    QMenuBar* menuBar_ = nullptr;
    QWidget* client_ = nullptr;
    CBitmapBtn* autoPlay_ = nullptr;
    CBitmapBtn* playHint_ = nullptr;
    CBitmapBtn* showHint_ = nullptr;
    CBitmapBtn* collapse_ = nullptr;
    PaneTexts statusText_;
    std::array<QRect, kPaneCount> statusRect_;
    std::unique_ptr<QFont> statusFont_;
    QImage skinBitmap_;
    bool expanded_ = true;
    int collapseDelta_ = 0;
    bool initialised_ = false;
    std::function<void(const PaneTexts&)> paneObserver_;
};

}  // namespace tresmic::ui
