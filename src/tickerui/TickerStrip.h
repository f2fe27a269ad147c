#pragma once
// The ticker's strip: a child widget laid over the status bar's rectangle, white on red,
// repainted and scrolled every 150 ms, its text rebuilt every second, gone when the text is.
#include <QColor>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Clock.h"
#include "ticker/StatusBarTicker.h"
#include "ticker/TickerStripState.h"

namespace tresmic {

// 0x00BBGGRR as a Qt colour.
QColor TickerColour(std::uint32_t bbggrr);

class TickerStrip : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kRepaintPeriod_ms = kTickerRepaintPeriod_ms;
    static constexpr int kRebuildPeriod_ms = kTickerRebuildPeriod_ms;

    // Lays itself over `over` (parent coordinates), builds the first text and shows itself
    // when it is not empty; reports the end of the run to outcome when it goes.
    TickerStrip(QWidget* parent, QRect over, std::vector<TickerItem> items,
                std::vector<std::string> keys, std::uint32_t textColour,
                std::uint32_t backgroundColour, std::shared_ptr<const Clock> clock,
                std::shared_ptr<TickerOutcome> outcome);
    ~TickerStrip() override;

    // How many leading characters of text fit into the strip's width.
    std::size_t FitCount(const QString& text) const;
    // What the last repaint drew.
    const QString& shownText() const { return shown_; }
    const TickerStripState& state() const { return state_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void OnRepaintTimer();
    void OnRebuildTimer();
    // One scroll step of the current text.
    void Advance();

    std::shared_ptr<const Clock> clock_;
    TickerStripState state_;
    std::shared_ptr<TickerOutcome> outcome_;
    QColor textColour_;
    QColor backgroundColour_;
    QString shown_;
    QTimer repaintTimer_;
    QTimer rebuildTimer_;
};

}  // namespace tresmic
