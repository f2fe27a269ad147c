#include "ui/CBaseTemplateDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSoundEffect>

#include "settings/Paths.h"
#include "settings/Settings.h"
#include "ticker/StatusBarTicker.h"
#include "ui/PixelImage.h"
#include "ui/ResourceIds.h"
#include "vision/Resources.h"

namespace tresmic::ui {

std::array<QIcon, 2> OptionsButtonIcons;
TrayIconRecord TrayIcon;

namespace {

struct MenuPopup {
    const char* title;
    std::vector<MenuItem> items;
};

// Menu resource 129.
const std::vector<MenuPopup>& MainMenu() {
    static const std::vector<MenuPopup> menu = {
        {"Options",
         {{"Program options", kOptionsCommand},
          {nullptr, 0},
          {"&Dictionary Editor", kDictionaryEditorCommand},
          {nullptr, 0},
          {"Request a feature", kRequestFeatureCommand}}},
        {"Rooms",
         {{"Topics", kRoomTopicsCommand},
          {"Teens", kRoomTeensCommand},
          {"20s", kRoom20sCommand},
          {"30s", kRoom30sCommand},
          {"40s", kRoom40sCommand},
          {"50+", kRoom50PlusCommand}}},
        {"Help",
         {{"About Tresmic", kAboutCommand},
          {nullptr, 0},
          {"Website", kWebsiteCommand},
          {"Instructions", kInstructionsCommand},
          {nullptr, 0},
          {"&Submit a bug report", kBugReportCommand}}},
    };
    return menu;
}

}  // namespace

// The engine's rare message boxes, owned by the window.
class CBaseTemplateDlg::WindowMessages final : public MessageDisplay {
  public:
    explicit WindowMessages(QWidget* owner) : owner_(owner) {}
    void ShowMessage(const std::string& text, const std::string& caption) override {
        QMessageBox::warning(owner_, QString::fromStdString(caption), QString::fromStdString(text));
    }

  private:
    QWidget* owner_;
};

CBaseTemplateDlg::CBaseTemplateDlg(const WindowServices& services, QWidget* parent)
    : CSkinDialog(kMainDialogId, kSkinBitmapId, parent),
      services_(services),
      messages_(std::make_unique<WindowMessages>(this)),
      assembly_(std::make_unique<DesktopAssembly>(DesktopServices{
          services.desktop, services.input, services.clock, Settings, services.make_screen})),
      boardDisplay_(std::make_unique<WexelDisplay>(
          DisplaySources{assembly_->ButtonImage(), assembly_->PictureSources()}, client())),
      candidateList_(std::make_unique<contextList>(client())),
      appIcon_(IconFromBitmap(kAppIconId)),
      windowProbe_(services.desktop) {
    setWindowTitle(QStringLiteral("Tresmic 1.3 - Pogo version"));
    BuildMenuBar();
    boardDisplay_->setObjectName(QString::number(kBoardDisplayId));
    boardDisplay_->setGeometry(BoxRect(LayOutMainWindow().board_display));
    tickerHost_ = new QWidget(client());
    tickerHost_->setObjectName(QString::number(kTickerHostId));
    tickerHost_->hide();
    candidateList_->setObjectName(QString::number(kCandidateListId));
    orderButtons_ = {MakeOrderButton(kAlphaButtonId, "Alpha"),
                     MakeOrderButton(kLengthButtonId, "Length"),
                     MakeOrderButton(kRandomButtonId, "Random")};
    listForwarder_.SetList(candidateList_.get());
    dispatcher_.SetTarget(candidateList_.get());
    assembly_->Connect(WindowParts{
        *this,
        {listForwarder_, dispatcher_, *messages_, pump_, *boardDisplay_, *this, windowProbe_},
        timers_,
        *this});

    for (QPushButton* button : {autoPlayButton(), showHintButton(), playHintButton(),
                                collapseButton()}) {
        const int id = button->objectName().toInt();
        connect(button, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
    }
    for (QPushButton* button : orderButtons_) {
        const int id = button->objectName().toInt();
        connect(button, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
    }
    connect(candidateList_.get(), &contextList::entryDoubleClicked, this,
            [this] { assembly_->OnCandidateDoubleClick(); });
    connect(candidateList_.get(), &contextList::commandChosen, this,
            [this](int id) { OnCommand(id); });
}

CBaseTemplateDlg::~CBaseTemplateDlg() {
    // The worker may be waiting for a list call: release it and let it end before the list,
    // the display and the reader go.
    assembly_.reset();
    RemoveTrayIcon();
    for (QIcon& icon : OptionsButtonIcons) {
        icon = QIcon();
    }
    TrayIcon = TrayIconRecord{};
}

QPushButton* CBaseTemplateDlg::MakeOrderButton(int id, const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption), client());
    button->setObjectName(QString::number(id));
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->resize(70, kOrderButtonHeight);
    return button;
}

QPushButton* CBaseTemplateDlg::orderButton(int id) const {
    if (id < kAlphaButtonId || id > kRandomButtonId) {
        return nullptr;
    }
    return orderButtons_[static_cast<size_t>(id - kAlphaButtonId)];
}

void CBaseTemplateDlg::BuildMenuBar() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QString::number(kMainMenuId));
    for (const MenuPopup& popup : MainMenu()) {
        AddCommandItems(bar->addMenu(QString::fromLatin1(popup.title)), popup.items);
    }
}

void CBaseTemplateDlg::AddCommandItems(QMenu* menu, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        if (item.text == nullptr) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromLatin1(item.text));
        action->setData(item.id);
        const int id = item.id;
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    }
}

