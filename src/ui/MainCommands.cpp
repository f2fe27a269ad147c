// The main window's side of its presenter: the commands' dialogs, addresses, sounds, collapsing
// and the tray, drawn with Qt.
#include <QFileInfo>
#include <QMenu>
#include <QSoundEffect>
#include <QSystemTrayIcon>
#include <QUrl>

#include "settings/Settings.h"
#include "ui/CAboutDlg.h"
#include "ui/CBaseTemplateDlg.h"
#include "ui/CProgramOptions.h"
#include "ui/DictionaryEditor.h"
#include "ui/ResourceIds.h"
#include "ui/SupportLibrary.h"

namespace tresmic::ui {

void CBaseTemplateDlg::OnCommand(int command_id) {
    // Menu and button commands go straight to assembly_.
    assembly_->OnCommand(command_id);
}

void CBaseTemplateDlg::SetOrderCaption(int button_id, const std::string& caption) {
    // An id with no matching order button is ignored.
    if (QPushButton* button = orderButton(button_id)) {
        button->setText(QString::fromLatin1(caption.c_str()));
    }
}

void CBaseTemplateDlg::SetAlwaysOnTop(bool on_top, bool bring_to_front) {
    const bool visible = isVisible();
    // The visibility is read before this call, because changing the flag hides a shown window.
    setWindowFlag(Qt::WindowStaysOnTopHint, on_top);
    broughtToFront_ = !bring_to_front;  // else the first show raises the window
    // Changing the flag hides a shown window.
    if (visible) {
        show();
    }
}

bool CBaseTemplateDlg::RunDialog(int dialog_id) {
    switch (dialog_id) {
        case kOptionsDialogId: {
            // Each dialog lives on the stack as a child of this window; the result is true only
            // when it is accepted, and false for an unknown id.
            CProgramOptions options(this);
            return options.exec() == QDialog::Accepted;
        }
        case kEditorDialogId: {
            DictionaryEditor editor(this);
            return editor.exec() == QDialog::Accepted;
        }
        case kAboutDialogId: {
            CAboutDlg about(this);
            return about.exec() == QDialog::Accepted;
        }
        default:
            return false;
    }
}

void CBaseTemplateDlg::ShowInstructions() {
    HelpFile(this);
}

void CBaseTemplateDlg::ShowBugReport(const std::string& origin) {
    BugReport(origin.c_str(), assembly_->GameWindow(), services_.desktop, assembly_->Seen(), this);
}

void CBaseTemplateDlg::OpenAddress(const std::string& address) {
    OpenWebAddress(address);
}

void CBaseTemplateDlg::PlaySound(const std::string& path) {
    // Each call makes a new effect, and replacing the pointer destroys the previous one.
    sound_ = std::make_unique<QSoundEffect>();
    sound_->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    sound_->play();
}

void CBaseTemplateDlg::Close() {
    close();
}

void CBaseTemplateDlg::ShowCollapse(const CollapseChange& change) {
    // The skin offset is set to the presenter's constant, while the buttons and the client area
    // shift by change.shift_px.
    setCollapseDelta(MainPresenter::kCollapseShiftPx);
    for (QWidget* button :
         {static_cast<QWidget*>(autoPlayButton()), static_cast<QWidget*>(showHintButton()),
          static_cast<QWidget*>(playHintButton()), static_cast<QWidget*>(collapseButton())}) {
        // Each button keeps its x position and moves down by shift_px, so a negative shift moves
        // it up.
        button->move(button->x(), button->y() + change.shift_px);
    }
    // The window is its menu and its client area: it follows the client's height.
    client()->setFixedHeight(client()->height() + change.shift_px);
    // The board is hidden while collapsed and shown again on expanding.
    boardDisplay_->setVisible(change.expanded);
    showHintButton()->setEnabled(change.show_hint_enabled);
    collapseButton()->setText(QString::fromLatin1(change.caption));
    setExpanded(change.expanded);
    // Runs after setExpanded, so the repaints it requests use the new state.
    ShowCollapseState(change.expanded);
}

void CBaseTemplateDlg::RestoreFromTray() {
    // showNormal brings the window back from being minimised or hidden before the tray icon is
    // removed.
    showNormal();
    RemoveTrayIcon();
}

QMenu* CBaseTemplateDlg::TrayMenu() {
    // The menu is built once, on first use, and owned by trayMenu_ without a Qt parent.
    if (!trayMenu_) {
        trayMenu_ = std::make_unique<QMenu>();
        trayMenu_->setObjectName(QString::number(kTrayMenuId));
        AddCommandItems(trayMenu_.get(), {{"Restore", kRestoreCommand},
                                          {nullptr, 0},
                                          {"Options", kTrayOptionsCommand},
                                          {nullptr, 0},
                                          {"Exit", kExitCommand}});
    }
    return trayMenu_.get();
}

}  // namespace tresmic::ui
