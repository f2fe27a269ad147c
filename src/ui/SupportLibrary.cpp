/*
 * Provides the help menu's dialogs. HelpFile shows the instructions, read as Markdown from a
 * compiled Qt resource, in a modal dialog. BugReport gathers facts about the game window and
 * desktop, composes the report and shows it in a modal BugReportWindow. The window's two choosers
 * can be injected; empty ones are replaced by Qt file dialogs. Save, SaveSeen and Copy each report
 * their outcome through Tell, which updates the label and the text resultText returns.
 */
#include "ui/SupportLibrary.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "app/BugReportText.h"
#include "app/PlayController.h"
#include "codec/PngCodec.h"

// Outside any namespace, as the resource system asks.
static void LoadInstructionsResource() {
    Q_INIT_RESOURCE(instructions);
}

namespace tresmic::ui {

namespace {

// The explicit length keeps any embedded zero bytes instead of stopping at the first one.
QString Local(const std::string& text) {
    return QString::fromLocal8Bit(text.c_str(), static_cast<qsizetype>(text.size()));
}

}  // namespace

std::function<void(const std::string& address)> OpenWebAddress = [](const std::string& address) {
    // A failure (no browser) is the user's to see; nothing else depends on it.
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(address.c_str())));
};

void HelpFile(QWidget* parent) {
    // The resource must be registered before the QFile below can open its path.
    LoadInstructionsResource();
    QFile file(QStringLiteral(":/tresmic/instructions.md"));
    // This fallback stays when the resource cannot be opened.
    QString text = QStringLiteral("The instructions are missing from this build.");
    if (file.open(QIODevice::ReadOnly)) {
        text = QString::fromUtf8(file.readAll());
    }
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("instructions"));
    dialog.setWindowTitle(QStringLiteral("Tresmic instructions"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* browser = new QTextBrowser(&dialog);
    browser->setMarkdown(text);
    // With open links off, a clicked link does not navigate inside the browser; nothing here is
    // connected to its anchorClicked signal, so links do nothing.
    browser->setOpenLinks(false);
    layout->addWidget(browser);
    auto* close = new QPushButton(QStringLiteral("Close"), &dialog);
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    dialog.resize(560, 520);
    // exec blocks until Close accepts the dialog; the dialog is on the stack, so it and its child
    // widgets are destroyed on return.
    dialog.exec();
}

void BugReport(const char* origin, WindowHandle game_window, const Desktop& desktop,
               const SeenSource& seen, QWidget* parent) {
    // The empty chooser, together with the defaulted folder chooser, makes the window fall back to
    // Qt's file dialogs.
    BugReportWindow window(ComposeBugReport(GatherBugReportFacts(origin, game_window, desktop)),
                           parent, {}, seen);
    window.exec();
}

BugReportWindow::BugReportWindow(const std::string& report, QWidget* parent, SaveChooser choose,
                                 SeenSource seen, SaveChooser choose_folder)
    : QDialog(parent),
      choose_(std::move(choose)),
      seen_(std::move(seen)),
      chooseFolder_(std::move(choose_folder)) {
    setObjectName(QString::fromLatin1(kBugReportClass));
    setWindowTitle(QString::fromLatin1(kBugReportTitle));
    // The default choosers capture this; they live in members of the same window, so they are
    // never called after it is gone.
    if (!choose_) {
        choose_ = [this]() -> std::optional<std::string> {
            const QString path = QFileDialog::getSaveFileName(
                this, QStringLiteral("Save bug report"), QStringLiteral("tresmic-bug-report.txt"),
                QStringLiteral("Text files (*.txt)"));
            if (path.isEmpty()) {
                return std::nullopt;
            }
            // The chosen file path is handed on in the local 8-bit encoding, while the folder path
            // below is handed on in UTF-8.
            return path.toLocal8Bit().toStdString();
        };
    }
    if (!chooseFolder_) {
        chooseFolder_ = [this]() -> std::optional<std::string> {
            const QString dir = QFileDialog::getExistingDirectory(
                this, QStringLiteral("Save what Tresmic sees into"));
            if (dir.isEmpty()) {
                return std::nullopt;
            }
            return dir.toUtf8().toStdString();
        };
    }
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        QStringLiteral("Edit the report as you like, then save it or copy it and send it to us "
                       "yourself. Tresmic sends nothing."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    // The report string is read in the local 8-bit encoding, matching what reportText gives back.
    text_ = new QPlainTextEdit(Local(report), this);
    layout->addWidget(text_);
    result_label_ = new QLabel(this);
    layout->addWidget(result_label_);
    auto* buttons = new QHBoxLayout;
    auto* seen_button = new QPushButton(QStringLiteral("Save what Tresmic sees..."), this);
    seen_button->setObjectName(QStringLiteral("saveSeen"));
    seen_button->setToolTip(QStringLiteral(
        "Saves the last picture Tresmic took of the game window (PNG) and why it found the game "
        "or did not (text) into a folder you choose. Nothing is sent."));
    auto* save = new QPushButton(QStringLiteral("Save..."), this);
    auto* copy = new QPushButton(QStringLiteral("Copy"), this);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    buttons->addWidget(seen_button);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(copy);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // Save and SaveSeen go through lambdas so their bool results are dropped; Copy returns nothing
    // and is connected directly.
    connect(seen_button, &QPushButton::clicked, this, [this] { SaveSeen(); });
    connect(save, &QPushButton::clicked, this, [this] { Save(); });
    connect(copy, &QPushButton::clicked, this, &BugReportWindow::Copy);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(560, 480);
}

BugReportWindow::~BugReportWindow() = default;

std::string BugReportWindow::reportText() const {
    return text_->toPlainText().toLocal8Bit().toStdString();
}

void BugReportWindow::Tell(const std::string& text) {
    // result_ keeps the last message so resultText can return it.
    result_ = text;
    result_label_->setText(Local(text));
}

bool BugReportWindow::Save() {
    const std::optional<std::string> path = choose_();
    // Cancelling leaves the label and result_ as they were.
    if (!path) {
        return false;
    }
    // The file gets UTF-8 bytes; the string_view below points into bytes, which lives through the
    // SaveBugReport call.
    const QByteArray bytes = text_->toPlainText().toUtf8();
    const BugReportResult result =
        SaveBugReport(*path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    Tell(result.text);
    return result.done;
}

bool BugReportWindow::SaveSeen() {
    const std::optional<std::string> folder = chooseFolder_();
    if (!folder) {
        return false;
    }
    // The folder, the seen source and EncodePng as the picture encoder go to SaveWhatTresmicSees,
    // whose text becomes the message.
    const SeenSaveResult result = SaveWhatTresmicSees(*folder, seen_, EncodePng);
    Tell(result.text);
    return result.done;
}

void BugReportWindow::Copy() {
    QGuiApplication::clipboard()->setText(text_->toPlainText());
    Tell(CopiedBugReport().text);
}

}  // namespace tresmic::ui
