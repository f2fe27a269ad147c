/*
 * Builds the about dialog from fixed-position children sized in dialog units of the dialog font.
 * These are labels, an icon, two LinkFields that open the web and contact addresses from the web
 * settings, two notices in a smaller font, and an OK button that accepts. LinkField paints its
 * text itself and opens its address on a left press.
 */
#include "ui/CAboutDlg.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "settings/WebSettings.h"
#include "ui/DialogUnits.h"
#include "ui/PixelImage.h"
#include "ui/ResourceIds.h"
#include "ui/SupportLibrary.h"

namespace tresmic::ui {

namespace {

QLabel* Text(QWidget* parent, const QString& text, const QRect& rect) {
    // The parent takes ownership; word wrap lets each fixed rectangle hold several lines.
    auto* label = new QLabel(text, parent);
    label->setGeometry(rect);
    label->setWordWrap(true);
    return label;
}

}  // namespace

LinkField::LinkField(std::string text, std::string address, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), address_(std::move(address)) {
    setCursor(Qt::PointingHandCursor);
}

void LinkField::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setPen(QColor(0, 0, 255));
    // Single-line and centred; text wider than the field is clipped, not wrapped.
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(text_));
}

void LinkField::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        OpenWebAddress(address_);
    }
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    // Object names carry the resource ids, so the dialog and its controls can be looked up by
    // number.
    setObjectName(QString::number(kAboutDialogId));
    setWindowTitle(QStringLiteral("About Tresmic"));
    setFont(DialogFont());
    // DialogUnits scales from the font just set, so the fixed size and every rectangle follow the
    // dialog font.
    const DialogUnits units(font());
    setFixedSize(units.X(235), units.Y(178));

    auto* icon = new QLabel(this);
    icon->setPixmap(IconFromBitmap(kAppIconId).pixmap(32, 32));
    icon->setGeometry(units.Rect(11, 10, 21, 21));
    Text(this, QStringLiteral("Tresmic 1.3 - Pogo version"), units.Rect(40, 10, 180, 9));
    Text(this, QStringLiteral("Made by the Tresmic developers."), units.Rect(40, 22, 180, 9));
    Text(this, QStringLiteral("A helper for playing hangman in a web browser."),
         units.Rect(40, 31, 180, 9));

    const WebSettingsRecord web = LoadWebSettings();
    Text(this, QStringLiteral("Website"), units.Rect(11, 48, 40, 9));
    // The address is both the shown text and the target, read once when the dialog is built.
    auto* website = new LinkField(web.WebsiteURL, web.WebsiteURL, this);
    website->setObjectName(QString::number(kAboutWebsiteLinkId));
    website->setGeometry(units.Rect(50, 46, 174, 12));
    Text(this, QStringLiteral("Contact"), units.Rect(11, 62, 40, 9));
    auto* contact = new LinkField(web.ContactURL, web.ContactURL, this);
    contact->setObjectName(QString::number(kAboutContactLinkId));
    contact->setGeometry(units.Rect(50, 60, 174, 12));

    // 11 pixels high, about 5 wide, light: small print that still reads.
    noticeFont_ = font();
    // A pixel size keeps the notices 11 pixels high whatever the dialog font's point size.
    noticeFont_.setPixelSize(11);
    noticeFont_.setWeight(QFont::ExtraLight);
    noticeFont_.setStretch(QFont::SemiCondensed);
    QLabel* warning =
        Text(this,
             QStringLiteral("Warning: this program is protected by copyright law. Copying or "
                            "passing it on, in whole or in part, beyond what its licence allows "
                            "is not permitted."),
             units.Rect(11, 80, 213, 30));
    warning->setObjectName(QString::number(kAboutWarningId));
    QLabel* trademarks =
        Text(this,
             QStringLiteral("Pogo is a trademark of its owner, as are the names of the other game "
                            "sites mentioned. Tresmic is not made, endorsed or supported by them."),
             units.Rect(11, 114, 213, 30));
    trademarks->setObjectName(QString::number(kAboutTrademarksId));
    // Set after both labels exist, so both take the notice font instead of the dialog's.
    for (QLabel* notice : {warning, trademarks}) {
        notice->setFont(noticeFont_);
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(units.Rect(92, 154, 50, 14));
    // As the default button, it is the one Enter presses to accept the dialog.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace tresmic::ui