bool CBaseTemplateDlg::OnInitDialog() {
    // 1. The skin, the panes and the button faces.
    CSkinDialog::OnInitDialog();
    // 2. The window's icon.
    setWindowIcon(appIcon_);
    // 3. The display sits on control 1009 (made in the constructor).
    // 4. The options dialog's two small icons.
    OptionsButtonIcons = {IconFromBitmap(kFolderIconId), IconFromBitmap(kPointerIconId)};
    // 5. The list's columns.
    candidateList_->SetColumnWidth(kCandidateColumnWidthPx);
    // 6. The board reader's base state is the constant BaseBoardState: nothing to reset.
    // 7 to 11 and 13. The generator, the settings and the templates folder, always on top, the
    // start-up sound, the active order on its button and the statistics panes; the reader
    // leaves this window alone.
    const auto own_window = static_cast<WindowHandle>(winId());
    assembly_->Start(own_window);
    // 12. elapsedShown false and actionReady true: the controller starts that way.
    // 14. The tray record (not shown yet).
    TrayIcon = TrayIconRecord{own_window, 1, appIcon_, "Tresmic"};
    // 15 to 17. The ticker host, the four large buttons, the list and the order buttons; the
    // window itself at the template's place, the top-left corner of the screen.
    LayOutControls();
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        move(primary->availableGeometry().topLeft());
    }
    // 18. High-resolution screens.
    HighResolutionLayout();
    // 19 and 20. The ticker, unless Ctrl is held.
    StartTicker();
    // 21. The heartbeat and the one-minute delay of the elapsed-time pane.
    assembly_->StartPlay();
    return true;
}

void CBaseTemplateDlg::showEvent(QShowEvent* event) {
    CSkinDialog::showEvent(event);
    if (!broughtToFront_) {
        broughtToFront_ = true;
        raise();
        activateWindow();
    }
}

void CBaseTemplateDlg::LayOutControls() {
    // Qt places widgets in device-independent pixels: the layout at 96 dots per inch holds at
    // every density.
    const MainLayout layout = LayOutMainWindow(client()->width(), client()->height(), 100);
    tickerHost_->setGeometry(BoxRect(layout.ticker_host));
    showHintButton()->setGeometry(BoxRect(layout.show_hint));
    playHintButton()->setGeometry(BoxRect(layout.play_hint));
    autoPlayButton()->setGeometry(BoxRect(layout.auto_play));
    collapseButton()->setGeometry(BoxRect(layout.collapse));
    candidateList_->setGeometry(BoxRect(layout.candidate_list));
    for (std::size_t i = 0; i < orderButtons_.size(); ++i) {
        orderButtons_[i]->setGeometry(BoxRect(layout.order_buttons[i]));
    }
}

void CBaseTemplateDlg::HighResolutionLayout() {
    // Qt lays the window out in device-independent pixels and scales skin, fonts and controls
    // together on a dense screen, so the window already fits its content there. Enlarging the
    // frame as well would leave an unpainted margin; the layout stays as it is at every density.
}

bool CBaseTemplateDlg::CtrlHeld() const {
    if (services_.ctrl_held) {
        return services_.ctrl_held();
    }
    return (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) != 0;
}

void CBaseTemplateDlg::StartTicker() {
    const std::vector<std::string> keywords = ProgramTickerKeys();
    const NewsTickerSetup setup{this, tickerHost_, keywords, kProgramTickerText,
                                kProgramTickerBack};
    tickerStarted_ = StartTickerUnlessCtrlHeld(
        [this] { return CtrlHeld(); },
        [this, &setup] {
            if (services_.setup_ticker) {
                services_.setup_ticker(setup);
            } else {
                SetupNewsTicker(setup);
            }
        },
        [this] {
            if (services_.start_ticker) {
                services_.start_ticker();
            } else {
                StartNewsTicker();
            }
        });
}

bool CBaseTemplateDlg::IsAutoPlayButtonAt(Point screen_point) const {
    // The desktop counts device pixels; Qt places widgets in device-independent ones.
    const QScreen* on = screen();
    const qreal ratio = on != nullptr ? on->devicePixelRatio() : 1.0;
    const QPoint logical(static_cast<int>(screen_point.x / ratio),
                         static_cast<int>(screen_point.y / ratio));
    return QApplication::widgetAt(logical) == autoPlayButton();
}

void CBaseTemplateDlg::SetStatsFile(const std::string& path) {
    statsFile_ = path;
    SetPaneObserver(
        [this](const PaneTexts& panes) { WriteStatsFile(statsFile_, panes); });
}

void CBaseTemplateDlg::changeEvent(QEvent* event) {
    CSkinDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        assembly_->OnMinimised();
    }
}

void CBaseTemplateDlg::HideToTray() {
    // Without a tray to come back from, the window stays minimised on the taskbar.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        return;
    }
    if (!tray_) {
        tray_ = std::make_unique<QSystemTrayIcon>(TrayIcon.icon);
        connect(tray_.get(), &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) {
                    if (reason == QSystemTrayIcon::DoubleClick) {
                        showNormal();
                        RemoveTrayIcon();
                        raise();
                        activateWindow();
                    }
                });
    }
    tray_->setContextMenu(TrayMenu());
    tray_->setToolTip(QString::fromStdString(TrayIcon.tip));
    hide();
    tray_->show();
}

void CBaseTemplateDlg::RemoveTrayIcon() {
    if (tray_) {
        tray_->hide();
    }
}

void CBaseTemplateDlg::closeEvent(QCloseEvent* event) {
    RemoveTrayIcon();
    CSkinDialog::closeEvent(event);
}

void CBaseTemplateDlg::done(int result) {
    RemoveTrayIcon();
    CSkinDialog::done(result);
}

}  // namespace tresmic::ui
