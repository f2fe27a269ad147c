/*
 * Shows a TickerStripState as a Qt child widget driven by two timers: repaint advances the scroll
 * by one step, and rebuild refreshes the text. The widget deletes itself when the text empties or
 * a timer fails to start, and its destructor reports to outcome.
 */
#include "tickerui/TickerStrip.h"

#include <QFontMetrics>
#include <QPainter>
#include <utility>

namespace tresmic {

QColor TickerColour(std::uint32_t bbggrr) {
    // Bits 0-7 are red, 8-15 green and 16-23 blue, and the top byte is ignored: 0x000000FF gives
    // (255, 0, 0).
    return QColor(static_cast<int>(bbggrr & 0xFF), static_cast<int>((bbggrr >> 8) & 0xFF),
                  static_cast<int>((bbggrr >> 16) & 0xFF));
}

// clock_ is declared before state_, so it is set by the time state_ takes a reference to it.
TickerStrip::TickerStrip(QWidget* parent, QRect over, std::vector<TickerItem> items,
                         std::vector<std::string> keys, std::uint32_t textColour,
                         std::uint32_t backgroundColour, std::shared_ptr<const Clock> clock,
                         std::shared_ptr<TickerOutcome> outcome)
    : QWidget(parent),
      clock_(std::move(clock)),
      state_(std::move(items), std::move(keys), *clock_),
      outcome_(std::move(outcome)),
      textColour_(TickerColour(textColour)),
      backgroundColour_(TickerColour(backgroundColour)) {
    setObjectName("TickerStrip");
    setGeometry(over);
    // paintEvent fills the whole rectangle, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();

    if (!state_.BuildFirst().empty()) {
        // Advance runs before show, so the first paint already has scrolled text in shown_.
        Advance();
        raise();
        show();
        update();
    }
    connect(&repaintTimer_, &QTimer::timeout, this, &TickerStrip::OnRepaintTimer);
    connect(&rebuildTimer_, &QTimer::timeout, this, &TickerStrip::OnRebuildTimer);
    repaintTimer_.start(kRepaintPeriod_ms);
    rebuildTimer_.start(kRebuildPeriod_ms);
    if (!repaintTimer_.isActive() || !rebuildTimer_.isActive()) {
        outcome_->End(1, nullptr);
        repaintTimer_.stop();
        rebuildTimer_.stop();
        hide();
        deleteLater();
    }
}

// Removed by its own rebuild or with the parent window: either way the run is over.
TickerStrip::~TickerStrip() {
    outcome_->End(0, nullptr);
}

std::size_t TickerStrip::FitCount(const QString& text) const {
    const QFontMetrics metrics(font());
    // Widths are measured in the widget's font against its current width, one prefix for each
    // probe of the halving search.
    return FitPrefix(static_cast<std::size_t>(text.size()), width(), [&](std::size_t n) {
        return metrics.horizontalAdvance(text.left(static_cast<qsizetype>(n)));
    });
}

void TickerStrip::Advance() {
    const std::string& text = state_.text();
    // Latin-1 maps each byte to one character, so the counts from FitCount index the std::string
    // directly.
    const QString whole = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    const std::string shown = state_.NextPaint(FitCount(whole));
    shown_ = QString::fromLatin1(shown.data(), static_cast<qsizetype>(shown.size()));
}

void TickerStrip::OnRepaintTimer() {
    Advance();
    update();
}

void TickerStrip::OnRebuildTimer() {
    if (!state_.Rebuild()) {
        repaintTimer_.stop();
        rebuildTimer_.stop();
        hide();
        deleteLater();
    }
}

void TickerStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), backgroundColour_);
    painter.setPen(textColour_);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown_);
}

}  // namespace tresmic
